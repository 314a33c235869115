#pragma once

#include <JuceHeader.h>

#include <skelvane_clap/clap_abi.h>

/** The host's transport, as the processor's play head.

    A snapshot describes the sample it arrived at; while a later range of the block is being
    processed, a playing transport's positions are advanced to the range's first sample. Without
    a snapshot there is no position, and the processor assumes its own tempo.

    Set and read on the audio thread (the processor reads it from processBlock).
*/
class ClapPlayHead final : public juce::AudioPlayHead
{
public:
    /** Forgets the snapshot and takes the rate positions are advanced at. */
    void prepare (double sampleRate) noexcept;

    /** The block's or an event's transport, arrived at the given sample of the block. */
    void setTransport (const clap_event_transport_t&, uint32_t atSample) noexcept;

    /** The block came without a transport. */
    void clearTransport() noexcept { snapshot.valid = false; }

    /** Where the range being processed starts inside the block. */
    void setRangeStart (uint32_t sample) noexcept { rangeStartSample = sample; }

    juce::Optional<PositionInfo> getPosition() const override;

private:
    struct Snapshot
    {
        bool valid = false;
        uint32_t flags = 0;
        double tempo = 120.0;
        double beats = 0.0, seconds = 0.0, barStartBeats = 0.0;
        int32_t barNumber = 0;
        int numerator = 4, denominator = 4;
        double loopStartBeats = 0.0, loopEndBeats = 0.0;
        uint32_t anchorSample = 0;
    };

    Snapshot snapshot;
    double sampleRate = 0.0;
    uint32_t rangeStartSample = 0;
};
