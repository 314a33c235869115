#pragma once

#include <JuceHeader.h>

/** Writes the bundle's descriptions (manifest.ttl and the plug-ins' own file) for the module
    named binaryName that sits in the bundle folder, from the processor's own parameters, so the
    descriptions can never drift from the code. Run once after every build of the module. */
juce::Result writeLv2Turtle (const juce::File& bundleFolder, const juce::String& binaryName);
