/*
 * Turns a typed ID=value into a parameter index and a normalised value, and applies a batch of
 * them to a hosted plug-in. resolveParameterAssignment first finds the ID among the settable
 * parameters. Switch and list values are matched against their texts. Other values are parsed as a
 * number with an optional unit, checked against the displayed range and converted by the
 * parameter's valueForNumber. applyParameterValues writes the internal values into the plug-in's
 * state in one load, then sets the host parameters afterwards so that load does not overwrite
 * them.
 */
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

    // One sign is accepted, and digits may sit on either side of the point, so ".5" and "5."
    // parse, while "-" or "." alone give nothing.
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

    // An exponent is taken only when a digit follows its optional sign, so "3e" and "3e+x" both
    // give 3.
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

    // Only the matched prefix is converted, so a trailing unit never reaches the conversion.
    return juce::zenko::DecimalText::toDouble (juce::String (start, p));
}

/** The text after the number, trimmed ("" for "5", "Hz" for "5 Hz"). */
juce::String unitAfterNumber (const juce::String& text)
{
    // This trims characters rather than parsing: "-3.5 dB" gives "dB", and a text that is all
    // number gives an empty string.
    return text.trim().trimCharactersAtStart ("+-0123456789.eE").trim();
}

juce::String listOfIds (const std::vector<SettableParameter>& parameters)
{
    juce::StringArray ids;

    for (const auto& p : parameters)
        ids.add (p.id);

    return ids.joinIntoString (", ");
}

// IDs are searched before names across the whole list, so an ID match anywhere beats an earlier
// name match. Case is ignored, and -1 means neither matched.
int findSettable (const std::vector<SettableParameter>& parameters, const juce::String& idOrName)
{
    for (size_t i = 0; i < parameters.size(); ++i)
        if (parameters[i].id.equalsIgnoreCase (idOrName))
            return (int) i;

    for (size_t i = 0; i < parameters.size(); ++i)
        if (parameters[i].name.equalsIgnoreCase (idOrName))
            return (int) i;

    return -1;
}

/** "Sync." and "Sync" are one text to a person typing it. */
bool sameText (const juce::String& a, const juce::String& b)
{
    // Only surrounding spaces and trailing dots are dropped, and case is ignored, so " sync "
    // matches "Sync.".
    return a.trim().trimCharactersAtEnd (".").equalsIgnoreCase (b.trim().trimCharactersAtEnd ("."));
}
} // namespace

std::optional<juce::Range<double>> getDisplayedRange (const HostedPlugin& plugin, int index)
{
    // Normalised 0 and 1 give the texts at the two ends. between orders them, so a text that falls
    // as the value rises still gives a low-to-high range.
    const auto low = leadingNumber (plugin.getText (index, 0.0f));
    const auto high = leadingNumber (plugin.getText (index, 1.0f));

    if (! low.has_value() || ! high.has_value())
        return {};

    return juce::Range<double>::between (*low, *high);
}

