#pragma once

namespace skelvane::test
{

/** Gives a bare virtual display the atoms a window manager would have made, before the framework
    first looks at them: without WM_PROTOCOLS and WM_STATE the framework's first top-level window
    is refused by the server and the process ends. Call it before the framework starts; it does
    nothing without a display. */
void prepareDisplay();

} // namespace skelvane::test
