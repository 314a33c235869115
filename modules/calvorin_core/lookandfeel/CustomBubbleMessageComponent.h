#pragma once

namespace juce
{
namespace zenko
{

/** A floating message with an arrow, drawn by the look-and-feel's bubble routine.

    The component that shows it sets the fields directly: it lays out the text, sizes `content`
    (text plus `padding`), places the bubble and its `arrowTip`, sets `expiryTime` and
    `mouseClickCounter`, makes it visible and starts its timer. The bubble then hides itself at the
    next mouse click anywhere, or fades out once it has expired. It never takes mouse clicks.
    Message thread only.
*/
class CustomBubbleMessageComponent : public Component,
                                     public Timer
{
public:
    CustomBubbleMessageComponent();
    ~CustomBubbleMessageComponent() override;

    void paint (Graphics&) override;
    void timerCallback() override;

    /** Milliseconds of the fade once the bubble has expired. */
    int fadeOutLength = 150;
    /** The desktop's mouse-click counter when the bubble was shown. */
    int mouseClickCounter = 0;
    TextLayout layout;
    /** Millisecond-counter time at which the bubble fades; 0 = never. */
    int64 expiryTime = 0;
    bool deleteAfterUse = false;
    Point<float> padding { 20.0f, 14.0f };
    /** The body, in the bubble's own coordinates. */
    Rectangle<int> content;
    Point<int> arrowTip;
    /** BubbleComponent placement flags: 1 above, 2 below, 4 left, 8 right. */
    int allowedPlacement = 15;
    DropShadowEffect shadow;

private:
    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (CustomBubbleMessageComponent)
};

} // namespace zenko
} // namespace juce
