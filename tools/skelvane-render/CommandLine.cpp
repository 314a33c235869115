#include "CommandLine.h"

namespace skelvane::render
{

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

namespace
{
juce::File fileFromArgument (const juce::String& argument)
{
    return juce::File::getCurrentWorkingDirectory().getChildFile (argument);
}
} // namespace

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
            if (! nextValue (value) || ! value.containsOnly ("0123456789.") || juce::zenko::DecimalText::toDouble (value) < 20.0 || juce::zenko::DecimalText::toDouble (value) > 999.0)
                return "--tempo takes a tempo in BPM between 20 and 999";
            options.bpm = juce::zenko::DecimalText::toDouble (value);
        }
        else if (a == "--block")
        {
            if (! nextValue (value) || ! value.containsOnly ("0123456789") || juce::zenko::DecimalText::toInt (value) < 1 || juce::zenko::DecimalText::toInt (value) > 65536)
                return "--block takes a block size between 1 and 65536 samples";
            options.blockSize = juce::zenko::DecimalText::toInt (value);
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

} // namespace skelvane::render
