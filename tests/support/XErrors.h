#pragma once

#include <vector>

namespace skelvane::test
{

/** From now on, X protocol errors of this process are dropped instead of ending it, as the
    framework's own handler does in a standalone program and as hosts do. A bare virtual display
    has no window manager, so some of the atoms the framework names when it creates a top-level
    window do not exist there, and Xlib's default handler would exit on the first such error.
    (Kept apart from the framework's headers, whose names clash with X11's.) */
void keepXErrorsFromEndingTheProcess();

/** An X error dropped by the handler above, with the request that caused it. */
struct XErrorSeen
{
    int errorCode = 0, requestCode = 0, minorCode = 0;
};

/** Every X error dropped so far in this process, oldest first. */
std::vector<XErrorSeen> xErrorsSeen();

} // namespace skelvane::test
