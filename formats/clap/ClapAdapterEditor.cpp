/*
 * Runs the plug-in's editor inside a window the host owns, over X11 embedding only. The host
 * creates the editor, gives it a parent window, sizes it, shows it and destroys it. When the
 * framework's message loop belongs to the module's thread, creation also builds an event loop fed
 * by the host's timers and file descriptors, and destroying the editor drops that loop too. The
 * resizingFromHost flag tells the size listener whether a new size came from the host, so that
 * only sizes the editor picks itself go back to the host as resize requests.
 */
#include "ClapProcessorAdapter.h"

#include <cstring>

bool ClapProcessorAdapter::hostCanRunEditorEventLoop() const noexcept
{
    return hostTimers != nullptr && hostFds != nullptr
        && hostTimers->register_timer != nullptr && hostTimers->unregister_timer != nullptr
        && hostFds->register_fd != nullptr && hostFds->unregister_fd != nullptr;
}

bool ClapProcessorAdapter::createEditor (const char* api, bool isFloating)
{
    if (processor == nullptr || editor != nullptr || isFloating
        || api == nullptr || std::strcmp (api, CLAP_WINDOW_API_X11) != 0
        || ! processor->hasEditor())
        return false;

    if (messageLoop == ClapMessageLoop::moduleThread)
    {
        // Without host timers and descriptors nobody would run the framework's message loop in
        // the thread that owns the window.
        if (! hostCanRunEditorEventLoop())
            return false;

        editorEventLoop = std::make_unique<ClapEditorEventLoop> (host, *hostTimers, *hostFds);
    }
    // createEditorIfNeeded may return null; the event loop made above is then dropped, so no loop
    // is left behind by a failed creation.
    editor.reset (processor->createEditorIfNeeded());

    if (editor == nullptr)
    {
        editorEventLoop.reset();
        return false;
    }

    editor->addComponentListener (this);
    return true;
}

void ClapProcessorAdapter::destroyEditor()
{
    if (editor != nullptr)
    {
        editor->removeComponentListener (this);

        // The editor leaves the host's parent window before it is deleted.
        if (editor->isOnDesktop())
            editor->removeFromDesktop();

        editor.reset();
    }

    // Reset even when there was no editor, so a destroy call always leaves no event loop behind.
    editorEventLoop.reset();
}

bool ClapProcessorAdapter::setEditorParent (const clap_window_t& window)
{
    if (editor == nullptr || window.api == nullptr || std::strcmp (window.api, CLAP_WINDOW_API_X11) != 0 || window.x11 == 0)
        return false;

    editor->setOpaque (true);
    // The X11 window id is an integer; it is cast to the native parent handle that addToDesktop
    // takes.
    editor->addToDesktop (0, reinterpret_cast<void*> ((juce::pointer_sized_uint) window.x11));
    editor->setVisible (true);
    return true;
}

bool ClapProcessorAdapter::getEditorSize (uint32_t& width, uint32_t& height) const
{
    if (editor == nullptr)
        return false;

    width = (uint32_t) editor->getWidth();
    height = (uint32_t) editor->getHeight();
    return true;
}

bool ClapProcessorAdapter::editorCanResize() const
{
    return editor != nullptr && editor->isResizable();
}

bool ClapProcessorAdapter::setEditorSize (uint32_t width, uint32_t height)
{
    if (editor == nullptr)
        return false;

    // A fixed-size editor accepts only the size it already has. For example, an 800x600 editor
    // returns true for 800x600 and false for 801x600, and its size does not change in either case.
    if (! editor->isResizable())
        return (int) width == editor->getWidth() && (int) height == editor->getHeight();

    // Marks the change as the host's, so that componentMovedOrResized does not send it back as a
    // resize request.
    const juce::ScopedValueSetter<bool> fromHost (resizingFromHost, true);
    editor->setSize ((int) width, (int) height);
    return true;
}

bool ClapProcessorAdapter::showEditor (bool shouldBeVisible)
{
    if (editor == nullptr)
        return false;

    editor->setVisible (shouldBeVisible);
    return true;
}

void ClapProcessorAdapter::componentMovedOrResized (juce::Component& component, bool, bool wasResized)
{
    // The editor picked another size itself: the host resizes the window that holds it.
    if (wasResized && ! resizingFromHost && hostGui != nullptr && hostGui->request_resize != nullptr)
        hostGui->request_resize (&host, (uint32_t) component.getWidth(), (uint32_t) component.getHeight());
}
