/*
 * Turns the program's arguments into Options for the renderer. argumentsFromSystem checks that
 * each argument is UTF-8 and collects them. parseCommandLine then reads them once, storing
 * options, ID=value settings and positional words, and returns an error message, or an empty
 * string when the arguments are accepted. Options that take a value consume the next argument, and
 * numeric values go through numberArgument, which accepts only plain decimals within limits. After
 * the loop, the positional words become the module and the inputs, and the allowed combinations
 * are checked, including that outputFiles gives a distinct file for each render.
 */
#include "CommandLine.h"

#include <calvorin_core/utilities/Utf8Text.h>

namespace skelvane::render
{

const char* const usage =
    "Usage: skelvane-render MODULE (INPUT.wav ... | --demo) -o OUTPUT [options] [ID=value ...]\n"
    "       skelvane-render MODULE --info\n"
    "       skelvane-render --write-demo DRY.wav\n"
    "\n"
    "MODULE is a built Skelvane.vst3 bundle, Skelvane.clap file or Skelvane.lv2 bundle.\n"
    "\n"
    "Options:\n"
    "  -o, --output PATH   the WAV file to write (never an input); a folder (ending in /, or an\n"
    "                      existing one) takes each input under its own name\n"
    "  --demo              render the built-in plucked-string phrase instead of a WAV file\n"
    "  --write-demo FILE   write that phrase as it is, to try the renderer on\n"
    "  --preset FILE.pst   start from a Skelvane preset file\n"
    "  --tempo BPM         give the plug-in a host tempo (without it there is no transport);\n"
    "                      the LFO follows it with SYNC=Sync\n"
    "  --tail SECONDS      silence rendered after the input; by default until the output stays\n"
    "                      below -90 dBFS for 100 ms (0: as long as the input)\n"
    "  --format F          float (32-bit, the default: it cannot clip), 24 or 16 (integer, no dither)\n"
    "  --normalize DBFS    scale the output so that its peak is DBFS (-60 to 0)\n"
    "  --force             replace output files that exist (otherwise they are kept)\n"
    "  --jobs N            render N files at once, each through its own plug-in instance\n"
    "  --block N           block size in samples (default 512)\n"
    "  --plot FILE.png     draw the input and output waveforms into a picture\n"
    "  --info              print the module's identity and every parameter ID\n"
    "  -q, --quiet         no progress report\n"
    "  -h, --help          this text, and the parameter IDs of MODULE (or of the installed module)\n"
    "\n"
    "ID=value sets a parameter in its own units, e.g. DEPTH=80 SPEED=6.5 VOL=-6 LFOT=Sine\n"
    "SYNCSPEED=\"1/8 D\" SPRING=ON MIX=40; values are checked against the parameter's range and texts.\n";

juce::String argumentsFromSystem (int argc, const char* const* argv, juce::StringArray& arguments)
{
    // The array is cleared first, so a reused array does not keep earlier arguments.
    arguments.clear();

    // Starts at 1 to skip the program's own name.
    for (int i = 1; i < argc; ++i)
    {
        // Stops at the first argument that is not UTF-8 and names its position; the arguments
        // before it are left in the array.
        if (! juce::zenko::isValidUtf8 (argv[i]))
            return "argument " + juce::String (i) + " is not UTF-8 text (a file name in another encoding?)";

        arguments.add (juce::String::fromUTF8 (argv[i]));
    }

    // An empty string means every argument was accepted.
    return {};
}

namespace
{
juce::File fileFromArgument (const juce::String& argument)
{
    // A relative argument is resolved against the current working directory, and an absolute one
    // is used as it is.
    return juce::File::getCurrentWorkingDirectory().getChildFile (argument);
}

/** A decimal number and nothing else, within the limits. */
std::optional<double> numberArgument (const juce::String& text, double lowest, double highest, bool allowSign)
{
    // The sign is removed only for the character checks; the full text, sign included, is what
    // gets converted.
    const auto body = allowSign && (text.startsWithChar ('-') || text.startsWithChar ('+')) ? text.substring (1) : text;

    // Rejects exponents, spaces, a second point and text with no digit: "6.5" passes, while "1e3",
    // "." and "1.2.3" fail.
    if (body.isEmpty() || ! body.containsOnly ("0123456789.") || body.indexOfChar ('.') != body.lastIndexOfChar ('.')
        || ! body.containsAnyOf ("0123456789"))
        return {};

    const auto value = juce::zenko::DecimalText::toDouble (text);

    // The test is written in negated form so that a NaN result is also rejected.
    if (! (value >= lowest && value <= highest))
        return {};

    return value;
}
} // namespace

juce::Array<juce::File> Options::outputFiles() const
{
    juce::Array<juce::File> files;

    // A single output file is used as given, whatever the inputs are named.
    if (! outputIsFolder)
    {
        files.add (output);
        return files;
    }

    // In a folder, the demo goes to demo.wav, and each input goes to its own name with .wav, so
    // in/take1.aiff becomes FOLDER/take1.wav.
    if (demo)
        files.add (output.getChildFile ("demo.wav"));

    for (const auto& input : inputs)
        files.add (output.getChildFile (input.getFileNameWithoutExtension() + ".wav"));

    return files;
}

juce::String parseCommandLine (const juce::StringArray& args, Options& options)
{
    juce::StringArray positional;
    juce::String outputArgument;

    for (int i = 0; i < args.size(); ++i)
    {
        const auto& a = args[i];

        // Moves i past the value, so that the value is not read again as an option; returns false
        // when the option is the last argument.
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
            // An empty argument after -o counts as missing.
            if (! nextValue (value) || value.isEmpty()) return "missing file or folder after " + a;
            outputArgument = value;
        }
        else if (a == "--write-demo")
        {
            // Also fails when the value is missing, since value then stays empty.
            if (! nextValue (value) || ! value.endsWithIgnoreCase (".wav")) return "--write-demo takes a file name ending in .wav";
            options.dryDemo = fileFromArgument (value);
        }
        else if (a == "--preset")
        {
            if (! nextValue (value)) return "missing file after --preset";
            options.preset = fileFromArgument (value);
        }
        else if (a == "--plot")
        {
            if (! nextValue (value)) return "missing file after --plot";

            if (! value.endsWithIgnoreCase (".png"))
                return "--plot writes a PNG picture: give a file name ending in .png";

            options.plot = fileFromArgument (value);
        }
        else if (a == "--tempo")
        {
            // The tempo must be plain and unsigned, from 20 to 999 BPM.
            const auto bpm = nextValue (value) ? numberArgument (value, 20.0, 999.0, false) : std::nullopt;
            if (! bpm) return "--tempo takes a tempo in BPM between 20 and 999";
            options.bpm = bpm;
        }
        else if (a == "--tail")
        {
            const auto tail = nextValue (value) ? numberArgument (value, 0.0, 600.0, false) : std::nullopt;
            if (! tail) return "--tail takes a length in seconds between 0 and 600";
            options.tailSeconds = tail;
        }
        else if (a == "--normalize" || a == "--normalise")
        {
            // Strips trailing characters from the set " dBFSdbfs", so "-6dBFS" and "-6 db" both
            // become "-6" before the check.
            const auto db = nextValue (value) ? numberArgument (value.trimCharactersAtEnd (" dBFSdbfs"), -60.0, 0.0, true) : std::nullopt;
            if (! db) return a + " takes a peak level in dBFS between -60 and 0";
            options.normalizeDb = db;
        }
        else if (a == "--format")
        {
            // The return value is not used; a missing value leaves value empty, which reaches the
            // error below.
            nextValue (value);

            if (value == "float" || value == "32") options.format = SampleFormat::float32;
            else if (value == "24") options.format = SampleFormat::int24;
            else if (value == "16") options.format = SampleFormat::int16;
            else return "--format takes float, 24 or 16";
        }
        else if (a == "--block")
        {
            const auto block = nextValue (value) ? numberArgument (value, 1.0, 65536.0, false) : std::nullopt;
            // numberArgument accepts "512.0", so a point is rejected here to keep the size a whole
            // number.
            if (! block || value.containsChar ('.')) return "--block takes a block size between 1 and 65536 samples";
            options.blockSize = (int) *block;
        }
        else if (a == "--jobs" || a == "-j")
        {
            const auto jobs = nextValue (value) ? numberArgument (value, 1.0, 64.0, false) : std::nullopt;
            // Rejects a point for the same reason as --block: the job count must be a whole
            // number.
            if (! jobs || value.containsChar ('.')) return a + " takes a number of files to render at once, 1 to 64";
            options.jobs = (int) *jobs;
        }
        else if (a == "--demo") options.demo = true;
        else if (a == "--info") options.info = true;
        else if (a == "--force") options.force = true;
        else if (a == "-q" || a == "--quiet") options.quiet = true;
        else if (a.startsWith ("-") && ! a.containsChar ('=')) return "unknown option " + a;
        else if (a.containsChar ('=')) options.assignments.add (a);
        else positional.add (a);
    }

