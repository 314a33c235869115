/*
 * Builds the pedal face artwork as an SVG string. It draws an enamel plate with a rim highlight
 * and four screws, jack markings, a four-by-two grid of knob scales with names, a row divider, LED
 * windows, the wave selector plate, the footswitch ring and the name plate. Positions come from
 * the face layout constants as fractions of face::width and face::height, and sizes go through px.
 * Text is turned into outline paths by textOutline, and strokes into filled outlines by strokeOf,
 * so almost every mark is written with svg.fill. Calls run in paint order, so later fills cover
 * earlier ones, and svg.toString receives the requested padding size.
 */
#include "AssetCommon.h"
#include "Drawings.h"
#include "FaceLayout.h"

namespace assets
{

namespace
{
    using face::px;

    const juce::Colour ink (0xff2a2118);
    const juce::Colour enamelTop (0xffdfa83c), enamelBottom (0xffc38c27);
    const juce::Colour logoRed (0xff7a1f1c);

    juce::Path circlePath (juce::Point<float> c, float r)
    {
        juce::Path p;
        p.addEllipse (c.x - r, c.y - r, r * 2.0f, r * 2.0f);
        return p;
    }

    juce::Path lineBetween (juce::Point<float> a, juce::Point<float> b)
    {
        juce::Path p;
        p.startNewSubPath (a);
        p.lineTo (b);
        return p;
    }

    // Turns a centreline into its filled outline with curved joints and rounded caps, so a stroke
    // can be written as a plain SVG fill.
    juce::Path strokeOf (const juce::Path& line, float width)
    {
        juce::Path outline;
        juce::PathStrokeType (width, juce::PathStrokeType::curved, juce::PathStrokeType::rounded).createStrokedPath (outline, line);
        return outline;
    }

    // The text is centred in a box one font height tall and boxWidth wide, centred on centre.
    void printText (SvgBuilder& svg, const juce::String& text, const juce::Font& font, juce::Point<float> centre,
                    const juce::String& paint, float boxWidth = 400.0f)
    {
        const juce::Rectangle<float> box (centre.x - boxWidth * 0.5f, centre.y - font.getHeight() * 0.5f, boxWidth, font.getHeight());
        svg.fill (textOutline (text, font, box, juce::Justification::centred), paint);
    }

    // Draws 11 ticks at tenths of the sweep from knobStartAngle to knobEndAngle. Ticks 0 and 10
    // are major, and so is tick 5 when the scale is bipolar. Ticks run outward from radius 38.5,
    // to 44 when major and to 42 otherwise.
    void printKnobScale (SvgBuilder& svg, juce::Point<float> c, bool bipolar)
    {
        juce::Path ticks;

        for (int i = 0; i <= 10; ++i)
        {
            const auto angle = knobStartAngle + (knobEndAngle - knobStartAngle) * (float) i / 10.0f;
            const auto major = i == 0 || i == 10 || (bipolar && i == 5);
            juce::Path tick;
            tick.startNewSubPath (polar (c, px (38.5f), angle));
            tick.lineTo (polar (c, px (major ? 44.0f : 42.0f), angle));
            // Each tick is stroked on its own and merged into one path, so the whole scale is a
            // single fill.
            ticks.addPath (strokeOf (tick, px (major ? 1.6f : 1.1f)));
        }

        svg.fill (ticks, SvgBuilder::solid (ink));

        // End marks sit at radius 46, 0.22 beyond each end angle. They are used only by unipolar
        // scales.
        const auto startMark = polar (c, px (46.0f), knobStartAngle - 0.22f);
        const auto endMark = polar (c, px (46.0f), knobEndAngle + 0.22f);

        // Bipolar scales get signs at both ends; the others get a small dot at the start and a
        // larger dot at the end.
        if (bipolar)
        {
            // Signs sit outside the end ticks, clear of the name printed under the knob.
            const auto signFont = labelFont (px (10.0f));
            // The narrow 12-unit box keeps each sign centred at 39 to the side and 35 below the
            // knob centre.
            printText (svg, juce::String::charToString (0x2212), signFont, c.translated (-px (39.0f), px (35.0f)), SvgBuilder::solid (ink), px (12.0f));
            printText (svg, "+", signFont, c.translated (px (39.0f), px (35.0f)), SvgBuilder::solid (ink), px (12.0f));
        }
        else
        {
            juce::Path dots;
            dots.addPath (circlePath (startMark, px (1.3f)));
            dots.addPath (circlePath (endMark, px (2.1f)));
            svg.fill (dots, SvgBuilder::solid (ink));
        }
    }

