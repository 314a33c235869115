/*
 * Tests the processor's images manager and the pedal component it feeds. They check that the strip
 * look-and-feels and images are created once with their frame layouts, and that the UI scale
 * factor rescales each strip by its role. They also check that the pedal's face and enclosure
 * rectangles follow the scale, and what each page paints at the normal size. Painting tests load
 * the images first in the PedalPainting fixture, then set the processor's currentPage before each
 * paint.
 */
#include <gtest/gtest.h>

#include <JuceHeader.h>

#include "PedalComponent.h"
#include "PluginProcessor.h"

namespace
{

// Nothing exists before loadImages, and a second loadImages neither replaces the objects nor
// resets a scale set on them.
TEST (ImagesManager, StartsEmptyAndLoadsOnlyOnce)
{
    SkelvaneAudioProcessor processor;
    auto& images = processor.imagesManager;
    EXPECT_FALSE (images.isLoaded());
    EXPECT_EQ (images.whiteKnobLookAndFeel, nullptr);
    EXPECT_FALSE (images.logoImage.isValid());

    images.loadImages();
    ASSERT_TRUE (images.isLoaded());

    // Frame count, square frame side in pixels and starting scale of each strip; the two small
    // knobs reuse the full knob strip at 0.75.
    struct Strip { juce::zenko::StripSliderLookAndFeel* lookAndFeel; int frames, frameSize; float scale; };
    for (auto [lookAndFeel, frames, frameSize, scale] : { Strip { images.blackKnobLookAndFeel.get(), 96, 160, 1.0f },
                                                           Strip { images.whiteKnobLookAndFeel.get(), 96, 160, 1.0f },
                                                           Strip { images.switch3LookAndFeel.get(), 3, 92, 1.0f },
                                                           Strip { images.smallBlackKnobLookAndFeel.get(), 96, 160, 0.75f },
                                                           Strip { images.smallWhiteKnobLookAndFeel.get(), 96, 160, 0.75f },
                                                           Strip { images.switch2LookAndFeel.get(), 2, 92, 1.0f } })
    {
        ASSERT_NE (lookAndFeel, nullptr);
        EXPECT_EQ (lookAndFeel->numFrames, frames);
        EXPECT_TRUE (lookAndFeel->vertical);
        EXPECT_EQ (lookAndFeel->frameWidth, frameSize);
        EXPECT_EQ (lookAndFeel->frameHeight, frameSize);
        EXPECT_EQ (lookAndFeel->scale, scale);
    }

    // The bypass strip is not in the table above because it is checked for its own fields, with 96
    // x 96 frames and not inverted.
    ASSERT_NE (images.bypassLookAndFeel, nullptr);
    EXPECT_EQ (images.bypassLookAndFeel->frameWidth, 96);
    EXPECT_EQ (images.bypassLookAndFeel->frameHeight, 96);
    EXPECT_FALSE (images.bypassLookAndFeel->inverted);

    EXPECT_NE (images.backgroundDrawable, nullptr);
    EXPECT_NE (images.logoNameDrawable, nullptr);
    // Only sizes are compared here; the pixel content of these images is checked by the painting
    // tests.
    EXPECT_EQ (images.supplyWireImage.getBounds(), juce::Rectangle<int> (48, 20));
    EXPECT_EQ (images.audioWireImage.getBounds(), juce::Rectangle<int> (44, 20));
    EXPECT_EQ (images.aboutBackgroundImage.getBounds(), juce::Rectangle<int> (479, 359));
    EXPECT_EQ (images.logoImage.getBounds(), juce::Rectangle<int> (229, 32));

    // A second editor finds everything in place: same objects, and a scale set by the first
    // editor is not reset.
    const auto* knob = images.whiteKnobLookAndFeel.get();
    const auto* background = images.backgroundDrawable.get();
    // 1.25 differs from the value loadImages sets, so a reload that recreated or reset the strip
    // would show up.
    images.whiteKnobLookAndFeel->setScale (1.25f);
    images.loadImages();
    EXPECT_EQ (images.whiteKnobLookAndFeel.get(), knob);
    EXPECT_EQ (images.backgroundDrawable.get(), background);
    EXPECT_EQ (images.whiteKnobLookAndFeel->scale, 1.25f);
}

// Full-size strips take the factor as it is; the two-way switch and the small knobs keep their own
// ratio, multiplied by the factor.
TEST (ImagesManager, UIScaleFactorRescalesEachStripByItsRole)
{
    SkelvaneAudioProcessor processor;
    auto& images = processor.imagesManager;
    images.setUIScaleFactor (0.5f); // before loading: nothing to scale, and no crash
    images.loadImages();
    images.setUIScaleFactor (0.825f);

    EXPECT_FLOAT_EQ (images.blackKnobLookAndFeel->scale, 0.825f);
    EXPECT_FLOAT_EQ (images.whiteKnobLookAndFeel->scale, 0.825f);
    EXPECT_FLOAT_EQ (images.switch3LookAndFeel->scale, 0.825f);
    EXPECT_FLOAT_EQ (images.bypassLookAndFeel->scale, 0.825f);
    EXPECT_FLOAT_EQ (images.switch2LookAndFeel->scale, 0.66f * 0.825f);
    EXPECT_FLOAT_EQ (images.smallBlackKnobLookAndFeel->scale, 0.75f * 0.825f);
    EXPECT_FLOAT_EQ (images.smallWhiteKnobLookAndFeel->scale, 0.75f * 0.825f);
    // round(160 x 0.825) = round(132.0) = 132.
    EXPECT_EQ (images.whiteKnobLookAndFeel->getDrawnWidth(), 132); // round(160 x 0.825)
}

//==============================================================================
struct GeometryCase
{
    double scale;
    juce::Rectangle<int> middleArea;   // the pedal component's size: the window less its two bars
    // Expected rectangles in the pedal component's own coordinates.
    juce::Rectangle<int> face, enclosure;
};

class PedalGeometry : public ::testing::TestWithParam<GeometryCase> {};

TEST_P (PedalGeometry, FaceAndEnclosureFollowTheScale)
{
    const auto& expected = GetParam();
    SkelvaneAudioProcessor processor;
    PedalComponent pedal (processor);
    // The scale is set before the bounds, as the editor does, so that the layout is computed with
    // it.
    pedal.setScaleFactor (expected.scale);
    pedal.setBounds (expected.middleArea);

    EXPECT_EQ (pedal.getFaceBounds(), expected.face);
    EXPECT_EQ (pedal.getEnclosureBounds(), expected.enclosure);
}

// The enclosure is the face grown by 8 x scale on every side: at 1.0, 162 - 8 = 154 and 475 + 16 =
// 491; at 0.75, 121 - 6 = 115; at 1.25, 203 - 10 = 193. The face stays centred: 162 + 475 / 2 is
// about 400, half of 800. In the tiny case the face collapses to width 0 at x = 50, half of 100,
// and the enclosure is only the 16-pixel rim.
INSTANTIATE_TEST_SUITE_P (UISizes, PedalGeometry,
                          ::testing::Values (GeometryCase { 1.0, { 800, 420 }, { 162, 28, 475, 364 }, { 154, 20, 491, 380 } },
                                             GeometryCase { 0.75, { 600, 315 }, { 121, 21, 357, 273 }, { 115, 15, 369, 285 } },
                                             GeometryCase { 1.25, { 1000, 525 }, { 203, 35, 594, 455 }, { 193, 25, 614, 475 } },
                                             // Too small for a face: nothing negative.
                                             GeometryCase { 1.0, { 100, 30 }, { 50, 28, 0, 0 }, { 42, 20, 16, 16 } }));

// Paints the whole pedal at the normal size, 800 x 420, with the images loaded so that the
// drawings and cables exist.
class PedalPainting : public ::testing::Test
{
protected:
    void SetUp() override
    {
        processor.imagesManager.loadImages();
        pedal.setBounds (0, 0, 800, 420);
    }

