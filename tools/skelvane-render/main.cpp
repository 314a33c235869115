// skelvane-render: runs a WAV file, or a built-in phrase, through a built Skelvane module
// (VST3 bundle or CLAP file) the way a host would, and writes the result.

#include "hosting/DemoPhrase.h"
#include "hosting/HostedPlugin.h"
#include "hosting/OfflineRenderer.h"
#include "hosting/ParameterAssignment.h"
#include "hosting/WaveformPicture.h"

#include "CommandLine.h"

#include <iostream>
#include <unistd.h>

using namespace skelvane::hosting;
using namespace skelvane::render;

namespace
{
constexpr int exitFailure = 1;
constexpr int exitUsage = 2;

int fail (const juce::String& message, int code = exitFailure)
{
    std::cerr << "skelvane-render: " << message << std::endl;
    return code;
}

bool isSameFile (const juce::File& a, const juce::File& b)
{
    if (a == b)
        return true;

    // Links and different spellings of one path must not slip through.
    return a.exists() && b.exists() && a.getLinkedTarget() == b.getLinkedTarget();
}

void printInfo (HostedPlugin& plugin)
{
    const auto id = plugin.getIdentity();
    std::cout << id.format << " plug-in \"" << id.name << "\" by " << id.vendor << ", version " << id.version << "\n"
              << "  id:       " << id.id << "\n"
              << "  features: " << id.features.joinIntoString (", ") << "\n"
              << "  audio:    " << id.numInputChannels << " in, " << id.numOutputChannels << " out\n"
              << "  parameters:\n";

    for (int i = 0; i < plugin.getNumParameters(); ++i)
    {
        const auto p = plugin.getParameter (i);
        std::cout << "    " << juce::String (i).paddedLeft (' ', 2) << "  " << p.name.paddedRight (' ', 16)
                  << juce::String (p.numericId).paddedLeft (' ', 11) << "  "
                  << plugin.getText (i, plugin.getValue (i)) << "  (" << plugin.getText (i, 0.0f) << " .. "
                  << plugin.getText (i, 1.0f) << ")\n";
    }
}

bool readWav (const juce::File& file, juce::AudioBuffer<float>& buffer, double& sampleRate, juce::String& error)
{
    if (! file.existsAsFile())
    {
        error = "no such input file: " + file.getFullPathName();
        return false;
    }

    juce::WavAudioFormat wav;
    std::unique_ptr<juce::AudioFormatReader> reader (wav.createReaderFor (file.createInputStream().release(), true));

    if (reader == nullptr || reader->lengthInSamples <= 0 || reader->numChannels == 0)
    {
        error = "cannot read " + file.getFullPathName() + " as a WAV file";
        return false;
    }

    if (reader->numChannels > 2)
    {
        error = file.getFullPathName() + " has " + juce::String (reader->numChannels) + " channels; mono or stereo only";
        return false;
    }

    if (reader->lengthInSamples > std::numeric_limits<int>::max())
    {
        error = file.getFullPathName() + " is too long";
        return false;
    }

    buffer.setSize ((int) reader->numChannels, (int) reader->lengthInSamples);
    reader->read (&buffer, 0, (int) reader->lengthInSamples, 0, true, true);
    sampleRate = reader->sampleRate;
    return true;
}

bool writeWav (const juce::File& file, const juce::AudioBuffer<float>& buffer, double sampleRate, juce::String& error)
{
    // Written next to the target and moved over it, so that a failed run leaves no torn file.
    const juce::TemporaryFile temporary (file);

    {
        auto stream = temporary.getFile().createOutputStream();
        juce::WavAudioFormat wav;
        std::unique_ptr<juce::AudioFormatWriter> writer (stream != nullptr
            ? wav.createWriterFor (stream.get(), sampleRate, (unsigned int) buffer.getNumChannels(), 24, {}, 0)
            : nullptr);

        if (writer == nullptr)
        {
            error = "cannot write " + file.getFullPathName();
            return false;
        }

        stream.release(); // the writer owns it now

        if (! writer->writeFromAudioSampleBuffer (buffer, 0, buffer.getNumSamples()))
        {
            error = "cannot write " + file.getFullPathName();
            return false;
        }
    }

    if (! temporary.overwriteTargetFileWithTemporary())
    {
        error = "cannot replace " + file.getFullPathName();
        return false;
    }

    return true;
}

int run (const juce::StringArray& args)
{
    if (args.contains ("-h") || args.contains ("--help"))
    {
        std::cout << usage;
        return 0;
    }

    Options options;

    if (const auto problem = parseCommandLine (args, options); problem.isNotEmpty())
    {
        std::cerr << usage << "\n";
        return fail (problem, exitUsage);
    }

    // Every check that can fail comes before any audio is processed.
    juce::String error;
    auto plugin = loadHostedPlugin (options.module, error);

    if (plugin == nullptr)
        return fail (error);

    if (options.info)
    {
        printInfo (*plugin);

        if (options.output == juce::File())
            return 0;
    }

    juce::AudioBuffer<float> input;
    double sampleRate = 44100.0;

    if (options.demo)
        input = makeDemoPhrase (sampleRate);
    else if (! readWav (options.input, input, sampleRate, error))
        return fail (error);

    for (const auto& target : { options.output, options.plot })
        if (target != juce::File() && ! options.demo && isSameFile (target, options.input))
            return fail ("refusing to overwrite the input file " + options.input.getFullPathName());

    if (options.plot != juce::File() && isSameFile (options.plot, options.output))
        return fail ("the picture and the output WAV must be different files");

    if (options.preset != juce::File())
    {
        const auto xml = juce::zenko::StrictXmlReader::read (options.preset);

        if (! options.preset.existsAsFile())
            return fail ("no such preset file: " + options.preset.getFullPathName());

        if (xml == nullptr || ! xml->hasTagName (plugin->getIdentity().name.removeCharacters (" <>")))
            return fail (options.preset.getFullPathName() + " is not a preset of " + plugin->getIdentity().name);

        // A preset holds the same element as the plug-in's own state, internal parameters too,
        // so it goes in as state.
        juce::MemoryBlock state;
        juce::AudioProcessor::copyXmlToBinary (*xml, state);

        if (! plugin->setState (state))
            return fail ("the module refused the preset " + options.preset.getFullPathName());
    }

    std::vector<ResolvedParameterValue> values;

    for (const auto& assignment : options.assignments)
    {
        const auto resolved = resolveParameterAssignment (*plugin, assignment, error);

        if (! resolved.has_value())
            return fail (error);

        values.push_back (*resolved);
    }

    for (const auto& v : values)
        plugin->setValue (v.index, v.normalised);

    RenderSettings settings;
    settings.sampleRate = sampleRate;
    settings.blockSize = options.blockSize;
    settings.bpm = options.bpm;

    // A progress line is worth it only when the wait is noticeable.
    const auto showProgress = ! options.quiet && (double) input.getNumSamples() / sampleRate > 20.0;
    const auto interactive = ::isatty (STDERR_FILENO) != 0;
    int lastPercent = -1;

    auto progress = [&] (double fraction)
    {
        if (! showProgress)
            return;

        const auto percent = (int) (fraction * 100.0);

        if (interactive ? percent == lastPercent : percent / 10 == lastPercent / 10)
            return;

        lastPercent = percent;

        if (interactive)
            std::cerr << "\rRendering " << percent << " %" << (percent >= 100 ? "\n" : "") << std::flush;
        else
            std::cerr << "Rendering " << percent << " %" << std::endl;
    };

    juce::AudioBuffer<float> output;

    if (! renderThroughPlugin (*plugin, input, output, settings, progress))
        return fail ("the plug-in refused to prepare for " + juce::String (sampleRate) + " Hz, blocks of "
                     + juce::String (options.blockSize));

    if (! writeWav (options.output, output, sampleRate, error))
        return fail (error);

    std::cout << "Wrote " << options.output.getFullPathName() << std::endl;

    if (options.plot != juce::File())
    {
        const auto identity = plugin->getIdentity();
        const auto title = identity.name + " " + identity.version + " (" + identity.format + "): "
                         + (options.demo ? juce::String ("demo phrase") : options.input.getFileName())
                         + (options.assignments.isEmpty() ? juce::String() : "   " + options.assignments.joinIntoString (" "));

        if (! writeWaveformPicture (options.plot, input, output, sampleRate, title, error))
            return fail (error);

        std::cout << "Drew " << options.plot.getFullPathName() << std::endl;
    }

    return 0;
}
} // namespace

int main (int argc, char** argv)
{
    juce::StringArray args;

    for (int i = 1; i < argc; ++i)
        args.add (juce::String::fromUTF8 (argv[i]));

    // The framework's VST3 host wants a message thread; this one is it.
    const juce::ScopedJuceInitialiser_GUI framework;
    return run (args);
}
