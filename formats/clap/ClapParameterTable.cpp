/*
 * Maps the processor's parameters to host ids and converts between normalised values and the
 * host's plain values. build() fills the entries in parameter order plus an index sorted by id,
 * and fails on duplicate ids. find() resolves an id through a cookie or a binary search of that
 * index. getInfo(), getValue() and the two text methods all go through find() and the Entry
 * conversions.
 */
#include "ClapParameterTable.h"

#include <skelvane_clap/clap_parameter_ids.h>

#include <algorithm>
#include <cmath>
#include <cstring>
#include <limits>

// For a stepped entry, the clamped normalised value is scaled to a step index; for example, with 5
// steps, 0.6 gives 0.6 × 4 = 2.4, which rounds to 2. A continuous value passes through unchanged.
double ClapParameterTable::Entry::toPlain (float normalised) const noexcept
{
    if (numSteps > 1)
        return (double) juce::roundToInt (juce::jlimit (0.0f, 1.0f, normalised) * (float) (numSteps - 1));

    return (double) normalised;
}

// The plain value is clamped to 0..maxPlain() and then divided by the last step index; for
// example, with 5 steps, 2 gives 0.5 and 7 clamps to 4, giving 1.0.
float ClapParameterTable::Entry::toNormalised (double plain) const noexcept
{
    const auto clamped = juce::jlimit (0.0, maxPlain(), plain);

    if (numSteps > 1)
        return (float) (std::round (clamped) / (double) (numSteps - 1));

    return (float) clamped;
}

//==============================================================================
bool ClapParameterTable::build (const juce::Array<juce::AudioProcessorParameter*>& parameters)
{
    entries.clear();
    entriesById.clear();
    entries.reserve ((size_t) parameters.size());

    for (auto* p : parameters)
    {
        Entry entry;
        entry.parameter = p;

        // A parameter without a string id is named by its index as text.
        if (auto* withId = dynamic_cast<juce::AudioProcessorParameterWithID*> (p))
            entry.id = clapParameterIdFor (withId->paramID.toRawUTF8());
        else
            entry.id = clapParameterIdFor (juce::String (p->getParameterIndex()).toRawUTF8());

        // Discrete parameters get at least 2 steps, so a discrete parameter reporting 1 step still
        // has plain values 0..1. Continuous parameters get 0.
        entry.numSteps = p->isDiscrete() ? juce::jmax (2, p->getNumSteps()) : 0;
        entry.label = p->getLabel();
        entries.push_back (entry);
    }

    // The index is built only after every push, so each stored position names the entry's final
    // place in entries.
    for (size_t i = 0; i < entries.size(); ++i)
        entriesById.emplace_back (entries[i].id, i);

    // Pairs sort by id and then by position, which puts equal ids next to each other for the
    // duplicate check.
    std::sort (entriesById.begin(), entriesById.end());

    for (size_t i = 1; i < entriesById.size(); ++i)
        if (entriesById[i].first == entriesById[i - 1].first)
            return false;

    return true;
}

const ClapParameterTable::Entry* ClapParameterTable::find (clap_id id, void* cookie) const noexcept
{
    if (cookie != nullptr)
    {
        const auto* entry = static_cast<const Entry*> (cookie);

        // A cookie counts only if it points inside the current entries and names the same id;
        // otherwise the search below decides.
        if (entry >= entries.data() && entry < entries.data() + entries.size() && entry->id == id)
            return entry;
    }

    // Searching with position 0 lands on the first pair carrying this id.
    const auto it = std::lower_bound (entriesById.begin(), entriesById.end(), std::make_pair (id, (size_t) 0));

    if (it != entriesById.end() && it->first == id)
        return &entries[it->second];

    return nullptr;
}

//==============================================================================
bool ClapParameterTable::getInfo (uint32_t index, clap_param_info_t& info) const
{
    if (index >= entries.size())
        return false;

    const auto& entry = entries[index];
    const auto* p = entry.parameter;

    info = {};
    info.id = entry.id;
    // The cookie is the entry's address, which find() checks before use.
    info.cookie = const_cast<Entry*> (&entry);
    info.flags = p->isAutomatable() ? CLAP_PARAM_IS_AUTOMATABLE : 0u;

    if (entry.numSteps > 1)
    {
        info.flags |= CLAP_PARAM_IS_STEPPED;

        // Two-state booleans are only stepped; every other stepped parameter is also reported as a
        // list.
        if (! p->isBoolean())
            info.flags |= CLAP_PARAM_IS_ENUM;
    }

    // The name is limited to one character less than the field, and copyToUTF8 adds the
    // terminator.
    p->getName ((int) CLAP_NAME_SIZE - 1).copyToUTF8 (info.name, CLAP_NAME_SIZE);
    info.module[0] = 0;
    info.min_value = 0.0;
    info.max_value = entry.maxPlain();
    info.default_value = entry.toPlain (p->getDefaultValue());
    return true;
}

bool ClapParameterTable::getValue (clap_id id, double& value) const
{
    if (const auto* entry = find (id))
    {
        value = entry->toPlain (entry->parameter->getValue());
        return true;
    }

    return false;
}

bool ClapParameterTable::valueToText (clap_id id, double value, char* buffer, uint32_t capacity) const
{
    const auto* entry = find (id);

    if (entry == nullptr || buffer == nullptr || capacity == 0)
        return false;

    // Hosts have no separate unit field for CLAP, so the unit goes into the text.
    auto text = entry->parameter->getText (entry->toNormalised (value), (int) capacity - 1);

    // For example, "3.0" with the label "dB" becomes "3.0 dB".
    if (entry->label.isNotEmpty())
        text << " " << entry->label;

    // copyToUTF8 cuts the text to fit capacity, including the terminator.
    text.copyToUTF8 (buffer, capacity);
    return true;
}

bool ClapParameterTable::textToValue (clap_id id, const char* text, double& value) const
{
    const auto* entry = find (id);

    if (entry == nullptr || text == nullptr)
        return false;

    // The framework's UTF-8 reader steps over the terminator of a cut-off sequence and reads on
    // past the end of the host's text, so anything that is not valid UTF-8 is refused first.
    const auto length = (int) juce::jmin (std::strlen (text), (size_t) std::numeric_limits<int>::max());

    if (! juce::CharPointer_UTF8::isValidString (text, length))
        return false;

    const auto trimmed = juce::String::fromUTF8 (text, length).trim();

    // Switches and lists answer to any of their own texts, with or without the unit, so that
    // every text we produce reads back as the value it came from.
    if (entry->numSteps > 1)
    {
        for (int step = 0; step < entry->numSteps; ++step)
        {
            // Each step goes through toNormalised(), so it is compared against the same text
            // valueToText() would produce for it.
            const auto stepText = entry->parameter->getText (entry->toNormalised (step), 0);

            if (trimmed.equalsIgnoreCase (stepText)
                || (entry->label.isNotEmpty() && trimmed.equalsIgnoreCase (stepText + " " + entry->label)))
            {
                value = (double) step;
                return true;
            }
        }
    }
    else if (! trimmed.containsAnyOf ("0123456789"))
    {
        // Continuous text without any digit is refused before the parameter's parser sees it.
        return false;
    }

    // Stepped text that matches no step text still falls through to the parameter's own parser.
    value = entry->toPlain (entry->parameter->getValueForText (trimmed));
    return true;
}
