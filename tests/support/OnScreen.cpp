#include "support/OnScreen.h"

#include "support/XErrors.h"

namespace skelvane::test
{

OnScreen::OnScreen (juce::Component& c) : component (c), eventTime (juce::Time::currentTimeMillis())
{
    keepXErrorsFromEndingTheProcess();
    component.setTopLeftPosition (0, 0);
    component.setVisible (true);
    component.addToDesktop (0);

    // Start from a point beside the window: a first move to where the pointer was left by an
    // earlier test would not count as a move at all.
    moveTo ({ component.getWidth() + 50, component.getHeight() + 50 });
}

OnScreen::~OnScreen()
{
    // Nothing stays held for the next test.
    if (held.isAnyMouseButtonDown())
        send ({ component.getWidth() + 50, component.getHeight() + 50 }, {});

    juce::ModifierKeys::currentModifiers = {};
    component.removeFromDesktop();
}

void OnScreen::send (juce::Point<int> local, juce::ModifierKeys modifiers)
{
    auto* peer = component.getPeer();
    jassert (peer != nullptr);

    // Mouse events take their keyboard modifiers from the framework's record of the keyboard,
    // which only real key events would otherwise set.
    held = modifiers;
    juce::ModifierKeys::currentModifiers = modifiers;

    const auto onScreen = component.localPointToGlobal (local);
    juce::Desktop::setMousePosition (onScreen);

    // Clicks a few milliseconds apart, so that the framework sees separate events in order.
    eventTime += 20;
    peer->handleMouseEvent (juce::MouseInputSource::InputSourceType::mouse, peer->globalToLocal (onScreen.toFloat()),
                            modifiers, juce::MouseInputSource::defaultPressure, juce::MouseInputSource::defaultOrientation,
                            eventTime);
}

juce::Point<int> OnScreen::toLocal (juce::Component& target, juce::Point<int> local) const
{
    return component.getLocalPoint (&target, local);
}

void OnScreen::moveTo (juce::Point<int> local)
{
    send (local, held);
}

void OnScreen::click (juce::Point<int> local)
{
    send (local, {});
    send (local, juce::ModifierKeys::leftButtonModifier);
    send (local, {});
}

void OnScreen::moveTo (juce::Component& target, juce::Point<int> local)
{
    moveTo (toLocal (target, local));
}

void OnScreen::click (juce::Component& target, juce::Point<int> local, int keyModifiers)
{
    const auto point = toLocal (target, local);
    send (point, juce::ModifierKeys (keyModifiers));
    send (point, juce::ModifierKeys (keyModifiers | juce::ModifierKeys::leftButtonModifier));
    send (point, juce::ModifierKeys (keyModifiers));
    send (point, {});
}

void OnScreen::press (juce::Component& target, juce::Point<int> local, int keyModifiers)
{
    const auto point = toLocal (target, local);
    send (point, juce::ModifierKeys (keyModifiers));
    send (point, juce::ModifierKeys (keyModifiers | juce::ModifierKeys::leftButtonModifier));
}

void OnScreen::release (juce::Component& target, juce::Point<int> local)
{
    send (toLocal (target, local), {});
}

void OnScreen::focus()
{
    component.toFront (true);
    juce::MessageManager::getInstance()->runDispatchLoopUntil (50);
}

} // namespace skelvane::test
