/*
 * Drives the plug-in editor through BoundTestEditor with a scoped home folder and a fake desktop.
 * It checks how the presets drop-down is built from the presets folder, how choosing, saving and
 * save-as flow through the processor, and how controls, host automation and gestures are tied to
 * parameters. The describe helper flattens a PopupMenu into strings so whole menus can be compared
 * in one assertion. EditorFixture's construction order matters: home and desktop exist before the
 * processor, both presets are written before the editor is built so they get listed, and the
 * default preset is loaded last.
 */
#include <gtest/gtest.h>

#include <thread>

#include <JuceHeader.h>

#include "PluginProcessor.h"
#include "support/BoundTestEditor.h"
#include "support/OnScreen.h"
#include "support/FakeDesktopServices.h"
#include "support/TestEnvironment.h"

using namespace juce;
using skelvane::test::BoundTestEditor;

namespace
{
/** The drop-down's menu, one line per entry: "id text", "[x]" when ticked, "(disabled)",
    "---" for separators and "> name {…}" for sub-menus. */
std::vector<std::string> describe (const PopupMenu& menu)
{
    std::vector<std::string> lines;

    // The false argument keeps iteration at this level; sub-menus are handled by the recursive
    // call below instead, so their entries end up inside braces.
    for (PopupMenu::MenuItemIterator it (menu, false); it.next();)
    {
        const auto& item = it.getItem();

        if (item.isSeparator)
        {
            lines.push_back ("---");
        }
        else if (item.subMenu != nullptr)
        {
            String inner;
            for (const auto& line : describe (*item.subMenu))
                inner << (inner.isEmpty() ? "" : ", ") << line;
            lines.push_back (("> " + item.text + " {" + inner + "}").toStdString());
        }
        else
        {
            // For example, the ticked default entry renders as "1 default preset [x]" and a greyed
            // command as "2 Save preset (disabled)".
            lines.push_back ((String (item.itemID) + " " + item.text
                              + (item.isTicked ? " [x]" : "") + (item.isEnabled ? "" : " (disabled)")).toStdString());
        }
    }

    return lines;
}

//==============================================================================
struct MenuCase
{
    const char* name;
    // When false, ScopedHome is built without a presets folder; the one such case lists no files.
    bool withPresetsFolder;
    std::vector<const char*> files;   // relative to the presets folder; a trailing "/" makes a folder
    // Expected describe output for the root menu, compared line by line in order.
    std::vector<std::string> expected;
};

// Gives each parameterised case its name field in gtest output.
void PrintTo (const MenuCase& c, std::ostream* os) { *os << c.name; }

class PresetsMenu : public ::testing::TestWithParam<MenuCase> {};

TEST_P (PresetsMenu, ListsTheFolderInItsOrderWithItsIds)
{
    const auto& c = GetParam();
    // Set up before any file is written and before the processor exists, so both see the scoped
    // presets folder.
    skelvane::test::ScopedHome home (c.withPresetsFolder);

    for (auto* path : c.files)
    {
        const auto file = home.presetsFolder().getChildFile (path);

        // Paths ending in "/" become folders; everything else gets the same small preset text,
        // including notes.txt, which the expected menu leaves out because it lacks the preset
        // extension.
        if (String (path).endsWith ("/"))
            file.createDirectory();
        else
            file.replaceWithText ("<Skelvane/>");
    }

    // Processor and editor are built only after the files exist, so the menu reflects them as soon
    // as it is constructed.
    SkelvaneAudioProcessor processor;
    BoundTestEditor editor (processor);

    EXPECT_EQ (describe (*editor.presets.getRootMenu()), c.expected);
    // With nothing loaded yet, id 1, the default preset, is the selection.
    EXPECT_EQ (editor.presets.getSelectedId(), 1);
    EXPECT_EQ (editor.presets.getText(), "default preset");
}

// Command entries every menu starts with: the default preset ticked at id 1, Save disabled at id 2
// while the default is current, and Save as at id 3.
const std::vector<std::string> commands { "1 default preset [x]", "---", "2 Save preset (disabled)", "3 Save preset as..." };

// Appends case-specific lines after the commands, so each expected menu only spells out what
// follows them.
std::vector<std::string> commandsAnd (std::vector<std::string> more)
{
    auto lines = commands;
    lines.insert (lines.end(), more.begin(), more.end());
    return lines;
}

// Ids as these cases fix them: folder presets count from 1000 in case-insensitive name order,
// sub-menu entries from 2000, sub-menus come before the folder's own presets with a separator
// between, and an empty sub-folder leaves no entry at all.
INSTANTIATE_TEST_SUITE_P (Folders, PresetsMenu, ::testing::Values (
    MenuCase { "NoPresetsFolder", false, {}, commands },
    MenuCase { "EmptyFolder", true, {}, commands },
    MenuCase { "PresetsSortedIgnoringCase", true, { "b.pst", "A.pst", "notes.txt" },
               commandsAnd ({ "---", "1000 A", "1001 b" }) },
    MenuCase { "SubFolderBecomesASubMenu", true, { "Clean/", "Clean/x.pst" },
               commandsAnd ({ "---", "> Clean {2000 x}" }) },
    MenuCase { "EmptySubFolderShowsNothing", true, { "Empty/" }, commands },
    MenuCase { "SubMenusComeBeforeTheFolderPresets", true, { "b.pst", "A.pst", "Clean/", "Clean/x.pst", "Clean/Y.pst", "Empty/" },
               commandsAnd ({ "---", "> Clean {2000 x, 2001 Y}", "---", "1000 A", "1001 b" }) }),
    [] (const auto& info) { return std::string (info.param.name); });

//==============================================================================
/** A processor, its presets folder and an editor on it. */
struct EditorFixture : public ::testing::Test
{
    EditorFixture()
    {
        // Saves Warm with normalised depth 0.1 and Bright with 0.9, then reloads the default, so
        // the editor opens on id 1 with both files listed.
        processor.prmDepth->setValueNotifyingHost (0.1f);
        EXPECT_TRUE (processor.savePresetFile (presetFile ("Warm")));
        processor.prmDepth->setValueNotifyingHost (0.9f);
        EXPECT_TRUE (processor.savePresetFile (presetFile ("Bright")));
        // Loading the default after saving puts depth back at the default's 50 rather than
        // Bright's value.
        processor.loadDefaultPreset();
        editor = std::make_unique<BoundTestEditor> (processor);
    }

