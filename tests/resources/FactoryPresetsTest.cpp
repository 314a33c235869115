// The presets that come with the plug-in, in resources/Presets: what a user copies into
// ~/.Calvorin/Skelvane/Presets (tools/install-presets.sh does it).

#include <gtest/gtest.h>

#include <BinaryData.h>
#include <JuceHeader.h>

#include <hosting/DemoPhrase.h>

#include "formats/FormatTestSupport.h"
#include "support/TestEnvironment.h"

#include <set>

using namespace skelvane::test;

namespace
{
// The shipped presets are read from the source tree, not from the built plug-in.
juce::File factoryFolder()
{
    return juce::File (SKELVANE_SOURCE_DIR).getChildFile ("resources/Presets");
}

// Searches sub-folders as well, then sorts the files so their order is fixed from run to run. The
// renderer test depends on this order when it alternates between modules.
juce::Array<juce::File> factoryPresets()
{
    auto files = factoryFolder().findChildFiles (juce::File::findFiles, true, "*.pst");
    files.sort();
    return files;
}

// Used in trace messages; a preset in a sub-folder is named as folder/file.pst.
juce::String nameOf (const juce::File& preset)
{
    return preset.getRelativePathFrom (factoryFolder());
}
} // namespace

TEST (FactoryPresets, ADozenOrSoInSubMenusAndNotEmbeddedInThePlugIn)
{
    const auto presets = factoryPresets();
    EXPECT_GE (presets.size(), 10);

    std::set<juce::String> folders;
    for (const auto& preset : presets)
        folders.insert (preset.getParentDirectory().getRelativePathFrom (factoryFolder()));

    // A preset directly in the folder has "." as its folder's relative path, so this counts
    // presets at the top level.
    EXPECT_TRUE (folders.count (".") == 1) << "some presets at the top of the menu";
    EXPECT_GE (folders.size(), 3u) << "and at least two sub-menus";

    // They are files for the user's folder; inside the module they would only add weight.
    for (int i = 0; i < BinaryData::namedResourceListSize; ++i)
        EXPECT_FALSE (juce::String (BinaryData::originalFilenames[i]).endsWithIgnoreCase (".pst")) << BinaryData::originalFilenames[i];
}

TEST (FactoryPresets, EachLoadsAndSavesBackByteForByte)
{
    const ScopedHome home (true);
    auto processor = makeProcessor();

    // The default preset is saved first and its text seeds the set, so a factory preset identical
    // to the default fails the insert further down.
    processor->loadDefaultPreset();
    const auto defaultFile = home.presetsFolder().getChildFile ("default.pst");
    ASSERT_TRUE (processor->savePresetFile (defaultFile));
    std::set<juce::String> contents { defaultFile.loadFileAsString() };

    for (const auto& preset : factoryPresets())
    {
        SCOPED_TRACE (nameOf (preset));
        // Resets to the default before each load, so each preset starts from the same state.
        processor->loadDefaultPreset();
        ASSERT_TRUE (processor->loadPresetFile (preset));
        EXPECT_FALSE (processor->isPresetModified());

        // The pedal page has no switch for these: a preset must never leave them on.
        EXPECT_FALSE (processor->prmBypass->get());
        EXPECT_FALSE (processor->prmSpring->get());

        const auto saved = home.presetsFolder().getChildFile (preset.getFileName());
        ASSERT_TRUE (processor->savePresetFile (saved));

        juce::MemoryBlock shipped, written;
        ASSERT_TRUE (preset.loadFileAsData (shipped));
        ASSERT_TRUE (saved.loadFileAsData (written));
        // Loading a preset and saving it again must reproduce the shipped file exactly.
        EXPECT_EQ (shipped, written);

        // Every preset is a sound of its own, none the default one.
        EXPECT_TRUE (contents.insert (saved.loadFileAsString()).second);
    }
}

TEST (FactoryPresets, EachTurnsTheDemoPhraseIntoFiniteUnclippedAudio)
{
    constexpr double sampleRate = 44100.0;
    const auto input = skelvane::hosting::makeDemoPhrase (sampleRate);

    for (const auto& preset : factoryPresets())
    {
        SCOPED_TRACE (nameOf (preset));
        // Each preset gets a new processor, so no state from one render carries into the next.
        auto processor = makeProcessor();
        ASSERT_TRUE (processor->loadPresetFile (preset));

        const auto output = renderDirectly (*processor, input, sampleRate, 512, 100.0);

        float peak = 0.0f;
        double sumOfSquares = 0.0;
        bool finite = true;

        for (int ch = 0; ch < output.getNumChannels(); ++ch)
        {
            for (int i = 0; i < output.getNumSamples(); ++i)
            {
                const auto x = output.getSample (ch, i);
                // Non-finite samples, the peak and the sum of squares are gathered across every
                // channel.
                finite = finite && std::isfinite (x);
                peak = juce::jmax (peak, std::abs (x));
                sumOfSquares += (double) x * x;
            }
        }

        ASSERT_TRUE (finite);
        EXPECT_LT (peak, 1.0f);

        // The output RMS covers all channels and samples, while the input RMS averages channels 0
        // and 1. For example, an input RMS of 0.2 requires an output RMS above 0.05.
        const auto rms = std::sqrt (sumOfSquares / (output.getNumChannels() * output.getNumSamples()));
        const auto inputRms = (double) (input.getRMSLevel (0, 0, input.getNumSamples()) + input.getRMSLevel (1, 0, input.getNumSamples())) / 2.0;
        EXPECT_GT (rms, inputRms * 0.25) << "far quieter than the dry phrase";
    }
}

TEST (FactoryPresets, TheRendererTakesEachOfThem)
{
    const ScopedHome home (false);
    const auto presets = factoryPresets();

    for (int i = 0; i < presets.size(); ++i)
    {
        // Half through each module: both read presets through their own state path.
        const auto module = builtModule (i % 2 == 0 ? Format::clap : Format::vst3);
        const auto output = home.home().getChildFile ("rendered-" + juce::String (i) + ".wav");
        SCOPED_TRACE (nameOf (presets[i]) + " through " + module.getFileName());

        juce::ChildProcess renderer;
        ASSERT_TRUE (renderer.start (juce::StringArray { SKELVANE_RENDER_TOOL, module.getFullPathName(), "--demo",
                                                         "--preset", presets[i].getFullPathName(), "--tempo", "100",
                                                         "-o", output.getFullPathName(), "-q" },
                                     juce::ChildProcess::wantStdOut | juce::ChildProcess::wantStdErr));
        // The output is collected before waiting for the process, and it is shown in the message
        // if the exit code is not 0.
        const auto messages = renderer.readAllProcessOutput();
        // Waits at most 60000 ms for the renderer to finish.
        ASSERT_TRUE (renderer.waitForProcessToFinish (60000));
        EXPECT_EQ (renderer.getExitCode(), 0u) << messages;

        juce::WavAudioFormat wav;
        std::unique_ptr<juce::AudioFormatReader> reader (wav.createReaderFor (output.createInputStream().release(), true));
        ASSERT_NE (reader, nullptr);
        // The render must last more than 5 seconds at 44100 Hz, which is 220500 samples.
        EXPECT_GT (reader->lengthInSamples, 44100 * 5);
    }
}
