/*
 * Draws the knob filmstrips: 96 frames, each showing the knob turned to the pointer angle of one
 * slider position. knobAngleForFrame maps a frame index linearly onto the rotary travel, and
 * drawKnobStrip makes one grain tile per knob colour and draws every frame with drawKnob, each in
 * its own clipped, origin-shifted Graphics. drawKnob paints in a fixed order (shadows, knurled
 * skirt, ribs, rim, grain, cap shadow, cap, gloss, bevel, pointer), and each layer covers the ones
 * before it. The knurl phase, ribs, grain and pointer turn with the angle, while the lighting
 * gradients stay fixed at the top left.
 */
#include "AssetCommon.h"
#include "Drawings.h"

namespace assets
{

float knobAngleForFrame (int frame, int numFrames)
{
    // Frame 0 gives 1.2 pi and frame 95 gives 2.8 pi; frame 48 is at 48/95, about 0.505, or about
    // 2.01 pi. A count of one frame or fewer yields the start angle instead of dividing by zero.
    const auto position = numFrames > 1 ? (float) frame / (float) (numFrames - 1) : 0.0f;
    return knobStartAngle + position * (knobEndAngle - knobStartAngle);
}

namespace
{
    struct KnobColours
    {
        juce::Colour skirtLight, skirtDark, capCentre, capEdge, pointer, pointerEdge;
        float glossAlpha;
    };

    // The white knob takes a dark pointer and the black knob a light one, so the pointer contrasts
    // with each knob's body.
    KnobColours coloursFor (bool whiteKnob)
    {
        if (whiteKnob)
            return { juce::Colour (0xfffbfaf5), juce::Colour (0xffa9a69d), juce::Colour (0xffffffff),
                     juce::Colour (0xffd9d6cd), juce::Colour (0xff1c1c1e), juce::Colour (0xff000000), 0.55f };

        return { juce::Colour (0xff5a5a60), juce::Colour (0xff0c0c0e), juce::Colour (0xff4a4a50),
                 juce::Colour (0xff141416), juce::Colour (0xfff4f0e4), juce::Colour (0xff9c988c), 0.30f };
    }

    // Light comes from the top left: a surface facing that way is lit, the opposite one shaded.
    float lightFacing (float angle)
    {
        // With angles clockwise from twelve, -pi/4 is the top left: the result is 1 facing it, -1
        // facing the bottom right and 0 facing the other two corners.
        const auto light = -pi * 0.25f;
        return std::cos (angle - light);
    }

    // Ripple lies in 0..1 and peaks at angle plus each multiple of 2pi/ribs; the radius drops by
    // depth * (1 - ripple^0.6), so crests reach the full radius and grooves go down to radius -
    // depth. The exponent below 1 widens the crests and narrows the grooves. Step 720 repeats step
    // 0, so the outline closes on itself.
    juce::Path knurledEdge (juce::Point<float> centre, float radius, int ribs, float depth, float angle)
    {
        juce::Path edge;
        constexpr int steps = 720;

        for (int i = 0; i <= steps; ++i)
        {
            const auto a = juce::MathConstants<float>::twoPi * (float) i / (float) steps;
            const auto ripple = 0.5f + 0.5f * std::cos ((float) ribs * (a - angle));
            const auto p = polar (centre, radius - depth * (1.0f - std::pow (ripple, 0.6f)), a);

            if (i == 0)
                edge.startNewSubPath (p);
            else
                edge.lineTo (p);
        }

        edge.closeSubPath();
        return edge;
    }

    juce::Image makeGrainTile (int size, juce::int64 seed)
    {
        juce::Image tile (juce::Image::ARGB, size, size, true);
        juce::Random random (seed);
        juce::Image::BitmapData pixels (tile, juce::Image::BitmapData::writeOnly);

        for (int y = 0; y < size; ++y)
            for (int x = 0; x < size; ++x)
            {
                // Each pixel is independent: values above 0.5 give white and values below give
                // black, with alpha growing from 0 at 0.5 to 1 at either end. The fixed seed makes
                // the tile repeat from run to run.
                const auto v = random.nextFloat();
                pixels.setPixelColour (x, y, v > 0.5f ? juce::Colours::white.withAlpha ((v - 0.5f) * 2.0f)
                                                      : juce::Colours::black.withAlpha ((0.5f - v) * 2.0f));
            }

        return tile;
    }

