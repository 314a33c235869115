/*
 * Keeps the host's transport as a snapshot and builds the processor's position from it.
 * setTransport() converts the host's fixed-point beat and second positions to doubles and records
 * the sample they arrived at. setRangeStart() marks where the current range begins. getPosition()
 * advances a playing transport by the distance between those two samples.
 */
#include "ClapPlayHead.h"

#include <cmath>

void ClapPlayHead::prepare (double newSampleRate) noexcept
{
    // Until the next setTransport(), getPosition() returns no position.
    snapshot = {};
    sampleRate = newSampleRate;
}

void ClapPlayHead::setTransport (const clap_event_transport_t& t, uint32_t atSample) noexcept
{
    snapshot.valid = true;
    snapshot.flags = t.flags;
    snapshot.tempo = t.tempo;
    // Beat and second positions arrive as fixed-point integers; dividing by the factor gives beats
    // and seconds.
    snapshot.beats = (double) t.song_pos_beats / (double) CLAP_BEATTIME_FACTOR;
    snapshot.seconds = (double) t.song_pos_seconds / (double) CLAP_SECTIME_FACTOR;
    snapshot.barStartBeats = (double) t.bar_start / (double) CLAP_BEATTIME_FACTOR;
    snapshot.barNumber = t.bar_number;
    snapshot.numerator = t.tsig_num;
    snapshot.denominator = t.tsig_denom;
    snapshot.loopStartBeats = (double) t.loop_start_beats / (double) CLAP_BEATTIME_FACTOR;
    snapshot.loopEndBeats = (double) t.loop_end_beats / (double) CLAP_BEATTIME_FACTOR;
    snapshot.anchorSample = atSample;
}

juce::Optional<juce::AudioPlayHead::PositionInfo> ClapPlayHead::getPosition() const
{
    if (! snapshot.valid)
        return {};

    PositionInfo info;
    // A range that starts before the anchor gives no advance, and this check keeps the unsigned
    // subtraction from wrapping.
    const auto offsetSamples = rangeStartSample > snapshot.anchorSample ? rangeStartSample - snapshot.anchorSample : 0u;
    // With no rate from prepare(), positions are not advanced.
    const auto offsetSeconds = sampleRate > 0.0 ? (double) offsetSamples / sampleRate : 0.0;

    info.setIsPlaying ((snapshot.flags & CLAP_TRANSPORT_IS_PLAYING) != 0);
    info.setIsRecording ((snapshot.flags & CLAP_TRANSPORT_IS_RECORDING) != 0);
    info.setIsLooping ((snapshot.flags & CLAP_TRANSPORT_IS_LOOP_ACTIVE) != 0);

    const bool hasTempo = (snapshot.flags & CLAP_TRANSPORT_HAS_TEMPO) != 0;

    if (hasTempo)
        info.setBpm (snapshot.tempo);

    if ((snapshot.flags & CLAP_TRANSPORT_HAS_BEATS_TIMELINE) != 0)
    {
        // Beats advance only when playing with a tempo; for example, 4800 samples at 48000 Hz is
        // 0.1 s, which at 120 bpm is 0.2 beats.
        const auto advance = info.getIsPlaying() && hasTempo ? offsetSeconds * snapshot.tempo / 60.0 : 0.0;
        info.setPpqPosition (snapshot.beats + advance);
        info.setPpqPositionOfLastBarStart (snapshot.barStartBeats);
        info.setBarCount (snapshot.barNumber);

        if ((snapshot.flags & CLAP_TRANSPORT_IS_LOOP_ACTIVE) != 0)
            info.setLoopPoints (juce::AudioPlayHead::LoopPoints { snapshot.loopStartBeats, snapshot.loopEndBeats });
    }

    if ((snapshot.flags & CLAP_TRANSPORT_HAS_SECONDS_TIMELINE) != 0)
    {
        // Seconds advance whenever the transport plays, with or without a tempo.
        const auto seconds = snapshot.seconds + (info.getIsPlaying() ? offsetSeconds : 0.0);
        info.setTimeInSeconds (seconds);

        if (sampleRate > 0.0)
            info.setTimeInSamples ((int64_t) std::llround (seconds * sampleRate));
    }

    // A zero numerator or denominator leaves the time signature unset.
    if ((snapshot.flags & CLAP_TRANSPORT_HAS_TIME_SIGNATURE) != 0 && snapshot.numerator > 0 && snapshot.denominator > 0)
        info.setTimeSignature (juce::AudioPlayHead::TimeSignature { snapshot.numerator, snapshot.denominator });

    return info;
}
