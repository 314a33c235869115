#pragma once

// The renderer's command line, apart from main() so that it can be tested and fuzzed.

#include <JuceHeader.h>

#include <optional>

namespace skelvane::render
{

extern const char* const usage;

enum class SampleFormat { float32, int24, int16 };

struct Options
{
    juce::File module, preset, plot;
    juce::File dryDemo;             // --write-demo: the phrase itself, no module needed
    juce::Array<juce::File> inputs;
    juce::File output;              // a file, or the folder when outputIsFolder
    bool outputIsFolder = false;
    bool demo = false, info = false, quiet = false, force = false;
    std::optional<double> bpm;
    std::optional<double> tailSeconds;
    std::optional<double> normalizeDb;
    SampleFormat format = SampleFormat::float32;
    int blockSize = 512;
    int jobs = 1;
    juce::StringArray assignments;

    /** Where each input goes: the output file, or the input's own name in the output folder
        ("demo.wav" for the demo phrase). */
    juce::Array<juce::File> outputFiles() const;
};

/** The program's arguments as texts (argv[1] on), or an error text naming the first argument
    that is not UTF-8 text: the framework's text type trusts its input and runs past the end of
    a malformed one, so such an argument is refused before it becomes a text. */
juce::String argumentsFromSystem (int argc, const char* const* argv, juce::StringArray& arguments);

/** Returns an error text, or an empty string when the command line made sense. Relative file
    names are taken from the current working directory. */
juce::String parseCommandLine (const juce::StringArray& args, Options& options);

} // namespace skelvane::render
