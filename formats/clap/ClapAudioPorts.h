#pragma once

#include <JuceHeader.h>

#include <skelvane_clap/clap_abi.h>

/** One stereo input port and one stereo output port, and how a process call's host buffers
    become the two channels the processor works on in place. */
struct ClapAudioPorts
{
    static constexpr int numChannels = 2;

    static uint32_t count (bool isInput) noexcept;
    static bool getInfo (uint32_t index, bool isInput, clap_audio_port_info_t& info) noexcept;

    /** Points each channel at the host's output where the host has it, at the scratch buffer
        otherwise, and fills it with the input (silence where there is none). False when a
        channel is missing and the block is longer than the scratch buffer. */
    static bool routeChannels (const clap_process_t& process, juce::AudioBuffer<float>& scratch,
                               uint32_t scratchFrames, float* (&channels)[numChannels]) noexcept;
};
