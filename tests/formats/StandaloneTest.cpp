// The standalone application as a musician starts it on a machine without audio hardware.

#include <gtest/gtest.h>

#include "FormatTestSupport.h"
#include "support/TestEnvironment.h"

using namespace skelvane::test;

TEST (Standalone, StartsWithoutAnAudioDeviceShowsTheEditorAndQuitsOnItsCloseButton)
{
    const ScopedHome home { true };
    {
        // The settings of a user who has used the plug-in before: it opens on the pedal.
        SkelvaneAudioProcessor settingsWriter;
        settingsWriter.saveSettings();
    }

    const auto picture = juce::File (SKELVANE_SCREENSHOT_DIR).getChildFile ("standalone/window.png");
    picture.getParentDirectory().createDirectory();
    picture.deleteFile();

    // The application writes its picture once the window shows, then presses its own close
    // button; the exit code is what quitting that way returns.
    const auto run = runProgram ({ SKELVANE_STANDALONE, "--screenshot", picture.getFullPathName() }, 120000);
    EXPECT_EQ (run.exitCode, 0) << run.output;

    const auto image = juce::ImageFileFormat::loadFrom (picture);
    ASSERT_TRUE (image.isValid()) << picture.getFullPathName();

    // The window holds the editor at its normal size under the title bar.
    EXPECT_GE (image.getWidth(), 800);
    EXPECT_GE (image.getHeight(), 500);

    // Its settings live with the plug-in's, in the per-user folder.
    EXPECT_TRUE (home.home().getChildFile (".Calvorin/Skelvane/Standalone.settings").existsAsFile());
}
