#include "support/DesktopWindow.h"

namespace skelvane::test
{

DesktopWindow::DesktopWindow (juce::Component& c) : content (c)
{
    content.addToDesktop (juce::ComponentPeer::windowIsTemporary);
    content.setVisible (true);

    // Focused, as a window the user works in: popup menus close at once in an application that
    // has no focus, and typing needs it.
    content.toFront (true);
    juce::MessageManager::getInstance()->runDispatchLoopUntil (50);
}

DesktopWindow::~DesktopWindow()
{
    leave();
    content.removeFromDesktop();
}

juce::Point<float> DesktopWindow::toWindow (juce::Component& target, juce::Point<int> local) const
{
    return content.getLocalPoint (&target, local).toFloat();
}

void DesktopWindow::send (juce::Point<float> position, juce::ModifierKeys buttons)
{
    // Mouse events take their keyboard modifiers from the framework's record of the keyboard,
    // which only real key events would otherwise set.
    juce::ModifierKeys::currentModifiers = buttons;

    if (auto* peer = content.getPeer())
        peer->handleMouseEvent (juce::MouseInputSource::InputSourceType::mouse, position, buttons,
                                juce::MouseInputSource::defaultPressure, juce::MouseInputSource::defaultOrientation,
                                juce::Time::currentTimeMillis());
}

void DesktopWindow::moveTo (juce::Component& target, juce::Point<int> local)
{
    send (toWindow (target, local), heldButtons);
}

void DesktopWindow::press (juce::Component& target, juce::Point<int> local, int keyModifiers)
{
    heldButtons = juce::ModifierKeys (juce::ModifierKeys::leftButtonModifier | keyModifiers);
    send (toWindow (target, local), heldButtons);
}

void DesktopWindow::click (juce::Component& target, juce::Point<int> local, int keyModifiers)
{
    press (target, local, keyModifiers);
    heldButtons = juce::ModifierKeys (keyModifiers);
    send (toWindow (target, local), heldButtons);
    heldButtons = {};
}

void DesktopWindow::release (juce::Component& target, juce::Point<int> local)
{
    heldButtons = {};
    send (toWindow (target, local), heldButtons);
}

void DesktopWindow::leave()
{
    heldButtons = {};
    send ({ -100.0f, -100.0f }, heldButtons);
}

} // namespace skelvane::test
