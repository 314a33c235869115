#pragma once

namespace skelvane::test
{

/** A plain top-level X11 window of a host, on the host's own connection to the display. Kept
    apart from the framework's headers, whose names clash with the X11 declarations. */
class X11HostWindow
{
public:
    X11HostWindow();
    ~X11HostWindow();

    bool isOpen() const noexcept { return display != nullptr; }
    unsigned long getWindow() const noexcept { return window; }

    /** Reads and drops whatever the display sent us. */
    void drainEvents();
    unsigned int countChildren();
    /** X protocol errors on this connection since it opened. */
    int getNumErrors() const;

    X11HostWindow (const X11HostWindow&) = delete;
    X11HostWindow& operator= (const X11HostWindow&) = delete;

private:
    void* display = nullptr;
    unsigned long window = 0;
};

} // namespace skelvane::test
