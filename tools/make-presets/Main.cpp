// skelvane-make-presets [folder]
//
// Writes the factory presets into resources/Presets (or the folder given) with the processor's
// own preset writer, so the files are exactly what the plug-in itself saves. Each preset starts
// from the default preset and sets the values below, in the parameters' own units; choices are
// given by their texts. Sub-folders become sub-menus of the presets drop-down.

#include <JuceHeader.h>

#include "PluginProcessor.h"

#include <iostream>

namespace
{
struct Preset
{
    const char* path;    // relative to the presets folder, without the extension
    std::vector<std::pair<const char*, const char*>> values;
};

// The spring stays off in every preset: it belongs to the tutorial page that shows its controls,
// and the pedal page has no switch to turn it off again.
const Preset presets[] {
    // Plain tremolos of the amplifier kind.
    { "Slow Vintage Throb",
      { { "SPEED", "2.6" }, { "DEPTH", "70" }, { "SYM", "0" }, { "VOL", "-9" }, { "LFOT", "Sine" },
        { "PLSP", "0" }, { "PLDP", "0" }, { "REL", "1" }, { "THR", "50" } } },
    { "Surf Tremolo",
      { { "SPEED", "6.8" }, { "DEPTH", "80" }, { "SYM", "0" }, { "VOL", "-9" }, { "LFOT", "Tri" },
        { "PLSP", "0" }, { "PLDP", "0" }, { "REL", "1" }, { "THR", "50" } } },
    { "Fast Helicopter Chop",
      { { "SPEED", "14" }, { "DEPTH", "100" }, { "SYM", "-20" }, { "VOL", "-10" }, { "LFOT", "Square" },
        { "PLSP", "0" }, { "PLDP", "0" }, { "REL", "1" }, { "THR", "50" } } },
    { "Sawtooth Swell",
      { { "SPEED", "3.2" }, { "DEPTH", "75" }, { "SYM", "75" }, { "VOL", "-9" }, { "LFOT", "Tri" },
        { "PLSP", "0" }, { "PLDP", "0" }, { "REL", "1" }, { "THR", "50" } } },

    // The envelope pushes rate or depth: the effect follows the picking hand.
    { "Dynamic/Pick Attack Swell",
      { { "SPEED", "5.5" }, { "DEPTH", "85" }, { "SYM", "0" }, { "VOL", "-9" }, { "LFOT", "Sine" },
        { "PLSP", "0" }, { "PLDP", "-90" }, { "REL", "0.5" }, { "THR", "50" } } },
    { "Dynamic/Dig In to Speed Up",
      { { "SPEED", "2.5" }, { "DEPTH", "60" }, { "SYM", "0" }, { "VOL", "-9" }, { "LFOT", "Sine" },
        { "PLSP", "75" }, { "PLDP", "0" }, { "REL", "1.2" }, { "THR", "55" } } },
    { "Dynamic/Dig In to Slow Down",
      { { "SPEED", "9" }, { "DEPTH", "70" }, { "SYM", "0" }, { "VOL", "-9" }, { "LFOT", "Tri" },
        { "PLSP", "-60" }, { "PLDP", "0" }, { "REL", "1.5" }, { "THR", "55" } } },
    { "Dynamic/Hard Pick Stutter",
      { { "SPEED", "11" }, { "DEPTH", "5" }, { "SYM", "0" }, { "VOL", "-9" }, { "LFOT", "Square" },
        { "PLSP", "0" }, { "PLDP", "90" }, { "REL", "0.6" }, { "THR", "45" } } },

    // Locked to the host tempo: one LFO cycle per note value. The free rate is the same note at
    // 120 BPM, for when the sync is switched off.
    { "Synced/Synced Eighths",
      { { "SYNC", "on" }, { "SYNCSPEED", "1/8" }, { "SPEED", "4" }, { "DEPTH", "90" }, { "SYM", "0" }, { "VOL", "-10" }, { "LFOT", "Square" },
        { "PLSP", "0" }, { "PLDP", "0" }, { "REL", "1" }, { "THR", "50" } } },
    { "Synced/Synced Dotted Eighths",
      { { "SYNC", "on" }, { "SYNCSPEED", "1/8 D" }, { "SPEED", "2.67" }, { "DEPTH", "80" }, { "SYM", "0" }, { "VOL", "-9" }, { "LFOT", "Sine" },
        { "PLSP", "0" }, { "PLDP", "0" }, { "REL", "1" }, { "THR", "50" } } },
    { "Synced/Synced Quarter Triplets",
      { { "SYNC", "on" }, { "SYNCSPEED", "1/4 T" }, { "SPEED", "3" }, { "DEPTH", "70" }, { "SYM", "0" }, { "VOL", "-9" }, { "LFOT", "Tri" },
        { "PLSP", "0" }, { "PLDP", "0" }, { "REL", "1" }, { "THR", "50" } } },
    { "Synced/Synced Sixteenth Chop",
      { { "SYNC", "on" }, { "SYNCSPEED", "1/16" }, { "SPEED", "8" }, { "DEPTH", "100" }, { "SYM", "0" }, { "VOL", "-10" }, { "LFOT", "Square" },
        { "PLSP", "0" }, { "PLDP", "0" }, { "REL", "1" }, { "THR", "50" } } },
};

/** The normalised value for a text in the parameter's own units, or an error. */
std::optional<float> normalisedValue (juce::zenko::CustomAudioParameterGeneral& parameter, const juce::String& text, juce::String& error)
{
    using namespace juce::zenko;

    if (auto* choice = dynamic_cast<CustomAudioParameterChoice*> (&parameter))
    {
        if (! choice->getChoices().contains (text))
        {
            error = "\"" + text + "\" is not a value of " + parameter.getParameterID();
            return {};
        }
        return choice->getValueForText (text);
    }

    if (dynamic_cast<CustomAudioParameterBool*> (&parameter) != nullptr)
    {
        if (text != "on" && text != "off")
        {
            error = parameter.getParameterID() + " takes on or off";
            return {};
        }
        return text == "on" ? 1.0f : 0.0f;
    }

    double minimum = 0.0, maximum = 0.0;

    if (auto* linear = dynamic_cast<CustomAudioParameterFloat*> (&parameter))
    {
        minimum = linear->getRange().start;
        maximum = linear->getRange().end;
    }
    else if (auto* logarithmic = dynamic_cast<CustomAudioParameterDoubleLog*> (&parameter))
    {
        minimum = logarithmic->getMinimum();
        maximum = logarithmic->getMaximum();
    }

    const auto number = text.getDoubleValue();

    if (! text.containsOnly ("-0123456789.") || number < minimum || number > maximum)
    {
        error = text + " is not a value of " + parameter.getParameterID() + " (" + juce::String (minimum) + " to " + juce::String (maximum) + ")";
        return {};
    }

    return parameter.getValueForText (text);
}
} // namespace

