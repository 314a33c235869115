/*
 * Paints a drop-shadowed bubble through the look-and-feel with laid-out text in its content
 * rectangle, and its timer hides it on the next mouse click or fades it out once an expiry time
 * passes.
 */
namespace juce
{
namespace zenko
{

CustomBubbleMessageComponent::CustomBubbleMessageComponent()
{
    shadow.setShadowProperties (DropShadow (Colours::black.withAlpha (0.35f), 5, {}));
    setComponentEffect (&shadow);
    setInterceptsMouseClicks (false, false);
}

CustomBubbleMessageComponent::~CustomBubbleMessageComponent()
{
    stopTimer();
    setVisible (false);
    // The shadow is a member held only by pointer as the effect, so it is detached before the
    // member goes.
    setComponentEffect (nullptr);
}

void CustomBubbleMessageComponent::paint (Graphics& g)
{
    auto& lf = getLookAndFeel();

    // The look-and-feel's bubble routine wants a BubbleComponent to read its colours from; it
    // gets the look-and-feel's own table, not whatever this bubble's parents override.
    BubbleMessageComponent painter (150);
    painter.setColour (BubbleComponent::backgroundColourId, lf.findColour (BubbleComponent::backgroundColourId));
    painter.setColour (BubbleComponent::outlineColourId, lf.findColour (BubbleComponent::outlineColourId));
    painter.setBounds (getLocalBounds());

    lf.drawBubble (g, painter, arrowTip.toFloat(), content.toFloat());

    // Text is clipped to the content box and inset by half the padding: padding (10, 6) in a 200
    // by 40 box gives (5, 3, 190, 34).
    g.reduceClipRegion (content);
    g.setOrigin (content.getPosition());
    g.setColour (findColour (TooltipWindow::textColourId));
    layout.draw (g, Rectangle<float> (padding.x / 2.0f, padding.y / 2.0f,
                                      (float) content.getWidth() - padding.x,
                                      (float) content.getHeight() - padding.y));
}

void CustomBubbleMessageComponent::timerCallback()
{
    // Any click since the bubble was shown hides it at once, without fading.
    if (Desktop::getInstance().getMouseButtonClickCounter() > mouseClickCounter)
    {
        stopTimer();
        setVisible (false);
    }
    else if (expiryTime != 0 && (int64) Time::getMillisecondCounter() > expiryTime)
    {
        stopTimer();
        Desktop::getInstance().getAnimator().fadeOut (this, fadeOutLength);
    }
    else
    {
        return;
    }

    // Both exits end here; nothing may touch the object after it deletes itself.
    if (deleteAfterUse)
        delete this;
}

} // namespace zenko
} // namespace juce