    void printScrew (SvgBuilder& svg, juce::Point<float> c)
    {
        const auto r = px (4.6f);
        // The drop shadow is 0.6 larger, offset down and right, and drawn at 35% opacity before
        // the head covers it.
        svg.fill (circlePath (c.translated (px (0.6f), px (0.9f)), r + px (0.6f)), SvgBuilder::solid (juce::Colours::black), 0.35f);
        // The gradient's bright centre sits up and to the left of the head, to match the rim
        // lighting.
        svg.fill (circlePath (c, r), svg.radialGradient (c.translated (-r * 0.4f, -r * 0.45f), r * 1.5f,
                                                         { { 0.0f, juce::Colour (0xfff4f4f2) }, { 0.55f, juce::Colour (0xffa8a8a6) },
                                                           { 1.0f, juce::Colour (0xff565654) } }));
        juce::Path slots;
        // Two crossing diagonal slots, each running from -0.6r to +0.6r, form a cross-head.
        slots.addPath (strokeOf (lineBetween (c.translated (-r * 0.6f, -r * 0.6f), c.translated (r * 0.6f, r * 0.6f)), px (1.1f)));
        slots.addPath (strokeOf (lineBetween (c.translated (-r * 0.6f, r * 0.6f), c.translated (r * 0.6f, -r * 0.6f)), px (1.1f)));
        svg.fill (slots, SvgBuilder::solid (juce::Colour (0xff3a3a38)));
    }