    File presetFile (const String& name) const { return home.presetsFolder().getChildFile (name + ".pst"); }

    int idOf (const String& name) const
    {
        // Finds the file among the editor's listed files and takes the id at the same position; 0
        // means the file is not listed, as after the list is rebuilt without a deleted preset.
        const auto index = editor->getListedPresetFiles().indexOf (presetFile (name));
        return index >= 0 ? editor->getListedPresetIds()[index] : 0;
    }

    // sendNotificationSync makes the combo box act on the choice before this returns, so the
    // result can be checked directly.
    void choose (int id) { editor->presets.setSelectedId (id, sendNotificationSync); }

    // Members are built in this order and destroyed in reverse, so the editor goes first and the
    // processor it points at is still alive then.
    skelvane::test::ScopedHome home { true };
    skelvane::test::FakeDesktopServices desktop;
    SkelvaneAudioProcessor processor;
    std::unique_ptr<BoundTestEditor> editor;
};

TEST_F (EditorFixture, ChoosingAPresetLoadsItAndTicksIt)
{
    // Bright sorts before Warm, so Bright holds the first folder id, 1000, and Warm holds 1001.
    ASSERT_EQ (idOf ("Bright"), 1000);
    choose (idOf ("Warm"));

    EXPECT_EQ (processor.getCurrentPresetFile(), presetFile ("Warm"));
    // The parameter reports 10 for the saved normalised 0.1, while the slider below works in the
    // normalised 0..1 range.
    EXPECT_NEAR (processor.prmDepth->get(), 10.0f, 1.0e-3f);
    EXPECT_NEAR (editor->depth.getValue(), 0.1, 1.0e-6);
    EXPECT_EQ (editor->presets.getText(), "Warm");

    const auto menu = describe (*editor->presets.getRootMenu());
    // Once a file preset is current, the default entry loses its tick and Save becomes enabled.
    EXPECT_EQ (menu.front(), "1 default preset");
    EXPECT_EQ (menu[2], "2 Save preset");
    EXPECT_EQ (menu.back(), "1001 Warm [x]");
}

TEST_F (EditorFixture, APresetDeletedAfterListingLoadsTheDefault)
{
    choose (idOf ("Warm"));
    const auto brightId = idOf ("Bright");
    // The file is removed after the menu was built, so the editor still holds the old id for it.
    ASSERT_TRUE (presetFile ("Bright").deleteFile());

    // Choosing the stale id falls back to the default preset: no current file, depth back at 50,
    // id 1 selected, and the rebuilt list no longer holds Bright.
    choose (brightId);

    EXPECT_EQ (processor.getCurrentPresetFile(), File());
    EXPECT_NEAR (processor.prmDepth->get(), 50.0f, 1.0e-3f);
    EXPECT_EQ (editor->presets.getSelectedId(), 1);
    EXPECT_EQ (idOf ("Bright"), 0);
}

TEST_F (EditorFixture, ChangeMessagesFromTheProcessorBringSelectionAndControlsAlong)
{
    // The load goes to the processor directly; the editor only follows once change messages are
    // delivered, hence the pump.
    processor.loadPresetFile (presetFile ("Bright"));
    skelvane::test::pumpMessages (30);

    EXPECT_EQ (editor->presets.getSelectedId(), idOf ("Bright"));
    EXPECT_NEAR (editor->depth.getValue(), 0.9, 1.0e-6);
}

TEST_F (EditorFixture, StarMarksAModifiedPresetAfterTheLoadGuard)
{
    choose (idOf ("Warm"));
    // The guard timer must still be running for the next step to test what happens during it.
    ASSERT_TRUE (processor.isPresetTimerRunning());

    // Values echoed back while the guard runs are part of the load.
    editor->depth.setValue (0.4, sendNotificationSync);
    // The star is set by the editor's timerCallback, so it is called directly rather than waited
    // for.
    editor->timerCallback();
    EXPECT_EQ (editor->presets.getText(), "Warm");

    // Pumps in 10 ms slices, for at most 100 rounds, until the processor's guard timer stops.
    for (int i = 0; i < 100 && processor.isPresetTimerRunning(); ++i)
        skelvane::test::pumpMessages (10);
    ASSERT_FALSE (processor.isPresetTimerRunning());

    // After the guard, a change alone shows no star; only the next timerCallback adds it.
    editor->depth.setValue (0.5, sendNotificationSync);
    EXPECT_EQ (editor->presets.getText(), "Warm");
    editor->timerCallback();
    EXPECT_EQ (editor->presets.getText(), "Warm*");

    // Choosing the same preset again reloads it from the file, restoring depth to 10 and dropping
    // the star.
    choose (idOf ("Warm"));
    editor->timerCallback();
    EXPECT_EQ (editor->presets.getText(), "Warm");
    EXPECT_NEAR (processor.prmDepth->get(), 10.0f, 1.0e-3f);
}

TEST_F (EditorFixture, SavingOverTheCurrentPresetClearsTheStar)
{
    choose (idOf ("Warm"));
    for (int i = 0; i < 100 && processor.isPresetTimerRunning(); ++i)
        skelvane::test::pumpMessages (10);
    editor->depth.setValue (0.3, sendNotificationSync);
    editor->timerCallback();
    ASSERT_EQ (editor->presets.getText(), "Warm*");

    // With a file preset current, Save writes over that file without opening a chooser, and the
    // file then holds the new DEPTH value.
    choose (zenko::SuperAudioProcessorEditor::savePresetId);

    EXPECT_TRUE (desktop.fileChooserFlags.empty());
    EXPECT_EQ (editor->presets.getText(), "Warm");
    EXPECT_TRUE (presetFile ("Warm").loadFileAsString().contains ("DEPTH=\"0.3"));
}

TEST_F (EditorFixture, SaveOnTheDefaultPresetAsksForAFileAndAddsTheExtension)
{
    ASSERT_EQ (editor->presets.getSelectedId(), 1);
    // The fake chooser returns this file; the name already ends in .txt, yet the preset extension
    // is still expected to be appended.
    desktop.fileChooserAnswers.push_back (home.presetsFolder().getChildFile ("bright.txt"));

    editor->saveCurrentPreset();

    ASSERT_EQ (desktop.fileChooserFlags.size(), 1u);
    EXPECT_TRUE ((desktop.fileChooserFlags[0] & FileBrowserComponent::saveMode) != 0);
    EXPECT_TRUE ((desktop.fileChooserFlags[0] & FileBrowserComponent::warnAboutOverwriting) != 0);

    // bright.txt gains .pst rather than having its extension replaced, and the menu text is the
    // file name without .pst.
    const auto saved = home.presetsFolder().getChildFile ("bright.txt.pst");
    EXPECT_TRUE (saved.existsAsFile());
    EXPECT_EQ (processor.getCurrentPresetFile(), saved);
    EXPECT_EQ (editor->presets.getText(), "bright.txt");
    // The file lies inside the presets folder, so no warning box appears.
    EXPECT_TRUE (desktop.messageBoxes.empty());
}

TEST_F (EditorFixture, SavingOutsideThePresetsFolderWarnsAndKeepsTheFileOutOfTheMenu)
{
    // Outside the presets folder and with the extension in capitals, the file is expected to be
    // written under exactly this name.
    const auto outside = home.home().getChildFile ("Loose.PST");
    desktop.fileChooserAnswers.push_back (outside);

    choose (zenko::SuperAudioProcessorEditor::savePresetAsId);

    ASSERT_EQ (desktop.messageBoxes.size(), 1u);
    EXPECT_EQ (desktop.messageBoxes[0].title, "Preset file handling");
    EXPECT_EQ (desktop.messageBoxes[0].message,
               "The preset file you want to create is not located in the presets folder (located at "
                   + home.presetsFolder().getFullPathName() + "), it will not be handled properly by the application.");
    EXPECT_EQ (desktop.messageBoxes[0].buttons, StringArray { "OK" });

    // The file is still written, but the processor does not take it as current and the menu keeps
    // only the two fixture presets.
    EXPECT_TRUE (outside.existsAsFile());
    EXPECT_EQ (processor.getCurrentPresetFile(), File());
    EXPECT_EQ (editor->getListedPresetFiles().size(), 2);
    EXPECT_EQ (editor->presets.getSelectedId(), 1);
}

TEST_F (EditorFixture, CancelledChooserSavesNothing)
{
    // No chooser answer is queued, so the chooser opens once and nothing new is saved.
    choose (zenko::SuperAudioProcessorEditor::savePresetAsId);

    EXPECT_EQ (desktop.fileChooserFlags.size(), 1u);
    EXPECT_EQ (home.presetsFolder().findChildFiles (File::findFiles, false).size(), 2);
    EXPECT_EQ (editor->presets.getSelectedId(), 1);
}

//==============================================================================
/** Save as without a presets folder: the answer to the folder question, and what follows. */
struct MissingFolderCase
{
    const char* name;
    int answer;                 // 1 Yes, 2 No, 0 Cancel
    // Blocks folder creation by putting a plain file where the folder would go.
    bool folderCannotBeMade;
    // Expected message box titles, in the order the boxes appear.
    std::vector<const char*> boxes;
    bool chooserOpens;
    // Whether the presets folder path should end up on the clipboard, along with a second box.
    bool pathCopied;
};

void PrintTo (const MissingFolderCase& c, std::ostream* os) { *os << c.name; }

class SaveAsWithoutPresetsFolder : public ::testing::TestWithParam<MissingFolderCase> {};

TEST_P (SaveAsWithoutPresetsFolder, AsksBeforeCreatingIt)
{
    const auto& c = GetParam();
    // Built without the presets folder, so Save as has to ask about it first.
    skelvane::test::ScopedHome home (false);

    // A plain file where a folder belongs makes the folder impossible to create.
    if (c.folderCannotBeMade)
        home.home().getChildFile (".Calvorin").replaceWithText ("in the way");

    skelvane::test::FakeDesktopServices desktop;
    desktop.messageBoxAnswers.push_back (c.answer);

    SkelvaneAudioProcessor processor;
    BoundTestEditor editor (processor);
    // Calls save-as directly rather than choosing it from the menu.
    editor.saveAsCurrentPreset();

    std::vector<std::string> titles;
    for (auto& box : desktop.messageBoxes)
        titles.push_back (box.title.toStdString());
    EXPECT_EQ (titles, std::vector<std::string> (c.boxes.begin(), c.boxes.end()));

    // In every case the first box is the folder question, whatever the answer to it.
    const auto& question = desktop.messageBoxes.at (0);
    EXPECT_EQ (question.message, "The presets folder for this plug-in doesn't exist. Its path should be "
                                     + home.presetsFolder().getFullPathName() + ".\r\n\r\n"
                                     + "Would you like to create automatically a folder there to save your presets ?");
    EXPECT_EQ (question.buttons, (StringArray { "Yes", "No", "Cancel" }));
    EXPECT_EQ (question.icon, MessageBoxIconType::WarningIcon);

    EXPECT_EQ (desktop.fileChooserFlags.size(), c.chooserOpens ? 1u : 0u);
    // The folder exists afterwards only when the answer was Yes and nothing blocked its creation.
    EXPECT_EQ (home.presetsFolder().isDirectory(), c.answer == 1 && ! c.folderCannotBeMade);

    if (c.pathCopied)
    {
        ASSERT_EQ (desktop.clipboard.size(), 1u);
        EXPECT_EQ (desktop.clipboard[0], home.presetsFolder().getFullPathName());
        EXPECT_EQ (desktop.messageBoxes.at (1).message, "The creation of the folder has failed, you might need to create it manually. "
                                                        "The requested full path has been copied in the clipboard.");
    }
    else
    {
        EXPECT_TRUE (desktop.clipboard.empty());
    }
}

// Cancel stops before the chooser; No opens the chooser without making the folder; Yes makes the
// folder and opens the chooser; a failed creation shows a second box and copies the path instead
// of opening the chooser.
INSTANTIATE_TEST_SUITE_P (Answers, SaveAsWithoutPresetsFolder, ::testing::Values (
    MissingFolderCase { "Cancel", 0, false, { "Settings folder" }, false, false },
    MissingFolderCase { "No", 2, false, { "Settings folder" }, true, false },
    MissingFolderCase { "Yes", 1, false, { "Settings folder" }, true, false },
    MissingFolderCase { "YesButTheFolderCannotBeMade", 1, true, { "Settings folder", "Settings folder" }, false, true }),
    [] (const auto& info) { return std::string (info.param.name); });

//==============================================================================
TEST_F (EditorFixture, HostAutomationReachesControlsAndCaptionsWithinOneTick)
{
    editor.reset();
    // Rebuilds the editor with the second argument set to true; that editor is expected to run a
    // 50 ms timer.
    editor = std::make_unique<BoundTestEditor> (processor, true);
    EXPECT_EQ (editor->getTimerInterval(), 50);

    // The change comes from another thread and is joined, so the editor must pick it up from its
    // own timer tick.
    std::thread host ([this] { processor.prmDepth->setValueNotifyingHost (0.8f); });
    host.join();

    // One tick is enough to update both the slider and its caption, 0.8 shown as "80.0 %".
    editor->timerCallback();
    EXPECT_NEAR (editor->depth.getValue(), 0.8, 1.0e-6);
    EXPECT_EQ (editor->getAudioComponentForComponent (&editor->depth)->labelPrm->getText(), "80.0 %");

    processor.prmBypass->setValueNotifyingHost (1.0f);
    editor->timerCallback();
    EXPECT_TRUE (editor->bypass.getToggleState());
}

TEST_F (EditorFixture, ControlParameterIndexIsTheHostIndexOrNone)
{
    Slider unregistered;
    // Sliders tied to host parameters give the host index; tone, spring and a slider never
    // registered give -1.
    EXPECT_EQ (editor->getControlParameterIndex (editor->speed), 0);
    EXPECT_EQ (editor->getControlParameterIndex (editor->depth), 1);
    EXPECT_EQ (editor->getControlParameterIndex (editor->lfoType), 8);
    EXPECT_EQ (editor->getControlParameterIndex (editor->bypass), 9);
    EXPECT_EQ (editor->getControlParameterIndex (editor->tone), -1);
    EXPECT_EQ (editor->getControlParameterIndex (editor->spring), -1);
    EXPECT_EQ (editor->getControlParameterIndex (unregistered), -1);
}

TEST_F (EditorFixture, ControlsUseNormalisedRangesInTheirParametersSteps)
{
    // Controls run on normalised 0..1 values: speed is continuous, lfoType steps by 0.5 and so has
    // three positions, and bypass toggles on click.
    EXPECT_EQ (editor->speed.getInterval(), 0.0);
    EXPECT_DOUBLE_EQ (editor->lfoType.getInterval(), 0.5);
    EXPECT_EQ (editor->speed.getMaximum(), 1.0);
    EXPECT_TRUE (editor->bypass.getClickingTogglesState());
}

//==============================================================================
/** Records the gestures parameters announce. */
struct GestureLog : public AudioProcessorParameter::Listener
{
    void parameterValueChanged (int, float) override {}
    // Counts begin and end calls separately; value changes are ignored.
    void parameterGestureChanged (int, bool starting) override { (starting ? begins : ends)++; }
    int begins = 0, ends = 0;
};

TEST_F (EditorFixture, GesturesGoToTheHostForHostParametersOnly)
{
    GestureLog depthLog, toneLog, bypassLog, springLog;
    const std::vector<std::pair<AudioProcessorParameter*, GestureLog*>> logs {
        { processor.prmDepth, &depthLog }, { processor.prmTone, &toneLog },
        { processor.prmBypass, &bypassLog }, { processor.prmSpring, &springLog } };

    for (auto& [parameter, log] : logs)
        parameter->addListener (log);

    {
        skelvane::test::OnScreen window (*editor);

        // Each knob gets one press, a drag 30 pixels up and a release, which should produce a
        // single gesture.
        for (auto* knob : { &editor->depth, &editor->tone })
        {
            window.press (*knob, { 30, 40 });
            window.moveTo (*knob, { 30, 10 });
            window.release (*knob, { 30, 10 });
        }

        EXPECT_GT (processor.prmDepth->get(), 50.0f);
        EXPECT_GT (processor.prmTone->get(), 0.0f);
        EXPECT_TRUE (editor->getValueBubble().isVisible());

        // Both toggles are clicked once; bypass must report one gesture and spring none.
        window.click (editor->bypass, { 30, 40 });
        window.click (editor->spring, { 30, 40 });
        EXPECT_TRUE (processor.prmBypass->get());
        EXPECT_TRUE (processor.prmSpring->get());
    }

    // Listeners are removed before the logs go out of scope.
    for (auto& [parameter, log] : logs)
        parameter->removeListener (log);

    EXPECT_EQ (depthLog.begins, 1);
    EXPECT_EQ (depthLog.ends, 1);
    EXPECT_EQ (bypassLog.begins, 1);
    EXPECT_EQ (bypassLog.ends, 1);
    // Tone and spring change value, as checked above, yet announce no gestures at all.
    EXPECT_EQ (toneLog.begins + toneLog.ends + springLog.begins + springLog.ends, 0);
}

/** Double-click, or a click with Alt held, returns a knob to the host default, which for SPEED
    (5 Hz) is not the default preset's value (1 Hz). */
class ResetToHostDefault : public EditorFixture, public ::testing::WithParamInterface<bool> {};

TEST_P (ResetToHostDefault, GivesTheHostDefaultNotTheInitialValue)
{
    ASSERT_NEAR (processor.prmSpeed->get(), 1.0, 1.0e-6);

    {
        skelvane::test::OnScreen window (*editor);

        // true runs the Alt-click variant; false sends two clicks in a row to form a double-click.
        if (GetParam())
            window.click (editor->speed, { 30, 40 }, ModifierKeys::altModifier);
        else
        {
            window.click (editor->speed, { 30, 40 });
            window.click (editor->speed, { 30, 40 });
        }
    }

    EXPECT_NEAR (processor.prmSpeed->get(), 5.0, 1.0e-3);
}

INSTANTIATE_TEST_SUITE_P (Gestures, ResetToHostDefault, ::testing::Values (false, true),
                          [] (const auto& info) { return info.param ? "AltClick" : "DoubleClick"; });

TEST_F (EditorFixture, AnEditorGoneBeforeItsProcessorLeavesNoListenerBehind)
{
    editor.reset();
    editor = std::make_unique<BoundTestEditor> (processor, true);
    // The editor is destroyed while the processor lives on, before any preset change is broadcast.
    editor.reset();

    // The pump delivers the processor's change message, which must find no editor still listening.
    processor.loadPresetFile (presetFile ("Warm"));
    skelvane::test::pumpMessages (30);
    SUCCEED();
}

} // namespace
