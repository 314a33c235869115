#pragma once

namespace juce
{
namespace zenko
{

/** A one-line text strip that scrolls a text wider than itself back and forth, resting at both
    ends. Holding the mouse button on it shortens the rests and speeds the scrolling up tenfold.
    Its timer runs only while the text is too wide. Message thread only.
*/
class LabelWithAutoScrolling : public Component,
                               public Timer
{
public:
    LabelWithAutoScrolling();
    ~LabelWithAutoScrolling() override;

    /** Does nothing for the text already shown; otherwise starts it again from the left. */
    void setText (const String& newText);
    void setFont (const Font& newFont);
    /** The left edge of the text at rest; a strip further left than it moves there. */
    void setInitialXPosition (int newInitialX);
    /** Measures the text and starts scrolling it if it is wider than the strip. */
    void updateLabel();

    void resized() override;
    void timerCallback() override;

    const String& getText() const noexcept { return text; }
    const Font& getFont() const noexcept { return font; }

    /** Where the strip is in its cycle. */
    enum State
    {
        restingAtStart = 0,
        movingLeft = 1,
        restingAtEnd = 2,
        movingRight = 3
    };

    int getState() const noexcept { return state; }
    /** The left edge of the text now, in pixels. */
    double getTextX() const noexcept { return x; }
    int getTextWidth() const noexcept { return textWidth; }
    Label& getInnerLabel() noexcept { return label; }

    /** Rest at each end, in seconds. */
    double pauseSeconds = 2.0;
    /** Scrolling pace: seconds per pixel moved. */
    double secondsPerPixel = 0.03;

protected:
    /** When the current rest or move began. */
    Time lastTime;

private:
    void layOut();

    Label label;
    String text;
    Font font;
    double x = -4.0;
    int textWidth = 0;
    int state = restingAtStart;
    int initialX = -4;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (LabelWithAutoScrolling)
};

} // namespace zenko
} // namespace juce
