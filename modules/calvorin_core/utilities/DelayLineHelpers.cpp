/*
 * Turns tempo-synced note names into oscillation rates. The list gives the selectable names,
 * parseFraction splits a name into its numerator, denominator and a triplet or dotted factor, and
 * the frequency is worked out from those parts, either from a string or, without allocating, from
 * a value parsed earlier.
 */
namespace juce
{
namespace zenko
{

StringArray DelayLineHelpers::getListDelayFractions()
{
    static const char* const bases[] = { "1/64", "1/32", "1/16", "1/8", "1/7", "1/5",
                                         "1/4", "1/2", "1/1", "2/1", "4/1" };
    StringArray list;

    for (auto* base : bases)
    {
        // The entries run in triplet, straight, dotted order, three per base value, which gives 33
        // entries.
        list.add (String (base) + " T");
        list.add (base);
        list.add (String (base) + " D");
    }

    return list;
}

DelayLineHelpers::NoteValue DelayLineHelpers::parseFraction (const String& fraction)
{
    const auto last = fraction.getLastCharacter();
    const auto stripped = fraction.removeCharacters ("DT ");

    NoteValue result;
    // Only the last character decides the form. "1/8 D" strips to "1/8", which gives 1, 8 and 1.5.
    result.multiplier = last == 'D' ? 1.5 : (last == 'T' ? 2.0 / 3.0 : 1.0);
    result.numerator = DecimalText::toInt (stripped.upToFirstOccurrenceOf ("/", false, false));
    result.denominator = DecimalText::toInt (stripped.fromFirstOccurrenceOf ("/", false, false));
    return result;
}

float DelayLineHelpers::getFrequencyFromFraction (const String& fraction, double bpm)
{
    return getFrequencyFromFraction (parseFraction (fraction), bpm);
}

float DelayLineHelpers::getFrequencyFromFraction (const NoteValue& n, double bpm) noexcept
{
    // One bar is four beats. A 1/8 note at 120 bpm lasts 0.5 × 4 × 1/8 = 0.25 s, which is 4 Hz,
    // and dotted it lasts 0.375 s, about 2.67 Hz. A tempo of 0 makes the period infinite, which
    // gives 0 Hz.
    const double period = (60.0 / bpm) * 4.0 * (double) n.numerator * n.multiplier / (double) n.denominator;
    return (float) (1.0 / period);
}

} // namespace zenko
} // namespace juce