    void drawKnob (juce::Graphics& g, bool whiteKnob, float angle, float grain, const juce::Image& grainTile)
    {
        const auto colours = coloursFor (whiteKnob);
        const juce::Point<float> c (knobFrameSize * 0.5f, knobFrameSize * 0.5f);
        const auto skirtR = knobSkirtRadius, capR = knobCapRadius;
        // Lengths below were drawn for a 56-pixel skirt; u keeps the proportions.
        const auto u = skirtR / 56.0f;
        constexpr int ribs = 36;

        juce::Path skirtOutline;
        skirtOutline.addEllipse (c.x - skirtR, c.y - skirtR, skirtR * 2.0f, skirtR * 2.0f);

        // Cast shadow on the face, then the tight contact shadow at the foot of the knob.
        drawSoftShadow (g, skirtOutline, 12.0f * u, { 6.0f * u, 8.0f * u }, 0.55f);
        // The contact shadow's offset is fixed in pixels rather than scaled by u.
        drawSoftShadow (g, skirtOutline, 3.0f * u, { 1.0f, 1.5f }, 0.6f);

        // Knurled skirt, shaded as a whole from the top left.
        const auto skirt = knurledEdge (c, skirtR, ribs, 1.6f * u, angle);
        // The gradient is fixed in the frame rather than turned with the angle, so the light stays
        // put while the knob turns.
        g.setGradientFill (juce::ColourGradient (colours.skirtLight, c.x - skirtR * 0.8f, c.y - skirtR * 0.8f,
                                                 colours.skirtDark, c.x + skirtR * 0.8f, c.y + skirtR * 0.8f, false));
        g.fillPath (skirt);

        // Each rib catches the light according to the way it faces.
        for (int k = 0; k < ribs; ++k)
        {
            // Ribs sit every 10 degrees from the pointer angle, each lit by its own facing; the
            // groove lies halfway between ribs, pi/36 on.
            const auto a = angle + juce::MathConstants<float>::twoPi * (float) k / (float) ribs;
            const auto lit = lightFacing (a);
            const auto groove = a + pi / (float) ribs;

            juce::Path ridge;
            ridge.startNewSubPath (polar (c, capR + 3.0f * u, a));
            ridge.lineTo (polar (c, skirtR - 1.2f * u, a));
            g.setColour (lit > 0.0f ? juce::Colours::white.withAlpha (0.28f * lit)
                                    : juce::Colours::black.withAlpha (-0.22f * lit));
            g.strokePath (ridge, juce::PathStrokeType (1.6f * u, juce::PathStrokeType::curved, juce::PathStrokeType::rounded));

            juce::Path valley;
            valley.startNewSubPath (polar (c, capR + 4.0f * u, groove));
            valley.lineTo (polar (c, skirtR - 0.5f * u, groove));
            g.setColour (juce::Colours::black.withAlpha (whiteKnob ? 0.16f : 0.35f));
            g.strokePath (valley, juce::PathStrokeType (1.1f * u));
        }

        // Rim of the skirt: a lit bevel on the upper left, a dark edge on the lower right.
        g.setGradientFill (juce::ColourGradient (juce::Colours::white.withAlpha (whiteKnob ? 0.8f : 0.35f),
                                                 c.x - skirtR * 0.7f, c.y - skirtR * 0.7f,
                                                 juce::Colours::black.withAlpha (0.55f),
                                                 c.x + skirtR * 0.7f, c.y + skirtR * 0.7f, false));
        g.strokePath (skirt, juce::PathStrokeType (1.3f * u));

        // Grain is clipped to the skirt, and the 128-pixel tile is centred on the knob and rotated
        // by the pointer angle, so the texture turns with the knob. The saved state restores the
        // clip and opacity afterwards.
        if (grain > 0.0f)
        {
            juce::Graphics::ScopedSaveState state (g);
            g.reduceClipRegion (skirt);
            g.setOpacity (grain * (whiteKnob ? 0.10f : 0.16f));
            g.drawImageTransformed (grainTile, juce::AffineTransform::translation (-grainTile.getWidth() * 0.5f,
                                                                                 -grainTile.getHeight() * 0.5f)
                                                   .rotated (angle)
                                                   .translated (c));
        }

        // The cap stands above the skirt and shades it.
        juce::Path cap;
        cap.addEllipse (c.x - capR, c.y - capR, capR * 2.0f, capR * 2.0f);
        drawSoftShadow (g, cap, 5.0f * u, { 2.0f * u, 3.0f * u }, 0.5f);

        juce::ColourGradient capFill (colours.capCentre, c.x - capR * 0.38f, c.y - capR * 0.45f,
                                      colours.capEdge, c.x + capR * 0.9f, c.y + capR * 0.9f, true);
        g.setGradientFill (capFill);
        g.fillPath (cap);

        if (grain > 0.0f)
        {
            juce::Graphics::ScopedSaveState state (g);
            g.reduceClipRegion (cap);
            g.setOpacity (grain * (whiteKnob ? 0.07f : 0.12f));
            // An extra radian of rotation keeps the cap's grain from lining up with the skirt's.
            g.drawImageTransformed (grainTile, juce::AffineTransform::translation (-grainTile.getWidth() * 0.5f,
                                                                                 -grainTile.getHeight() * 0.5f)
                                                   .rotated (angle + 1.0f)
                                                   .translated (c));
        }

        // Soft gloss on the upper left of the cap.
        {
            juce::Path gloss;
            // A 34u by 18u ellipse about the origin, turned 45 degrees and moved to the cap's
            // upper left; the radial fade to zero alpha keeps its edge soft.
            gloss.addEllipse (-17.0f * u, -9.0f * u, 34.0f * u, 18.0f * u);
            gloss.applyTransform (juce::AffineTransform::rotation (-pi * 0.25f).translated (c.x - 12.0f * u, c.y - 13.0f * u));
            g.setGradientFill (juce::ColourGradient (juce::Colours::white.withAlpha (colours.glossAlpha), c.x - 14.0f * u, c.y - 15.0f * u,
                                                     juce::Colours::white.withAlpha (0.0f), c.x + 1.0f * u, c.y - 15.0f * u, true));
            g.fillPath (gloss);
        }

        // Bevel of the cap edge.
        g.setGradientFill (juce::ColourGradient (juce::Colours::white.withAlpha (whiteKnob ? 0.9f : 0.45f),
                                                 c.x - capR * 0.7f, c.y - capR * 0.7f,
                                                 juce::Colours::black.withAlpha (whiteKnob ? 0.35f : 0.6f),
                                                 c.x + capR * 0.7f, c.y + capR * 0.7f, false));
        // Inset by u so the bevel stroke stays inside the cap's edge.
        g.drawEllipse (c.x - capR + u, c.y - capR + u, capR * 2.0f - 2.0f * u, capR * 2.0f - 2.0f * u, 1.8f * u);

        // Pointer: a painted line across the cap that carries on down the skirt.
        auto pointerLine = [&] (float from, float to, float thickness)
        {
            juce::Path line;
            line.startNewSubPath (polar (c, from, angle));
            line.lineTo (polar (c, to, angle));
            juce::Path stroked;
            juce::PathStrokeType (thickness, juce::PathStrokeType::curved, juce::PathStrokeType::rounded)
                .createStrokedPath (stroked, line);
            return stroked;
        };

        // On the cap the pointer runs from about 8.1 to 22.5 pixels from the centre; on the skirt,
        // from about 28.1 to 33.1, leaving a break across the cap's edge.
        const auto capPointer = pointerLine (13.0f * u, capR - 5.0f * u, 5.0f * u);
        const auto skirtPointer = pointerLine (capR + 4.0f * u, skirtR - 3.0f * u, 3.6f * u);

        // The edge is stroked first and the fill covers its inner half, so only a thin outline
        // shows around the pointer.
        for (auto* p : { &capPointer, &skirtPointer })
        {
            g.setColour (colours.pointerEdge.withAlpha (0.7f));
            g.strokePath (*p, juce::PathStrokeType (1.0f * u));
            g.setColour (colours.pointer);
            g.fillPath (*p);
        }
    }
}

juce::Image drawKnobStrip (bool whiteKnob, float grain)
{
    // The strip is 160 by 15360 and starts fully transparent.
    juce::Image strip (juce::Image::ARGB, knobFrameSize, knobFrameSize * knobFrames, true);
    // One tile, seeded per colour, is shared by all frames, so the grain is one texture turned
    // with the knob.
    const auto grainTile = makeGrainTile (128, whiteKnob ? 11 : 12);

    for (int i = 0; i < knobFrames; ++i)
    {
        juce::Graphics g (strip);
        // High-quality resampling for the rotated grain tile.
        g.setImageResamplingQuality (juce::Graphics::highResamplingQuality);
        g.setOrigin ({ 0, i * knobFrameSize });
        g.reduceClipRegion (0, 0, knobFrameSize, knobFrameSize);
        drawKnob (g, whiteKnob, knobAngleForFrame (i), grain, grainTile);
    }

    return strip;
}

} // namespace assets