    // --write-demo alone, with no module, no -o and no --demo, is accepted; other options given
    // with it are stored and not checked.
    if (positional.isEmpty() && options.dryDemo != juce::File() && outputArgument.isEmpty() && ! options.demo)
        return {};

    if (positional.isEmpty())
        return "no module given";

    // Reached only when a module was given, so --write-demo cannot be mixed with a render.
    if (options.dryDemo != juce::File())
        return "--write-demo stands alone: skelvane-render --write-demo DRY.wav";

    // The first positional word is always the module; only the words after it can be inputs.
    options.module = fileFromArgument (positional[0]);

    for (int i = 1; i < positional.size(); ++i)
    {
        const auto& name = positional[i];
        const auto file = fileFromArgument (name);

        // A setting typed without its value would otherwise be taken for a file name.
        if (! file.exists() && ! name.containsAnyOf ("./\\"))
            return name + " is neither an input file nor a setting; a setting takes a value: " + name + "=value";

        // Existing files, and names that contain a point or a slash, are taken as inputs even when
        // they do not exist yet.
        options.inputs.add (file);
    }

    // --info with only a module is accepted without inputs or an output.
    if (options.info && options.inputs.isEmpty() && ! options.demo && outputArgument.isEmpty())
        return {};

    if (options.demo && ! options.inputs.isEmpty())
        return "give either input WAV files or --demo, not both";

