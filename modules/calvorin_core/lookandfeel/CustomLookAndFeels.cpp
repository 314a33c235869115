/*
 * Draws the toggle buttons of CustomLookAndFeel_V4. Each button gets a square tick box sized from
 * its height, followed by the button text at the same font size, or the box alone, centred, when
 * there is no text.
 */
namespace juce
{
namespace zenko
{

void CustomLookAndFeel_V4::drawToggleButton (Graphics& g, ToggleButton& button,
                                             bool shouldDrawButtonAsHighlighted, bool shouldDrawButtonAsDown)
{
    const auto width = (float) button.getWidth();
    const auto height = (float) button.getHeight();

    // The text never grows past 15 pixels, so the box stays at most 18 pixels on big buttons.
    const auto fontSize = jmin (15.0f, 0.75f * height);
    const auto tickWidth = 1.2f * fontSize;
    const auto hasText = button.getButtonText().isNotEmpty();

    // With text, the box sits 4 pixels from the left; without, it is centred both ways. For
    // example, a 40 by 24 button gets fontSize 15 and a tick width of 18, so the box is at x 11, y
    // 3.
    drawTickBox (g, button,
                 hasText ? 4.0f : (width - tickWidth) / 2.0f, (height - tickWidth) / 2.0f,
                 tickWidth, tickWidth,
                 button.getToggleState(), button.isEnabled(),
                 shouldDrawButtonAsHighlighted, shouldDrawButtonAsDown);

    if (! hasText)
        return;

    g.setColour (button.findColour (ToggleButton::textColourId));
    g.setFont (fontSize);

    if (! button.isEnabled())
        g.setOpacity (0.5f);

    // The text starts 10 pixels past the tick width, keeps 2 pixels clear on the right and may
    // wrap onto up to 10 lines.
    g.drawFittedText (button.getButtonText(),
                      button.getLocalBounds().withTrimmedLeft (roundToInt (tickWidth) + 10).withTrimmedRight (2),
                      Justification::centredLeft, 10);
}

} // namespace zenko
} // namespace juce
