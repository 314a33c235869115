/*
 * Tests how SkelvaneAudioProcessor reads and writes its settings file and its .pst preset files
 * inside a temporary home created by ScopedHome. Every test builds the ScopedHome before any
 * processor, so each processor constructed afterwards works inside that folder. Settings tests
 * construct processors one after another, so that one instance writes the file and the next reads
 * it. Preset tests move parameters with setValueNotifyingHost, then save or load, and check the
 * file bytes, the current preset file, the modified star and the program name.
 */
#include <gtest/gtest.h>

#include <JuceHeader.h>

#include "PluginProcessor.h"
#include "support/TestEnvironment.h"

using namespace juce;

namespace
{
// Decodes the raw bytes as UTF-8 with no line-ending conversion, so the CR LF pairs and the exact
// start of the file can be compared byte for byte.
String readBytes (const File& file)
{
    MemoryBlock data;
    file.loadFileAsData (data);
    return String::fromUTF8 (static_cast<const char*> (data.getData()), (int) data.getSize());
}

// Every settings value written by a new instance, exactly as the file holds it.
const char* const defaultSettingsFile =
    "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\r\n"
    "\r\n"
    "<Skelvane_SETTINGS HELP_ENABLED=\"1\" UI_SIZE=\"2\" TUT_DARK=\"0\" SUEA=\"0\" SUMD=\"0\" SUHD=\"0\"\r\n"
    "                   SUEV=\"0\"/>\r\n";
} // namespace

TEST (SettingsFile, WithoutPresetsFolderNothingIsWrittenAndEveryInstanceShowsTheErrorPage)
{
    // ScopedHome gets false only in this test, which is named for a missing presets folder; the
    // other tests pass true.
    skelvane::test::ScopedHome home (false);

    // Two instances in a row show that the first one left no file behind that would change what
    // the second one does.
    for (int instance = 0; instance < 2; ++instance)
    {
        SkelvaneAudioProcessor processor;
        EXPECT_EQ (processor.currentPage.load(), 6);
        EXPECT_FALSE (home.settingsFile().exists());

        // Changing a value and saving explicitly must still write nothing.
        processor.uiSize = 3;
        processor.saveSettings();
        EXPECT_FALSE (home.settingsFile().exists());
    }
}

TEST (SettingsFile, FirstStartWritesTheDefaultsAndShowsTheErrorPageOnce)
{
    skelvane::test::ScopedHome home (true);

    {
        // The braces end this instance's life before the file is read, so the check holds whether
        // the defaults are written at construction or at destruction.
        SkelvaneAudioProcessor processor;
        EXPECT_EQ (processor.currentPage.load(), 6);
    }

    // Whole-file equality pins the declaration, the blank line, the CR LF endings and the
    // attribute wrapping, not just the values.
    EXPECT_EQ (readBytes (home.settingsFile()), String (defaultSettingsFile));

    // The file now exists, so a second instance starts on page 0 instead of page 6.
    SkelvaneAudioProcessor second;
    EXPECT_EQ (second.currentPage.load(), 0);
}

TEST (SettingsFile, ValuesRoundTripThroughTheFile)
{
    skelvane::test::ScopedHome home (true);
    {
        SkelvaneAudioProcessor processor;
        processor.helpEnabled = false;
        processor.uiSize = 1;
        processor.tutorialDark = true;
        processor.sudokuCompletedEasy = 3;
        processor.sudokuCompletedMedium = 4;
        processor.sudokuCompletedHard = 5;
        processor.sudokuCompletedEvil = 6;
        // Every field is set to a value that differs from its default, so each one must be read
        // back from the file to pass.
        processor.saveSettings();
    }

    SkelvaneAudioProcessor reread;
    EXPECT_FALSE (reread.helpEnabled.load());
    EXPECT_EQ (reread.uiSize.load(), 1);
    EXPECT_TRUE (reread.tutorialDark.load());
    EXPECT_EQ (reread.sudokuCompletedEasy.load(), 3);
    EXPECT_EQ (reread.sudokuCompletedMedium.load(), 4);
    EXPECT_EQ (reread.sudokuCompletedHard.load(), 5);
    EXPECT_EQ (reread.sudokuCompletedEvil.load(), 6);

    // Nothing but the settings file is left in the folder: the temporary file was renamed.
    EXPECT_EQ (home.settingsFile().getParentDirectory().getNumberOfChildFiles (File::findFilesAndDirectories
                                                                               | File::ignoreHiddenFiles), 2);
    // The ".*" pattern matches only names that start with a dot, so zero means no hidden file was
    // left next to the settings file.
    EXPECT_EQ (home.settingsFile().getParentDirectory().getNumberOfChildFiles (File::findFiles, ".*"), 0);
}

