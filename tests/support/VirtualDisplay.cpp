// Plain Xlib, kept away from the framework's headers, whose names (Font, Time, Drawable) Xlib
// also defines.
#include "support/VirtualDisplay.h"

#include <initializer_list>

#include <X11/Xlib.h>

namespace skelvane::test
{

void prepareDisplay()
{
    auto* display = XOpenDisplay (nullptr);

    if (display == nullptr)
        return;

    for (auto* name : { "WM_PROTOCOLS", "WM_TAKE_FOCUS", "WM_DELETE_WINDOW", "WM_CHANGE_STATE", "WM_STATE",
                        "_NET_WM_PING", "_NET_WM_WINDOW_TYPE", "_NET_WM_STATE", "_NET_WM_STATE_HIDDEN" })
        XInternAtom (display, name, False);

    XSync (display, False);

    // Left open: the server forgets its atoms when its last client goes, and the framework's own
    // connection only comes later.
}

} // namespace skelvane::test
