// The editor inside a CLAP host's window: the test is the host, with an X11 window of its own
// and an event loop that services the descriptors and timers the plug-in registers.

#include <gtest/gtest.h>

#include "FormatTestSupport.h"
#include "SineAudioThread.h"
#include "support/FakeDesktopServices.h"
#include "support/TestEnvironment.h"

#include <thread>

#include "PluginEditor.h"

#include <SkelvaneClapFactory.h>

#include "X11HostWindow.h"

using namespace skelvane::test;
using namespace skelvane::hosting;

namespace
{
bool hasDisplay()
{
    return juce::SystemStats::getEnvironmentVariable ("DISPLAY", {}).isNotEmpty();
}
} // namespace

TEST (ClapEditor, OpensInTheHostWindowWhileTheHostRunsTheEventLoop)
{
    if (! hasDisplay())
        GTEST_SKIP() << "no X display";

    const ScopedHome home (true);
    juce::String error;
    auto plugin = ClapHostedPlugin::load (builtModule (Format::clap), error);
    ASSERT_NE (plugin, nullptr) << error;

    auto& host = plugin->getHost();
    const auto* p = &host.getPlugin();
    const auto* gui = host.getExtension<clap_plugin_gui_t> (CLAP_EXT_GUI);
    ASSERT_NE (gui, nullptr);
    ASSERT_NE (host.getExtension<clap_plugin_timer_support_t> (CLAP_EXT_TIMER_SUPPORT), nullptr);
    ASSERT_NE (host.getExtension<clap_plugin_posix_fd_support_t> (CLAP_EXT_POSIX_FD_SUPPORT), nullptr);

    EXPECT_TRUE (gui->is_api_supported (p, CLAP_WINDOW_API_X11, false));
    EXPECT_FALSE (gui->is_api_supported (p, CLAP_WINDOW_API_X11, true));
    EXPECT_FALSE (gui->is_api_supported (p, "wayland", false));

    const char* api = nullptr;
    bool floating = true;
    ASSERT_TRUE (gui->get_preferred_api (p, &api, &floating));
    EXPECT_STREQ (api, CLAP_WINDOW_API_X11);
    EXPECT_FALSE (floating);
    EXPECT_FALSE (gui->create (p, CLAP_WINDOW_API_X11, true));

    X11HostWindow window;
    ASSERT_TRUE (window.isOpen());

    // Twice: closing the editor must hand the loop back so that it can move over again.
    for (int round = 0; round < 2; ++round)
    {
        SCOPED_TRACE (round);
        ASSERT_TRUE (gui->create (p, CLAP_WINDOW_API_X11, false));

        // The framework's loop now runs on this thread, through what the host services.
        EXPECT_GE (host.getNumRegisteredDescriptors(), 2u);   // its message queue and its X11 connection
        EXPECT_EQ (host.getNumRegisteredTimers(), 1u);

        uint32_t width = 0, height = 0;
        ASSERT_TRUE (gui->get_size (p, &width, &height));
        EXPECT_GT (width, 0u);
        EXPECT_GT (height, 0u);

        clap_window_t parent {};
        parent.api = CLAP_WINDOW_API_X11;
        parent.x11 = window.getWindow();
        ASSERT_TRUE (gui->set_parent (p, &parent));
        ASSERT_TRUE (gui->show (p));

        for (int slice = 0; slice < 10; ++slice)
        {
            host.pumpMainThread (100);
            window.drainEvents();
        }

        EXPECT_EQ (window.countChildren(), 1u);
        EXPECT_TRUE (gui->hide (p));
        gui->destroy (p);

        EXPECT_EQ (host.getNumRegisteredDescriptors(), 0u);
        EXPECT_EQ (host.getNumRegisteredTimers(), 0u);
        host.pumpMainThread (50);
        window.drainEvents();
        EXPECT_EQ (window.countChildren(), 0u);
    }

    // The module's own message thread carries on: the plug-in still works without an editor.
    EXPECT_TRUE (host.saveState().has_value());
    EXPECT_EQ (window.getNumErrors(), 0);
}

