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
        list.add (String (base) + " T");
        list.add (base);
        list.add (String (base) + " D");
    }

    return list;
}

float DelayLineHelpers::getFrequencyFromFraction (const String& fraction, double bpm)
{
    const auto last = fraction.getLastCharacter();
    const double multiplier = last == 'D' ? 1.5 : (last == 'T' ? 2.0 / 3.0 : 1.0);

    const auto stripped = fraction.removeCharacters ("DT ");
    const auto numerator = stripped.upToFirstOccurrenceOf ("/", false, false).getIntValue();
    const auto denominator = stripped.fromFirstOccurrenceOf ("/", false, false).getIntValue();

    const double period = (60.0 / bpm) * 4.0 * (double) numerator * multiplier / (double) denominator;
    return (float) (1.0 / period);
}

} // namespace zenko
} // namespace juce
