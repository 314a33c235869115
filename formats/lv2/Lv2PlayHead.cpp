/*
 * Turns the host's time:Position atoms into a JUCE play-head position. Call initialise once to map
 * the URIs and prepare to clear any earlier position. Then, for each block, readEvents parses the
 * transport sequence, getPosition reports the position while the block is processed, and advance
 * moves frame, beat and bar on by the block's length. A property missing from a Position object
 * keeps its earlier value. Until one Position object has been read, getPosition returns nothing.
 */
#include "Lv2PlayHead.h"

#include <lv2/atom/util.h>
#include <lv2/time/time.h>

#include <cmath>

void Lv2PlayHead::initialise (const LV2_URID_Map* map)
{
    // Without a map no URID can be compared, so readEvents ignores every event and the play head
    // never becomes valid.
    mapped = map != nullptr;

    if (! mapped)
        return;

    auto id = [map] (const char* uri) { return map->map (map->handle, uri); };

    urids.atomBlank = id (LV2_ATOM__Blank);
    urids.atomObject = id (LV2_ATOM__Object);
    urids.atomFloat = id (LV2_ATOM__Float);
    urids.atomDouble = id (LV2_ATOM__Double);
    urids.atomInt = id (LV2_ATOM__Int);
    urids.atomLong = id (LV2_ATOM__Long);
    urids.position = id (LV2_TIME__Position);
    urids.speed = id (LV2_TIME__speed);
    urids.beatsPerMinute = id (LV2_TIME__beatsPerMinute);
    urids.beatsPerBar = id (LV2_TIME__beatsPerBar);
    urids.beatUnit = id (LV2_TIME__beatUnit);
    urids.bar = id (LV2_TIME__bar);
    urids.barBeat = id (LV2_TIME__barBeat);
    urids.frame = id (LV2_TIME__frame);
}

void Lv2PlayHead::prepare (double newSampleRate) noexcept
{
    sampleRate = newSampleRate;
    // After a prepare, getPosition reports nothing until the host sends a fresh position.
    valid = false;
}

void Lv2PlayHead::readEvents (const LV2_Atom_Sequence& events) noexcept
{
    if (! mapped)
        return;

    LV2_ATOM_SEQUENCE_FOREACH (&events, event)
    {
        const auto& body = event->body;

        // Only an object atom can be a time:Position; Blank is the older type of the same object
        // form, so both are accepted.
        if (body.type != urids.atomObject && body.type != urids.atomBlank)
            continue;

        const auto& object = reinterpret_cast<const LV2_Atom_Object&> (body);

        // Each position object read overwrites the one before it, so the last one in the sequence
        // wins.
        if (object.body.otype == urids.position)
            readPosition (object);
    }
}

bool Lv2PlayHead::readNumber (const LV2_Atom* atom, double& result) const noexcept
{
    if (atom == nullptr)
        return false;

    double value = 0.0;

    // Each size check makes sure the body really holds a full value of that type before it is
    // read.
    if (atom->type == urids.atomFloat && atom->size >= sizeof (float))
        value = reinterpret_cast<const LV2_Atom_Float*> (atom)->body;
    else if (atom->type == urids.atomDouble && atom->size >= sizeof (double))
        value = reinterpret_cast<const LV2_Atom_Double*> (atom)->body;
    else if (atom->type == urids.atomInt && atom->size >= sizeof (int32_t))
        value = reinterpret_cast<const LV2_Atom_Int*> (atom)->body;
    else if (atom->type == urids.atomLong && atom->size >= sizeof (int64_t))
        value = (double) reinterpret_cast<const LV2_Atom_Long*> (atom)->body;
    else
        return false;

    // NaN and infinity are rejected, so later sums, divisions and integer casts only ever see
    // finite numbers.
    if (! std::isfinite (value))
        return false;

    result = value;
    return true;
}

