/*
 * Draws the hardware pictures (lever switch strips, the footswitch strip and the two cable plugs)
 * with the framework's Graphics, from shared path, chrome-fill and bevel helpers. The strip
 * functions hand a per-frame drawing to stripOf, which stacks the frames vertically, one below the
 * other, each in its own clipped, origin-shifted region. Light comes from the top left throughout:
 * bevels run white to black from top left to bottom right, and shadows fall down and to the right.
 * Each public function draws first and adds grain last, with a fixed seed of its own, so the same
 * grain always gives the same pixels.
 */
#include "AssetCommon.h"
#include "Drawings.h"

namespace assets
{

namespace
{
    juce::Path polygon (juce::Point<float> centre, float radius, int sides, float rotation)
    {
        juce::Path p;
        p.addPolygon (centre, sides, radius, rotation);
        return p;
    }

    // Circle of radius r about c, as an ellipse in the 2r-square box around it.
    juce::Path circle (juce::Point<float> c, float r)
    {
        juce::Path p;
        p.addEllipse (c.x - r, c.y - r, r * 2.0f, r * 2.0f);
        return p;
    }

    // The gradient runs corner to corner of box rather than of the shape, so callers pass an
    // enlarged box (such as reduced (-4)) to spread the metal shading more gently over the shape.
    void fillChrome (juce::Graphics& g, const juce::Path& shape, juce::Rectangle<float> box, float brightness = 1.0f)
    {
        g.setGradientFill (chromeGradient (box.getTopLeft(), box.getBottomRight(), brightness));
        g.fillPath (shape);
    }

    // Strokes the outline with a white-to-black gradient; strength scales both alphas, so 0.5
    // gives white at 0.425 and black at 0.3. The stroke is centred on the outline, so half its
    // width falls outside the shape.
    void bevel (juce::Graphics& g, const juce::Path& shape, juce::Rectangle<float> box, float width, float strength = 1.0f)
    {
        g.setGradientFill (juce::ColourGradient (juce::Colours::white.withAlpha (0.85f * strength), box.getTopLeft(),
                                                 juce::Colours::black.withAlpha (0.6f * strength), box.getBottomRight(), false));
        g.strokePath (shape, juce::PathStrokeType (width));
    }

    // A ball-ended lever sticking out of its bushing; direction -1 down, 0 towards the viewer, +1 up.
    void drawLever (juce::Graphics& g, juce::Point<float> c, int direction)
    {
        const auto ballRadius = 7.0f;

        // Lever pointing at the viewer: only its ball shows, enlarged by 1.5 and with a shorter
        // shadow offset than a standing lever, since it sticks straight out.
        if (direction == 0)
        {
            const auto ball = circle (c, ballRadius + 1.5f);
            drawSoftShadow (g, ball, 4.0f, { 3, 4 }, 0.55f);
            g.setGradientFill (juce::ColourGradient (juce::Colours::white, c.x - 3.0f, c.y - 3.5f,
                                                     juce::Colour (0xff4a4a4e), c.x + ballRadius + 2.0f, c.y + ballRadius + 2.0f, true));
            g.fillPath (ball);
            bevel (g, ball, ball.getBounds(), 0.8f, 0.7f);
            return;
        }

        const auto length = 30.0f;
        // Screen y grows downwards, so direction +1 puts the tip 30 pixels above the pivot and -1
        // puts it 30 below.
        const juce::Point<float> tip (c.x, c.y - (float) direction * length);

        // Tapered shaft, 8.4 wide at the pivot and 10.8 at the tip, plus a disc at the pivot to
        // round that end.
        juce::Path bat;
        bat.startNewSubPath (c.x - 4.2f, c.y);
        bat.lineTo (tip.x - 5.4f, tip.y);
        bat.lineTo (tip.x + 5.4f, tip.y);
        bat.lineTo (c.x + 4.2f, c.y);
        bat.closeSubPath();
        bat.addEllipse (c.x - 4.2f, c.y - 4.2f, 8.4f, 8.4f);

        // Shaft plus ball, used only for the shadow so that one shadow covers both; the shaft and
        // the ball are filled separately below.
        juce::Path lever (bat);
        lever.addEllipse (tip.x - ballRadius, tip.y - ballRadius, ballRadius * 2.0f, ballRadius * 2.0f);

        // The lever stands up from the face: its shadow falls away from the light.
        drawSoftShadow (g, lever, 5.0f, { 5, 7 }, 0.5f);

        // The shaft gradient is horizontal across 12 pixels about c.x whatever the direction, so
        // the highlight at 0.25 runs down the left side like a lit cylinder.
        juce::ColourGradient shaft (juce::Colour (0xff6e6e72), c.x - 6.0f, c.y, juce::Colour (0xff7c7c80), c.x + 6.0f, c.y, false);
        shaft.addColour (0.25, juce::Colour (0xfff6f6f6));
        shaft.addColour (0.45, juce::Colour (0xffc4c4c8));
        shaft.addColour (0.8, juce::Colour (0xff4c4c50));
        g.setGradientFill (shaft);
        g.fillPath (bat);

        // Drawn after the shaft so the ball covers the shaft's wide end.
        const auto ball = circle (tip, ballRadius);
        g.setGradientFill (juce::ColourGradient (juce::Colours::white, tip.x - 2.5f, tip.y - 3.0f,
                                                 juce::Colour (0xff46464a), tip.x + ballRadius + 1.5f, tip.y + ballRadius + 1.5f, true));
        g.fillPath (ball);
        bevel (g, ball, ball.getBounds(), 0.8f, 0.6f);
    }

