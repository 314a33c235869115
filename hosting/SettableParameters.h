#pragma once

#include "HostedPlugin.h"

#include <vector>

namespace skelvane::hosting
{

/** A setting a person can give by ID: a host parameter, or one of the plug-in's internal ones
    that no host lists (the spring, its tone and mix, tempo sync). Internal ones are read and
    written through the plug-in's state, the path a preset takes. */
struct SettableParameter
{
    juce::String id, name, unit;
    int hostIndex = -1;              // -1: internal
    juce::StringArray texts;         // switches and lists: the accepted texts, lowest first
    juce::String minimumText, maximumText;
    std::optional<juce::Range<double>> range; // continuous ones whose texts are numbers
    float initialNormalised = 0.0f;  // what a render uses when the ID is not given

    bool isInternal() const noexcept { return hostIndex < 0; }
    bool isSwitchOrList() const noexcept { return ! texts.isEmpty(); }

    /** The text for a normalised value, with its unit. */
    std::function<juce::String (float)> textForValue;
    /** The normalised value for a number in the parameter's units (continuous ones only). */
    std::function<std::optional<float> (double)> valueForNumber;
};

/** The internal parameters the renderer knows how to set: ID, name, unit, range or texts. */
struct InternalParameterDescription
{
    const char* id;
    const char* name;
    const char* unit;
    double minimum, maximum;         // continuous ones, linear over the normalised range
    std::vector<const char*> texts;  // switches: off text, on text
};

const std::vector<InternalParameterDescription>& internalParameterDescriptions();

/** Every ID the plug-in takes, host parameters first in host order, then the internal ones its
    state holds. The host IDs are found in the state too: each state attribute whose derived
    numeric id a host parameter carries. */
std::vector<SettableParameter> listSettableParameters (HostedPlugin& plugin);

/** The plug-in's parameter element read from its state, or null. */
std::unique_ptr<juce::XmlElement> readParameterState (HostedPlugin& plugin);

} // namespace skelvane::hosting