    // The page is chosen by writing the processor's currentPage directly; the component reads it
    // while painting. The image starts cleared, so unpainted pixels have alpha 0.
    juce::Image paintPage (int page)
    {
        processor.currentPage = page;
        juce::Image image (juce::Image::ARGB, 800, 420, true);
        juce::Graphics g (image);
        pedal.paintEntireComponent (g, false);
        return image;
    }

    // Each of the four channels, alpha included, may differ by up to tolerance levels.
    static bool sameColour (juce::Colour a, juce::Colour b, int tolerance = 1)
    {
        return std::abs (a.getRed() - b.getRed()) <= tolerance && std::abs (a.getGreen() - b.getGreen()) <= tolerance
            && std::abs (a.getBlue() - b.getBlue()) <= tolerance && std::abs (a.getAlpha() - b.getAlpha()) <= tolerance;
    }

    SkelvaneAudioProcessor processor;
    PedalComponent pedal { processor };
};

// With the face at (162, 28, 475, 364) and the enclosure at (154, 20, 491, 380), x = 100 and x =
// 153 lie outside the enclosure. x = 157 and x = 641 lie in the rim between 637 and 645.
TEST_F (PedalPainting, ControlsPageShowsRimFaceAndCables)
{
    const auto image = paintPage (0);

    // Outside the enclosure, and the rim between enclosure and face.
    EXPECT_EQ (image.getPixelAt (100, 200).getAlpha(), 0);
    EXPECT_EQ (image.getPixelAt (153, 200).getAlpha(), 0);
    EXPECT_TRUE (sameColour (image.getPixelAt (157, 200), juce::Colours::white.darker (0.1f)));
    EXPECT_TRUE (sameColour (image.getPixelAt (641, 200), juce::Colours::white.darker (0.1f)));

    // The face drawing covers the face, and differs from the plain face colour.
    EXPECT_EQ (image.getPixelAt (400, 200).getAlpha(), 255);
    // A tolerance of 8 is still too tight to match the face drawing, which shows it is painted
    // over the plain colour.
    EXPECT_FALSE (sameColour (image.getPixelAt (400, 200), juce::Colours::white.darker (0.03f), 8));

    // The supply cable hangs from the top edge, centred: drawn 1:1 at x = 400 - 24.
    const auto& supply = processor.imagesManager.supplyWireImage;
    // The supply image is 48 wide, so centring it on x = 400 puts its left edge at 376.
    for (auto [x, y] : { std::pair { 24, 3 }, std::pair { 24, 10 }, std::pair { 20, 17 } })
        EXPECT_TRUE (sameColour (image.getPixelAt (376 + x, y), supply.getPixelAt (x, y))) << x << ", " << y;

    // The input plug: X + round(475 x 0.7552) + 2 - 24 = 162 + 359 + 2 - 24.
    const auto& audio = processor.imagesManager.audioWireImage;
    // 499 = 162 + 359 + 2 - 24, and the sampled point is x = 22 inside the 44-wide plug image.
    EXPECT_TRUE (sameColour (image.getPixelAt (499 + 22, 17), audio.getPixelAt (22, 17)));
}

TEST_F (PedalPainting, WaveformsPageDrawsNothing)
{
    const auto image = paintPage (1);
    const juce::Image::BitmapData pixels (image, juce::Image::BitmapData::readOnly);

    // A grid every 7 pixels in each direction is enough to catch any drawing on the transparent
    // image.
    for (int y = 0; y < image.getHeight(); y += 7)
        for (int x = 0; x < image.getWidth(); x += 7)
            ASSERT_EQ (pixels.getPixelColour (x, y).getAlpha(), 0) << x << ", " << y;
}

TEST_F (PedalPainting, OtherPagesShowTheAboutPictureOnALighterRim)
{
    // Page 2 and page 6 both draw the about picture on the lighter rim colour, darker (0.03f)
    // instead of darker (0.1f).
    for (const auto page : { 2, 6 })
    {
        const auto image = paintPage (page);
        EXPECT_TRUE (sameColour (image.getPixelAt (157, 200), juce::Colours::white.darker (0.03f))) << page;

        // At the normal size the picture is drawn 1:1 at the face's corner.
        const auto& about = processor.imagesManager.aboutBackgroundImage;
        for (auto [x, y] : { std::pair { 100, 100 }, std::pair { 300, 200 }, std::pair { 470, 330 } })
            EXPECT_TRUE (sameColour (image.getPixelAt (162 + x, 28 + y), about.getPixelAt (x, y))) << page;
    }
}

// The pedal neither takes clicks itself nor passes them to children, so clicks reach the editor's
// controls, which share its area.
TEST_F (PedalPainting, LetsClicksThrough)
{
    bool allowsClicks = true, allowsClicksOnChildren = true;
    pedal.getInterceptsMouseClicks (allowsClicks, allowsClicksOnChildren);
    EXPECT_FALSE (allowsClicks);
    EXPECT_FALSE (allowsClicksOnChildren);
}

} // namespace