    void drawLeverSwitch (juce::Graphics& g, int direction)
    {
        // Centre of the 92-pixel frame that stripOf gives each position.
        const juce::Point<float> c (46.0f, 46.0f);

        // Hex nut holding the switch to the face.
        const auto nut = polygon (c, 21.0f, 6, pi / 6.0f);
        drawSoftShadow (g, nut, 4.0f, { 2, 3 }, 0.55f);
        fillChrome (g, nut, nut.getBounds());
        bevel (g, nut, nut.getBounds(), 1.2f);

        // Washer chamfer and threaded bushing.
        const auto chamfer = circle (c, 17.0f);
        // Box enlarged by 4 on each side so the chrome gradient stretches past the washer and
        // shades it more softly.
        fillChrome (g, chamfer, chamfer.getBounds().reduced (-4.0f), 0.92f);
        bevel (g, chamfer, chamfer.getBounds(), 0.8f, 0.5f);

        const auto bushing = circle (c, 11.5f);
        fillChrome (g, bushing, bushing.getBounds(), 0.8f);

        // Thread rings at radii 10.5, 9 and 7.5; the loop stops when r reaches 6.
        for (float r = 10.5f; r > 6.0f; r -= 1.5f)
        {
            g.setColour (juce::Colours::black.withAlpha (0.25f));
            g.drawEllipse (c.x - r, c.y - r, r * 2.0f, r * 2.0f, 0.6f);
        }

        // Dark hole inside the bushing; the lever is drawn over it last.
        g.setColour (juce::Colour (0xff1a1a1c));
        g.fillEllipse (c.x - 6.5f, c.y - 6.5f, 13.0f, 13.0f);

        drawLever (g, c, direction);
    }

