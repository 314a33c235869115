/*
 * Sends real pointer and key input through a single X connection that has the XTEST extension. The
 * connection is opened on first use and kept for the whole process, and both entry points share
 * it. Each call queues a press and its release, then flushes so the server gets them at once.
 */
#include "support/XInput.h"

#include <X11/Xlib.h>
#include <X11/extensions/XTest.h>

namespace skelvane::test
{

namespace
{
/** One connection for the process, opened on first use. */
Display* display()
{
    static Display* d = []
    {
        auto* opened = XOpenDisplay (nullptr);
        int event, error, major, minor;

        // A display without XTEST is closed and cached as null, so every later call returns false
        // without trying to reopen it.
        if (opened != nullptr && ! XTestQueryExtension (opened, &event, &error, &major, &minor))
        {
            XCloseDisplay (opened);
            return (Display*) nullptr;
        }

        return opened;
    }();

    return d;
}
} // namespace

bool xtestClick (int screenX, int screenY)
{
    auto* d = display();

    if (d == nullptr)
        return false;

    XTestFakeMotionEvent (d, -1, screenX, screenY, CurrentTime);
    XTestFakeButtonEvent (d, 1, True, CurrentTime);
    // XTEST's last argument is a delay in milliseconds, so the release follows the press after a
    // short pause rather than at the same instant.
    XTestFakeButtonEvent (d, 1, False, 20);
    XFlush (d);
    return true;
}

bool xtestKey (const char* keySymbolName)
{
    auto* d = display();

    if (d == nullptr)
        return false;

    const auto code = XKeysymToKeycode (d, XStringToKeysym (keySymbolName));

    if (code == 0)
        return false;

    XTestFakeKeyEvent (d, code, True, CurrentTime);
    XTestFakeKeyEvent (d, code, False, 10);
    XFlush (d);
    return true;
}

} // namespace skelvane::test
