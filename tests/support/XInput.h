#pragma once

namespace skelvane::test
{

/** Real input on the display, as the user's hands would give it, through the XTEST extension:
    it reaches whichever window lies under the pointer or holds the focus, whatever process or
    plug-in module made it. (Kept apart from the framework's headers, whose names clash with
    X11's.) Each call returns false when the display or the extension is missing. */
bool xtestClick (int screenX, int screenY);

/** Presses and releases one key, named as X names key symbols ("Down", "Right", "Return"). */
bool xtestKey (const char* keySymbolName);

} // namespace skelvane::test