    void drawFootswitch (juce::Graphics& g, bool pressed)
    {
        // Centre of the 96-pixel footswitch frame.
        const juce::Point<float> c (48.0f, 48.0f);

        const auto nut = polygon (c, 37.0f, 6, 0.0f);
        drawSoftShadow (g, nut, 6.0f, { 3, 5 }, 0.5f);
        fillChrome (g, nut, nut.getBounds());
        bevel (g, nut, nut.getBounds(), 1.4f);

        // Facets of the nut: each catches the light according to its orientation.
        for (int k = 0; k < 6; ++k)
        {
            // Each facet is a band between radius 31 and 37 over one sixth of a turn, its corners
            // at multiples of 60 degrees clockwise from twelve o'clock.
            const auto a0 = (float) k * pi / 3.0f, a1 = a0 + pi / 3.0f;
            juce::Path facet;
            facet.startNewSubPath (polar (c, 37.0f, a0));
            facet.lineTo (polar (c, 37.0f, a1));
            facet.lineTo (polar (c, 31.0f, a1));
            facet.lineTo (polar (c, 31.0f, a0));
            facet.closeSubPath();
            // Angles run clockwise from twelve, so the mid angle plus a quarter pi has cosine 1
            // when the facet faces the top left. For k = 5, mid is 11pi/6 and lit is cos (pi/12),
            // about 0.97; for k = 2, mid is 5pi/6 and lit is about -0.97.
            const auto lit = std::cos ((a0 + a1) * 0.5f + pi * 0.25f);
            g.setColour (lit > 0.0f ? juce::Colours::white.withAlpha (0.35f * lit) : juce::Colours::black.withAlpha (-0.3f * lit));
            g.fillPath (facet);
        }

        const auto ring = circle (c, 30.0f);
        fillChrome (g, ring, ring.getBounds().reduced (-6.0f), 0.9f);
        bevel (g, ring, ring.getBounds(), 1.0f, 0.7f);

        const auto thread = circle (c, 24.0f);
        fillChrome (g, thread, thread.getBounds(), 0.78f);

        for (float r = 23.0f; r > 19.0f; r -= 1.3f)
        {
            g.setColour (juce::Colours::black.withAlpha (0.22f));
            g.drawEllipse (c.x - r, c.y - r, r * 2.0f, r * 2.0f, 0.7f);
        }

        // Gap around the plunger, deeper while it is pressed.
        g.setColour (juce::Colour (0xff141416));
        g.fillEllipse (c.x - 19.5f, c.y - 19.5f, 39.0f, 39.0f);

        // The gap has radius 19.5, so the cap leaves a 1.5-pixel dark ring when up and a 3-pixel
        // ring when pressed; the offset moves it half a pixel up-left when up and half a pixel
        // down-right when pressed.
        const auto capRadius = pressed ? 16.5f : 18.0f;
        const auto offset = pressed ? 0.5f : -0.5f;
        const auto cap = circle (c.translated (offset, offset), capRadius);

        // Only the raised cap casts a shadow.
        if (! pressed)
            drawSoftShadow (g, cap, 3.0f, { 2, 3 }, 0.7f);

        const auto brightness = pressed ? 0.78f : 1.0f;
        g.setGradientFill (juce::ColourGradient (juce::Colour::greyLevel (brightness),
                                                 c.x - 6.0f + offset, c.y - 7.0f + offset,
                                                 juce::Colour::greyLevel (0.3f * brightness),
                                                 c.x + capRadius + 4.0f, c.y + capRadius + 4.0f, true));
        g.fillPath (cap);

        // Five faint ridges at radii 4, 6.5, 9, 11.5 and 14 in both states, since capRadius - 2 is
        // 16 or 14.5.
        for (float r = 4.0f; r < capRadius - 2.0f; r += 2.5f)
        {
            g.setColour (juce::Colours::black.withAlpha (0.07f));
            g.drawEllipse (c.x + offset - r, c.y + offset - r, r * 2.0f, r * 2.0f, 0.6f);
        }

        bevel (g, cap, cap.getBounds(), 1.2f, pressed ? 0.5f : 0.9f);
    }

