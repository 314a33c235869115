/*
 * Describes a single stereo port in each direction and maps a process call's buffers onto two
 * writable channels. routeChannels prefers the host's output buffers, so the processor works in
 * place in them, and falls back to the scratch buffer only for channels the host lacks. Input is
 * then copied in, or silence is written where there is no input.
 */
#include "ClapAudioPorts.h"

#include <algorithm>
#include <cstring>

uint32_t ClapAudioPorts::count (bool) noexcept
{
    return 1;
}

bool ClapAudioPorts::getInfo (uint32_t index, bool isInput, clap_audio_port_info_t& info) noexcept
{
    // Only index 0 exists, matching the single port per direction that count reports.
    if (index != 0)
        return false;

    info = {};
    info.id = 0;
    std::strncpy (info.name, isInput ? "Input" : "Output", CLAP_NAME_SIZE - 1);
    info.flags = CLAP_AUDIO_PORT_IS_MAIN;
    info.channel_count = (uint32_t) numChannels;
    info.port_type = CLAP_PORT_STEREO;
    // in_place_pair names the opposite port's id, 0, so the host may pass one buffer as both input
    // and output.
    info.in_place_pair = 0;
    return true;
}

bool ClapAudioPorts::routeChannels (const clap_process_t& data, juce::AudioBuffer<float>& scratch,
                                    uint32_t scratchFrames, float* (&channels)[numChannels]) noexcept
{
    const auto numFrames = data.frames_count;
    clap_audio_buffer_t* output = data.audio_outputs_count > 0 ? data.audio_outputs : nullptr;
    const clap_audio_buffer_t* input = data.audio_inputs_count > 0 ? data.audio_inputs : nullptr;
    const auto framesToCopy = (size_t) juce::jmin (numFrames, scratchFrames);
    // A block longer than the scratch buffer can be handled only when the host provides every
    // channel.
    const bool fitsScratch = numFrames <= scratchFrames;

    for (int ch = 0; ch < numChannels; ++ch)
    {
        const bool hostHasChannel = output != nullptr && output->data32 != nullptr
                                    && (uint32_t) ch < output->channel_count;

        if (hostHasChannel)
            channels[ch] = output->data32[ch];
        else if (fitsScratch)
            channels[ch] = scratch.getWritePointer (ch);
        else
            return false;

        const float* source = (input != nullptr && input->data32 != nullptr && (uint32_t) ch < input->channel_count)
                                ? input->data32[ch] : nullptr;

        if (source == nullptr)
            std::fill (channels[ch], channels[ch] + (hostHasChannel ? numFrames : framesToCopy), 0.0f);
        else if (source != channels[ch])
            std::copy (source, source + numFrames, channels[ch]);
    }

    if (output != nullptr)
        output->constant_mask = 0;

    return true;
}
