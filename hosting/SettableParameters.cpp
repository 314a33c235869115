/*
 * Builds the list of parameters a person can set by ID from a hosted plug-in. Host parameters get
 * their IDs by matching state attribute names to the numeric ids the host reports. Internal
 * parameters come from a fixed table, listed only when the state carries their attributes. Each
 * entry gets two conversions: textForValue and valueForNumber. Host entries ask the plug-in, and
 * internal entries map by step or linearly over the table's texts or range. Without a readable
 * state, host parameters fall back to IDs made from their names, and no internal ones are listed.
 */
#include "SettableParameters.h"

#include "ParameterAssignment.h"

namespace skelvane::hosting
{

const std::vector<InternalParameterDescription>& internalParameterDescriptions()
{
    // The plug-in keeps these out of the host's list on purpose; they are still part of its
    // state and of every preset.
    static const std::vector<InternalParameterDescription> descriptions {
        { "SYNC", "Sync.", "", 0.0, 1.0, { "Free", "Sync." } },
        { "SPRING", "Spring", "", 0.0, 1.0, { "OFF", "ON" } },
        { "TONE", "Tone", "%", 0.0, 100.0, {} },
        { "MIX", "Mix", "%", 0.0, 100.0, {} },
    };

    return descriptions;
}

std::unique_ptr<juce::XmlElement> readParameterState (HostedPlugin& plugin)
{
    const auto state = plugin.getState();
    // The framework's envelope carries its own size, so a format's trailer after it is ignored.
    auto xml = juce::zenko::StrictXmlReader::fromBinary (state.getData(), (int) state.getSize());

    // The root tag must equal the plug-in's name with spaces and angle brackets removed. Any other
    // root gives null, so foreign XML is never taken for the parameters.
    if (xml == nullptr || ! xml->hasTagName (plugin.getIdentity().name.removeCharacters (" <>")))
        return {};

    return xml;
}

namespace
{
/** The text after the number, trimmed ("" for "5", "Hz" for "5.00 Hz"). */
juce::String unitOf (const juce::String& text)
{
    return text.trim().trimCharactersAtStart ("+-0123456789.eE").trim();
}

juce::String numberText (double value)
{
    // A value within 1e-6 of an integer prints without decimals, and any other with one:
    // 50.0000001 gives "50", 12.34 gives "12.3".
    return std::abs (value - std::round (value)) < 1.0e-6 ? juce::String (juce::roundToInt (value)) : juce::String (value, 1);
}

SettableParameter describeHostParameter (HostedPlugin& plugin, int index, const juce::String& id)
{
    const auto p = plugin.getParameter (index);

    SettableParameter s;
    s.id = id;
    s.name = p.name;
    s.hostIndex = index;
    s.initialNormalised = plugin.getValue (index);
    s.minimumText = plugin.getText (index, 0.0f).trim();
    s.maximumText = plugin.getText (index, 1.0f).trim();

    // More than one step makes a switch or list, with a text read at each step: with 3 steps the
    // values are 0, 0.5 and 1.
    if (p.numSteps > 1)
        for (int step = 0; step < p.numSteps; ++step)
            s.texts.add (plugin.getText (index, (float) step / (float) (p.numSteps - 1)).trim());
    else
        s.unit = p.label.isNotEmpty() ? p.label.trim() : unitOf (s.minimumText);

    // Some formats give the unit apart from the text: the text shown here always carries it.
    const auto unit = s.unit;
    // The plug-in is captured by reference, so this function must not be called after that plug-in
    // is gone.
    s.textForValue = [&plugin, index, unit] (float normalised)
    {
        const auto text = plugin.getText (index, normalised).trim();
        return unit.isEmpty() || text.endsWithIgnoreCase (unit) ? text : text + " " + unit;
    };

    // The unit is appended only when the minimum text lacks it, and then to both ends alike.
    if (s.unit.isNotEmpty() && ! s.minimumText.endsWithIgnoreCase (s.unit))
    {
        s.minimumText << " " << s.unit;
        s.maximumText << " " << s.unit;
    }

    if (p.numSteps <= 1)
        s.range = getDisplayedRange (plugin, index);

    // The number goes to the plug-in as text with nine decimals, so the plug-in's own text parsing
    // decides the result.
    s.valueForNumber = [&plugin, index] (double number) { return plugin.getValueForText (index, juce::String (number, 9)); };
    return s;
}

SettableParameter describeInternalParameter (const InternalParameterDescription& d, float initialNormalised)
{
    SettableParameter s;
    s.id = d.id;
    s.name = d.name;
    s.unit = d.unit;
    s.initialNormalised = initialNormalised;

    for (const auto* text : d.texts)
        s.texts.add (text);

    const auto minimum = d.minimum, maximum = d.maximum;
    const auto texts = s.texts;
    const juce::String unit (d.unit);

    s.textForValue = [=] (float normalised)
    {
        // Switches round to the nearest step: with two texts, 0.4 gives the first and 0.6 the
        // second.
        if (! texts.isEmpty())
            return texts[juce::jlimit (0, texts.size() - 1, juce::roundToInt (normalised * (float) (texts.size() - 1)))];

        // Continuous values scale linearly: for Tone, 0 to 100 %, a value of 0.25 gives "25 %".
        return numberText (minimum + (maximum - minimum) * juce::jlimit (0.0, 1.0, (double) normalised)) + (unit.isEmpty() ? "" : " " + unit);
    };

    s.valueForNumber = [=] (double number) -> std::optional<float>
    {
        // The inverse of the mapping above, clamped: Mix 75 gives 0.75, and 150 gives 1.
        return (float) juce::jlimit (0.0, 1.0, (number - minimum) / (maximum - minimum));
    };

    s.minimumText = s.textForValue (0.0f);
    s.maximumText = s.textForValue (1.0f);

    if (texts.isEmpty())
        s.range = juce::Range<double> (minimum, maximum);

    return s;
}
} // namespace

std::vector<SettableParameter> listSettableParameters (HostedPlugin& plugin)
{
    std::vector<SettableParameter> result;
    const auto state = readParameterState (plugin);
    // One slot per host parameter, filled with the name of the attribute whose numeric id matches.
    // Slots left empty mark parameters the state does not name.
    std::vector<juce::String> hostIds ((size_t) plugin.getNumParameters());

    if (state != nullptr)
        for (int a = 0; a < state->getNumAttributes(); ++a)
        {
            const auto name = state->getAttributeName (a);
            // Every attribute is compared with every host parameter, so when two attributes map to
            // one parameter, the later attribute's name wins.
            const auto numericId = numericParameterIdFor (name);

            for (int i = 0; i < plugin.getNumParameters(); ++i)
                if (plugin.getParameter (i).numericId == numericId)
                    hostIds[(size_t) i] = name;
        }

    for (int i = 0; i < plugin.getNumParameters(); ++i)
    {
        // A parameter the state does not name is the format's own (the framework's VST3 bypass),
        // a duplicate of ours; without a readable state, names stand in for the IDs.
        if (hostIds[(size_t) i].isNotEmpty())
            result.push_back (describeHostParameter (plugin, i, hostIds[(size_t) i]));
        else if (state == nullptr)
            result.push_back (describeHostParameter (plugin, i, plugin.getParameter (i).name.removeCharacters (" ").toUpperCase()));
    }

    if (state != nullptr)
        for (const auto& d : internalParameterDescriptions())
            if (state->hasAttribute (d.id))
            {
                // A missing or unreadable value falls back to the table's minimum, and the result
                // is clamped to 0..1.
                const auto value = (float) juce::zenko::StrictXmlReader::getDoubleAttribute (*state, d.id, d.minimum);
                result.push_back (describeInternalParameter (d, juce::jlimit (0.0f, 1.0f, value)));
            }

    return result;
}

} // namespace skelvane::hosting