TEST (SettingsFile, ReadValuesAreClampedAndMissingOnesDefault)
{
    struct Case { const char* content; int uiSize; bool help; };
    // UI_SIZE 9 is clamped down to 4 and -3 is clamped up to 0. The third case has no UI_SIZE, so
    // it takes the default 2, and HELP_ENABLED="true" still reads as enabled.
    const Case cases[] = {
        { "<Skelvane_SETTINGS UI_SIZE=\"9\"/>", 4, true },
        { "<Skelvane_SETTINGS UI_SIZE=\"-3\" HELP_ENABLED=\"0\"/>", 0, false },
        { "<Skelvane_SETTINGS HELP_ENABLED=\"true\"/>", 2, true },
    };

    for (const auto& c : cases)
    {
        skelvane::test::ScopedHome home (true);
        // The content has no XML declaration, so the reader must accept a bare root element.
        ASSERT_TRUE (home.settingsFile().replaceWithText (c.content));

        SkelvaneAudioProcessor processor;
        EXPECT_EQ (processor.uiSize.load(), c.uiSize) << c.content;
        EXPECT_EQ (processor.helpEnabled.load(), c.help) << c.content;
        // Any existing file, even one with values missing, counts as a later start and gives page
        // 0.
        EXPECT_EQ (processor.currentPage.load(), 0);
    }
}

TEST (SettingsFile, ForeignContentIsIgnoredAndNotRewritten)
{
    skelvane::test::ScopedHome home (true);
    // The root tag is not Skelvane_SETTINGS, so both values fall back to their defaults of 2 and
    // true.
    const String foreign = "<Other UI_SIZE=\"0\" HELP_ENABLED=\"0\"/>";
    ASSERT_TRUE (home.settingsFile().replaceWithText (foreign));

    SkelvaneAudioProcessor processor;
    EXPECT_EQ (processor.uiSize.load(), 2);
    EXPECT_TRUE (processor.helpEnabled.load());
    // The foreign file must survive byte for byte; the processor does not replace it with its own
    // defaults.
    EXPECT_EQ (home.settingsFile().loadFileAsString(), foreign);
}

//==============================================================================
class PresetFiles : public ::testing::Test
{
protected:
    // Members are built in declaration order, so the temporary home exists before the processor is
    // constructed and is destroyed only after it.
    skelvane::test::ScopedHome home { true };
    SkelvaneAudioProcessor processor;

    File preset (const String& name) const { return home.presetsFolder().getChildFile (name); }
};

