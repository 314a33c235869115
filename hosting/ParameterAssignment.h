#pragma once

#include "SettableParameters.h"

namespace skelvane::hosting
{

/** A parameter value resolved from what a person typed. */
struct ResolvedParameterValue
{
    int index = -1;             // into the list it was resolved against
    float normalised = 0.0f;
};

/** Resolves "ID=value" against the plug-in's settable parameters: the ID (any case) or, failing
    that, the name; the value in the parameter's own units (a number within the range its texts
    show, a unit after it allowed) or, for switches and lists, one of its texts. Returns nothing
    and a reason for a missing "=value", an unknown ID (listing the IDs), a value that is not a
    number or a text of the parameter, or a number out of range. */
std::optional<ResolvedParameterValue> resolveParameterAssignment (const std::vector<SettableParameter>& parameters,
                                                                  const juce::String& assignment,
                                                                  juce::String& error);

/** Sets resolved values on the plug-in: the internal ones through one load of its state (the
    path a preset takes), then the host ones. False, with a reason, when the state cannot be read
    or is refused. */
bool applyParameterValues (HostedPlugin& plugin,
                           const std::vector<SettableParameter>& parameters,
                           const std::vector<ResolvedParameterValue>& values,
                           juce::String& error);

/** The numeric range a continuous parameter's texts show, when they are numbers. */
std::optional<juce::Range<double>> getDisplayedRange (const HostedPlugin& plugin, int index);

} // namespace skelvane::hosting
