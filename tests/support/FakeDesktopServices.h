#pragma once

#include <deque>
#include <vector>

#include <JuceHeader.h>

namespace skelvane::test
{

/** Stands in for the desktop while it is alive: records every message box, file chooser, revealed
    file, web page and clipboard text instead of showing them, and answers message boxes and file
    choosers with what the test queued (or cancels them when nothing is queued). Answers arrive
    synchronously, inside the call, as if the user had clicked at once. */
class FakeDesktopServices : public juce::zenko::DesktopServices
{
public:
    struct MessageBox
    {
        juce::MessageBoxIconType icon;
        juce::String title, message;
        juce::StringArray buttons;
        juce::Component* associatedComponent;
    };

    FakeDesktopServices() : scope (*this) {}

    void showMessageBox (const juce::MessageBoxOptions& options, std::function<void (int)> onResult) override
    {
        MessageBox box { options.getIconType(), options.getTitle(), options.getMessage(), {}, options.getAssociatedComponent() };
        for (int i = 0; i < options.getNumButtons(); ++i)
            box.buttons.add (options.getButtonText (i));
        messageBoxes.push_back (box);

        // Unanswered boxes behave as if closed with the last button, which the framework reports as 0.
        int result = 0;
        if (! messageBoxAnswers.empty())
        {
            result = messageBoxAnswers.front();
            messageBoxAnswers.pop_front();
        }

        if (onResult != nullptr)
            onResult (result);
    }

    void launchFileChooser (juce::FileChooser&, int flags, std::function<void (const juce::File&)> onResult) override
    {
        fileChooserFlags.push_back (flags);

        juce::File chosen;
        if (! fileChooserAnswers.empty())
        {
            chosen = fileChooserAnswers.front();
            fileChooserAnswers.pop_front();
        }

        if (onResult != nullptr)
            onResult (chosen);
    }

    void revealToUser (const juce::File& f) override              { revealed.push_back (f); }
    bool openWebPage (const juce::URL& url) override               { webPages.push_back (url.toString (true)); return true; }
    void copyToClipboard (const juce::String& text) override       { clipboard.push_back (text); }

    /** Answers for the next message boxes, in the framework's numbering (see DesktopServices). */
    std::deque<int> messageBoxAnswers;
    /** Answers for the next file choosers; an empty File cancels. */
    std::deque<juce::File> fileChooserAnswers;

    std::vector<MessageBox> messageBoxes;
    std::vector<int> fileChooserFlags;
    std::vector<juce::File> revealed;
    std::vector<juce::String> webPages;
    std::vector<juce::String> clipboard;

private:
    juce::zenko::DesktopServices::ScopedOverride scope;
};

} // namespace skelvane::test
