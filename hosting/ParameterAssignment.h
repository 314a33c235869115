#pragma once

#include "HostedPlugin.h"

namespace skelvane::hosting
{

/** A parameter value resolved from what a person typed. */
struct ResolvedParameterValue
{
    int index = -1;
    float normalised = 0.0f;
};

/** Resolves "ID=value", the value in the parameter's own units (a number within the range its
    texts show, a unit after it allowed) or, for switches and lists, one of its texts. Returns
    nothing and a reason for an unknown ID, a value that is not a number or a text of the
    parameter, or a number out of range. */
std::optional<ResolvedParameterValue> resolveParameterAssignment (const HostedPlugin& plugin,
                                                                  const juce::String& assignment,
                                                                  juce::String& error);

/** The range a continuous parameter's texts show, when they are numbers. */
std::optional<juce::Range<double>> getDisplayedRange (const HostedPlugin& plugin, int index);

} // namespace skelvane::hosting