    if (! options.demo && options.inputs.isEmpty())
        return "no input WAV file (or --demo) given";

    if (outputArgument.isEmpty())
        return "no output file given (-o OUTPUT.wav, or -o FOLDER/ for several inputs)";

    options.output = fileFromArgument (outputArgument);
    // A trailing slash or an existing directory makes the output a folder; "out" names a file
    // unless that directory already exists.
    options.outputIsFolder = outputArgument.endsWithChar ('/') || options.output.isDirectory();

    // Several inputs need a folder, since a single output file can hold only one render.
    if (options.inputs.size() > 1 && ! options.outputIsFolder)
        return "several inputs go into a folder: -o FOLDER/";

    // Only one render can be plotted, so a plot rules out several inputs.
    if (options.inputs.size() > 1 && options.plot != juce::File())
        return "--plot draws one render; give a single input with it";

    // Two inputs of one name would write one file twice.
    juce::StringArray names;

    // Compares full paths, so a/take.wav and b/take.wav are reported, since both would become
    // FOLDER/take.wav.
    for (const auto& file : options.outputFiles())
    {
        if (names.contains (file.getFullPathName()))
            return "two inputs would both be written to " + file.getFullPathName();

        names.add (file.getFullPathName());
    }

    // All checks passed; the options are complete for a render.
    return {};
}

} // namespace skelvane::render
