#pragma once

// Only the framework modules this needs: the X11 declarations it pulls in clash with others.
#include <juce_events/juce_events.h>

#include <skelvane_clap/clap_abi.h>

#include "../common/ModuleMessageLoop.h"

#include <atomic>
#include <memory>
#include <vector>

/** While an editor of this module is open, the framework's message loop runs in the host's main
    thread (see HostDrivenMessageLoop): this object hands every file descriptor of the
    framework's event loop (the X11 connection, the message queue) to the host and asks the host
    for a timer that drains whatever is pending.

    One object per plug-in instance with an open editor. Created, used and destroyed on the
    host's main thread only.
*/
class ClapEditorEventLoop
{
public:
    ClapEditorEventLoop (const clap_host_t& host,
                         const clap_host_timer_support_t& hostTimers,
                         const clap_host_posix_fd_support_t& hostFds);
    ~ClapEditorEventLoop();

    /** Host main thread: one of our descriptors is ready. */
    void onFd (int fd);
    /** Host main thread: a timer fired; returns false when it is not ours. */
    bool onTimer (clap_id timerId);

    /** True when the framework added or removed a descriptor on another thread; the owner then
        calls synchroniseDescriptors() from its main-thread callback. */
    bool needsSynchronising() const noexcept { return descriptorsChanged.load(); }
    /** Host main thread: hands the current set of descriptors to the host. */
    void synchroniseDescriptors();

    /** How often the host timer drains the framework's queue, as a backstop for hosts that
        report ready descriptors late. */
    static constexpr uint32_t timerPeriodMs = 16;

private:
    class DescriptorListener;

    const clap_host_t& host;
    const clap_host_timer_support_t& hostTimers;
    const clap_host_posix_fd_support_t& hostFds;

    HostDrivenMessageLoop messageLoop;
    std::unique_ptr<DescriptorListener> listener;
    std::vector<int> registeredFds;
    clap_id timerId = CLAP_INVALID_ID;
    std::atomic<bool> descriptorsChanged { false };

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (ClapEditorEventLoop)
};