TEST_F (PresetFiles, SavedPresetIsTheStateElementWithCrLfAndNoByteOrderMark)
{
    processor.prmLFOType->setValueNotifyingHost (0.5f);
    processor.prmDepth->setValueNotifyingHost (0.25f);
    ASSERT_TRUE (processor.savePresetFile (preset ("Mine.pst")));

    const auto text = readBytes (preset ("Mine.pst"));
    EXPECT_TRUE (text.startsWith ("<?xml version=\"1.0\" encoding=\"UTF-8\"?>\r\n\r\n<Skelvane "));
    // Once every CR LF pair is removed, no bare LF may remain, so every line ends in CR LF.
    EXPECT_FALSE (text.replace ("\r\n", "").containsChar ('\n'));
    // The file holds only the parameter state, with no preset bookkeeping attributes.
    EXPECT_FALSE (text.contains ("FILEPRESET") || text.contains ("PRESETSTAR") || text.contains ("PRESETUSER"));

    auto xml = parseXML (text);
    ASSERT_NE (xml, nullptr);
    EXPECT_EQ (xml->getIntAttribute ("LFOT"), 1);
    // The file stores the normalised 0.25, not the 25 % that the parameter reports.
    EXPECT_DOUBLE_EQ (xml->getDoubleAttribute ("DEPTH"), 0.25);
    // Fifteen attributes, the same count as the fifteen parameters checked in
    // ProcessorParametersTest.
    EXPECT_EQ (xml->getNumAttributes(), 15);

    EXPECT_EQ (processor.getCurrentPresetFile(), preset ("Mine.pst"));
    EXPECT_FALSE (processor.isPresetModified());
    // A successful save inside the presets folder makes the file current, clears the star and
    // names the program after the file without its extension.
    EXPECT_EQ (processor.getProgramName (0), "Mine");
}

TEST_F (PresetFiles, SaveRefusesFoldersAndOtherExtensions)
{
    EXPECT_FALSE (processor.savePresetFile (preset ("Mine.xml")));
    // Both a wrong extension and a directory are refused before anything is written, and the
    // current preset stays an empty File.
    EXPECT_FALSE (processor.savePresetFile (home.presetsFolder()));
    EXPECT_FALSE (preset ("Mine.xml").exists());
    EXPECT_EQ (processor.getCurrentPresetFile(), File());
}

TEST_F (PresetFiles, SavingOutsideTheFolderWritesButLeavesNoCurrentPreset)
{
    const auto outside = home.home().getChildFile ("Elsewhere.pst");
    // A file outside the presets folder is written but is not adopted as the current preset, so
    // the name stays "default preset".
    ASSERT_TRUE (processor.savePresetFile (outside));
    EXPECT_TRUE (outside.existsAsFile());
    EXPECT_EQ (processor.getCurrentPresetFile(), File());
    EXPECT_EQ (processor.getProgramName (0), "default preset");
}

TEST_F (PresetFiles, SavingOverAnExistingPresetReplacesItWhole)
{
    const auto file = preset ("Replace.pst");
    ASSERT_TRUE (file.replaceWithText (String::repeatedString ("x", 10000)));
    ASSERT_TRUE (processor.savePresetFile (file));

    EXPECT_NE (parseXML (file), nullptr);
    // A count of one shows that the save left no second file, such as a temporary copy, in the
    // folder.
    EXPECT_EQ (home.presetsFolder().getNumberOfChildFiles (File::findFiles, "*"), 1);
}

TEST_F (PresetFiles, LoadRestoresValuesAndHostDefaultsForMissingAttributes)
{
    // Only DEPTH and LFOT are present. DEPTH 0.75 is normalised and loads as 75 %.
    ASSERT_TRUE (preset ("Partial.pst").replaceWithText ("<?xml version=\"1.0\"?>\r\n<Skelvane DEPTH=\"0.75\" LFOT=\"0\"/>"));
    processor.prmMix->setValueNotifyingHost (0.0f);

    ASSERT_TRUE (processor.loadPresetFile (preset ("Partial.pst")));
    EXPECT_FLOAT_EQ (processor.prmDepth->get(), 75.0f);
    EXPECT_EQ (processor.prmLFOType->getIndex(), 0);
    // Mix was moved to 0 and is absent from the file, so the load resets it to the host default of
    // 50 % instead of keeping 0.
    EXPECT_FLOAT_EQ (processor.prmMix->get(), 50.0f);
    EXPECT_EQ (processor.getCurrentPresetFile(), preset ("Partial.pst"));
    EXPECT_TRUE (processor.parametersChanged.load());
}

