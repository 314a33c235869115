#pragma once

// The renderer's command line, apart from main() so that it can be tested and fuzzed.

#include <JuceHeader.h>

#include <optional>

namespace skelvane::render
{

extern const char* const usage;

struct Options
{
    juce::File module, input, output, preset, plot;
    bool demo = false, info = false, quiet = false;
    std::optional<double> bpm;
    int blockSize = 512;
    juce::StringArray assignments;
};

/** Returns an error text, or an empty string when the command line made sense. Relative file
    names are taken from the current working directory. */
juce::String parseCommandLine (const juce::StringArray& args, Options& options);

} // namespace skelvane::render
