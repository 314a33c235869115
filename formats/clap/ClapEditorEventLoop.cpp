// The framework's Linux message-thread helpers need the X11 declarations.
#define JUCE_GUI_BASICS_INCLUDE_XHEADERS 1

#include <juce_gui_basics/juce_gui_basics.h>

#include "ClapEditorEventLoop.h"

#include <juce_events/native/juce_linux_EventLoopInternal.h>

#include <algorithm>

//==============================================================================
class ClapEditorEventLoop::DescriptorListener : private juce::LinuxEventLoopInternal::Listener
{
public:
    // The listener registers itself as soon as it exists, so every later change to the framework's
    // descriptor set reaches the owner through fdCallbacksChanged().
    explicit DescriptorListener (ClapEditorEventLoop& o) : owner (o)
    {
        juce::LinuxEventLoopInternal::registerLinuxEventLoopListener (*this);
    }

    ~DescriptorListener() override
    {
        // The owner's destructor resets the listener first, so deregistering here stops callbacks
        // before the host tables and registeredFds are torn down.
        juce::LinuxEventLoopInternal::deregisterLinuxEventLoopListener (*this);
    }

private:
    // Called on whichever thread opened or closed a descriptor; the host only accepts
    // registrations from its main thread, which is the message thread while we are attached.
    void fdCallbacksChanged() override
    {
        // The flag is set before either branch, so needsSynchronising() stays true until
        // synchroniseDescriptors() clears it on the main thread.
        owner.descriptorsChanged = true;

        // On the message thread the new set goes to the host at once; any other thread only asks
        // the host for a main-thread callback.
        if (juce::MessageManager::existsAndIsCurrentThread())
            owner.synchroniseDescriptors();
        else
            owner.host.request_callback (&owner.host);
    }

    ClapEditorEventLoop& owner;
};

//==============================================================================
ClapEditorEventLoop::ClapEditorEventLoop (const clap_host_t& h,
                                          const clap_host_timer_support_t& timers,
                                          const clap_host_posix_fd_support_t& fds)
    : host (h), hostTimers (timers), hostFds (fds)
{
    // The listener exists before the first synchronisation, so a descriptor opened during it
    // raises the flag again instead of being missed.
    listener = std::make_unique<DescriptorListener> (*this);
    synchroniseDescriptors();

    // If the host refuses the timer, timerId stays invalid: onTimer() then rejects every id and
    // the destructor skips unregistering.
    if (! hostTimers.register_timer (&host, timerPeriodMs, &timerId))
        timerId = CLAP_INVALID_ID;

    // Whatever the module's thread left in the queue is ours now.
    messageLoop.dispatchPendingMessages();
}

ClapEditorEventLoop::~ClapEditorEventLoop()
{
    // The listener goes first, so no callback can start another synchronisation while descriptors
    // are being handed back.
    listener.reset();

    if (timerId != CLAP_INVALID_ID)
        hostTimers.unregister_timer (&host, timerId);

    // registeredFds holds only descriptors the host accepted, so each is unregistered once.
    for (auto fd : registeredFds)
        hostFds.unregister_fd (&host, fd);
}

void ClapEditorEventLoop::synchroniseDescriptors()
{
    // The flag is cleared before the set is read, so a change that arrives during this pass raises
    // it again and asks for another pass.
    descriptorsChanged = false;

    auto current = juce::LinuxEventLoopInternal::getRegisteredFds();
    // Sorted for binary_search; registeredFds stays sorted through the sort of kept below.
    std::sort (current.begin(), current.end());

    std::vector<int> kept;

    // Example: registered {3,5} and current {5,7}: 3 is unregistered, 5 is kept, and 7 is added if
    // the host accepts it, giving {5,7}.
    for (auto fd : registeredFds)
    {
        if (std::binary_search (current.begin(), current.end(), fd))
            kept.push_back (fd);
        else
            hostFds.unregister_fd (&host, fd);
    }

    // A descriptor the host refuses is not kept, so the next pass offers it again.
    for (auto fd : current)
        if (! std::binary_search (registeredFds.begin(), registeredFds.end(), fd)
              && hostFds.register_fd (&host, fd, CLAP_POSIX_FD_READ))
            kept.push_back (fd);

    std::sort (kept.begin(), kept.end());
    registeredFds = std::move (kept);
}

void ClapEditorEventLoop::onFd (int fd)
{
    juce::LinuxEventLoopInternal::invokeEventLoopCallbackForFd (fd);
}

bool ClapEditorEventLoop::onTimer (clap_id id)
{
    // A timer id that is not ours is left alone and reported with false.
    if (id != timerId)
        return false;

    // Drains whatever queued up since the last tick, as a backstop to the descriptor callbacks.
    messageLoop.dispatchPendingMessages();
    return true;
}
