// skelvane-render: runs a WAV file, or a built-in phrase, through a built Skelvane module
// (VST3 bundle or CLAP file) the way a host would, and writes the result.

#include "hosting/DemoPhrase.h"
#include "hosting/HostedPlugin.h"
#include "hosting/OfflineRenderer.h"
#include "hosting/ParameterAssignment.h"
#include "hosting/WaveformPicture.h"

#include <iostream>
#include <unistd.h>

using namespace skelvane::hosting;

namespace
{
constexpr int exitFailure = 1;
constexpr int exitUsage = 2;

const char* const usage =
    "Usage: skelvane-render MODULE (INPUT.wav | --demo) -o OUTPUT.wav [options] [ID=value ...]\n"
    "       skelvane-render MODULE --info\n"
    "\n"
    "MODULE is a built Skelvane.vst3 bundle or Skelvane.clap file.\n"
    "\n"
    "Options:\n"
    "  -o, --output FILE   the WAV file to write (never the input)\n"
    "  --demo              render the built-in plucked-string phrase instead of a WAV file\n"
    "  --preset FILE.pst   start from a Skelvane preset file\n"
    "  --tempo BPM         give the plug-in a host tempo (without it there is no transport)\n"
    "  --block N           block size in samples (default 512)\n"
    "  --plot FILE.png     draw the input and output waveforms into a picture\n"
    "  --info              print the module's identity and parameters\n"
    "  -q, --quiet         no progress report\n"
    "  -h, --help          this text\n"
    "\n"
    "ID=value sets a parameter in its own units, e.g. DEPTH=80 SPEED=6.5 VOL=-6 LFOT=Sine\n"
    "SYNCSPEED=\"1/8 D\"; values are checked against the parameter's range and texts.\n";

struct Options
{
    juce::File module, input, output, preset, plot;
    bool demo = false, info = false, quiet = false;
    std::optional<double> bpm;
    int blockSize = 512;
    juce::StringArray assignments;
};

int fail (const juce::String& message, int code = exitFailure)
{
    std::cerr << "skelvane-render: " << message << std::endl;
    return code;
}

juce::File fileFromArgument (const juce::String& argument)
{
    return juce::File::getCurrentWorkingDirectory().getChildFile (argument);
}

/** Returns an error text, or an empty string when the command line made sense. */
juce::String parseCommandLine (const juce::StringArray& args, Options& options)
{
    juce::StringArray positional;

    for (int i = 0; i < args.size(); ++i)
    {
        const auto& a = args[i];

        auto nextValue = [&] (juce::String& value) -> bool
        {
            if (i + 1 >= args.size())
                return false;

            value = args[++i];
            return true;
        };

        juce::String value;

        if (a == "-o" || a == "--output")
        {
            if (! nextValue (value)) return "missing file after " + a;
            options.output = fileFromArgument (value);
        }
        else if (a == "--preset")
        {
            if (! nextValue (value)) return "missing file after --preset";
            options.preset = fileFromArgument (value);
        }
        else if (a == "--plot")
        {
            if (! nextValue (value)) return "missing file after --plot";
            options.plot = fileFromArgument (value);
        }
        else if (a == "--tempo")
        {
            if (! nextValue (value) || ! value.containsOnly ("0123456789.") || value.getDoubleValue() < 20.0 || value.getDoubleValue() > 999.0)
                return "--tempo takes a tempo in BPM between 20 and 999";
            options.bpm = value.getDoubleValue();
        }
        else if (a == "--block")
        {
            if (! nextValue (value) || ! value.containsOnly ("0123456789") || value.getIntValue() < 1 || value.getIntValue() > 65536)
                return "--block takes a block size between 1 and 65536 samples";
            options.blockSize = value.getIntValue();
        }
        else if (a == "--demo") options.demo = true;
        else if (a == "--info") options.info = true;
        else if (a == "-q" || a == "--quiet") options.quiet = true;
        else if (a.startsWith ("-") && ! a.containsChar ('=')) return "unknown option " + a;
        else if (a.containsChar ('=')) options.assignments.add (a);
        else positional.add (a);
    }

    if (positional.isEmpty())
        return "no module given";

    options.module = fileFromArgument (positional[0]);

    if (positional.size() > 2)
        return "too many files: " + positional.joinIntoString (" ");

    if (positional.size() == 2)
        options.input = fileFromArgument (positional[1]);

    if (options.info && positional.size() == 1 && ! options.demo)
        return {};

    if (options.demo == (positional.size() == 2))
        return options.demo ? "give either an input WAV file or --demo, not both" : "no input WAV file (or --demo) given";

    if (options.output == juce::File())
        return "no output file given (-o OUTPUT.wav)";

    return {};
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