void Lv2PlayHead::readPosition (const LV2_Atom_Object& position) noexcept
{
    const LV2_Atom *newSpeed = nullptr, *newTempo = nullptr, *newBeatsPerBar = nullptr, *newBeatUnit = nullptr,
                   *newBar = nullptr, *newBarBeat = nullptr, *newFrame = nullptr;

    // Each pointer is filled only when its key is present and stays null otherwise, so readNumber
    // skips absent properties; the key list ends with 0.
    lv2_atom_object_get (&position,
                         urids.speed, &newSpeed,
                         urids.beatsPerMinute, &newTempo,
                         urids.beatsPerBar, &newBeatsPerBar,
                         urids.beatUnit, &newBeatUnit,
                         urids.bar, &newBar,
                         urids.barBeat, &newBarBeat,
                         urids.frame, &newFrame,
                         0);

    double value = 0.0;

    if (readNumber (newSpeed, value))
        speed = value;

    // Tempo and beats per bar must be positive, because advance divides by beatsPerBar and
    // getPosition scales by both.
    if (readNumber (newTempo, value) && value > 0.0)
        tempo = value;

    if (readNumber (newBeatsPerBar, value) && value > 0.0)
        beatsPerBar = value;

    // Limiting the beat unit to 1..256 keeps 4.0 / beatUnit in getPosition finite and non-zero.
    if (readNumber (newBeatUnit, value) && value >= 1.0 && value <= 256.0)
        beatUnit = (int) value;

    // The value is clamped to ±1e15 before the cast, so the conversion to int64_t stays in range.
    if (readNumber (newBar, value))
        bar = (int64_t) juce::jlimit (-1.0e15, 1.0e15, value);

    if (readNumber (newBarBeat, value))
        barBeat = value;

    if (readNumber (newFrame, value))
        frame = (int64_t) juce::jlimit (-1.0e15, 1.0e15, value);

    // Any Position object makes the position valid, even one that carries none of these keys.
    valid = true;
}

void Lv2PlayHead::advance (uint32_t numFrames) noexcept
{
    // A stopped transport does not move. Before prepare the sample rate is 0, and the guard stops
    // a division by it.
    if (! valid || speed == 0.0 || sampleRate <= 0.0)
        return;

    // Example: speed 1 and 512 frames at 48000 Hz and 120 bpm add 512 to frame and 512 / 48000 *
    // 120 / 60 ≈ 0.0213 to barBeat.
    const auto frames = speed * (double) numFrames;
    frame += (int64_t) std::llround (frames);

    // The tempo counts beats of the transport's beat unit; they are carried into bars.
    barBeat += frames / sampleRate * tempo / 60.0;

    // Whole bars are carried over. With 4 beats per bar and barBeat 9.5, wholeBars is 2, bar grows
    // by 2 and barBeat becomes 1.5.
    if (barBeat >= beatsPerBar)
    {
        const auto wholeBars = std::floor (barBeat / beatsPerBar);
        bar += (int64_t) wholeBars;
        barBeat -= wholeBars * beatsPerBar;
    }
}

juce::Optional<juce::AudioPlayHead::PositionInfo> Lv2PlayHead::getPosition() const
{
    if (! valid)
        return {};

    PositionInfo info;
    // JUCE counts in quarter notes. For 6/8 the factor is 0.5, so at bar 2 and barBeat 1.5 the bar
    // starts at 2 * 6 * 0.5 = 6 and the position is 6.75.
    const auto quartersPerBeat = 4.0 / (double) beatUnit;
    const auto barStart = (double) bar * beatsPerBar * quartersPerBeat;

    info.setIsPlaying (speed != 0.0);
    info.setBpm (tempo * quartersPerBeat);
    // A fractional beats-per-bar value is rounded to the nearest whole numerator.
    info.setTimeSignature (juce::AudioPlayHead::TimeSignature { juce::roundToInt (beatsPerBar), beatUnit });
    info.setBarCount (bar);
    info.setPpqPositionOfLastBarStart (barStart);
    info.setPpqPosition (barStart + barBeat * quartersPerBeat);
    info.setTimeInSamples (frame);

    if (sampleRate > 0.0)
        info.setTimeInSeconds ((double) frame / sampleRate);

    return info;
}
