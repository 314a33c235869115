#pragma once

// Included by the VST3 client after the VST3 SDK's headers (see PatchedVst3Client.cmake).

#include <algorithm>
#include <cmath>
#include <cstdint>

namespace skelvane::vst3
{

/** Hands a host's process call to the client in pieces of at most maximumPieceSize samples.

    The framework's VST3 client copies the host's audio through scratch channels sized at
    setupProcessing, so a host that later sends more than it announced there would have the
    client write past their end. Each piece gets the host's channels moved on to its first
    sample and, for a playing transport, the process context moved on to it as well; parameter
    changes and events go with the first piece, where the client applies them anyway, and
    every piece may report outgoing changes. Nothing is allocated.

    process (Steinberg::Vst::ProcessData&) -> Steinberg::tresult runs one piece.
*/
template <typename Process>
Steinberg::tresult processInPieces (Steinberg::Vst::ProcessData& data, Steinberg::int32 maximumPieceSize, Process&& process)
{
    using namespace Steinberg;
    using namespace Steinberg::Vst;

    if (maximumPieceSize <= 0 || data.numSamples <= maximumPieceSize)
        return process (data);

    constexpr int32 maximumBuses = 8;
    constexpr int32 maximumChannels = 64;
    const auto sampleBytes = data.symbolicSampleSize == kSample64 ? sizeof (Sample64) : sizeof (Sample32);

    auto countChannels = [] (const AudioBusBuffers* buses, int32 numBuses)
    {
        int32 total = 0;

        for (int32 b = 0; b < numBuses; ++b)
            total += std::max (buses[b].numChannels, (int32) 0);

        return total;
    };

    const auto numInputs = data.inputs != nullptr ? data.numInputs : 0;
    const auto numOutputs = data.outputs != nullptr ? data.numOutputs : 0;

    if (numInputs < 0 || numOutputs < 0 || numInputs > maximumBuses || numOutputs > maximumBuses
        || countChannels (data.inputs, numInputs) + countChannels (data.outputs, numOutputs) > maximumChannels)
    {
        // Too wide to move on without allocating; the plug-in takes one stereo bus each way
        // anyway, so a host sending this much is not one it can serve.
        for (int32 b = 0; b < numOutputs; ++b)
            for (int32 ch = 0; ch < data.outputs[b].numChannels; ++ch)
                if (auto* channel = data.outputs[b].channelBuffers32 != nullptr ? (void*) data.outputs[b].channelBuffers32[ch] : nullptr)
                    std::fill_n (static_cast<char*> (channel), (size_t) data.numSamples * sampleBytes, (char) 0);

        return kResultFalse;
    }

    AudioBusBuffers inputs[maximumBuses], outputs[maximumBuses];
    void* channels[maximumChannels] {};

    // Same buses, with channel tables of our own that point pieceStart samples further on.
    auto moveBuses = [&] (const AudioBusBuffers* from, AudioBusBuffers* to, int32 numBuses, int32& used, int32 pieceStart)
    {
        for (int32 b = 0; b < numBuses; ++b)
        {
            to[b] = from[b];

            if (from[b].channelBuffers32 == nullptr)
                continue;

            auto** table = channels + used;

            for (int32 ch = 0; ch < from[b].numChannels; ++ch)
            {
                auto* channel = static_cast<char*> ((void*) from[b].channelBuffers32[ch]);
                table[ch] = channel != nullptr ? channel + (size_t) pieceStart * sampleBytes : nullptr;
            }

            to[b].channelBuffers32 = reinterpret_cast<Sample32**> (table);
            used += from[b].numChannels;
        }
    };

    ProcessContext context {};
    const auto* hostContext = data.processContext;

    for (int32 start = 0; start < data.numSamples; start += maximumPieceSize)
    {
        ProcessData piece = data;
        piece.numSamples = std::min (maximumPieceSize, data.numSamples - start);

        int32 used = 0;
        moveBuses (data.inputs, inputs, numInputs, used, start);
        moveBuses (data.outputs, outputs, numOutputs, used, start);
        piece.inputs = numInputs > 0 ? inputs : data.inputs;
        piece.outputs = numOutputs > 0 ? outputs : data.outputs;

        if (start > 0)
        {
            piece.inputParameterChanges = nullptr;
            piece.inputEvents = nullptr;
        }

        if (hostContext != nullptr)
        {
            context = *hostContext;

            if ((context.state & ProcessContext::kPlaying) != 0 && context.sampleRate > 0.0)
            {
                const auto seconds = (double) start / context.sampleRate;
                context.projectTimeSamples += start;

                if ((context.state & ProcessContext::kContTimeValid) != 0)
                    context.continousTimeSamples += start;

                if ((context.state & ProcessContext::kSystemTimeValid) != 0)
                    context.systemTime += (int64) std::llround (seconds * 1.0e9);

                if ((context.state & ProcessContext::kTempoValid) != 0 && (context.state & ProcessContext::kProjectTimeMusicValid) != 0
                    && std::isfinite (context.tempo) && context.tempo > 0.0)
                {
                    context.projectTimeMusic += seconds * context.tempo / 60.0;

                    // The piece may start in a later bar than the block did.
                    if ((context.state & ProcessContext::kBarPositionValid) != 0 && (context.state & ProcessContext::kTimeSigValid) != 0
                        && context.timeSigNumerator > 0 && context.timeSigDenominator > 0)
                    {
                        const auto barLength = 4.0 * context.timeSigNumerator / context.timeSigDenominator;
                        const auto barsOn = std::floor ((context.projectTimeMusic - context.barPositionMusic) / barLength);

                        if (std::isfinite (barsOn) && barsOn > 0.0)
                            context.barPositionMusic += barsOn * barLength;
                    }
                }
            }

            piece.processContext = &context;
        }

        const auto result = process (piece);

        if (result != kResultOk && result != kResultTrue)
            return result;
    }

    return kResultTrue;
}

} // namespace skelvane::vst3
