// tools/install-presets.sh as the install command runs it, in a home of its own.

#include <gtest/gtest.h>

#include <JuceHeader.h>

#include "PluginProcessor.h"
#include "support/TestEnvironment.h"

#include <unistd.h>

using namespace skelvane::test;

namespace
{
juce::File factoryFolder()
{
    return juce::File (SKELVANE_SOURCE_DIR).getChildFile ("resources/Presets");
}

/** Runs the script with the test's HOME; returns its exit code, or -1 when it did not run. */
int installPresets (juce::String& output)
{
    juce::ChildProcess script;

    if (! script.start (juce::StringArray { "bash", juce::File (SKELVANE_SOURCE_DIR).getChildFile ("tools/install-presets.sh").getFullPathName() },
                        juce::ChildProcess::wantStdOut | juce::ChildProcess::wantStdErr))
        return -1;

    output = script.readAllProcessOutput();
    return script.waitForProcessToFinish (30000) ? (int) script.getExitCode() : -1;
}
} // namespace

TEST (InstallPresets, CreatesTheDataFolderThenNeverReplacesWhatTheUserHas)
{
    const ScopedHome home (false);
    const auto installed = home.presetsFolder();
    const auto factory = factoryFolder().findChildFiles (juce::File::findFiles, true, "*.pst");
    ASSERT_GE (factory.size(), 3);

    juce::String output;
    ASSERT_EQ (installPresets (output), 0) << output;

    for (const auto& preset : factory)
    {
        const auto copy = installed.getChildFile (preset.getRelativePathFrom (factoryFolder()));
        EXPECT_EQ (copy.loadFileAsString(), preset.loadFileAsString()) << copy.getFullPathName();
    }

    // The settings are the plug-in's own defaults, so its first start opens on the pedal page.
    const auto settings = home.settingsFile();
    {
        juce::MemoryBlock installedSettings, ownSettings;
        ASSERT_TRUE (settings.loadFileAsData (installedSettings));

        SkelvaneAudioProcessor processor;
        EXPECT_EQ (processor.currentPage.load(), 0);

        ASSERT_TRUE (settings.deleteFile());
        processor.saveSettings();
        ASSERT_TRUE (settings.loadFileAsData (ownSettings));
        EXPECT_EQ (installedSettings, ownSettings);
    }

    // The user edits one preset and the settings, deletes another preset, puts a link where a third was and adds one
    // of their own.
    const auto edited = installed.getChildFile (factory[0].getRelativePathFrom (factoryFolder()));
    const auto deleted = installed.getChildFile (factory[1].getRelativePathFrom (factoryFolder()));
    const auto linked = installed.getChildFile (factory[2].getRelativePathFrom (factoryFolder()));
    const auto linkTarget = home.home().getChildFile ("not-here-yet.pst");
    const auto own = installed.getChildFile ("Mine/My Sound.pst");

    ASSERT_TRUE (edited.replaceWithText ("edited by the user"));
    ASSERT_TRUE (settings.replaceWithText ("settings of the user"));
    ASSERT_TRUE (deleted.deleteFile());
    ASSERT_TRUE (linked.deleteFile());
    ASSERT_EQ (::symlink (linkTarget.getFullPathName().toRawUTF8(), linked.getFullPathName().toRawUTF8()), 0);
    ASSERT_TRUE (own.create());
    ASSERT_TRUE (own.replaceWithText ("my own"));

    ASSERT_EQ (installPresets (output), 0) << output;

    EXPECT_EQ (edited.loadFileAsString(), "edited by the user");
    EXPECT_EQ (settings.loadFileAsString(), "settings of the user");
    EXPECT_EQ (deleted.loadFileAsString(), factory[1].loadFileAsString()) << "a missing preset comes back";
    EXPECT_TRUE (linked.isSymbolicLink());
    EXPECT_FALSE (linkTarget.exists()) << "nothing written through the user's link";
    EXPECT_EQ (own.loadFileAsString(), "my own");
}
