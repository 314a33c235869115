/*
 * Registrations fill parallel arrays (control, bubble target, key index, bubble flag, area) that
 * point into shared key, text and title tables, so several controls can share one text. Mouse
 * events from the editor and from each registered control are matched to a registration. A new key
 * arms the settle timer, and only when it fires does currentText become title plus text and a
 * change message go out. Leaving a control clears the text at once. A second timer, every 200 ms,
 * clears everything while this component or the editor is off screen.
 */
namespace juce
{
namespace zenko
{

InteractiveHelpComponent::InteractiveHelpComponent (SuperAudioProcessor& p, SuperAudioProcessorEditor& e,
                                                    const String& document, bool showBubbles, bool spaced)
    : helpDocument (document),
      processor (p),
      editor (e),
      bubbleMode (showBubbles),
      spacedTitle (spaced)
{
    // Being transparent to clicks lets every click reach the controls beneath; the help learns of
    // the mouse only through the listeners added below.
    setInterceptsMouseClicks (false, false);
    setWantsKeyboardFocus (false);

    bubble = std::make_unique<CustomBubbleMessageComponent>();
    addChildComponent (*bubble);

    // Listening to the editor with nested children means moves over unregistered parts also
    // arrive, so the current text can be cleared there.
    editor.addMouseListener (this, true);
    startTimer (visibilityTimer, visibilityCheckMilliseconds);
}

InteractiveHelpComponent::~InteractiveHelpComponent()
{
    stopTimer (settleTimer);
    stopTimer (visibilityTimer);

    // Deleted controls are skipped through their SafePointer; live ones must lose this listener,
    // since they may outlive the help.
    for (auto& control : controls)
        if (auto* c = control.getComponent())
            c->removeMouseListener (this);

    editor.removeMouseListener (this);
}

//==============================================================================
void InteractiveHelpComponent::registerComponent (Component* component, Component* bubbleTarget, const String& key,
                                                  const String& title, bool showBubble, Rectangle<int> area)
{
    jassert (component != nullptr);

    // Keys are shared: a later control with a known key reuses its index, text and title, and its
    // own title is ignored.
    auto index = keys.indexOf (key);

    if (index < 0)
    {
        // An empty key still registers the control, under "BK" with empty text and title, so
        // resting on it makes the current text empty after the settle delay.
        if (key.isEmpty())
        {
            keys.add ("BK");
            texts.add ({});
            titles.add ({});
        }
        else
        {
            const auto text = HelpDocument::getText (helpDocument, key);

            // A key the document lacks returns before any listener is added, so that control gets
            // no registration at all.
            if (text.isEmpty())
                return;

            keys.add (key);
            texts.add (text);
            titles.add (title);
        }

        // The new key's index is the last entry, e.g. with keys {"Gain"} a new key gets index 1.
        index = keys.size() - 1;
    }

    component->addMouseListener (this, true);

    controls.add (component);
    bubbleTargets.add (bubbleTarget);
    keyIndices.add (index);
    showBubbles.add (showBubble);
    areas.add (area);
}

void InteractiveHelpComponent::registerComponent (Component* component, const String& key, const String& title,
                                                  bool showBubble, Rectangle<int> area)
{
    registerComponent (component, component, key, title, showBubble, area);
}

void InteractiveHelpComponent::registerComponent (Component* component, Component* bubbleTarget,
                                                  CustomAudioParameterGeneral* parameter, bool withName,
                                                  bool showBubble, Rectangle<int> area)
{
    jassert (parameter != nullptr);

    // For a parameter named Gain the title reads "Gain: ", or "Gain : " with spaced titles.
    const auto title = withName ? parameter->getName (1000) + (spacedTitle ? " : " : ": ") : String();
    registerComponent (component, bubbleTarget, parameter->getParameterID(), title, showBubble, area);
}

void InteractiveHelpComponent::registerComponent (Component* component, CustomAudioParameterGeneral* parameter,
                                                  bool withName, bool showBubble, Rectangle<int> area)
{
    registerComponent (component, component, parameter, withName, showBubble, area);
}

void InteractiveHelpComponent::setInteractiveHelpEnabled (bool shouldBeEnabled)
{
    enabled = shouldBeEnabled;

    // Disabling clears the text, both indices and any pending settle, and sends a change so the
    // editor blanks its help line; enabling only takes effect on the next mouse move.
    if (! enabled)
    {
        bubble->setVisible (false);
        currentText.clear();
        currentIndex = -1;
        shownIndex = -1;
        stopTimer (settleTimer);
        sendChangeMessage();
    }
}

//==============================================================================
int InteractiveHelpComponent::findRegistration (const MouseEvent& e) const
{
    auto* target = e.eventComponent;

    if (target == nullptr)
        return -1;

    // Returns the first registration whose control is the event's component, or its parent for a
    // combo box, and whose area holds the position; -1 when none matches.
    for (int i = 0; i < controls.size(); ++i)
    {
        auto* control = controls.getReference (i).getComponent();

        if (control == nullptr)
            continue;

        // A combo box's mouse events arrive at the label inside it.
        const auto isControl = control == target
                            || (target->getParentComponent() == control && dynamic_cast<ComboBox*> (control) != nullptr);

        if (! isControl)
            continue;

        // An empty area matches anywhere; areas (0, 0, 50, 20) and (50, 0, 50, 20) on one control
        // give its left and right halves different keys.
        if (areas[i] == Rectangle<int>() || areas[i].contains (e.getPosition()))
            return i;
    }

    return -1;
}

void InteractiveHelpComponent::setShownIndex (int index)
{
    // Change messages go out only when the shown entry really changes, so repeated moves inside
    // one control send none.
    if (index != shownIndex)
    {
        shownIndex = index;
        sendChangeMessage();
    }
}

void InteractiveHelpComponent::clearCurrent (int settlePeriod)
{
    currentIndex = -1;
    currentText.clear();
    startTimer (settleTimer, settlePeriod);
    setShownIndex (-1);
}

void InteractiveHelpComponent::mouseMove (const MouseEvent& e)
{
    if (enabled)
    {
        const auto registration = findRegistration (e);

        if (registration >= 0)
        {
            // Compared by text index, not registration, so moving between two controls that share
            // a key restarts nothing.
            const auto key = keyIndices[registration];

            if (key != currentIndex.load())
            {
                currentIndex = key;
                // While the bubble is visible the next text follows after 10 ms; otherwise the
                // pointer must rest 250 ms, or 10 ms in bubble mode.
                startTimer (settleTimer, bubble->isVisible() ? bubbleSettleMilliseconds : getSettleDelay());
            }

            return;
        }
    }

    // Reached when help is disabled or the pointer is over no registered part.
    if (currentIndex.load() != -1)
        clearCurrent (bubbleSettleMilliseconds);
}

void InteractiveHelpComponent::mouseExit (const MouseEvent& e)
{
    if (currentIndex.load() == -1)
        return;

    // Leaving one component for a registered control inside or over it is no leaving at all.
    for (auto& control : controls)
        if (auto* c = control.getComponent())
            if (c->getLocalBounds().contains (e.getEventRelativeTo (c).getPosition()))
                return;

    // A real exit waits the full settle delay before the timer confirms the cleared state.
    clearCurrent (getSettleDelay());
}

void InteractiveHelpComponent::timerCallback (int timerID)
{
    if (timerID == settleTimer)
    {
        // One-shot: each armed settle fires once.
        stopTimer (settleTimer);
        const auto index = currentIndex.load();

        if (index < 0)
        {
            bubble->setVisible (false);
            currentText.clear();
        }
        else
        {
            // The title already ends in ": ", so the result reads like "Gain: " followed by the
            // document's text.
            currentText = titles[index] + texts[index];
        }

        setShownIndex (index);
    }
    else if (timerID == visibilityTimer)
    {
        // A window the host has hidden keeps no stale text for when it comes back.
        if (! isShowing() || ! editor.isShowing())
        {
            bubble->setVisible (false);
            currentText.clear();
            currentIndex = -1;
            setShownIndex (-1);
        }
    }
}

} // namespace zenko
} // namespace juce
