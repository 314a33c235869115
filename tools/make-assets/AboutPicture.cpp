/*
 * Renders two images: a pedal picture and an about picture. The pedal is built the way the
 * editor's pedal page is, from a face drawing and filmstrip images of knobs, lever and footswitch.
 * The about picture places an already rendered pedal image on a dark stage with blurred lights and
 * glowing wave traces, then adds grain. Both draw on the shared helpers drawSoftShadow and
 * addGrain and on the face layout fractions.
 */
#include "AssetCommon.h"
#include "Drawings.h"
#include "FaceLayout.h"

namespace assets
{

// Every pixel size is multiplied by s, so the picture keeps its proportions at any faceWidth. For
// faceWidth 475, s is 1, rim is 8 and margin is 14, so the image is 519 pixels wide.
juce::Image drawPedalPicture (int faceWidth, const juce::Drawable& faceDrawing, const juce::Image& whiteKnobs,
                              const juce::Image& blackKnobs, const juce::Image& lever, const juce::Image& footswitch)
{
    // Same construction as the editor's pedal page: an enclosure rim around the face, and the
    // controls centred on the face's fractions, scaled from their normal-size pixel sizes.
    const auto s = (float) faceWidth / 475.0f;
    const auto faceHeight = juce::roundToInt ((float) faceWidth / face::aspect);
    const auto rim = juce::roundToInt (8.0f * s), margin = juce::roundToInt (14.0f * s);
    // The image starts cleared to transparent, so the margin around the enclosure stays
    // see-through apart from the shadow.
    juce::Image picture (juce::Image::ARGB, faceWidth + 2 * (rim + margin), faceHeight + 2 * (rim + margin), true);
    juce::Graphics g (picture);
    g.setImageResamplingQuality (juce::Graphics::highResamplingQuality);

    // The face sits inside the rim and margin on each side, and the enclosure is the face grown
    // outward by the rim.
    const juce::Rectangle<float> faceArea ((float) (rim + margin), (float) (rim + margin), (float) faceWidth, (float) faceHeight);
    const auto enclosure = faceArea.expanded ((float) rim);

    juce::Path body;
    body.addRoundedRectangle (enclosure, 20.0f * s);
    // The shadow is drawn before the body fill, so the body covers it and only the offset part
    // shows.
    drawSoftShadow (g, body, 10.0f * s, { 4.0f * s, 6.0f * s }, 0.45f);
    g.setGradientFill (juce::ColourGradient (juce::Colour (0xffeeeeec), enclosure.getTopLeft(),
                                             juce::Colour (0xffb8b8b4), enclosure.getBottomRight(), false));
    g.fillPath (body);
    g.setColour (juce::Colours::white.darker (0.03f));
    g.fillRoundedRectangle (faceArea, 20.0f * s);
    // The drawing is scaled to fit the face and centred, at 0.96 opacity.
    faceDrawing.drawWithin (g, faceArea, juce::RectanglePlacement::centred, 0.96f);

    // Frames are drawn at their own size times the scale, like the editor's filmstrip look-and-feels.
    auto place = [&] (const juce::Image& strip, int frameSize, int frame, float fx, float fy)
    {
        // Centres a frame of drawn pixels on the face fraction (fx, fy).
        const auto drawn = (float) frameSize * s;
        const auto cx = faceArea.getX() + faceArea.getWidth() * fx, cy = faceArea.getY() + faceArea.getHeight() * fy;
        // The source rectangle picks frame number frame from a strip stacked vertically, starting
        // at frame * frameSize. The strip must therefore hold at least frame + 1 frames.
        g.drawImage (strip, juce::roundToInt (cx - drawn * 0.5f), juce::roundToInt (cy - drawn * 0.5f),
                     juce::roundToInt (drawn), juce::roundToInt (drawn), 0, frame * frameSize, frameSize, frameSize);
    };

    // A setting that shows the knobs at different angles: a typical slow, deep throb.
    const int topFrames[4] = { 60, 36, 30, 52 };
    // The frame numbers index into the knob strips; they are chosen only for how the knobs look,
    // not from any parameter value.
    const int bottomFrames[4] = { 34, 70, 47, 58 };

    for (int column = 0; column < 4; ++column)
    {
        place (blackKnobs, knobFrameSize, topFrames[column], face::columns[column], face::topRow);
        place (whiteKnobs, knobFrameSize, bottomFrames[column], face::columns[column], face::bottomRow);
    }

    // The lever and footswitch strips use their own frame sizes of 92 and 96, not knobFrameSize.
    place (lever, 92, 1, face::switchX, face::switchY);
    place (footswitch, 96, 0, face::footswitchX, face::footswitchY);

    // Lit LFO lamp, dark envelope lamp.
    auto lamp = [&] (float fy, juce::Colour colour, bool lit)
    {
        const auto r = 8.0f * s;
        // The lamp is centred on the LED fraction of the face, nudged right by one scaled pixel.
        const auto c = faceArea.getRelativePoint (face::ledX, fy).translated (s, 0.0f);

        if (lit)
        {
            // Only a lit lamp gets a halo: a radial glow 2.4 lamp radii wide that fades to
            // transparent.
            g.setGradientFill (juce::ColourGradient (colour.withAlpha (0.55f), c.x, c.y, colour.withAlpha (0.0f), c.x + r * 2.4f, c.y, true));
            g.fillEllipse (c.x - r * 2.4f, c.y - r * 2.4f, r * 4.8f, r * 4.8f);
        }

        // A lit lamp runs from a white highlight at the upper left to its colour. A dark lamp runs
        // from a half-transparent colour to a much darker one.
        g.setGradientFill (juce::ColourGradient (lit ? juce::Colours::white : colour.withAlpha (0.5f), c.x - r * 0.3f, c.y - r * 0.35f,
                                                 lit ? colour : colour.darker (2.5f), c.x + r, c.y + r, true));
        g.fillEllipse (c.x - r, c.y - r, r * 2.0f, r * 2.0f);
    };
    lamp (face::envelopeLedY, juce::Colour (64, 128, 255), false);
    lamp (face::lfoLedY, juce::Colour (64, 255, 64), true);

    return picture;
}

// The output is a fixed 479 x 359 image with no alpha channel. The pedal image only supplies its
// aspect ratio and pixels, and grain is passed on to addGrain.
juce::Image drawAboutPicture (const juce::Image& pedal, float grain)
{
    juce::Image image (juce::Image::RGB, 479, 359, true);
    {
        juce::Graphics g (image);
        g.setGradientFill (juce::ColourGradient (juce::Colour (0xff1d3340), 120.0f, 80.0f,
                                                 juce::Colour (0xff07090c), 479.0f, 359.0f, true));
        g.fillAll();

        // Out-of-focus stage lights.
        juce::Random random (2024);

        for (int i = 0; i < 34; ++i)
        {
            const auto x = random.nextFloat() * 479.0f, y = random.nextFloat() * 220.0f;
            const auto r = 6.0f + random.nextFloat() * 26.0f;
            // The lights cycle through three colours by i % 3. Each gets a random faint alpha
            // between 0.06 and 0.18.
            const auto colour = (i % 3 == 0 ? juce::Colour (0xfff0b24a) : i % 3 == 1 ? juce::Colour (0xff5fa8c8) : juce::Colour (0xffe86a4a))
                                    .withAlpha (0.06f + random.nextFloat() * 0.12f);
            g.setGradientFill (juce::ColourGradient (colour, x, y, colour.withAlpha (0.0f), x + r, y, true));
            g.fillEllipse (x - r, y - r, r * 2.0f, r * 2.0f);
        }

        // Glowing tremolo traces behind the pedal.
        for (int layer = 0; layer < 3; ++layer)
        {
            juce::Path wave;

            for (int i = 0; i <= 479; ++i)
            {
                const auto t = (float) i / 479.0f;
                // depth swings between 0 and 1 along the width at 1.5 cycles, and each layer is
                // phase shifted by 0.2 cycle.
                const auto depth = 0.5f + 0.5f * std::sin (juce::MathConstants<float>::twoPi * (1.5f * t + 0.2f * (float) layer));
                // Each layer sits 14 pixels lower than the one before. Its carrier has 9, 10 or 11
                // cycles across the width, and its amplitude is up to 60 pixels scaled by depth.
                const auto y = 150.0f + (float) layer * 14.0f
                               - 60.0f * depth * std::sin (juce::MathConstants<float>::twoPi * (9.0f + (float) layer) * t);
                if (i == 0) wave.startNewSubPath ((float) i, y); else wave.lineTo ((float) i, y);
            }

            const auto colour = layer == 0 ? juce::Colour (0xfff0c96e) : layer == 1 ? juce::Colour (0xff7cc4e0) : juce::Colour (0xffe07050);
            // The same path is stroked wide and faint first, then narrower and brighter, which
            // builds the glow. The widths 9, 4 and 1.4 map to alphas 0.07, 0.16 and 0.55.
            for (float width : { 9.0f, 4.0f, 1.4f })
            {
                g.setColour (colour.withAlpha (width > 5.0f ? 0.07f : width > 2.0f ? 0.16f : 0.55f));
                g.strokePath (wave, juce::PathStrokeType (width, juce::PathStrokeType::curved, juce::PathStrokeType::rounded));
            }
        }

        // The pedal lying on the stage, lower right, with its reflection.
        const auto w = 250.0f, h = w * (float) pedal.getHeight() / (float) pedal.getWidth();
        const juce::Rectangle<float> spot (212.0f, 146.0f, w, h);
        g.setOpacity (0.22f);
        // The reflection is the pedal squashed to 35% height and moved down by 62% of its height,
        // at 22% opacity. It is drawn before the pedal, so the pedal covers its top.
        g.drawImage (pedal, spot.translated (0.0f, h * 0.62f).withHeight (h * 0.35f), juce::RectanglePlacement::stretchToFit);
        g.setOpacity (1.0f);
        g.drawImage (pedal, spot, juce::RectanglePlacement::stretchToFit);

        // The bottom 109 rows darken from clear to 65% black. This covers the lower part of the
        // pedal and its reflection.
        g.setGradientFill (juce::ColourGradient (juce::Colours::black.withAlpha (0.0f), 0.0f, 250.0f,
                                                 juce::Colours::black.withAlpha (0.65f), 0.0f, 359.0f, false));
        g.fillRect (0, 250, 479, 109);
    }

    // Seed 61 makes the grain pattern the same on every run.
    addGrain (image, grain, 61);
    return image;
}

} // namespace assets
