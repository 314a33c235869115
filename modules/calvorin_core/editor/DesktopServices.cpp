/*
 * Default services hand each request straight to the framework, and `current()` returns the most
 * recently installed override or, with none alive, one shared default instance. Each
 * ScopedOverride saves the pointer it replaced and puts it back on destruction, so overrides must
 * end in reverse order of creation for the right services to come back.
 */
namespace juce
{
namespace zenko
{

namespace
{
    // Null while no override is alive; only ScopedOverride writes it.
    DesktopServices* installedServices = nullptr;
}

void DesktopServices::showMessageBox (const juce::MessageBoxOptions& options, std::function<void (int)> onResult)
{
    juce::AlertWindow::showAsync (options, [callback = std::move (onResult)] (int result)
    {
        // The callback may be empty: the box still shows and its answer is dropped.
        if (callback != nullptr)
            callback (result);
    });
}

void DesktopServices::launchFileChooser (juce::FileChooser& chooser, int flags, std::function<void (const juce::File&)> onResult)
{
    chooser.launchAsync (flags, [callback = std::move (onResult)] (const juce::FileChooser& fc)
    {
        // A cancelled chooser reports a default-constructed File, which is passed on unchanged.
        if (callback != nullptr)
            callback (fc.getResult());
    });
}

void DesktopServices::revealToUser (const juce::File& fileOrFolder)
{
    fileOrFolder.revealToUser();
}

bool DesktopServices::openWebPage (const juce::URL& url)
{
    return url.launchInDefaultBrowser();
}

void DesktopServices::copyToClipboard (const juce::String& text)
{
    juce::SystemClipboard::copyTextToClipboard (text);
}

DesktopServices& DesktopServices::current()
{
    static DesktopServices desktop;
    // The function-local default is built on first use and never replaced; an override only
    // shadows it.
    return installedServices != nullptr ? *installedServices : desktop;
}

DesktopServices::ScopedOverride::ScopedOverride (DesktopServices& replacement)
    : previous (installedServices)
{
    JUCE_ASSERT_MESSAGE_THREAD
    installedServices = &replacement;
}

DesktopServices::ScopedOverride::~ScopedOverride()
{
    installedServices = previous;
}

} // namespace zenko
} // namespace juce
