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

    /** The same in the coordinates of `target`, a component inside the window, with keyboard
        modifiers (juce::ModifierKeys flags such as altModifier) held if given. */
    void moveTo (juce::Component& target, juce::Point<int> local);
    void click (juce::Component& target, juce::Point<int> local, int keyModifiers = 0);

    /** Presses the left button and holds it (a drag follows with moveTo), then lets it go. */
    void press (juce::Component& target, juce::Point<int> local, int keyModifiers = 0);
    void release (juce::Component& target, juce::Point<int> local);

    /** Gives the window the keyboard focus, as the window the user works in: popup menus close
        at once in an application without focus, and typing needs it. */
    void focus();

    /** Deletes the component while it is still on screen, as a host closes a plug-in's editor
        before it takes down the window that holds it; the window goes with the component. */
    template <typename ComponentType>
    void closeByDeleting (std::unique_ptr<ComponentType>& owner)
    {
        jassert (owner.get() == &component);
        owner.reset();
        deleted = true;
    }

private:
    void send (juce::Point<int> local, juce::ModifierKeys modifiers);
    juce::Point<int> toLocal (juce::Component& target, juce::Point<int> local) const;

    juce::Component& component;
    juce::int64 eventTime;
    juce::ModifierKeys held;
    bool deleted = false;

    JUCE_DECLARE_NON_COPYABLE (OnScreen)
};

/** The popup menu window the framework has open on the desktop, or nullptr. */
juce::Component* findOpenMenuWindow();

} // namespace skelvane::test
