#pragma once

// Only the framework modules this needs: the X11 declarations it pulls in clash with others.
#include <juce_events/juce_events.h>

struct ModuleEventLoopState;

/** Keeps the module's own framework message thread alive for as long as a plug-in instance
    lives. That thread runs the framework's message loop whenever no editor of this module is
    open; hold one of these per instance, declared after the framework initialiser. */
class ModuleMessageThread
{
public:
    ModuleMessageThread();
    ~ModuleMessageThread();

private:
    juce::SharedResourcePointer<ModuleEventLoopState> state;

    JUCE_DECLARE_NON_COPYABLE (ModuleMessageThread)
};

//==============================================================================
/** While an editor of this module is open, the framework's message loop runs in the host's GUI
    thread: the first of these objects stops the module's own message thread and every one makes
    the calling thread the message thread; when the last goes, the module's thread takes over
    again. The host's thread then drains the framework's queue (and the X11 connection) through
    dispatchPendingMessages(), from whatever callback its plug-in interface offers.

    Created, used and destroyed on the host's GUI thread only.
*/
class HostDrivenMessageLoop
{
public:
    HostDrivenMessageLoop();
    ~HostDrivenMessageLoop();

    /** Bounded, so that a flood of messages cannot hold the host's thread. */
    void dispatchPendingMessages();

private:
    juce::SharedResourcePointer<ModuleEventLoopState> state;

    JUCE_DECLARE_NON_COPYABLE (HostDrivenMessageLoop)
};
