/*
 * Draws rotary sliders and two-state buttons from filmstrip images. Each constructor loads or
 * shares the strip and splits it once into equal frames along its length. Each draw call then
 * picks a frame index from the control's state and blits that frame, scaled and centred in its
 * area. Both look-and-feels draw through the same helper, which draws nothing for an invalid strip
 * or a zero frame size.
 */
namespace juce
{
namespace zenko
{

namespace
{
    // One blit of a sub-rectangle of the cached strip. The last argument of drawImage is false so
    // that the strip's alpha is kept as it is instead of being filled with the current brush.
    void drawStripFrame (Graphics& g, const Image& strip, int frameIndex, int frameWidth, int frameHeight,
                         bool vertical, int destX, int destY, int destW, int destH)
    {
        // A failed image load or a zero frame count leaves nothing to cut out, so nothing is
        // drawn.
        if (! strip.isValid() || frameWidth <= 0 || frameHeight <= 0)
            return;

        // Frames run down a vertical strip and across a horizontal one; a 640-pixel-wide strip of
        // 10 frames has 64-pixel frames, and frame 3 starts at x 192.
        const auto sourceX = vertical ? 0 : frameIndex * frameWidth;
        const auto sourceY = vertical ? frameIndex * frameHeight : 0;

        g.drawImage (strip, destX, destY, destW, destH, sourceX, sourceY, frameWidth, frameHeight, false);
    }
}

//==============================================================================
StripSliderLookAndFeel::StripSliderLookAndFeel (const void* imageData, int imageDataSize, int frames, bool isVertical, float drawScale)
    : StripSliderLookAndFeel (ImageCache::getFromMemory (imageData, imageDataSize), frames, isVertical, drawScale)
{
}

StripSliderLookAndFeel::StripSliderLookAndFeel (const File& imageFile, int frames, bool isVertical, float drawScale)
    : StripSliderLookAndFeel (ImageCache::getFromFile (imageFile), frames, isVertical, drawScale)
{
}

// The frame size is derived only here, from the image and count given at construction.
StripSliderLookAndFeel::StripSliderLookAndFeel (const Image& image, int frames, bool isVertical, float drawScale)
    : strip (image), numFrames (frames), scale (drawScale), vertical (isVertical)
{
    computeFrameSize();
}

void StripSliderLookAndFeel::computeFrameSize()
{
    // A zero or negative count leaves the frame size at 0, which avoids the division and turns
    // every draw into a no-op.
    if (numFrames <= 0)
    {
        frameWidth = frameHeight = 0;
        return;
    }

    // Integer division, so pixels left over when the length is not a multiple of the count are
    // never shown.
    frameWidth = vertical ? strip.getWidth() : strip.getWidth() / numFrames;
    frameHeight = vertical ? strip.getHeight() / numFrames : strip.getHeight();
}

int StripSliderLookAndFeel::getFrameIndex (const Slider& slider, float sliderPos) const
{
    // An endless control (a range wider than 0..1 on both sides) wraps its value, so that the
    // pointer keeps turning instead of stopping at the ends of the strip.
    if (slider.getMinimum() < 0.0 && slider.getMaximum() > 1.0)
    {
        // Uses the real value, not sliderPos: -0.25 gives an fmod of -0.25, corrected to 0.75,
        // which with 101 frames is frame 75.
        auto fraction = std::fmod (slider.getValue(), 1.0);

        if (fraction < 0.0)
            fraction += 1.0;

        return roundToInt ((double) (numFrames - 1) * fraction);
    }

    // Frame 0 is the start and the last frame the end; with 101 frames, a position of 0.5 shows
    // frame 50.
    return roundToInt ((float) (numFrames - 1) * sliderPos);
}

void StripSliderLookAndFeel::drawRotarySlider (Graphics& g, int x, int y, int width, int height, float sliderPos,
                                               float, float, Slider& slider)
{
    const auto drawnWidth = getDrawnWidth();
    const auto drawnHeight = getDrawnHeight();

    // The rotary angles are unused; a 100-pixel width with a 64-pixel drawn frame puts the frame
    // 18 pixels in.
    drawStripFrame (g, strip, getFrameIndex (slider, sliderPos), frameWidth, frameHeight, vertical,
                    x + (width - drawnWidth) / 2, y + (height - drawnHeight) / 2, drawnWidth, drawnHeight);
}

//==============================================================================
StripToggleLookAndFeel::StripToggleLookAndFeel (const void* imageData, int imageDataSize, bool isVertical, bool isInverted, float drawScale)
    : StripToggleLookAndFeel (ImageCache::getFromMemory (imageData, imageDataSize), isVertical, isInverted, drawScale)
{
}

StripToggleLookAndFeel::StripToggleLookAndFeel (const File& imageFile, bool isVertical, bool isInverted, float drawScale)
    : StripToggleLookAndFeel (ImageCache::getFromFile (imageFile), isVertical, isInverted, drawScale)
{
}

StripToggleLookAndFeel::StripToggleLookAndFeel (const Image& image, bool isVertical, bool isInverted, float drawScale)
    : strip (image), scale (drawScale), vertical (isVertical), inverted (isInverted)
{
    computeFrameSize();
}

void StripToggleLookAndFeel::computeFrameSize()
{
    // There are always exactly two frames, so no count is needed here.
    frameWidth = vertical ? strip.getWidth() : strip.getWidth() / 2;
    frameHeight = vertical ? strip.getHeight() / 2 : strip.getHeight();
}

void StripToggleLookAndFeel::drawFrame (Graphics& g, Component& button, int frameIndex) const
{
    const auto drawnWidth = getDrawnWidth();
    const auto drawnHeight = getDrawnHeight();

    // Centred in the button's own bounds, because drawing is relative to the component's origin.
    drawStripFrame (g, strip, frameIndex, frameWidth, frameHeight, vertical,
                    (button.getWidth() - drawnWidth) / 2, (button.getHeight() - drawnHeight) / 2,
                    drawnWidth, drawnHeight);
}

void StripToggleLookAndFeel::drawButtonBackground (Graphics& g, Button& button, const Colour&, bool, bool shouldDrawButtonAsDown)
{
    // The toggle state is flipped by inverted: a plain button that is on, or an inverted one that
    // is off, shows frame 1.
    const auto isOn = button.getToggleState() != inverted;
    // Holding the button down shows frame 1 as well, even while it is off.
    drawFrame (g, button, (isOn || shouldDrawButtonAsDown) ? 1 : 0);
}

void StripToggleLookAndFeel::drawToggleButton (Graphics& g, ToggleButton& button, bool, bool)
{
    // Ignores the hover and pressed flags, so a toggle button shows only its toggle state.
    drawFrame (g, button, button.getToggleState() != inverted ? 1 : 0);
}

} // namespace zenko
} // namespace juce
