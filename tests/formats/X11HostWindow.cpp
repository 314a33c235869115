#include "X11HostWindow.h"

#include <X11/Xlib.h>

namespace skelvane::test
{

namespace
{
int numErrors = 0;
Display* ourDisplay = nullptr;

Display* asDisplay (void* d) { return static_cast<Display*> (d); }

// The handler is one for the whole process and stays for its lifetime: the handler it replaces
// may belong to a plug-in module that is unloaded later. Errors on other connections than ours
// (the plug-in's framework's) are let pass, as that framework's own handler lets them pass.
int countOurErrors (Display* d, XErrorEvent*)
{
    if (d == ourDisplay)
        ++numErrors;

    return 0;
}
} // namespace

X11HostWindow::X11HostWindow()
{
    auto* d = XOpenDisplay (nullptr);

    if (d == nullptr)
        return;

    display = d;
    numErrors = 0;
    ourDisplay = d;
    XSetErrorHandler (countOurErrors);
    window = XCreateSimpleWindow (d, DefaultRootWindow (d), 0, 0, 900, 600, 0, 0, 0);
    XSelectInput (d, window, StructureNotifyMask | SubstructureNotifyMask);
    XMapWindow (d, window);
    XSync (d, False);
}

X11HostWindow::~X11HostWindow()
{
    if (display != nullptr)
    {
        XDestroyWindow (asDisplay (display), window);
        XSync (asDisplay (display), False);
        XCloseDisplay (asDisplay (display));
        ourDisplay = nullptr;
    }
}

void X11HostWindow::drainEvents()
{
    while (XPending (asDisplay (display)) > 0)
    {
        XEvent event;
        XNextEvent (asDisplay (display), &event);
    }
}

unsigned int X11HostWindow::countChildren()
{
    XSync (asDisplay (display), False);
    Window root = 0, parent = 0, *children = nullptr;
    unsigned int count = 0;

    if (XQueryTree (asDisplay (display), window, &root, &parent, &children, &count) == 0)
        return 0;

    if (children != nullptr)
        XFree (children);

    return count;
}

int X11HostWindow::getNumErrors() const
{
    return numErrors;
}

} // namespace skelvane::test
