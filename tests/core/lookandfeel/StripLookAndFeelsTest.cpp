/*
 * Tests the film-strip look-and-feels, which pick one frame out of a strip image and blit it for a
 * slider or a button. Synthetic strips fill each frame with a colour that encodes its index, so a
 * test reads back from a drawn pixel which frame was chosen, and a transparent pixel shows where
 * nothing was drawn. The cases cover frame size from the strip's size and orientation, scaling,
 * the mapping of a slider position or value to a frame, wrapping for endless ranges, centring and
 * overhang, loading from memory, a file or undecodable data, and toggle frames chosen by state,
 * press and inversion.
 */
#include <gtest/gtest.h>

#include <JuceHeader.h>

namespace
{

using juce::zenko::StripSliderLookAndFeel;
using juce::zenko::StripToggleLookAndFeel;

// Frame i of a synthetic strip is filled with a colour that encodes i, so that a drawn pixel
// tells which frame was blitted.
juce::Colour frameColour (int i) { return juce::Colour ((juce::uint8) (10 + i), (juce::uint8) (200 - i), 77); }

// Returns the frame index encoded at (x, y), or -1 when the pixel is not fully opaque or blue is
// not 77 or red plus green is not 210 (red 10 + i, green 200 - i). A pixel blended with the
// transparent background or with another frame therefore fails the check. For example, red 34 and
// green 176 give frame 24.
int frameAt (const juce::Image& image, int x, int y)
{
    const auto c = image.getPixelAt (x, y);

    if (c.getAlpha() != 255 || c.getBlue() != 77 || c.getRed() + c.getGreen() != 210)
        return -1;

    return c.getRed() - 10;
}

// Stacks the frames downwards when vertical and side by side otherwise, on a cleared image. For
// example, 3 vertical frames of 6 x 5 give a 6 x 15 image in which frame 2 covers rows 10 to 14.
juce::Image makeStrip (int frames, int frameWidth, int frameHeight, bool vertical)
{
    juce::Image strip (juce::Image::ARGB, vertical ? frameWidth : frameWidth * frames,
                       vertical ? frameHeight * frames : frameHeight, true);
    juce::Graphics g (strip);

    for (int i = 0; i < frames; ++i)
    {
        g.setColour (frameColour (i));
        g.fillRect (vertical ? 0 : i * frameWidth, vertical ? i * frameHeight : 0, frameWidth, frameHeight);
    }

    return strip;
}

/** Draws a slider at a proportional position into a canvas; the area starts at (20, 20). */
juce::Image drawSlider (StripSliderLookAndFeel& lookAndFeel, juce::Slider& slider, int areaSize, float sliderPos)
{
    // The canvas starts cleared, so an alpha of 0 anywhere means the look-and-feel drew nothing
    // there.
    juce::Image canvas (juce::Image::ARGB, 80, 80, true);
    juce::Graphics g (canvas);
    lookAndFeel.drawRotarySlider (g, 20, 20, areaSize, areaSize, sliderPos,
                                  slider.getRotaryParameters().startAngleRadians,
                                  slider.getRotaryParameters().endAngleRadians, slider);
    return canvas;
}

TEST (StripSliderLookAndFeel, FrameSizeComesFromTheStripAndItsOrientation)
{
    // The arguments are the strip image, the number of frames, the vertical flag and an optional
    // scale. For a vertical strip the frame width is the image width and the height is the image
    // height divided by the frame count: 15360 / 96 = 160.
    const StripSliderLookAndFeel knob (juce::Image (juce::Image::ARGB, 160, 15360, true), 96, true);
    EXPECT_EQ (knob.frameWidth, 160);
    EXPECT_EQ (knob.frameHeight, 160);

    const StripSliderLookAndFeel lever (juce::Image (juce::Image::ARGB, 92, 276, true), 3, true);
    EXPECT_EQ (lever.frameWidth, 92);
    EXPECT_EQ (lever.frameHeight, 92);

    // A horizontal strip divides the width instead: 300 / 3 = 100 wide and 40 high. A scale of
    // 0.75 only changes the drawn size, 75 x 30, and leaves the frame size as it is.
    const StripSliderLookAndFeel sideways (juce::Image (juce::Image::ARGB, 300, 40, true), 3, false, 0.75f);
    EXPECT_EQ (sideways.frameWidth, 100);
    EXPECT_EQ (sideways.frameHeight, 40);
    EXPECT_EQ (sideways.getDrawnWidth(), 75);
    EXPECT_EQ (sideways.getDrawnHeight(), 30);

    // The same knob drawn at 0.75 becomes 120 x 120: 0.75 x 160.
    const StripSliderLookAndFeel smallKnob (juce::Image (juce::Image::ARGB, 160, 15360, true), 96, true, 0.75f);
    EXPECT_EQ (smallKnob.getDrawnWidth(), 120);
    EXPECT_EQ (smallKnob.getDrawnHeight(), 120);
}

// The number of frames in the strip, the proportional position passed to drawRotarySlider, and the
// frame index the test expects to see drawn.
struct PositionCase
{
    int frames;
    float sliderPos;
    int expectedFrame;
};

void PrintTo (const PositionCase& c, std::ostream* os)
{
    *os << c.frames << " frames at " << c.sliderPos << " -> frame " << c.expectedFrame;
}

// Each position case runs once with a vertical strip and once with a horizontal one, so both ways
// of indexing into the strip are checked.
class StripSliderPosition : public ::testing::TestWithParam<std::tuple<PositionCase, bool>> {};

TEST_P (StripSliderPosition, DrawsTheFrameOfTheProportionalPosition)
{
    const auto [position, vertical] = GetParam();
    StripSliderLookAndFeel lookAndFeel (makeStrip (position.frames, 8, 8, vertical), position.frames, vertical);
    juce::Slider slider;

    // The 8 x 8 area matches the 8 x 8 frame, so the drawn frame covers pixels 20 to 27 on both
    // axes; the two probes sit at its opposite corners.
    const auto canvas = drawSlider (lookAndFeel, slider, 8, position.sliderPos);
    EXPECT_EQ (frameAt (canvas, 20, 20), position.expectedFrame);
    EXPECT_EQ (frameAt (canvas, 27, 27), position.expectedFrame);
    // The pixels just right of and just below the area must stay empty, which shows that no
    // neighbouring part of the strip was blitted as well.
    EXPECT_EQ (canvas.getPixelAt (28, 24).getAlpha(), 0) << "only one frame is drawn";
    EXPECT_EQ (canvas.getPixelAt (24, 28).getAlpha(), 0) << "only one frame is drawn";
}

// Each expected frame is the position times (frames - 1), rounded. For example, 1.0 x 95 gives the
// last frame, 95, and 0.5 x 2 gives the middle frame of three.
INSTANTIATE_TEST_SUITE_P (KnobAndSwitch, StripSliderPosition,
                          ::testing::Combine (::testing::Values (PositionCase { 96, 0.0f, 0 },
                                                                 PositionCase { 96, 1.0f, 95 },
                                                                 PositionCase { 96, 0.25f, 24 },   // 23.75 rounds up
                                                                 PositionCase { 96, 0.5f, 48 },    // 47.5 rounds up
                                                                 PositionCase { 3, 0.0f, 0 },
                                                                 PositionCase { 3, 0.5f, 1 },
                                                                 PositionCase { 3, 1.0f, 2 }),
                                              ::testing::Bool()));

TEST (StripSliderLookAndFeel, ThreeStepSliderPicksOneFramePerStep)
{
    StripSliderLookAndFeel lookAndFeel (makeStrip (3, 8, 8, true), 3, true);
    juce::Slider lever;
    // A range of 0 to 2 with a step of 1 gives the proportions 0, 0.5 and 1. With three frames
    // these map to frames 0, 1 and 2.
    lever.setRange (0.0, 2.0, 1.0);

    for (int step = 0; step < 3; ++step)
    {
        lever.setValue (step, juce::dontSendNotification);
        const auto canvas = drawSlider (lookAndFeel, lever, 8, (float) lever.valueToProportionOfLength (lever.getValue()));
        EXPECT_EQ (frameAt (canvas, 24, 24), step);
    }
}

TEST (StripSliderLookAndFeel, EndlessSliderWrapsItsValue)
{
    StripSliderLookAndFeel lookAndFeel (makeStrip (96, 8, 8, true), 96, true);
    juce::Slider endless;
    endless.setRange (-1.0, 2.0);

    // The proportional position is ignored for a range wider than 0..1 on both sides.
    for (auto [value, expectedFrame] : { std::pair { -0.25, 71 }, std::pair { 1.5, 48 }, std::pair { 0.1, 10 } })
    {
        // The value is wrapped into 0..1 and then mapped like a position. For example, -0.25 wraps
        // to 0.75, and 0.75 x 95 = 71.25 gives 71; 1.5 wraps to 0.5, and 47.5 rounds to 48; 0.1 x
        // 95 = 9.5 rounds to 10. The test passes a sliderPos of 0 so that any effect of it would
        // show.
        endless.setValue (value, juce::dontSendNotification);
        EXPECT_EQ (frameAt (drawSlider (lookAndFeel, endless, 8, 0.0f), 24, 24), expectedFrame) << value;
    }

    // A range that only reaches one side of 0..1 is a normal control.
    juce::Slider oneSided;
    oneSided.setRange (-1.0, 1.0);
    oneSided.setValue (-0.25, juce::dontSendNotification);
    // Here the passed position is used: 0.375 x 95 = 35.625, which rounds to frame 36.
    EXPECT_EQ (frameAt (drawSlider (lookAndFeel, oneSided, 8, 0.375f), 24, 24), 36);
}

TEST (StripSliderLookAndFeel, ScaledFrameIsCentredAndMayOverhangASmallControl)
{
    // The 16 x 16 frames are drawn at 0.75 scale, which makes them 12 x 12.
    StripSliderLookAndFeel lookAndFeel (makeStrip (4, 16, 16, true), 4, true, 0.75f);
    juce::Slider slider;

    // 12 x 12 centred in a 40 x 40 area at (20, 20): pixels 34 to 45.
    auto canvas = drawSlider (lookAndFeel, slider, 40, 1.0f);
    EXPECT_EQ (frameAt (canvas, 34, 34), 3);
    EXPECT_EQ (frameAt (canvas, 45, 45), 3);
    // Pixels 33 and 46 lie just outside the 34 to 45 span, so the scaled frame is neither larger
    // than 12 x 12 nor shifted.
    EXPECT_EQ (canvas.getPixelAt (33, 40).getAlpha(), 0);
    EXPECT_EQ (canvas.getPixelAt (46, 40).getAlpha(), 0);

    // A 4 x 4 control: (4 - 12) / 2 = -4, so the frame covers 16 to 27 on both axes.
    canvas = drawSlider (lookAndFeel, slider, 4, 0.0f);
    EXPECT_EQ (frameAt (canvas, 16, 16), 0);
    EXPECT_EQ (frameAt (canvas, 27, 27), 0);
    EXPECT_EQ (canvas.getPixelAt (15, 20).getAlpha(), 0);
    EXPECT_EQ (canvas.getPixelAt (28, 20).getAlpha(), 0);
}

TEST (StripSliderLookAndFeel, LoadsFromMemoryAndFromFile)
{
    juce::MemoryOutputStream png;
    ASSERT_TRUE (juce::PNGImageFormat().writeImageToStream (makeStrip (3, 6, 5, true), png));

    // The PNG round trip keeps the 6 x 15 strip. Split into 3 vertical frames it gives 6 x 5
    // frames, and pixel row 12 falls in frame 2 (rows 10 to 14).
    const StripSliderLookAndFeel fromMemory (png.getData(), (int) png.getDataSize(), 3, true);
    EXPECT_EQ (fromMemory.frameWidth, 6);
    EXPECT_EQ (fromMemory.frameHeight, 5);
    EXPECT_EQ (frameAt (fromMemory.strip, 0, 12), 2);

    const auto file = juce::File::createTempFile (".png");
    ASSERT_TRUE (file.replaceWithData (png.getData(), png.getDataSize()));
    // The toggle look-and-feel takes a file, a vertical flag and an inverted flag. Read
    // horizontally, the same 6 x 15 image splits into two frames of 3 x 15 each.
    const StripToggleLookAndFeel fromFile (file, false, false);
    EXPECT_EQ (fromFile.frameWidth, 3);
    EXPECT_EQ (fromFile.frameHeight, 15);
    file.deleteFile();

    // A strip that does not decode draws nothing instead of failing.
    const char garbage[] = "not a picture";
    // The bytes are not an image, yet constructing the look-and-feel and drawing with it must
    // leave the canvas transparent.
    StripSliderLookAndFeel broken (garbage, (int) sizeof (garbage), 96, true);
    juce::Slider slider;
    const auto canvas = drawSlider (broken, slider, 8, 0.5f);
    EXPECT_EQ (canvas.getPixelAt (24, 24).getAlpha(), 0);
}

//==============================================================================
struct ToggleCase
{
    // The button's toggle state, whether it is held down, and whether the strip's frame order is
    // inverted.
    bool on, down, inverted;
    int expectedBackgroundFrame;   // drawButtonBackground: on or held down
    int expectedToggleFrame;       // drawToggleButton: press is ignored
};

void PrintTo (const ToggleCase& c, std::ostream* os)
{
    *os << (c.on ? "on" : "off") << (c.down ? ", down" : "") << (c.inverted ? ", inverted" : "");
}

class StripToggle : public ::testing::TestWithParam<ToggleCase> {};

TEST_P (StripToggle, DrawsTheFrameOfTheButtonState)
{
    const auto state = GetParam();
    // A two-frame vertical strip of 12 x 12 frames, in which frame 0 stands for off and frame 1
    // for on unless inverted is set.
    StripToggleLookAndFeel lookAndFeel (makeStrip (2, 12, 12, true), true, state.inverted);

    // A button smaller than the frame: the frame is centred on it and overhangs it.
    juce::TextButton footswitch;
    footswitch.setBounds (0, 0, 8, 8);
    footswitch.setToggleState (state.on, juce::dontSendNotification);

    juce::Image canvas (juce::Image::ARGB, 40, 40, true);
    {
        juce::Graphics g (canvas);
        // The origin shift places the button at (10, 10) on the canvas. The 12 x 12 frame centred
        // on the 8 x 8 button starts at 10 + (8 - 12) / 2 = 8, so it covers pixels 8 to 19.
        g.setOrigin ({ 10, 10 });
        lookAndFeel.drawButtonBackground (g, footswitch, juce::Colours::red, true, state.down);
    }
    EXPECT_EQ (frameAt (canvas, 8, 8), state.expectedBackgroundFrame);
    EXPECT_EQ (frameAt (canvas, 19, 19), state.expectedBackgroundFrame);
    EXPECT_EQ (canvas.getPixelAt (7, 12).getAlpha(), 0);
    EXPECT_EQ (canvas.getPixelAt (20, 12).getAlpha(), 0);

    juce::ToggleButton toggle;
    toggle.setBounds (0, 0, 20, 20);
    toggle.setToggleState (state.on, juce::dontSendNotification);
    juce::Image toggleCanvas (juce::Image::ARGB, 20, 20, true);
    {
        juce::Graphics g (toggleCanvas);
        // The 12 x 12 frame centred in the 20 x 20 toggle covers pixels 4 to 15.
        lookAndFeel.drawToggleButton (g, toggle, true, state.down);
    }
    EXPECT_EQ (frameAt (toggleCanvas, 4, 4), state.expectedToggleFrame);
    EXPECT_EQ (frameAt (toggleCanvas, 15, 15), state.expectedToggleFrame);
    EXPECT_EQ (toggleCanvas.getPixelAt (3, 10).getAlpha(), 0);
}

// Going by these expectations, the background shows frame 1 whenever the button is held down, and
// otherwise shows the toggle state XOR the inversion. The toggle button always uses the toggle
// state XOR the inversion and ignores the press.
INSTANTIATE_TEST_SUITE_P (States, StripToggle,
                          ::testing::Values (ToggleCase { false, false, false, 0, 0 },
                                             ToggleCase { true, false, false, 1, 1 },
                                             ToggleCase { false, true, false, 1, 0 },
                                             ToggleCase { true, true, false, 1, 1 },
                                             ToggleCase { false, false, true, 1, 1 },
                                             ToggleCase { true, false, true, 0, 0 },
                                             ToggleCase { true, true, true, 1, 0 }));

TEST (StripToggleLookAndFeel, HorizontalStripAndScale)
{
    // The horizontal strip is 20 x 6, which splits into two frames of 10 x 6. A scale of 2 doubles
    // the drawn size only.
    StripToggleLookAndFeel lookAndFeel (makeStrip (2, 10, 6, false), false, false, 2.0f);
    EXPECT_EQ (lookAndFeel.frameWidth, 10);
    EXPECT_EQ (lookAndFeel.frameHeight, 6);

    juce::ToggleButton toggle;
    toggle.setBounds (0, 0, 30, 30);
    toggle.setToggleState (true, juce::dontSendNotification);
    juce::Image canvas (juce::Image::ARGB, 30, 30, true);
    {
        juce::Graphics g (canvas);
        lookAndFeel.drawToggleButton (g, toggle, false, false);
    }

    // 20 x 12 centred in 30 x 30: x 5 to 24, y 9 to 20.
    EXPECT_EQ (frameAt (canvas, 5, 9), 1);
    EXPECT_EQ (frameAt (canvas, 24, 20), 1);
    // Pixel x 4 lies just left of the drawn frame and y 21 just below it, so the doubled frame is
    // exactly 20 x 12.
    EXPECT_EQ (canvas.getPixelAt (4, 15).getAlpha(), 0);
    EXPECT_EQ (canvas.getPixelAt (15, 21).getAlpha(), 0);
}

} // namespace
