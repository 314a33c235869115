#include "support/OnScreen.h"

#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>

#include "support/XErrors.h"

namespace skelvane::test
{

namespace
{
/** One window-driven test per display at a time, across the test processes that share it: the
    display has one pointer and one keyboard focus, so a window another process puts up, focuses
    or moves the pointer over would steal events, close menus or change what is under the mouse.
    Held while any OnScreen of this process is alive. */
class DisplayLock
{
public:
    void acquire()
    {
        if (users++ > 0)
            return;

        const auto display = juce::SystemStats::getEnvironmentVariable ("DISPLAY", "none").retainCharacters ("0123456789");
        const auto path = juce::File::getSpecialLocation (juce::File::tempDirectory)
                              .getChildFile ("skelvane-display-" + display + ".lock").getFullPathName();
        descriptor = ::open (path.toRawUTF8(), O_CREAT | O_RDWR, 0666);

        if (descriptor >= 0)
            ::flock (descriptor, LOCK_EX);
    }

    void release()
    {
        if (--users > 0 || descriptor < 0)
            return;

        ::flock (descriptor, LOCK_UN);
        ::close (descriptor);
        descriptor = -1;
    }

private:
    int users = 0;
    int descriptor = -1;
};

DisplayLock displayLock;
} // namespace

OnScreen::OnScreen (juce::Component& c) : component (c), eventTime (juce::Time::currentTimeMillis())
{
    displayLock.acquire();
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
    juce::ModifierKeys::currentModifiers = {};

    if (! deleted)
    {
        // Nothing stays held for the next test.
        if (held.isAnyMouseButtonDown())
            send ({ component.getWidth() + 50, component.getHeight() + 50 }, {});

        component.removeFromDesktop();
    }

    displayLock.release();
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

juce::Component* findOpenMenuWindow()
{
    auto& desktop = juce::Desktop::getInstance();

    for (int i = desktop.getNumComponents(); --i >= 0;)
        if (auto* c = desktop.getComponent (i); c->getName() == "menu" && c->isVisible())
            return c;

    return nullptr;
}

} // namespace skelvane::test
