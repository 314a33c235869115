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
};

} // namespace zenko
} // namespace juce