    // A fresh Graphics per frame keeps no origin or clip from the previous one; frame i covers
    // rows i * frameH onwards, and the clip stops shadows from spilling into neighbouring frames.
    // The strip starts fully transparent.
    juce::Image stripOf (int frameW, int frameH, int frames, const std::function<void (juce::Graphics&, int)>& draw)
    {
        juce::Image strip (juce::Image::ARGB, frameW, frameH * frames, true);

        for (int i = 0; i < frames; ++i)
        {
            juce::Graphics g (strip);
            g.setOrigin ({ 0, i * frameH });
            g.reduceClipRegion (0, 0, frameW, frameH);
            draw (g, i);
        }

        return strip;
    }
}

juce::Image drawLeverSwitchStrip (int positions, float grain)
{
    // With three positions, frames 0, 1 and 2 give directions -1, 0 and +1; with any other count,
    // frame 0 is down and every later frame is up.
    auto strip = stripOf (92, 92, positions, [positions] (juce::Graphics& g, int frame)
    {
        // Frame 0 is the lever down; the last frame the lever up.
        const auto direction = positions == 3 ? frame - 1 : (frame == 0 ? -1 : 1);
        drawLeverSwitch (g, direction);
    });

    // Seed 23 or 24, different from the footswitch and cable seeds.
    addGrain (strip, grain, 21 + positions);
    return strip;
}

juce::Image drawFootswitchStrip (float grain)
{
    // Frame 0 up, frame 1 pressed.
    auto strip = stripOf (96, 96, 2, [] (juce::Graphics& g, int frame) { drawFootswitch (g, frame == 1); });
    addGrain (strip, grain, 31);
    return strip;
}

namespace
{
    // A plug hanging from above into a jack on the top edge of the enclosure, seen from above.
    void drawPlug (juce::Graphics& g, float width, bool audio)
    {
        const auto cx = width * 0.5f;
        // Horizontal gradient with the edge colour at both sides and the light band at 0.28, left
        // of centre, so each round part looks lit from the left.
        auto across = [cx] (float halfWidth, juce::Colour edge, juce::Colour light, juce::Colour mid)
        {
            juce::ColourGradient gradient (edge, cx - halfWidth, 0.0f, edge, cx + halfWidth, 0.0f, false);
            gradient.addColour (0.28, light);
            gradient.addColour (0.55, mid);
            return gradient;
        };

        const juce::Colour rubberEdge (0xff050506), rubberLight (0xff5c5c62), rubberMid (0xff1e1e22);

        // Cable.
        g.setGradientFill (across (3.5f, rubberEdge, rubberLight, rubberMid));
        // The cable enters at the top edge; the parts below stack downwards until the jack meets
        // the bottom of the 20-pixel image.
        g.fillRect (cx - 3.5f, 0.0f, 7.0f, 6.0f);

        if (audio)
        {
            // Strain relief, then the knurled metal barrel, then the jack's nut on the enclosure.
            juce::Path relief;
            // Strain relief widening from 7 to 14 pixels between y 3 and 8, overlapping the
            // cable's end.
            relief.startNewSubPath (cx - 3.5f, 3.0f);
            relief.lineTo (cx + 3.5f, 3.0f);
            relief.lineTo (cx + 7.0f, 8.0f);
            relief.lineTo (cx - 7.0f, 8.0f);
            relief.closeSubPath();
            g.setGradientFill (across (7.0f, rubberEdge, rubberLight, rubberMid));
            g.fillPath (relief);

            g.setGradientFill (across (8.5f, juce::Colour (0xff5e5e62), juce::Colour (0xfff2f2f2), juce::Colour (0xffa2a2a6)));
            g.fillRoundedRectangle (cx - 8.5f, 7.5f, 17.0f, 7.5f, 1.5f);

            g.setColour (juce::Colours::black.withAlpha (0.22f));
            // Knurl lines every 2 pixels, from cx - 7 to cx + 7, eight in all.
            for (float x = cx - 7.0f; x < cx + 8.0f; x += 2.0f)
                g.drawLine (x, 8.0f, x, 14.5f, 0.7f);

            g.setGradientFill (across (12.0f, juce::Colour (0xff48484c), juce::Colour (0xffe6e6e8), juce::Colour (0xff8e8e92)));
            // Jack nut, 24 wide, filling y 15 to 20, the bottom of the image.
            g.fillRect (cx - 12.0f, 15.0f, 24.0f, 5.0f);
            g.setColour (juce::Colours::black.withAlpha (0.35f));
            g.drawLine (cx - 4.0f, 15.0f, cx - 4.0f, 20.0f, 0.8f);
            g.drawLine (cx + 4.0f, 15.0f, cx + 4.0f, 20.0f, 0.8f);
            g.drawLine (cx - 12.0f, 15.2f, cx + 12.0f, 15.2f, 0.6f);
        }
        else
        {
            // Moulded barrel plug with grip ridges, and the plastic socket flange.
            g.setGradientFill (across (6.5f, rubberEdge, rubberLight, rubberMid));
            g.fillRoundedRectangle (cx - 6.5f, 4.0f, 13.0f, 11.0f, 2.5f);

            g.setColour (juce::Colours::black.withAlpha (0.6f));
            // Grip ridges at y 6, 8.2, 10.4 and 12.6.
            for (float y = 6.0f; y < 13.0f; y += 2.2f)
                g.drawLine (cx - 6.0f, y, cx + 6.0f, y, 0.7f);

            g.setGradientFill (across (3.5f, juce::Colour (0xff555558), juce::Colour (0xffe8e8ea), juce::Colour (0xff98989c)));
            g.fillRect (cx - 3.5f, 15.0f, 7.0f, 2.0f);

            g.setGradientFill (across (11.0f, juce::Colour (0xff0c0c0e), juce::Colour (0xff4a4a50), juce::Colour (0xff202024)));
            g.fillRoundedRectangle (cx - 11.0f, 16.5f, 22.0f, 3.5f, 1.0f);
        }
    }
}

juce::Image drawAudioCable (float grain)
{
    // The inner block ends the Graphics before addGrain changes the pixels, so the drawing is
    // complete when the grain goes on.
    juce::Image image (juce::Image::ARGB, 44, 20, true);
    {
        juce::Graphics g (image);
        drawPlug (g, 44.0f, true);
    }
    addGrain (image, grain, 41);
    return image;
}

juce::Image drawSupplyCable (float grain)
{
    juce::Image image (juce::Image::ARGB, 48, 20, true);
    {
        juce::Graphics g (image);
        drawPlug (g, 48.0f, false);
    }
    addGrain (image, grain, 42);
    return image;
}

} // namespace assets
