/*
 * Scrolls a child Label sideways inside the strip. updateLabel measures the text and either places
 * it at rest or starts a 40 Hz timer. timerCallback steps a four-state cycle by elapsed wall time,
 * and every move goes through layOut, which sets the child's bounds from x.
 */
namespace juce
{
namespace zenko
{

LabelWithAutoScrolling::LabelWithAutoScrolling()
{
    label.setJustificationType (Justification::centredLeft);
    addAndMakeVisible (label);
}

LabelWithAutoScrolling::~LabelWithAutoScrolling()
{
    stopTimer();
}

void LabelWithAutoScrolling::setText (const String& newText)
{
    if (newText == text)
        return;

    text = newText;
    updateLabel();
}

void LabelWithAutoScrolling::setFont (const Font& newFont)
{
    font = newFont;
    updateLabel();
}

void LabelWithAutoScrolling::setInitialXPosition (int newInitialX)
{
    initialX = newInitialX;

    // Only text lying left of the new rest position is moved; text further right keeps scrolling
    // from where it is.
    if (x < (double) initialX)
    {
        x = initialX;
        layOut();
    }
}

void LabelWithAutoScrolling::updateLabel()
{
    stopTimer();
    label.setFont (font);
    x = initialX;
    textWidth = font.getStringWidth (text);
    state = restingAtStart;
    lastTime = Time::getCurrentTime();

    if (getWidth() < textWidth)
    {
        startTimerHz (40);
        // Runs one tick straight away so the text appears without waiting for the timer.
        timerCallback();
    }
    else
    {
        x = initialX;
        layOut();
        label.setText (text, dontSendNotification);
    }
}

void LabelWithAutoScrolling::layOut()
{
    label.setBounds (roundToInt (x), 0, textWidth + 10, getHeight());
}

void LabelWithAutoScrolling::resized()
{
    layOut();
}

void LabelWithAutoScrolling::timerCallback()
{
    const auto now = Time::getCurrentTime();
    const auto elapsed = (now - lastTime).inSeconds();
    auto pause = pauseSeconds;
    auto pace = secondsPerPixel;

    // Holding the mouse on the strip is the reader asking to get on with it.
    if (isMouseButtonDown (true))
    {
        pause *= 0.1;
        pace *= 0.1;
    }

    const auto rightmostStart = (double) (getWidth() - textWidth);

    switch (state)
    {
        case restingAtStart:
        case restingAtEnd:
            if (elapsed >= pause)
            {
                lastTime = now;
                // Advances from a rest to the move that follows it: 0 becomes 1 and 2 becomes 3.
                state = (state + 1) % 4;
            }
            break;

        case movingLeft:
            // At 40 Hz a tick lasts about 0.025 s, so the default 0.03 s per pixel moves the text
            // about 0.83 px, or about 8.3 px with the mouse held.
            x -= elapsed / pace;

            // The left stop lines up the text's right edge with the strip's: a width of 100 and a
            // text of 160 give -60.
            if (x <= rightmostStart)
            {
                x = jmin ((double) initialX, rightmostStart);
                state = restingAtEnd;
            }

            lastTime = now;
            break;

        case movingRight:
            x += elapsed / pace;

            if (x >= (double) initialX)
            {
                x = initialX;
                state = restingAtStart;
            }

            lastTime = now;
            break;

        default:
            break;
    }

    layOut();

    // Setting the text only when it differs avoids resetting the label on every tick.
    if (label.getText() != text)
        label.setText (text, dontSendNotification);
}

} // namespace zenko
} // namespace juce