int main (int argc, char** argv)
{
    // The processor reads and may write the settings of the home folder it starts in; this run
    // keeps away from the user's own.
    struct ScratchHome
    {
        ScratchHome()   { folder.createDirectory(); ::setenv ("HOME", folder.getFullPathName().toRawUTF8(), 1); }
        ~ScratchHome()  { folder.deleteRecursively(); }
        const juce::File folder = juce::File::getSpecialLocation (juce::File::tempDirectory)
                                      .getNonexistentChildFile ("skelvane-presets-home", "", false);
    } scratchHome;

    const juce::ScopedJuceInitialiser_GUI framework;
    const auto folder = argc > 1 ? juce::File::getCurrentWorkingDirectory().getChildFile (argv[1]) : juce::File (SKELVANE_PRESETS_DIR);

    SkelvaneAudioProcessor processor;
    juce::Array<juce::File> written;

    for (const auto& preset : presets)
    {
        processor.loadDefaultPreset();

        for (const auto& [id, text] : preset.values)
        {
            auto* parameter = processor.getParameterForID (id, false);
            juce::String error;
            const auto value = parameter != nullptr ? normalisedValue (*parameter, text, error) : std::nullopt;

            if (! value.has_value())
            {
                std::cerr << preset.path << ": " << (parameter == nullptr ? juce::String ("no parameter ") + id : error) << std::endl;
                return 1;
            }

            parameter->setValueNotifyingHost (*value);
        }

        const auto file = folder.getChildFile (juce::String (preset.path) + processor.getPresetFileExtension());
        file.getParentDirectory().createDirectory();

        if (! processor.savePresetFile (file))
        {
            std::cerr << "cannot write " << file.getFullPathName() << std::endl;
            return 1;
        }

        written.add (file);
        std::cout << "Wrote " << file.getRelativePathFrom (folder) << std::endl;
    }

    for (const auto& file : folder.findChildFiles (juce::File::findFiles, true, "*" + processor.getPresetFileExtension()))
        if (! written.contains (file))
            std::cout << "Not a factory preset any more, remove it by hand: " << file.getRelativePathFrom (folder) << std::endl;

    return 0;
}
