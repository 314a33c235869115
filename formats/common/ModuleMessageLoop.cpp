// The framework's Linux message-thread helpers need the X11 declarations.
#define JUCE_GUI_BASICS_INCLUDE_XHEADERS 1

#include <juce_gui_basics/juce_gui_basics.h>

#include "ModuleMessageLoop.h"

#include <juce_audio_plugin_client/utility/juce_LinuxMessageThread.h>

/** Shared by every instance of the module: the module's own message thread and the number of
    editors that have moved the message loop into the host. */
struct ModuleEventLoopState
{
    juce::SharedResourcePointer<juce::MessageThread> messageThread;
    int numEditorsAttached = 0; // host GUI thread only
};

ModuleMessageThread::ModuleMessageThread() = default;
ModuleMessageThread::~ModuleMessageThread() = default;

HostDrivenMessageLoop::HostDrivenMessageLoop()
{
    if (state->numEditorsAttached++ == 0 && state->messageThread->isRunning())
        state->messageThread->stop();

    juce::MessageManager::getInstance()->setCurrentThreadAsMessageThread();
}

HostDrivenMessageLoop::~HostDrivenMessageLoop()
{
    if (--state->numEditorsAttached == 0)
        state->messageThread->start();
}

void HostDrivenMessageLoop::dispatchPendingMessages()
{
    for (int round = 0; round < 64; ++round)
        if (! juce::dispatchNextMessageOnSystemQueue (true))
            break;
}
