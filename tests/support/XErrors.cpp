#include "support/XErrors.h"

#include <mutex>

#include <X11/Xlib.h>

namespace skelvane::test
{

namespace
{
std::mutex errorsLock;
std::vector<XErrorSeen> errors;

int dropError (Display*, XErrorEvent* event)
{
    const std::lock_guard<std::mutex> lock (errorsLock);
    errors.push_back ({ (int) event->error_code, (int) event->request_code, (int) event->minor_code });
    return 0;
}
} // namespace

void keepXErrorsFromEndingTheProcess()
{
    // Set for good, never restored: errors arrive asynchronously, after the request that caused
    // them, so a handler put back at the end of a scope could still meet one.
    XSetErrorHandler (dropError);
}

std::vector<XErrorSeen> xErrorsSeen()
{
    const std::lock_guard<std::mutex> lock (errorsLock);
    return errors;
}

} // namespace skelvane::test