TEST_F (PresetFiles, ForeignOrBrokenPresetsChangeNothing)
{
    const auto good = preset ("Good.pst");
    // This save makes Good.pst current; the Depth move to 0.9, which reads as 90 %, then sets the
    // star.
    ASSERT_TRUE (processor.savePresetFile (good));
    processor.prmDepth->setValueNotifyingHost (0.9f);

    // The three files are a foreign root element, a truncated element and an empty file. Each must
    // fail and leave the value, the current file and the star unchanged.
    for (const auto& content : { String ("<OtherPlugin DEPTH=\"0.1\"/>"), String ("<Skelvane DEPTH="), String() })
    {
        ASSERT_TRUE (preset ("Bad.pst").replaceWithText (content));
        EXPECT_FALSE (processor.loadPresetFile (preset ("Bad.pst")));
        EXPECT_FLOAT_EQ (processor.prmDepth->get(), 90.0f);
        EXPECT_EQ (processor.getCurrentPresetFile(), good);
        EXPECT_TRUE (processor.isPresetModified());
    }

    EXPECT_FALSE (processor.loadPresetFile (preset ("Missing.pst")));
}

TEST_F (PresetFiles, ChangesWithinTheGuardWindowDoNotMarkThePreset)
{
    const auto file = preset ("Guarded.pst");
    ASSERT_TRUE (processor.savePresetFile (file));
    // The load starts a guard timer, and parameter changes that arrive while it runs do not set
    // the star.
    ASSERT_TRUE (processor.loadPresetFile (file));

    // A host echoing values back right after the load.
    processor.prmDepth->setValueNotifyingHost (0.1f);
    EXPECT_FALSE (processor.isPresetModified());
    EXPECT_TRUE (processor.isPresetTimerRunning());

    // The guard lasts 250 ms; a loaded machine may deliver its timer late, so wait for it to end
    // rather than for a fixed time.
    for (int waited = 0; processor.isPresetTimerRunning() && waited < 5000; waited += 50)
        skelvane::test::pumpMessages (50);
    // This fails if the timer is still running after 5000 ms of polling in 50 ms steps.
    EXPECT_FALSE (processor.isPresetTimerRunning());
    EXPECT_FALSE (processor.isPresetModified());

    processor.prmDepth->setValueNotifyingHost (0.2f);
    // With the guard over, the same kind of change does mark the preset.
    EXPECT_TRUE (processor.isPresetModified());
}

TEST_F (PresetFiles, DefaultPresetRestoresInitialValuesAndForgetsTheFile)
{
    ASSERT_TRUE (processor.savePresetFile (preset ("Any.pst")));
    // All seven are set to 0.9 first, so each value checked below must have been reset by
    // loadDefaultPreset.
    for (auto* id : { "SPEED", "REL", "TONE", "MIX", "DEPTH", "BYPASS", "SYNCSPEED" })
        processor.getParameterForID (id, false)->setValueNotifyingHost (0.9f);

    processor.loadDefaultPreset();
    // The reset uses the initial values, not the host defaults: Speed becomes 1 Hz rather than 5
    // Hz, Mix and Tone become 0 rather than 50, and SYNCSPEED becomes index 10.
    EXPECT_DOUBLE_EQ (processor.prmSpeed->get(), 1.0);
    EXPECT_NEAR (processor.prmRelease->get(), 0.2, 1e-9);
    EXPECT_FLOAT_EQ (processor.prmTone->get(), 0.0f);
    EXPECT_FLOAT_EQ (processor.prmMix->get(), 0.0f);
    EXPECT_FLOAT_EQ (processor.prmDepth->get(), 50.0f);
    EXPECT_FALSE (processor.prmBypass->get());
    EXPECT_EQ (processor.prmSyncSpeed->getIndex(), 10);
    EXPECT_EQ (processor.getCurrentPresetFile(), File());
    EXPECT_FALSE (processor.isPresetModified());
    EXPECT_EQ (processor.getProgramName (0), "default preset");
}