std::optional<ResolvedParameterValue> resolveParameterAssignment (const std::vector<SettableParameter>& parameters,
                                                                  const juce::String& assignment,
                                                                  juce::String& error)
{
    if (! assignment.containsChar ('='))
    {
        // Without "=", the error tells a known ID typed alone apart from text that is no
        // assignment at all.
        const auto known = findSettable (parameters, assignment.trim()) >= 0;
        error = known ? assignment.trim() + " needs a value: " + assignment.trim() + "=value"
                      : "\"" + assignment + "\" is not of the form ID=value";
        return {};
    }

    // The split is at the first "=", so the value may itself contain "=".
    const auto id = assignment.upToFirstOccurrenceOf ("=", false, false).trim();
    const auto value = assignment.fromFirstOccurrenceOf ("=", false, false).trim();
    // An empty ID is rejected here instead of being compared with names.
    const auto index = id.isEmpty() ? -1 : findSettable (parameters, id);

    if (index < 0)
    {
        error = "unknown parameter ID \"" + id + "\"; the IDs are: " + listOfIds (parameters);
        return {};
    }

    const auto& parameter = parameters[(size_t) index];

    if (parameter.isSwitchOrList())
    {
        for (int step = 0; step < parameter.texts.size(); ++step)
            if (sameText (parameter.texts[step], value))
                return ResolvedParameterValue { index, parameter.texts.size() > 1 ? (float) step / (float) (parameter.texts.size() - 1) : 0.0f };

        error = "\"" + value + "\" is not a value of " + parameter.id + " (" + parameter.name + "); it takes one of: "
              + parameter.texts.joinIntoString (", ");
        return {};
    }

    const auto number = leadingNumber (value);
    const auto unit = unitAfterNumber (value);
    // A unit passes if it is absent, equals the parameter's unit, or equals what follows the
    // number in its minimum text, ignoring case. For Hz, "440", "440 Hz" and "440 hz" all pass.
    const auto unitIsKnown = unit.isEmpty() || unit.equalsIgnoreCase (parameter.unit) || unit.equalsIgnoreCase (unitAfterNumber (parameter.minimumText));

    if (! number.has_value() || ! unitIsKnown)
    {
        error = "\"" + value + "\" is not a number for " + parameter.id + " (" + parameter.name + ")"
              + (parameter.unit.isNotEmpty() ? " in " + parameter.unit : juce::String());
        return {};
    }

    if (const auto range = parameter.range)
    {
        // The texts are rounded for display: allow what rounding can hide, nothing more.
        const auto tolerance = 1.0e-9 * juce::jmax (1.0, std::abs (range->getEnd()), std::abs (range->getStart()));

        if (*number < range->getStart() - tolerance || *number > range->getEnd() + tolerance)
        {
            error = "out of range: " + parameter.id + "=" + value + "; it takes " + parameter.minimumText + " to " + parameter.maximumText;
            return {};
        }
    }

    // Passing the range is not enough: the parameter's own conversion may still refuse the number
    // and return nothing.
    const auto normalised = parameter.valueForNumber (*number);

    if (! normalised.has_value())
    {
        error = "the module does not accept " + value + " for " + parameter.id;
        return {};
    }

    // Clamped so the stored value stays in 0..1 whatever valueForNumber returns.
    return ResolvedParameterValue { index, juce::jlimit (0.0f, 1.0f, *normalised) };
}

bool applyParameterValues (HostedPlugin& plugin,
                           const std::vector<SettableParameter>& parameters,
                           const std::vector<ResolvedParameterValue>& values,
                           juce::String& error)
{
    // The state is read and reloaded only when at least one internal value is present; a batch of
    // host values alone skips it.
    const auto anyInternal = std::any_of (values.begin(), values.end(),
                                          [&] (const auto& v) { return parameters[(size_t) v.index].isInternal(); });

    if (anyInternal)
    {
        auto state = readParameterState (plugin);

        if (state == nullptr)
        {
            // anyInternal being true means values is non-empty, so front() here only names a
            // parameter for the message.
            error = "the module's state cannot be read, so " + juce::String (parameters[(size_t) values.front().index].id) + " cannot be set";
            return false;
        }

        for (const auto& v : values)
            if (const auto& p = parameters[(size_t) v.index]; p.isInternal())
                state->setAttribute (p.id, (double) v.normalised);

        juce::MemoryBlock data;
        juce::AudioProcessor::copyXmlToBinary (*state, data);

        if (! plugin.setState (data))
        {
            error = "the module refused its own state with the internal settings";
            return false;
        }
    }

    // After the state: loading it sets every parameter, host ones included.
    for (const auto& v : values)
        if (const auto& p = parameters[(size_t) v.index]; ! p.isInternal())
            plugin.setValue (p.hostIndex, v.normalised);

    return true;
}

} // namespace skelvane::hosting
