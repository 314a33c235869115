#pragma once

namespace juce
{
namespace zenko
{

/** The editor's way out to the desktop: message boxes, file choosers, the file manager, the web
    browser and the clipboard.

    Editors never call the framework for these directly but go through `current()`, so that a test
    can stand in for the desktop and no test ever opens a real dialog, browser or file manager.
    Everything here is asynchronous (a plug-in never runs a modal loop inside its host) and runs on
    the message thread only.
*/
class DesktopServices
{
public:
    virtual ~DesktopServices() = default;

    /** Shows a message box without blocking. `onResult` receives the chosen button the way the
        framework's asynchronous boxes report it: with one button 0; with two, 1 for the first and
        0 for the second; with three, 1, 2 and 0. It may be empty. */
    virtual void showMessageBox (const juce::MessageBoxOptions& options, std::function<void (int)> onResult);

    /** Opens `chooser` (owned by the caller, who keeps it alive until the answer) with the
        framework's FileBrowserComponent flags. `onResult` receives the chosen file, or a default
        constructed File when the user cancelled. */
    virtual void launchFileChooser (juce::FileChooser& chooser, int flags, std::function<void (const juce::File&)> onResult);

    /** Shows a file or folder in the desktop's file manager. */
    virtual void revealToUser (const juce::File& fileOrFolder);

    /** Opens a web page in the desktop's browser; false when it could not be started. */
    virtual bool openWebPage (const juce::URL& url);

    virtual void copyToClipboard (const juce::String& text);

    /** The services editors use now: the real desktop unless a ScopedOverride is alive. */
    static DesktopServices& current();

    /** Puts other services in place for its lifetime (tests). Overrides nest. */
    class ScopedOverride
    {
    public:
        explicit ScopedOverride (DesktopServices& replacement);
        ~ScopedOverride();

    private:
        DesktopServices* previous;
        JUCE_DECLARE_NON_COPYABLE (ScopedOverride)
    };
};

} // namespace zenko
} // namespace juce
