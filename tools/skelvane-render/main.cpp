// skelvane-render: runs WAV files, or a built-in phrase, through a built Skelvane module
// (VST3 bundle, CLAP file or LV2 bundle) the way a host would, and writes the results.

#include "hosting/DemoPhrase.h"
#include "hosting/HostedPlugin.h"
#include "hosting/OfflineRenderer.h"
#include "hosting/OutputLevels.h"
#include "hosting/ParameterAssignment.h"
#include "hosting/SettableParameters.h"
#include "hosting/WaveformPicture.h"

#include "CommandLine.h"

#include <iostream>
#include <unistd.h>

using namespace skelvane::hosting;
using namespace skelvane::render;

namespace
{
// Exit code for a run that started but failed: a module, preset, file or job error.
constexpr int exitFailure = 1;
// Exit code for arguments that could not be read or parsed; `main` returns the same value as a
// literal.
constexpr int exitUsage = 2;

// Prints the message to standard error with the program's name in front and hands the code back,
// so each caller can write `return fail (...)` in one line.
int fail (const juce::String& message, int code = exitFailure)
{
    std::cerr << "skelvane-render: " << message << std::endl;
    return code;
}

bool isSameFile (const juce::File& a, const juce::File& b)
{
    // Equal paths match without touching the disk, so a target that does not exist yet is still
    // caught when it is spelled exactly like an input.
    if (a == b)
        return true;

    // Links and different spellings of one path must not slip through.
    return a.exists() && b.exists() && a.getLinkedTarget() == b.getLinkedTarget();
}

// Switches and lists show their value texts and leave the range column blank; continuous
// parameters show "minimum .. maximum" and leave the values blank. The default column is the text
// for each parameter's `initialNormalised`.
void printParameterTable (const std::vector<SettableParameter>& parameters)
{
    std::cout << "  ID         name            unit  range                  default    values\n";

    for (const auto& p : parameters)
    {
        const auto range = p.isSwitchOrList() ? juce::String() : p.minimumText + " .. " + p.maximumText;
        const auto values = p.isSwitchOrList() ? p.texts.joinIntoString (", ") : juce::String();
        std::cout << "  " << p.id.paddedRight (' ', 10) << " " << p.name.paddedRight (' ', 15) << " "
                  << p.unit.paddedRight (' ', 5) << " " << range.paddedRight (' ', 22) << " "
                  << p.textForValue (p.initialNormalised).paddedRight (' ', 10) << " " << values
                  << (p.isInternal() ? "  (internal)" : "") << "\n";
    }
}

// Prints the module's identity and then the same parameter table that `--help` prints.
void printInfo (HostedPlugin& plugin, const std::vector<SettableParameter>& parameters)
{
    const auto id = plugin.getIdentity();
    std::cout << id.format << " plug-in \"" << id.name << "\" by " << id.vendor << ", version " << id.version << "\n"
              << "  id:       " << id.id << "\n"
              << "  features: " << id.features.joinIntoString (", ") << "\n"
              << "  audio:    " << id.numInputChannels << " in, " << id.numOutputChannels << " out\n"
              << "Parameters (set with ID=value; internal ones are kept in the state, as in a preset):\n";
    printParameterTable (parameters);
}

// Checks run in order: the file exists, it opens as a WAV with channels and a positive rate, it
// has samples, it has at most two channels, and it fits the length limit. Only then are the buffer
// and `sampleRate` written, so a failure leaves both as they were and sets only `error`.
bool readWav (const juce::File& file, juce::AudioBuffer<float>& buffer, double& sampleRate, juce::String& error)
{
    if (! file.existsAsFile())
    {
        error = "no such input file: " + file.getFullPathName();
        return false;
    }

    juce::WavAudioFormat wav;
    // The reader takes the stream; the `true` asks it to delete the stream if opening fails, so
    // neither outcome leaks it.
    std::unique_ptr<juce::AudioFormatReader> reader (wav.createReaderFor (file.createInputStream().release(), true));

    if (reader == nullptr || reader->numChannels == 0 || reader->sampleRate <= 0.0)
    {
        error = "cannot read " + file.getFullPathName() + " as a WAV file";
        return false;
    }

    if (reader->lengthInSamples <= 0)
    {
        error = file.getFullPathName() + " is a WAV file without any samples; there is nothing to render";
        return false;
    }

    if (reader->numChannels > 2)
    {
        error = file.getFullPathName() + " has " + juce::String (reader->numChannels) + " channels; mono or stereo only";
        return false;
    }

    // The limit is 1 073 741 823 samples, about 6.8 hours at 44.1 kHz. The casts to int below
    // depend on this check.
    if (reader->lengthInSamples > std::numeric_limits<int>::max() / 2)
    {
        error = file.getFullPathName() + " is too long";
        return false;
    }

    buffer.setSize ((int) reader->numChannels, (int) reader->lengthInSamples);
    // Both side flags are on, so a mono file fills its single channel and a stereo file fills
    // both.
    reader->read (&buffer, 0, (int) reader->lengthInSamples, 0, true, true);
    sampleRate = reader->sampleRate;
    return true;
}

int bitsFor (SampleFormat format)
{
    // float32 maps to 32 bits; `writeWav` passes this number to the writer as the bit depth.
    return format == SampleFormat::int16 ? 16 : format == SampleFormat::int24 ? 24 : 32;
}

/** Written beside the target, so that a failed run leaves no torn file; moved over it only
    once everything of the run is written. */
bool writeWav (const juce::File& file, const juce::AudioBuffer<float>& buffer, double sampleRate, SampleFormat format, juce::String& error)
{
    // Callers hand in the temporary file's path, not the final target.
    auto stream = file.createOutputStream();
    juce::WavAudioFormat wav;
    std::unique_ptr<juce::AudioFormatWriter> writer (stream != nullptr
        ? wav.createWriterFor (stream.get(), sampleRate, (unsigned int) buffer.getNumChannels(), bitsFor (format), {}, 0)
        : nullptr);

    if (writer == nullptr)
    {
        error = "cannot write " + file.getFullPathName();
        return false;
    }

    // Ownership passes only once a writer exists; if creation fails, the unique_ptr still deletes
    // the stream on return.
    stream.release(); // the writer owns it now

    if (! writer->writeFromAudioSampleBuffer (buffer, 0, buffer.getNumSamples()) || ! writer->flush())
    {
        error = "cannot write " + file.getFullPathName();
        return false;
    }

    return true;
}

// The order matters. The preset state goes in first, so the listing below reflects it. Every
// assignment is then resolved against that listing, and all of them are applied together. The
// first failure returns null, with `error` already set by the called function.
std::unique_ptr<HostedPlugin> loadConfiguredPlugin (const Options& options, const juce::MemoryBlock& presetState,
                                                    std::vector<SettableParameter>& parameters, juce::String& error)
{
    auto plugin = loadHostedPlugin (options.module, error);

    if (plugin == nullptr)
        return {};

    // A preset holds the same element as the plug-in's own state, internal parameters too,
    // so it goes in as state.
    if (! presetState.isEmpty() && ! plugin->setState (presetState))
    {
        error = "the module refused the preset " + options.preset.getFullPathName();
        return {};
    }

    // This fills the caller's `parameters`, which the extra worker instances discard.
    parameters = listSettableParameters (*plugin);
    std::vector<ResolvedParameterValue> values;

    for (const auto& assignment : options.assignments)
    {
        const auto resolved = resolveParameterAssignment (parameters, assignment, error);

        if (! resolved.has_value())
            return {};

        values.push_back (*resolved);
    }

    if (! applyParameterValues (*plugin, parameters, values, error))
        return {};

    return plugin;
}

/** "DEPTH=80% SPRING=ON ..." for every setting that differs from a fresh instance's. */
juce::String describeNonDefaultSettings (HostedPlugin& plugin, const std::vector<SettableParameter>& fresh)
{
    // Each parameter of the configured instance is paired by ID with the fresh listing. It is
    // reported only when the two normalised values differ by more than 1e-6. Spaces are removed
    // from the value text, so each setting stays one word in the picture's title.
    juce::StringArray settings;
    const auto now = listSettableParameters (plugin);

    for (const auto& p : now)
        for (const auto& f : fresh)
            if (f.id == p.id && std::abs (f.initialNormalised - p.initialNormalised) > 1.0e-6f)
                settings.add (p.id + "=" + p.textForValue (p.initialNormalised).removeCharacters (" "));

    return settings.joinIntoString (" ");
}

// One unit of work: one input (or the demo phrase) rendered into one output file.
struct Job
{
    juce::String name;          // what the person calls the input
    juce::File input, output;   // input: none for the demo phrase
};

juce::String secondsText (int samples, double sampleRate)
{
    // 88 200 samples at 44 100 Hz gives "2.0 s".
    return juce::String ((double) samples / sampleRate, 1) + " s";
}

int run (const juce::StringArray& args)
{
    // Help is handled before parsing, so it works even beside arguments the parser would reject.
    if (args.contains ("-h") || args.contains ("--help"))
    {
        std::cout << usage;

        // The IDs come from a module: the one named, or the installed one.
        juce::File module;

        // The last argument that looks like a module wins. It is taken relative to the working
        // directory, like the parser's file names.
        for (const auto& a : args)
            if (! a.startsWith ("-") && (a.endsWith (".clap") || a.endsWith (".vst3") || a.endsWith (".lv2")))
                module = juce::File::getCurrentWorkingDirectory().getChildFile (a);

        // The installed CLAP bundle is tried before the VST3 bundle, and only when no named module
        // exists.
        for (const auto* installed : { "~/.clap/Skelvane.clap", "~/.vst3/Skelvane.vst3" })
            if (! module.exists())
                module = juce::File (installed);

        juce::String error;

        if (auto plugin = module.exists() ? loadHostedPlugin (module, error) : nullptr)
        {
            std::cout << "\nParameters of " << module.getFullPathName() << ":\n";
            printParameterTable (listSettableParameters (*plugin));
        }
        else
        {
            std::cout << "\nGive a module to see its parameter IDs: skelvane-render MODULE --help\n";
        }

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

    // Writing the dry phrase needs no module, so this branch returns before any module is loaded.
    if (options.dryDemo != juce::File())
    {
        if (options.dryDemo.exists() && ! options.force)
            return fail (options.dryDemo.getFullPathName() + " exists; --force replaces it");

        const auto sampleRate = 44100.0;
        // The phrase is written beside the target and moved over it only after a complete write.
        const juce::TemporaryFile temporary (options.dryDemo);

        if (! writeWav (temporary.getFile(), makeDemoPhrase (sampleRate), sampleRate, options.format, error))
            return fail (error);

        if (! temporary.overwriteTargetFileWithTemporary())
            return fail ("cannot replace " + options.dryDemo.getFullPathName());

        std::cout << "Wrote " << options.dryDemo.getFullPathName() << std::endl;
        return 0;
    }

    juce::MemoryBlock presetState;
    std::vector<SettableParameter> fresh, parameters;
    {
        // This unconfigured instance exists only inside this block. It supplies the default
        // values, the preset's expected root tag and the `--info` output, and it is released
        // before the configured instances load.
        auto plain = loadHostedPlugin (options.module, error);

        if (plain == nullptr)
            return fail (error);

        fresh = listSettableParameters (*plain);
        // The preset's root element must equal the plug-in's name with spaces and angle brackets
        // removed.
        const auto stateTag = plain->getIdentity().name.removeCharacters (" <>");

        if (options.preset != juce::File())
        {
            if (! options.preset.existsAsFile())
                return fail ("no such preset file: " + options.preset.getFullPathName());

            const auto xml = juce::zenko::StrictXmlReader::read (options.preset);

            if (xml == nullptr || ! xml->hasTagName (stateTag))
                return fail (options.preset.getFullPathName() + " is not a preset of " + plain->getIdentity().name);

            // This turns the XML into the binary state form that `setState` takes in
            // `loadConfiguredPlugin`.
            juce::AudioProcessor::copyXmlToBinary (*xml, presetState);
        }

        if (options.info)
        {
            printInfo (*plain, fresh);

            // `--info` on its own stops here; with inputs or `--demo` it goes on to render.
            if (options.inputs.isEmpty() && ! options.demo)
                return 0;
        }
    }

    auto plugin = loadConfiguredPlugin (options, presetState, parameters, error);

    if (plugin == nullptr)
        return fail (error);

    const auto nonDefault = describeNonDefaultSettings (*plugin, fresh);

    // Outputs: none may be an input, none may be replaced unasked, every folder must take them.
    std::vector<Job> jobs;
    // With `--demo`, the phrase takes `outputs[0]` and input i takes `outputs[i + 1]`. So `--demo`
    // with two inputs uses outputs 0, 1 and 2.
    const auto outputs = options.outputFiles();

    if (options.demo)
        jobs.push_back ({ "demo phrase", {}, outputs[0] });

    for (int i = 0; i < options.inputs.size(); ++i)
        jobs.push_back ({ options.inputs[i].getFileName(), options.inputs[i], outputs[options.demo ? i + 1 : i] });

    juce::Array<juce::File> targets;

    for (const auto& job : jobs)
        targets.add (job.output);

    // The picture is checked like the WAV targets: against the inputs, folders and files that
    // already exist.
    if (options.plot != juce::File())
        targets.add (options.plot);

    for (const auto& target : targets)
    {
        for (const auto& input : options.inputs)
            if (isSameFile (target, input))
                return fail ("refusing to overwrite the input file " + input.getFullPathName());

        if (target.isDirectory())
            return fail (target.getFullPathName() + " is a folder");

        if (target.exists() && ! options.force)
            return fail (target.getFullPathName() + " exists; --force replaces it");
    }

    // When `outputIsFolder` is set, `output` is the folder, and the picture is compared with that
    // path.
    if (options.plot != juce::File() && isSameFile (options.plot, options.output))
        return fail ("the picture and the output WAV must be different files");

    for (const auto& input : options.inputs)
        if (! input.existsAsFile())
            return fail ("no such input file: " + input.getFullPathName());

    // The folder is made only after every refusal above has passed.
    if (options.outputIsFolder && ! options.output.isDirectory() && ! options.output.createDirectory())
        return fail ("cannot make the folder " + options.output.getFullPathName());

    for (const auto& target : targets)
        if (! target.getParentDirectory().isDirectory() || ! target.getParentDirectory().hasWriteAccess())
            return fail ("cannot write into " + target.getParentDirectory().getFullPathName());

    // The first input is read now, so that the common single-file run fails before any work.
    juce::AudioBuffer<float> firstInput;
    // The demo phrase is made at this rate, and the demo job keeps it.
    double firstRate = 44100.0;

    if (options.demo)
        firstInput = makeDemoPhrase (firstRate);
    else if (! readWav (options.inputs[0], firstInput, firstRate, error))
        return fail (error);

    RenderSettings baseSettings;
    baseSettings.blockSize = options.blockSize;
    baseSettings.bpm = options.bpm;
    baseSettings.tailSeconds = options.tailSeconds;
    // A tail never runs longer than the spring response plus one second.
    baseSettings.maximumTailSeconds = springResponseSeconds() + 1.0;

    const auto batch = jobs.size() > 1;
    // Progress goes to standard error, so this tests whether standard error is a terminal. A
    // terminal gets a line redrawn with carriage returns; a file or pipe gets whole lines.
    const auto interactive = ::isatty (STDERR_FILENO) != 0;

    // One instance per parallel job; the main thread loads them all and serves them all.
    const auto numWorkers = (size_t) juce::jlimit (1, (int) jobs.size(), options.jobs);
    std::vector<std::unique_ptr<HostedPlugin>> instances;
    // The configured instance from above becomes worker 0; extra ones are loaded with the same
    // preset and assignments.
    instances.push_back (std::move (plugin));

    while (instances.size() < numWorkers)
    {
        std::vector<SettableParameter> unused;
        auto another = loadConfiguredPlugin (options, presetState, unused, error);

        if (another == nullptr)
            return fail (error);

        instances.push_back (std::move (another));
    }

    // Each worker's slot. A null `render` means the worker is idle. The slot keeps the input
    // buffer alive for the render and for the picture.
    struct Active
    {
        std::unique_ptr<OfflineRender> render;
        size_t job = 0;
        juce::AudioBuffer<float> input;
        double sampleRate = 44100.0;
        int lastPercent = -1;
    };

    std::vector<Active> active (numWorkers);
    size_t nextJob = 0;
    int finishedJobs = 0, writtenJobs = 0, failedJobs = 0, clippedJobs = 0;

    // Jobs are handed out in order through the shared `nextJob`. A job whose input cannot be read,
    // or whose render will not start, is counted as failed and skipped. The lambda returns false
    // once no job is left, and the slot stays idle.
    auto startNext = [&] (size_t worker) -> bool
    {
        while (nextJob < jobs.size())
        {
            const auto index = nextJob++;
            auto& slot = active[worker];
            slot.job = index;

            // Job 0 is always the buffer read in advance (the demo phrase, or the first input), so
            // it is moved in rather than read again.
            if (index == 0)
            {
                slot.input = std::move (firstInput);
                slot.sampleRate = firstRate;
            }
            else if (! readWav (jobs[index].input, slot.input, slot.sampleRate, error))
            {
                std::cerr << "skelvane-render: " << error << std::endl;
                ++failedJobs;
                continue;
            }

            auto settings = baseSettings;
            settings.sampleRate = slot.sampleRate;
            // Each render uses its own worker's instance, so an instance never has two renders at
            // once.
            slot.render = std::make_unique<OfflineRender> (*instances[worker], slot.input, settings);
            slot.lastPercent = -1;

            if (! slot.render->isRunning())
            {
                std::cerr << "skelvane-render: the plug-in refused to prepare for " << slot.sampleRate << " Hz, blocks of "
                          << options.blockSize << std::endl;
                slot.render.reset();
                ++failedJobs;
                continue;
            }

            return true;
        }

        return false;
    };

    // Normalising comes before measuring, so the reported levels are those of the written file.
    // Any failure counts the job as failed and prints the reason, and the targets it did not reach
    // are left unreplaced.
    auto finish = [&] (Active& slot)
    {
        auto output = slot.render->finish();
        slot.render.reset();
        const auto& job = jobs[slot.job];

        if (options.normalizeDb.has_value())
            normalizePeak (output, (float) *options.normalizeDb);

        const auto levels = measureLevels (output);
        juce::String jobError;

        // The WAV and the picture are written beside their targets and moved over them only
        // when both are complete.
        const juce::TemporaryFile wavFile (job.output);
        std::unique_ptr<juce::TemporaryFile> pngFile;
        // The picture is drawn only when the WAV was written, and neither target is replaced until
        // both temporary files are complete.
        auto ok = writeWav (wavFile.getFile(), output, slot.sampleRate, options.format, jobError);

        if (ok && options.plot != juce::File())
        {
            pngFile = std::make_unique<juce::TemporaryFile> (options.plot);
            // Every instance loads the same module, so the front one supplies the identity for
            // each title.
            const auto identity = instances.front()->getIdentity();
            auto title = identity.name + " " + identity.version + " (" + identity.format + "): " + job.name;

            if (options.preset != juce::File())
                title << ", preset \"" << options.preset.getFileNameWithoutExtension() << "\"";

            if (nonDefault.isNotEmpty())
                title << "   " << nonDefault;

            ok = writeWaveformPicture (pngFile->getFile(), slot.input, output, slot.sampleRate, title, jobError);
        }

        // The WAV target is replaced before the picture target.
        if (ok && ! wavFile.overwriteTargetFileWithTemporary())
            ok = false, jobError = "cannot replace " + job.output.getFullPathName();

        if (ok && pngFile != nullptr && ! pngFile->overwriteTargetFileWithTemporary())
            ok = false, jobError = "cannot replace " + options.plot.getFullPathName();

        ++finishedJobs;

        if (! ok)
        {
            ++failedJobs;
            std::cerr << "skelvane-render: " << jobError << std::endl;
            return;
        }

        ++writtenJobs;
        // Clipping counts only for integer formats; 32-bit float can hold samples beyond full
        // scale.
        const auto clips = options.format != SampleFormat::float32 && levels.clipped();

        if (clips)
            ++clippedJobs;

        // In a batch, each line starts like "[2/5] take.wav: ", numbered by completion order.
        const auto prefix = batch ? "[" + juce::String (finishedJobs) + "/" + juce::String ((int) jobs.size()) + "] " + job.name + ": " : juce::String();

        if (batch || ! options.quiet)
            std::cout << prefix << "Wrote " << job.output.getFullPathName() << " (" << secondsText (output.getNumSamples(), slot.sampleRate)
                      << ", " << (options.format == SampleFormat::float32 ? "32-bit float" : juce::String (bitsFor (options.format)) + "-bit")
                      << ")" << std::endl;

        // Quiet runs still hear about samples at or over full scale.
        if (! options.quiet || levels.peak >= 1.0f)
            std::cerr << prefix << describeLevels (levels, options.format != SampleFormat::float32) << std::endl;

        if (pngFile != nullptr && ! options.quiet)
            std::cout << "Drew " << options.plot.getFullPathName() << std::endl;
    };

    // Each worker gets its first job before the loop; a worker with nothing to do keeps a null
    // render.
    for (size_t w = 0; w < numWorkers; ++w)
        startNext (w);

    for (;;)
    {
        // The loop ends once a full pass finds no slot with a render.
        auto anyRunning = false;

        for (size_t w = 0; w < numWorkers; ++w)
        {
            auto& slot = active[w];

            if (slot.render == nullptr)
                continue;

            anyRunning = true;
            // Main-thread work is served here for each instance with a render. The argument is
            // smaller when several workers share this loop.
            instances[w]->serviceMainThread (numWorkers > 1 ? 5 : 20);

            // A progress line is worth it only when the wait is noticeable.
            const auto percent = (int) (slot.render->getProgress() * 100.0);
            // Progress appears only for inputs longer than 20 s; at 44.1 kHz that means more than
            // 882 000 samples.
            const auto longEnough = (double) slot.input.getNumSamples() / slot.sampleRate > 20.0;

            // A terminal redraws on each new percent. Other outputs print a line at each new
            // tenth: `lastPercent` starts at -1, and -1 / 10 is 0, so the first line appears at 10
            // %.
            if (! batch && ! options.quiet && longEnough && (interactive ? percent != slot.lastPercent : percent / 10 != slot.lastPercent / 10))
            {
                slot.lastPercent = percent;

                if (interactive)
                    std::cerr << "\rRendering " << percent << " %" << std::flush;
                else
                    std::cerr << "Rendering " << percent << " %" << std::endl;
            }

            if (slot.render->isFinished())
            {
                if (! batch && ! options.quiet && longEnough)
                    std::cerr << (interactive ? "\r" : "") << "Rendering 100 %" << std::endl;

                finish (slot);
                // The freed worker takes the next job at once, so the workers stay busy until the
                // list runs out.
                startNext (w);
            }
        }

        if (! anyRunning)
            break;
    }

    // A batch ends with a summary; a single run has already said everything.
    if (batch)
        std::cout << "Rendered " << writtenJobs << " of " << (int) jobs.size() << " files into "
                  << options.output.getFullPathName()
                  << (clippedJobs > 0 ? ", " + juce::String (clippedJobs) + " clipped" : juce::String())
                  << (failedJobs > 0 ? ", " + juce::String (failedJobs) + " failed" : juce::String()) << std::endl;

    // Any failed job, whether its input was unreadable, its render would not start or its write
    // failed, makes the exit code 1.
    return failedJobs > 0 ? exitFailure : 0;
}
} // namespace

int main (int argc, char** argv)
{
    juce::StringArray args;

    // Arguments are checked and converted before the framework starts, so a malformed one never
    // becomes a framework text.
    if (const auto error = skelvane::render::argumentsFromSystem (argc, argv, args); error.isNotEmpty())
    {
        std::cerr << "skelvane-render: " << error << std::endl;
        return 2;
    }

    // The framework's VST3 host wants a message thread; this one is it.
    const juce::ScopedJuceInitialiser_GUI framework;
    // `run` executes on this thread, which the framework now treats as its message thread.
    return run (args);
}
