#include "ParameterAssignment.h"

namespace skelvane::hosting
{

namespace
{
/** The number a text starts with ("-12.5 dB" gives -12.5), if it does. */
std::optional<double> leadingNumber (const juce::String& text)
{
    const auto t = text.trim();
    auto p = t.getCharPointer();
    const auto start = p;

    if (*p == '+' || *p == '-')
        ++p;

    int digits = 0;

    while (juce::CharacterFunctions::isDigit (*p)) { ++p; ++digits; }

    if (*p == '.')
    {
        ++p;
        while (juce::CharacterFunctions::isDigit (*p)) { ++p; ++digits; }
    }

    if (digits == 0)
        return {};

    if (*p == 'e' || *p == 'E')
    {
        auto q = p + 1;

        if (*q == '+' || *q == '-')
            ++q;

        if (juce::CharacterFunctions::isDigit (*q))
        {
            p = q;
            while (juce::CharacterFunctions::isDigit (*p)) ++p;
        }
    }

    return juce::zenko::DecimalText::toDouble (juce::String (start, p));
}

/** The text after the number, trimmed ("" for "5", "Hz" for "5 Hz"). */
juce::String unitAfterNumber (const juce::String& text)
{
    return text.trim().trimCharactersAtStart ("+-0123456789.eE").trim();
}

juce::String listOfParameters (const HostedPlugin& plugin)
{
    juce::StringArray names;

    for (int i = 0; i < plugin.getNumParameters(); ++i)
        names.add (plugin.getParameter (i).name);

    return names.joinIntoString (", ");
}
} // namespace

std::optional<juce::Range<double>> getDisplayedRange (const HostedPlugin& plugin, int index)
{
    const auto low = leadingNumber (plugin.getText (index, 0.0f));
    const auto high = leadingNumber (plugin.getText (index, 1.0f));

    if (! low.has_value() || ! high.has_value())
        return {};

    return juce::Range<double>::between (*low, *high);
}

std::optional<ResolvedParameterValue> resolveParameterAssignment (const HostedPlugin& plugin,
                                                                  const juce::String& assignment,
                                                                  juce::String& error)
{
    if (! assignment.containsChar ('='))
    {
        error = "\"" + assignment + "\" is not of the form ID=value";
        return {};
    }

    const auto id = assignment.upToFirstOccurrenceOf ("=", false, false).trim();
    const auto value = assignment.fromFirstOccurrenceOf ("=", false, false).trim();
    const auto index = plugin.findParameter (id);

    if (id.isEmpty() || index < 0)
    {
        error = "unknown parameter ID \"" + id + "\"; the module's parameters are: " + listOfParameters (plugin);
        return {};
    }

    const auto parameter = plugin.getParameter (index);

    if (parameter.numSteps > 1)
    {
        juce::StringArray texts;

        for (int step = 0; step < parameter.numSteps; ++step)
        {
            const auto normalised = (float) step / (float) (parameter.numSteps - 1);
            const auto text = plugin.getText (index, normalised).trim();
            texts.add (text);

            if (text.equalsIgnoreCase (value))
                return ResolvedParameterValue { index, normalised };
        }

        error = "\"" + value + "\" is not a value of " + parameter.name + "; it takes one of: " + texts.joinIntoString (", ");
        return {};
    }

    const auto number = leadingNumber (value);
    const auto unit = unitAfterNumber (value);
    const auto displayedUnit = unitAfterNumber (plugin.getText (index, 0.0f));

    const auto unitIsKnown = unit.isEmpty() || unit.equalsIgnoreCase (displayedUnit) || unit.equalsIgnoreCase (parameter.label);

    if (! number.has_value() || ! unitIsKnown)
    {
        error = "\"" + value + "\" is not a number for " + parameter.name;
        return {};
    }

    if (const auto range = getDisplayedRange (plugin, index))
    {
        // The texts are rounded for display: allow what rounding can hide, nothing more.
        const auto tolerance = 1.0e-9 * juce::jmax (1.0, std::abs (range->getEnd()), std::abs (range->getStart()));

        if (*number < range->getStart() - tolerance || *number > range->getEnd() + tolerance)
        {
            const auto unitText = parameter.label.isNotEmpty() ? " " + parameter.label : juce::String();
            error = "out of range: " + parameter.name + "=" + value + "; it takes " + plugin.getText (index, 0.0f).trim()
                  + " to " + plugin.getText (index, 1.0f).trim() + unitText;
            return {};
        }
    }

    const auto normalised = plugin.getValueForText (index, juce::String (*number, 9));

    if (! normalised.has_value())
    {
        error = "the module does not accept " + value + " for " + parameter.name;
        return {};
    }

    return ResolvedParameterValue { index, juce::jlimit (0.0f, 1.0f, *normalised) };
}

} // namespace skelvane::hosting
