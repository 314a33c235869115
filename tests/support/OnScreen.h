#pragma once

#include <JuceHeader.h>

namespace skelvane::test
{

/** Shows a component in its own borderless window at the top-left corner of the virtual screen
    for the scope, and moves and clicks the pointer over it the way a user would: the events go in
    through the window, so they reach whatever child lies under the pointer, and the display's
    pointer is moved along with them, because the framework asks the display where the pointer is
    when it decides what the mouse is over. Needs a display (the suite runs under Xvfb). */
class OnScreen
{
public:
    explicit OnScreen (juce::Component& component);
    ~OnScreen();

    /** Moves the pointer to a point in the component's coordinates (outside it is allowed). */
    void moveTo (juce::Point<int> local);

    /** Presses and releases the left button at a point in the component's coordinates. */
    void click (juce::Point<int> local);

private:
    void send (juce::Point<int> local, juce::ModifierKeys buttons);

    juce::Component& component;
    juce::int64 eventTime;

    JUCE_DECLARE_NON_COPYABLE (OnScreen)
};

} // namespace skelvane::test
