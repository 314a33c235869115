#pragma once

#include <JuceHeader.h>

namespace skelvane::test
{

/** Shows a component in its own focused window on the (virtual) display for its lifetime, and feeds
    that window mouse events as the windowing system would, so that the framework's own hover,
    enter/exit and held-button logic runs. */
class DesktopWindow
{
public:
    explicit DesktopWindow (juce::Component& content);
    ~DesktopWindow();

    /** Moves the pointer, without buttons, to `local` in `target`'s coordinates. */
    void moveTo (juce::Component& target, juce::Point<int> local);
    /** Presses (and holds) the left button at `local` in `target`, with keyboard modifiers
        (juce::ModifierKeys flags) held if given. */
    void press (juce::Component& target, juce::Point<int> local, int keyModifiers = 0);
    /** A press and release at the same place. */
    void click (juce::Component& target, juce::Point<int> local, int keyModifiers = 0);
    void release (juce::Component& target, juce::Point<int> local);
    /** Moves the pointer out of the window. */
    void leave();

private:
    void send (juce::Point<float> positionInWindow, juce::ModifierKeys buttons);
    juce::Point<float> toWindow (juce::Component& target, juce::Point<int> local) const;

    juce::Component& content;
    juce::ModifierKeys heldButtons;
};

} // namespace skelvane::test
