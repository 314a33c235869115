#pragma once

namespace juce
{
namespace zenko
{

/** Tempo-synchronised note values ("1/8 T", "1/8", "1/8 D", ...). */
struct DelayLineHelpers
{
    /** The 33 note values, built anew at every call: for each of the eleven base values, its
        triplet, straight and dotted form. Entry 10 is "1/8". */
    static StringArray getListDelayFractions();

    /** The rate in Hz of one period of the note value at the tempo in beats per minute.
        Not clamped; a tempo of 0 gives 0. */
    static float getFrequencyFromFraction (const String& fraction, double bpm);

    /** A note value taken apart once, so that the audio thread can turn it into a rate
        without touching a string (which allocates). */
    struct NoteValue
    {
        int numerator = 1, denominator = 1;
        double multiplier = 1.0;   // 2/3 for a triplet, 1.5 for a dotted value
    };

    static NoteValue parseFraction (const String& fraction);

    /** As above, for a parsed note value; allocation-free. */
    static float getFrequencyFromFraction (const NoteValue& noteValue, double bpm) noexcept;
};

} // namespace zenko
} // namespace juce
