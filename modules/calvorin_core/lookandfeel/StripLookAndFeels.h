#pragma once

namespace juce
{
namespace zenko
{

/** Draws a rotary slider as one frame of a filmstrip: frame i shows the control at the proportional
    position i / (numFrames - 1). Knobs and multi-position switches are pictures, so the rotary angles
    of the slider are ignored; the strip itself encodes the travel.

    The look-and-feel owns the strip and must outlive every slider that uses it.
*/
class StripSliderLookAndFeel : public LookAndFeel_V4
{
public:
    /** Decodes the strip from an image file held in memory (cached by the framework). */
    StripSliderLookAndFeel (const void* imageData, int imageDataSize, int numFrames, bool vertical, float scale = 1.0f);
    StripSliderLookAndFeel (const File& imageFile, int numFrames, bool vertical, float scale = 1.0f);
    /** Shares the given image (no pixel copy). */
    StripSliderLookAndFeel (const Image& image, int numFrames, bool vertical, float scale = 1.0f);

    void drawRotarySlider (Graphics&, int x, int y, int width, int height, float sliderPos,
                           float rotaryStartAngle, float rotaryEndAngle, Slider&) override;

    /** Frame index for a slider, as drawn; not clamped, so a position outside 0..1 gives an index
        outside the strip (the framework never produces one). */
    int getFrameIndex (const Slider&, float sliderPos) const;

    void setScale (float newScale) noexcept         { scale = newScale; }
    float getScale() const noexcept                 { return scale; }

    /** Drawn frame size in pixels: the frame size times the scale, rounded. */
    int getDrawnWidth() const noexcept              { return roundToInt ((float) frameWidth * scale); }
    int getDrawnHeight() const noexcept             { return roundToInt ((float) frameHeight * scale); }

    Image strip;
    int numFrames = 0;
    int frameWidth = 0;
    int frameHeight = 0;
    float scale = 1.0f;
    bool vertical = true;

private:
    void computeFrameSize();

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (StripSliderLookAndFeel)
};

//==============================================================================
/** Draws a two-state button from a two-frame filmstrip: frame 0 is the off state and frame 1 the
    on state, or the other way round when inverted. A text button with this look-and-feel shows
    the on frame while it is held down too, which is how a momentary footswitch looks.
*/
class StripToggleLookAndFeel : public LookAndFeel_V4
{
public:
    StripToggleLookAndFeel (const void* imageData, int imageDataSize, bool vertical, bool inverted, float scale = 1.0f);
    StripToggleLookAndFeel (const File& imageFile, bool vertical, bool inverted, float scale = 1.0f);
    StripToggleLookAndFeel (const Image& image, bool vertical, bool inverted, float scale = 1.0f);

    void drawButtonBackground (Graphics&, Button&, const Colour& backgroundColour,
                               bool shouldDrawButtonAsHighlighted, bool shouldDrawButtonAsDown) override;
    void drawToggleButton (Graphics&, ToggleButton&, bool shouldDrawButtonAsHighlighted, bool shouldDrawButtonAsDown) override;
    void changeToggleButtonWidthToFitText (ToggleButton&) override {}
    void drawTickBox (Graphics&, Component&, float, float, float, float, bool, bool, bool, bool) override {}

    void setScale (float newScale) noexcept         { scale = newScale; }
    float getScale() const noexcept                 { return scale; }

    int getDrawnWidth() const noexcept              { return roundToInt ((float) frameWidth * scale); }
    int getDrawnHeight() const noexcept             { return roundToInt ((float) frameHeight * scale); }

    Image strip;
    int frameWidth = 0;
    int frameHeight = 0;
    float scale = 1.0f;
    bool vertical = true;
    bool inverted = false;

private:
    void computeFrameSize();
    void drawFrame (Graphics&, Component&, int frameIndex) const;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (StripToggleLookAndFeel)
};

} // namespace zenko
} // namespace juce
