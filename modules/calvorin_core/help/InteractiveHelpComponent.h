#pragma once

namespace juce
{
namespace zenko
{

/** Tells the user what the control under the mouse does.

    It lies transparently over the whole editor, watches every mouse movement inside it and, once
    the pointer has rested on a registered control for 250 ms, makes that control's help text
    current; leaving the control clears the text at once. A change message means the current text
    may have changed; the editor shows it (in its help line). Texts come from the help document's
    "Parameters" element, one attribute per key. Registrations last as long as the component.

    The floating-bubble mode of the constructor only shortens the settle delay here: the bubble
    itself is kept hidden. Message thread only.
*/
class InteractiveHelpComponent : public Component,
                                 public MultiTimer,
                                 public ChangeBroadcaster
{
public:
    InteractiveHelpComponent (SuperAudioProcessor& processor, SuperAudioProcessorEditor& editor,
                              const String& helpDocument, bool bubbleMode, bool spacedTitle);
    ~InteractiveHelpComponent() override;

    //==============================================================================
    /** Registers `component` under a help key; `title` goes in front of the text. An empty
        `area` (0, 0, 0, 0) covers the whole component; any other area, in the component's
        coordinates, limits the help to that part. A key the document lacks registers nothing. */
    void registerComponent (Component* component, Component* bubbleTarget, const String& key,
                            const String& title, bool showBubble, Rectangle<int> area = {});
    void registerComponent (Component* component, const String& key, const String& title,
                            bool showBubble, Rectangle<int> area = {});

    /** Registers under the parameter's ID, titled with its name when `withName` is set. */
    void registerComponent (Component* component, Component* bubbleTarget, CustomAudioParameterGeneral* parameter,
                            bool withName, bool showBubble, Rectangle<int> area = {});
    void registerComponent (Component* component, CustomAudioParameterGeneral* parameter,
                            bool withName, bool showBubble, Rectangle<int> area = {});

    void setInteractiveHelpEnabled (bool shouldBeEnabled);
    bool isInteractiveHelpEnabled() const noexcept { return enabled; }
    void setInteractiveHelpBubbleMessagesEnabled (bool shouldShowBubbles) { bubbleMode = shouldShowBubbles; }

    /** The text to show now (title and text), empty when the mouse rests on nothing known. */
    const String& getCurrentText() const noexcept { return currentText; }

    /** The keys known so far, in registration order. */
    const StringArray& getKeys() const noexcept { return keys; }
    int getNumRegistrations() const noexcept { return controls.size(); }

    //==============================================================================
    void mouseMove (const MouseEvent&) override;
    void mouseExit (const MouseEvent&) override;
    void timerCallback (int timerID) override;

    enum TimerIds
    {
        settleTimer = 1,
        visibilityTimer = 2
    };

    static constexpr int settleMilliseconds = 250;
    static constexpr int bubbleSettleMilliseconds = 10;
    static constexpr int visibilityCheckMilliseconds = 200;

private:
    int findRegistration (const MouseEvent&) const;
    int getSettleDelay() const noexcept { return bubbleMode ? bubbleSettleMilliseconds : settleMilliseconds; }
    void clearCurrent (int settlePeriod);
    void setShownIndex (int index);

    std::unique_ptr<CustomBubbleMessageComponent> bubble;
    String helpDocument;
    SuperAudioProcessor& processor;
    SuperAudioProcessorEditor& editor;
    StringArray keys, texts, titles;
    String currentText;

    // One entry per registered control. A control may go before this component.
    Array<Component::SafePointer<Component>> controls;
    Array<Component*> bubbleTargets;
    Array<int> keyIndices;
    Array<bool> showBubbles;
    Array<Rectangle<int>> areas;

    std::atomic<int> currentIndex { -1 };
    int shownIndex = -1;
    bool bubbleMode = false;
    bool enabled = true;
    bool spacedTitle = false;
    Font font;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (InteractiveHelpComponent)
};

} // namespace zenko
} // namespace juce
