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
    component.removeFromDesktop();
}

void OnScreen::send (juce::Point<int> local, juce::ModifierKeys buttons)
{
    auto* peer = component.getPeer();
    jassert (peer != nullptr);

    const auto onScreen = component.localPointToGlobal (local);
    juce::Desktop::setMousePosition (onScreen);

    // Clicks a few milliseconds apart, so that the framework sees separate events in order.
    eventTime += 20;
    peer->handleMouseEvent (juce::MouseInputSource::InputSourceType::mouse, peer->globalToLocal (onScreen.toFloat()),
                            buttons, juce::MouseInputSource::defaultPressure, juce::MouseInputSource::defaultOrientation,
                            eventTime);
}

void OnScreen::moveTo (juce::Point<int> local)
{
    send (local, {});
}

void OnScreen::click (juce::Point<int> local)
{
    send (local, {});
    send (local, juce::ModifierKeys::leftButtonModifier);
    send (local, {});
}

} // namespace skelvane::test