    // Shape 0 is a square, 1 a sine, and any other value a triangle, each drawn in a 17 by 9 box
    // centred on c and returned as a 1.5-wide filled outline.
    juce::Path waveIcon (int shape, juce::Point<float> c)
    {
        const auto w = px (17.0f), h = px (9.0f);
        const auto left = c.x - w * 0.5f, top = c.y - h * 0.5f;
        juce::Path wave;

        if (shape == 0) // square
        {
            // The square starts at the bottom left, rises, stays high for half the width, drops,
            // and rises again at the right edge.
            wave.startNewSubPath (left, c.y + h * 0.5f);
            wave.lineTo (left, top);
            wave.lineTo (left + w * 0.5f, top);
            wave.lineTo (left + w * 0.5f, top + h);
            wave.lineTo (left + w, top + h);
            wave.lineTo (left + w, top);
        }
        else if (shape == 1) // sine
        {
            for (int i = 0; i <= 48; ++i)
            {
                const auto t = (float) i / 48.0f;
                // One full period over 49 points. y is subtracted because screen y grows downward,
                // so the first half-cycle rises.
                const juce::Point<float> p (left + w * t, c.y - h * 0.5f * std::sin (juce::MathConstants<float>::twoPi * t));
                if (i == 0) wave.startNewSubPath (p); else wave.lineTo (p);
            }
        }
        else // triangle
        {
            // Starts at mid height, peaks at a quarter of the width, bottoms at three quarters,
            // and ends back at mid height.
            wave.startNewSubPath (left, c.y);
            wave.lineTo (left + w * 0.25f, top);
            wave.lineTo (left + w * 0.75f, top + h);
            wave.lineTo (left + w, c.y);
        }

        return strokeOf (wave, px (1.5f));
    }
}

juce::String drawPedalFaceSvg (size_t paddedSize)
{
    SvgBuilder svg (face::width, face::height);
    const auto corner = px (20.0f);
    const juce::Rectangle<float> bounds (0.0f, 0.0f, face::width, face::height);
    const auto inkPaint = SvgBuilder::solid (ink);

    // This comment is written into the SVG output itself.
    svg.comment ("Skelvane pedal face. Generated by tools/make-assets; edit the generator, not this file.");

    // Enamel plate. Its outline is the whole view box, which is what the editor scales to the face.
    juce::Path plate;
    plate.addRoundedRectangle (bounds, corner);
    svg.fill (plate, svg.linearGradient ({ 0.0f, 0.0f }, { 0.0f, face::height },
                                         { { 0.0f, enamelTop }, { 0.55f, enamelTop.interpolatedWith (enamelBottom, 0.5f) },
                                           { 1.0f, enamelBottom } }));
    // A second fill over the same plate adds a soft highlight near the centre and darkens toward
    // the edges.
    svg.fill (plate, svg.radialGradient ({ face::width * 0.42f, face::height * 0.38f }, face::width * 0.72f,
                                         { { 0.0f, juce::Colours::white.withAlpha (0.10f) },
                                           { 0.55f, juce::Colours::white.withAlpha (0.0f) },
                                           { 1.0f, juce::Colours::black.withAlpha (0.20f) } }));

    // Rolled edge of the plate: lit along the top and left, shaded along the bottom and right.
    juce::Path rim;
    // The rim is inset 1.2 and its corner radius shrinks by the same amount, so it stays
    // concentric with the plate. A 2.4-wide stroke is lit at the top left and shaded at the bottom
    // right.
    rim.addRoundedRectangle (bounds.reduced (px (1.2f)), corner - px (1.2f));
    svg.stroke (rim, svg.linearGradient ({ 0.0f, 0.0f }, { face::width, face::height },
                                         { { 0.0f, juce::Colours::white.withAlpha (0.65f) },
                                           { 0.5f, juce::Colours::white.withAlpha (0.05f) },
                                           { 1.0f, juce::Colours::black.withAlpha (0.45f) } }), px (2.4f));

    // Corner points are given in design units and converted with px, like every other length here.
    for (auto corners : { juce::Point<float> (12.0f, 12.0f), juce::Point<float> (463.0f, 12.0f),
                          juce::Point<float> (12.0f, 352.0f), juce::Point<float> (463.0f, 352.0f) })
        printScrew (svg, { px (corners.x), px (corners.y) });

    // Jack and supply markings along the top edge, under the plugs.
    const auto tinyFont = labelFont (px (7.0f));
    // fx is a fraction of the face width. An up-pointing triangle from y 7.5 to 3.5 is drawn, with
    // the label centred at 13.5 under it.
    auto jackMark = [&] (float fx, const juce::String& text)
    {
        const auto x = fx * face::width;
        juce::Path arrow;
        arrow.addTriangle (x - px (3.0f), px (7.5f), x + px (3.0f), px (7.5f), x, px (3.5f));
        svg.fill (arrow, inkPaint);
        printText (svg, text, tinyFont, { x, px (13.5f) }, inkPaint);
    };
    jackMark (0.2446288023824718f, "OUTPUT");
    jackMark (0.5f, "9V DC");
    jackMark (0.7551584769198043f, "INPUT");

    // Knob scales and names.
    const juce::String topNames[4] = { "POLARITY SPEED", "POLARITY DEPTH", "RELEASE", "THRESHOLD" };
    const juce::String bottomNames[4] = { "SPEED", "DEPTH", "SYMMETRY", "VOLUME" };
    const auto nameFont = labelFont (px (9.5f)).withExtraKerningFactor (0.08f);

    // Row 0 is the top row, and only its first two columns, the polarity knobs, get bipolar
    // scales.
    for (int column = 0; column < 4; ++column)
    {
        for (int row = 0; row < 2; ++row)
        {
            const auto c = face::at (face::columns[column], row == 0 ? face::topRow : face::bottomRow);
            printKnobScale (svg, c, row == 0 && column < 2);
            // Names sit 48 below each knob centre, just outside the ticks and end marks, which
            // reach radius 46.
            printText (svg, row == 0 ? topNames[column] : bottomNames[column], nameFont, c.translated (0.0f, px (48.0f)), inkPaint);
        }
    }

    // Divider between the envelope row and the tremolo row, broken by the envelope window.
    {
        // The gap runs from 24 left to 26 right of the LED x. Because the windows are shifted 1 to
        // the right, that is 25 on each side of a 20-radius bezel, leaving 5 of clearance.
        const auto y = face::envelopeLedY * face::height;
        const auto ledLeft = face::ledX * face::width - px (24.0f), ledRight = face::ledX * face::width + px (26.0f);
        juce::Path divider;
        // Each segment is 0.8 thick, centred on y, and ends 22 in from the plate edge.
        divider.addRectangle (px (22.0f), y - px (0.4f), ledLeft - px (22.0f), px (0.8f));
        divider.addRectangle (ledRight, y - px (0.4f), face::width - px (22.0f) - ledRight, px (0.8f));
        svg.fill (divider, inkPaint, 0.55f);
    }

    // LED windows, with their names under them.
    auto ledWindow = [&] (float fy, const juce::String& name)
    {
        // Three concentric discs: a dark edge at radius 20 and 85% opacity, a metal bezel at 18.6
        // with a diagonal gradient, and a dark lens at 16.2. The name goes 27.5 below.
        const auto c = face::at (face::ledX, fy).translated (px (1.0f), 0.0f);
        svg.fill (circlePath (c, px (20.0f)), inkPaint, 0.85f);
        svg.fill (circlePath (c, px (18.6f)), svg.linearGradient (c.translated (-px (14.0f), -px (14.0f)), c.translated (px (14.0f), px (14.0f)),
                                                              { { 0.0f, juce::Colour (0xffe8e8e6) }, { 0.45f, juce::Colour (0xff9a9a98) },
                                                                { 1.0f, juce::Colour (0xff3c3c3a) } }));
        svg.fill (circlePath (c, px (16.2f)), svg.radialGradient (c.translated (-px (4.0f), -px (5.0f)), px (20.0f),
                                                              { { 0.0f, juce::Colour (0xff2a2522) }, { 1.0f, juce::Colour (0xff050404) } }));
        printText (svg, name, labelFont (px (7.5f)).withExtraKerningFactor (0.12f), c.translated (0.0f, px (27.5f)), inkPaint);
    };
    ledWindow (face::envelopeLedY, "ENVELOPE");
    ledWindow (face::lfoLedY, "LFO");

    // LFO shape selector: a printed plate around the lever and the three shapes beside its positions
    // (lever up: triangle, middle: sine, down: square).
    {
        const auto c = face::at (face::switchX, face::switchY);
        svg.stroke (circlePath (c, px (26.0f)), inkPaint, px (1.0f), 0.7f);

        juce::Path icons;
        // Negative offsets point up, so the lever-up position at -30 gets shape 2, the triangle,
        // and the lever-down position at +30 gets shape 0, the square.
        const float offsets[3] = { -30.0f, 0.0f, 30.0f };
        const int shapes[3] = { 2, 1, 0 };

        for (int i = 0; i < 3; ++i)
        {
            icons.addPath (waveIcon (shapes[i], c.translated (px (41.0f), px (offsets[i]))));
            juce::Path lead;
            // Each lead starts at radius 27.5, just outside the 26 ring, aimed toward its icon.
            // For offset 30 the direction is atan2(30, 36) ≈ 0.695, so the lead runs from (21.1,
            // 17.6) to (31, 27.6).
            const auto direction = std::atan2 (offsets[i], 36.0f);
            lead.startNewSubPath (c.translated (px (27.5f) * std::cos (direction), px (27.5f) * std::sin (direction)));
            lead.lineTo (c.translated (px (31.0f), px (offsets[i]) * 0.92f));
            icons.addPath (strokeOf (lead, px (0.9f)));
        }

        svg.fill (icons, inkPaint);
        // WAVE is centred over the icon column, 44 up, which is above the top icon at 30 up.
        printText (svg, "WAVE", labelFont (px (7.5f)).withExtraKerningFactor (0.12f), c.translated (px (41.0f), px (-44.0f)), inkPaint, px (40.0f));
    }

    // Footswitch ring.
    {
        const auto c = face::at (face::footswitchX, face::footswitchY);
        // Three discs again: a dark edge at 43.5, a metal ring at 42 with a four-stop gradient,
        // and a dark centre at 39.5 whose gradient is offset down and right.
        svg.fill (circlePath (c, px (43.5f)), inkPaint, 0.85f);
        svg.fill (circlePath (c, px (42.0f)), svg.linearGradient (c.translated (-px (30.0f), -px (30.0f)), c.translated (px (30.0f), px (30.0f)),
                                                              { { 0.0f, juce::Colour (0xfff0f0ee) }, { 0.4f, juce::Colour (0xffb4b4b2) },
                                                                { 0.7f, juce::Colour (0xff6a6a68) }, { 1.0f, juce::Colour (0xff9c9c9a) } }));
        svg.fill (circlePath (c, px (39.5f)), svg.radialGradient (c.translated (px (3.0f), px (4.0f)), px (42.0f),
                                                              { { 0.0f, juce::Colour (0xff3a3128) }, { 0.8f, juce::Colour (0xff241e18) },
                                                                { 1.0f, juce::Colour (0xff120e0a) } }));
        // BYPASS sits 50 above the centre, outside the 43.5 ring.
        printText (svg, "BYPASS", labelFont (px (7.5f)).withExtraKerningFactor (0.12f), c.translated (0.0f, -px (50.0f)), inkPaint);
    }

    // Name plate.
    {
        // Centred across the face, with its height fixed at px(300) rather than taken from a
        // layout fraction.
        const auto c = face::at (0.5f, 0.0f).withY (px (300.0f));
        const auto logoFont = scriptFont (px (46.0f));
        const juce::Rectangle<float> box (c.x - px (110.0f), c.y - px (25.0f), px (220.0f), px (46.0f));
        const auto name = textOutline ("Skelvane", logoFont, box, juce::Justification::centred);
        // A pale copy at 55% opacity is drawn first, then the red copy shifted up and left by 0.7
        // and 0.9. The pale copy shows along the lower-right edges of the letters.
        svg.fill (name, SvgBuilder::solid (juce::Colour (0xfff3e2b8)), 0.55f);
        auto shifted = name;
        shifted.applyTransform (juce::AffineTransform::translation (-px (0.7f), -px (0.9f)));
        svg.fill (shifted, SvgBuilder::solid (logoRed));

        // The subtitle sits 33 below the name centre, a 116-wide rule at 40.5, and the maker line
        // at 48.
        printText (svg, "DYNAMIC  TREMOLO", labelFont (px (8.5f)).withExtraKerningFactor (0.32f), c.translated (0.0f, px (33.0f)), inkPaint);
        juce::Path rule;
        rule.addRectangle (c.x - px (58.0f), c.y + px (40.5f), px (116.0f), px (0.7f));
        svg.fill (rule, inkPaint, 0.6f);
        printText (svg, "VOLTGROVE", labelFont (px (7.0f), false).withExtraKerningFactor (0.45f), c.translated (0.0f, px (48.0f)), inkPaint);
    }

    return svg.toString (paddedSize);
}

} // namespace assets