TEST (ClapEditor, TheSizeChosenInTheSettingsMenuIsAskedOfTheHostWhileAudioRuns)
{
    if (! hasDisplay())
        GTEST_SKIP() << "no X display";

    const ScopedHome home (true);
    FakeDesktopServices desktop;

    // In this process the framework's message loop already runs on this thread.
    ClapPluginHost host (nullptr, getSkelvaneClapFactory (ClapMessageLoop::hostThread), getSkelvaneClapDescriptor().id);
    ASSERT_TRUE (host.isValid());

    const auto* p = &host.getPlugin();
    const auto* gui = host.getExtension<clap_plugin_gui_t> (CLAP_EXT_GUI);
    auto* processor = dynamic_cast<SkelvaneAudioProcessor*> (static_cast<ClapProcessorAdapter*> (p->plugin_data)->getProcessor());
    ASSERT_NE (processor, nullptr);
    processor->currentPage = 0;

    // The host's audio thread plays a sine all along.
    ASSERT_TRUE (host.activate (44100.0, 256));
    const ClapEventList noEvents;
    SineAudioThread audio ([&] (juce::AudioBuffer<float>& buffer)
                           { host.process (buffer.getArrayOfWritePointers(), 2, 256, noEvents, nullptr); },
                           [&] { host.startProcessing(); },
                           [&] { host.stopProcessing(); });

    X11HostWindow window;
    ASSERT_TRUE (window.isOpen());
    ASSERT_TRUE (gui->create (p, CLAP_WINDOW_API_X11, false));
    EXPECT_FALSE (gui->can_resize (p));

    clap_window_t parent {};
    parent.api = CLAP_WINDOW_API_X11;
    parent.x11 = window.getWindow();
    ASSERT_TRUE (gui->set_parent (p, &parent));
    ASSERT_TRUE (gui->show (p));

    auto* editor = dynamic_cast<SkelvaneAudioProcessorEditor*> (processor->getActiveEditor());
    ASSERT_NE (editor, nullptr) << "the pedal, not a generic editor";

    uint32_t width = 0, height = 0;
    ASSERT_TRUE (gui->get_size (p, &width, &height));
    EXPECT_EQ (std::make_pair (width, height), std::make_pair (800u, 500u));

    // The host cannot pick a size of its own; it may confirm the current one.
    EXPECT_FALSE (gui->set_size (p, 900, 600));
    EXPECT_TRUE (gui->set_size (p, 800, 500));

    for (const auto& [item, size] : { std::pair { 64, std::pair { 1000u, 625u } }, { 60, { 600u, 375u } } })
    {
        editor->handleSettingsMenuResult (item);
        pumpMessages (200);
        window.drainEvents();

        const auto requests = host.getResizeRequests();
        ASSERT_FALSE (requests.empty());
        EXPECT_EQ (requests.back(), size);
        ASSERT_TRUE (gui->get_size (p, &width, &height));
        EXPECT_EQ (std::make_pair (width, height), size);
    }

    gui->destroy (p);
    EXPECT_EQ (processor->getActiveEditor(), nullptr);

    // A new editor opens at the chosen size.
    ASSERT_TRUE (gui->create (p, CLAP_WINDOW_API_X11, false));
    ASSERT_TRUE (gui->get_size (p, &width, &height));
    EXPECT_EQ (std::make_pair (width, height), std::make_pair (600u, 375u));
    gui->destroy (p);

    audio.stop();
    host.deactivate();

    EXPECT_GT (audio.getNumBlocks(), 20);
    EXPECT_TRUE (audio.outputStayedFinite());
    EXPECT_EQ (window.getNumErrors(), 0);
}

TEST (ClapEditor, ANewEditorSizeIsAskedOfTheHost)
{
    if (! hasDisplay())
        GTEST_SKIP() << "no X display";

    const ScopedHome home (true);

    // In this process the framework's message loop already runs on this thread.
    ClapPluginHost host (nullptr, getSkelvaneClapFactory (ClapMessageLoop::hostThread), getSkelvaneClapDescriptor().id);
    ASSERT_TRUE (host.isValid());

    const auto* p = &host.getPlugin();
    const auto* gui = host.getExtension<clap_plugin_gui_t> (CLAP_EXT_GUI);
    auto* processor = static_cast<ClapProcessorAdapter*> (p->plugin_data)->getProcessor();

    X11HostWindow window;
    ASSERT_TRUE (window.isOpen());
    ASSERT_TRUE (gui->create (p, CLAP_WINDOW_API_X11, false));

    clap_window_t parent {};
    parent.api = CLAP_WINDOW_API_X11;
    parent.x11 = window.getWindow();
    ASSERT_TRUE (gui->set_parent (p, &parent));

    auto* editor = processor->getActiveEditor();
    ASSERT_NE (editor, nullptr);
    editor->setSize (editor->getWidth() + 40, editor->getHeight() + 20);
    pumpMessages (100);

    const auto requests = host.getResizeRequests();
    ASSERT_FALSE (requests.empty());
    EXPECT_EQ (requests.back(), std::make_pair ((uint32_t) editor->getWidth(), (uint32_t) editor->getHeight()));

    gui->destroy (p);
    EXPECT_EQ (processor->getActiveEditor(), nullptr);
}
