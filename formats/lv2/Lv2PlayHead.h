#pragma once

#include <JuceHeader.h>

#include <lv2/atom/atom.h>
#include <lv2/urid/urid.h>

/** The host's transport, as the processor's play head.

    An LV2 host sends a time:Position object when the transport changes (starts, stops, jumps,
    changes tempo), not with every block; in between the position runs on by itself at the
    transport's speed. Without any position from the host there is none, and the processor
    assumes its own tempo.

    Set and read on the audio thread.
*/
class Lv2PlayHead final : public juce::AudioPlayHead
{
public:
    /** Maps the URIs it reads; without a map the play head never has a position. */
    void initialise (const LV2_URID_Map* map);

    /** Forgets the position and takes the rate positions are advanced at. */
    void prepare (double sampleRate) noexcept;

    /** The newest time:Position object in the block's events, if any. */
    void readEvents (const LV2_Atom_Sequence& events) noexcept;

    /** The block has been processed: the position runs on. */
    void advance (uint32_t numFrames) noexcept;

    juce::Optional<PositionInfo> getPosition() const override;

private:
    void readPosition (const LV2_Atom_Object& position) noexcept;

    struct Urids
    {
        LV2_URID atomBlank = 0, atomObject = 0, atomFloat = 0, atomDouble = 0, atomInt = 0, atomLong = 0;
        LV2_URID position = 0, speed = 0, beatsPerMinute = 0, beatsPerBar = 0, beatUnit = 0,
                 bar = 0, barBeat = 0, frame = 0;
    };

    bool readNumber (const LV2_Atom* atom, double& result) const noexcept;

    Urids urids;
    bool mapped = false;

    bool valid = false;
    double sampleRate = 0.0;
    double speed = 0.0, tempo = 120.0, beatsPerBar = 4.0, barBeat = 0.0;
    int beatUnit = 4;
    int64_t bar = 0, frame = 0;
};
