// The built VST3 module's and LV2 bundle's editor in a window of the framework's hosts, used with
// real pointer and key events while the host's audio thread plays.

#include <gtest/gtest.h>

#include <thread>

#include "FormatTestSupport.h"
#include "SineAudioThread.h"
#include "support/OnScreen.h"
#include "support/TestEnvironment.h"
#include "support/XErrors.h"
#include "support/XInput.h"

#include "EditorLayout.h"

#include <hosting/FrameworkHostedPlugin.h>

using namespace skelvane::test;
using namespace skelvane::hosting;

namespace
{
bool hasDisplay()
{
    return juce::SystemStats::getEnvironmentVariable ("DISPLAY", {}).isNotEmpty();
}

/** Runs the message loop until the condition holds or the time is up. */
bool waitFor (std::function<bool()> condition, int milliseconds = 3000)
{
    for (int waited = 0; waited < milliseconds; waited += 20)
    {
        if (condition())
            return true;
        pumpMessages (20);
    }

    return condition();
}

class EditorInTheFrameworksHost : public ::testing::TestWithParam<Format> {};
} // namespace

TEST_P (EditorInTheFrameworksHost, OpensTellsTheHostOfAnEditResizesAndClosesWhileAudioRuns)
{
    if (! hasDisplay())
        GTEST_SKIP() << "no X display";

    const ScopedHome home (true);
    {
        // The settings of a user who has used the plug-in before: it opens on the pedal.
        SkelvaneAudioProcessor settingsWriter;
        settingsWriter.saveSettings();
    }

    auto loaded = loadModule (GetParam());
    auto* plugin = dynamic_cast<FrameworkHostedPlugin*> (loaded.get());
    ASSERT_NE (plugin, nullptr);
    ASSERT_TRUE (plugin->prepare (44100.0, 256));
    auto& instance = plugin->getInstance();
    EXPECT_TRUE (instance.hasEditor());

    SineAudioThread audio ([&] (juce::AudioBuffer<float>& buffer) { plugin->process (buffer, {}); });

    const auto errorsBefore = xErrorsSeen().size();

    {
        std::unique_ptr<juce::AudioProcessorEditor> window (instance.createEditorIfNeeded());
        ASSERT_NE (window, nullptr);
        EXPECT_FALSE (window->isResizable()) << "the host may not pick a size";

        OnScreen screen (*window);
        EXPECT_TRUE (waitFor ([&] { return window->getWidth() == 800 && window->getHeight() == 500; }))
            << window->getWidth() << " x " << window->getHeight();

        // The window lies at the screen's top-left corner. A click on the footswitch is an
        // edit the host hears of: its own value of the bypass parameter follows.
        screen.focus();
        pumpMessages (300);

        const auto bypass = plugin->findParameter ("BYPASS");
        ASSERT_GE (bypass, 0);
        EXPECT_LT (plugin->getValue (bypass), 0.5f);

        const auto footswitch = EditorLayout::compute (800, 500, 1.0).footswitch.getCentre();
        ASSERT_TRUE (xtestClick (footswitch.x, footswitch.y)) << "no XTEST on this display";
        EXPECT_TRUE (waitFor ([&] { return plugin->getValue (bypass) > 0.5f; })) << "the host never heard of the edit";

        // The "Settings" button is at (695, 8, 65, 24). Its menu then goes by keys: down to the
        // fifth entry (the sizes), into it, and take the first size, "Very small UI size".
        ASSERT_TRUE (xtestClick (727, 20));
        pumpMessages (500);

        for (const auto* key : { "Down", "Down", "Down", "Down", "Down", "Right", "Return" })
        {
            ASSERT_TRUE (xtestKey (key));
            pumpMessages (150);
        }

        EXPECT_TRUE (waitFor ([&] { return window->getWidth() == 600 && window->getHeight() == 375; }))
            << window->getWidth() << " x " << window->getHeight();

        pumpMessages (300);
        screen.closeByDeleting (window);
    }

    pumpMessages (300);

    // Neither the host's connection nor the module's own meets an X error while the editor
    // opens, changes size and closes in the order a host closes it.
    const auto errors = xErrorsSeen();
    juce::String seen;

    for (auto i = errorsBefore; i < errors.size(); ++i)
        seen << "error " << errors[i].errorCode << " on request " << errors[i].requestCode << "."
             << errors[i].minorCode << (i + 1 < errors.size() ? ", " : "");

    EXPECT_TRUE (seen.isEmpty()) << seen;

    audio.stop();

    EXPECT_GT (audio.getNumBlocks(), 20);
    EXPECT_TRUE (audio.outputStayedFinite());

    // The size the user chose is kept for the next start.
    auto settings = juce::XmlDocument::parse (home.settingsFile());
    ASSERT_NE (settings, nullptr);
    EXPECT_EQ (settings->getIntAttribute ("UI_SIZE", -1), 0);

    plugin->release();
}

INSTANTIATE_TEST_SUITE_P (Formats, EditorInTheFrameworksHost, ::testing::Values (Format::vst3, Format::lv2),
                          [] (const auto& info) { return toString (info.param).toStdString(); });
