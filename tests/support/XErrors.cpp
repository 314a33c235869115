#include "support/XErrors.h"

#include <X11/Xlib.h>

namespace skelvane::test
{

namespace
{
int dropError (Display*, XErrorEvent*)
{
    return 0;
}
} // namespace

void keepXErrorsFromEndingTheProcess()
{
    // Set for good, never restored: errors arrive asynchronously, after the request that caused
    // them, so a handler put back at the end of a scope could still meet one.
    XSetErrorHandler (dropError);
}

} // namespace skelvane::test
