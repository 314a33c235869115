/*
 * Defines three look-and-feels. A dark grey one sets colours, popup styling and scaled fonts. A
 * light one, based on V3, only scales its fonts. A third draws rotary sliders as black-and-white
 * vector art. The fonts are rebuilt on every query from baseFontHeight times uiScaleFactor, so a
 * new factor passed to setUIScaleFactor takes effect the next time a menu or box asks for its
 * font. drawRotarySlider fits a square into the slider bounds and hands it to drawKnob or
 * drawSwitch, depending on switchStyle.
 */
#include "SkelvaneLookAndFeels.h"

using namespace juce;

namespace
{
    // The font height at scale 1; a scale factor of 1.5 gives 24 pixels.
    constexpr float baseFontHeight = 16.0f;
}

//==============================================================================
SkelvaneLookAndFeel::SkelvaneLookAndFeel()
{
    // brighter lifts black towards white, so larger amounts give lighter greys: the outline (0.8)
    // is the lightest, and highlighted menu rows (0.05) are darker than the menu background (0.2).
    const auto grey = [] (float amount) { return Colours::black.brighter (amount); };

    setColour (ResizableWindow::backgroundColourId, grey (0.2f));
    setColour (ComboBox::backgroundColourId, grey (0.2f));
    setColour (TextButton::buttonColourId, grey (0.2f));
    setColour (TextButton::buttonOnColourId, grey (0.4f));
    setColour (ComboBox::outlineColourId, grey (0.8f));
    setColour (PopupMenu::backgroundColourId, grey (0.2f));
    setColour (PopupMenu::highlightedBackgroundColourId, grey (0.05f));
}

Font SkelvaneLookAndFeel::getPopupMenuFont()
{
    return Font (baseFontHeight * uiScaleFactor);
}

Font SkelvaneLookAndFeel::getComboBoxFont (ComboBox& box)
{
    // The smaller of the two limits wins. A 20-pixel box at scale 1.5 gets min(12, 24), which is
    // 12 pixels.
    return Font (jmin (0.6f * (float) box.getHeight(), baseFontHeight * uiScaleFactor));
}

void SkelvaneLookAndFeel::drawPopupMenuBackground (Graphics& g, int, int)
{
    // Fills the whole menu with one colour and draws no border; the width and height are not
    // needed.
    g.fillAll (findColour (PopupMenu::backgroundColourId));
}

PopupMenu::Options SkelvaneLookAndFeel::getOptionsForComboBoxPopupMenu (ComboBox& box, Label&)
{
    // Anchors the popup to the box, keeps item ID 1 in view and makes the menu at least as wide as
    // the box.
    return PopupMenu::Options().withTargetComponent (&box)
                               .withItemThatMustBeVisible (1)
                               .withMinimumWidth (box.getWidth())
                               .withMaximumNumColumns (0)
                               .withStandardItemHeight (0);
}

//==============================================================================
Font SkelvaneLookAndFeelLight::getPopupMenuFont()
{
    // Uses the same formula as the dark look, but each look keeps its own factor, so both must be
    // set for the two themes to match.
    return Font (baseFontHeight * uiScaleFactor);
}

Font SkelvaneLookAndFeelLight::getComboBoxFont (ComboBox& box)
{
    return Font (jmin (0.6f * (float) box.getHeight(), baseFontHeight * uiScaleFactor));
}

//==============================================================================
namespace
{
    const auto ink = Colours::black;
    const auto paper = Colours::white;

    /** The point at `distance` from `centre` in the direction `angle`, measured clockwise from
        straight up. */
    Point<float> pointAt (Point<float> centre, float angle, float distance)
    {
        // Subtracting halfPi turns the clockwise-from-up angle into the usual cos/sin angle on a
        // y-down screen. An angle of 0 gives the point distance straight above centre, and halfPi
        // gives the point distance to its right.
        return centre + Point<float> (distance * std::cos (angle - MathConstants<float>::halfPi),
                                      distance * std::sin (angle - MathConstants<float>::halfPi));
    }

    Rectangle<float> circle (Point<float> centre, float diameter)
    {
        // The square that bounds a circle of this diameter.
        return Rectangle<float> (diameter, diameter).withCentre (centre);
    }
}

void SkelvaneAltLookAndFeel::drawRotarySlider (Graphics& g, int x, int y, int width, int height, float sliderPos,
                                               float rotaryStartAngle, float rotaryEndAngle, Slider&)
{
    // Uses the smaller dimension, centred, with a one-pixel margin. For an 80 by 60 slider, this
    // gives a 58-pixel square at (x + 11, y + 1).
    const auto side = jmin (width, height);
    const auto drawn = (float) jmax (0, side - 2);
    const Rectangle<float> square ((float) (x + (width - side) / 2 + 1), (float) (y + (height - side) / 2 + 1), drawn, drawn);

    // The knob gets the interpolated angle; for example, -2.4 to 2.4 at position 0.5 points
    // straight up. The switch gets the raw position, because it only compares it with thresholds.
    if (switchStyle)
        drawSwitch (g, square, (float) side, sliderPos, x, y, width, height);
    else
        drawKnob (g, square, (float) side, rotaryStartAngle + sliderPos * (rotaryEndAngle - rotaryStartAngle));
}

void SkelvaneAltLookAndFeel::drawKnob (Graphics& g, Rectangle<float> square, float side, float angle)
{
    const auto pi = MathConstants<float>::pi;
    // Strokes scale with the size: at a side of 63, unit is 1 pixel and the pointer is 5 pixels
    // thick.
    const auto unit = side / 63.0f;
    const auto radius = side / 2.0f;
    const auto ringInset = 0.16f * side;
    const auto centre = square.getCentre();

    g.setColour (ink);

    // The pointer, and a thin tick on the opposite side.
    g.drawLine ({ pointAt (centre, angle, 0.95f * radius), pointAt (centre, angle, 0.95f * (radius - ringInset)) }, 5.0f * unit);
    // The opposite tick spans only from 0.95 to 0.8645 of the radius.
    g.drawLine ({ pointAt (centre, angle + pi, 0.95f * radius), pointAt (centre, angle + pi, 0.91f * 0.95f * radius) }, unit);

    g.drawEllipse (square, 1.5f * unit);
    // The inner ring is the outer circle shrunk by ringInset on each side, clamped so that a tiny
    // knob never gets a negative size.
    g.drawEllipse (circle (centre, jmax (0.0f, square.getWidth() - 2.0f * ringInset)), 1.5f * unit);

    // Knurling: seven scallops cut into the rim from outside, turning with the knob.
    Path knurling;

    for (int k = 0; k < 7; ++k)
    {
        // Seven directions spaced 2π/7 apart, starting opposite the pointer, so the scallops
        // rotate with the value.
        const auto direction = angle - pi + (float) k * 2.0f * pi / 7.0f;
        // Arc centres lie outside the knob, so each arc dips into the rim. At a side of 63, the
        // radius is 31.5, the arc radius is about 19.9 and the arc centre is 47.25 from the
        // middle. Each arc reaches in to about 27.3, inside the outer circle but outside the inner
        // ring, at about 21.4.
        const auto arcCentre = pointAt (centre, direction, 1.5f * radius);
        const auto arcRadius = 0.93f * (radius - ringInset);
        // The angles are relative to the rotation, so each arc spans 0.24π around the side that
        // faces the knob's centre.
        knurling.addCentredArc (arcCentre.x, arcCentre.y, arcRadius, arcRadius, direction, 1.12f * pi, 0.88f * pi, true);
    }

    g.strokePath (knurling, PathStrokeType (1.5f * unit, PathStrokeType::curved, PathStrokeType::rounded));
}

void SkelvaneAltLookAndFeel::drawSwitch (Graphics& g, Rectangle<float> square, float side, float sliderPos,
                                         int x, int y, int width, int height)
{
    // r sets every size here: the washer's diameter is 2r, two thirds of the side.
    const auto r = side / 3.0f;
    const auto line = side / 65.0f;
    const auto centre = square.getCentre();

    // Nut and washer.
    Path nut;
    nut.addPolygon (centre, 6, 0.9f * r, MathConstants<float>::halfPi);
    g.setColour (ink);
    g.fillPath (nut);
    g.drawEllipse (circle (centre, 2.0f * r), line);

    g.setColour (paper);
    g.fillEllipse (circle (centre, 1.46f * r));
    g.setColour (Colours::grey);
    g.drawEllipse (circle (centre, 1.3f * r), 0.8f * line);
    g.setColour (ink);
    g.fillEllipse (circle (centre, 0.78f * r));

    // The lever: down, centred (seen end-on as a dot) or up.
    const auto leverWidth = 0.5f * r;
    const auto leverLength = 1.075f * r;

    // Positions up to 1/3 draw the lever down, positions above 2/3 draw it up, and anything
    // between draws the centred dot; 0.5, for example, shows the dot.
    if (sliderPos <= 1.0f / 3.0f || sliderPos > 2.0f / 3.0f)
    {
        const auto down = sliderPos <= 1.0f / 3.0f;
        const auto bar = down ? Rectangle<float> (centre.x - 0.5f * leverWidth, centre.y, leverWidth, leverLength)
                              : Rectangle<float> (centre.x - 0.5f * leverWidth, centre.y - leverLength, leverWidth, leverLength);

        // The tip's top sits 0.575 r below the top of the centre dot's square (mirrored when up).
        const auto tipTop = centre.y - 0.5f * leverWidth + 0.575f * r;
        // For the up lever, the tip's square is reflected about centre.y. With centre.y = 30 and r
        // = 20, the down tip spans 36.5 to 46.5 and the up tip spans 13.5 to 23.5.
        const auto tip = down ? Rectangle<float> (centre.x - 0.5f * leverWidth, tipTop, leverWidth, leverWidth)
                              : Rectangle<float> (centre.x - 0.5f * leverWidth, 2.0f * centre.y - tipTop - leverWidth, leverWidth, leverWidth);

        g.setColour (paper);
        g.fillRoundedRectangle (bar, 0.25f * r);
        g.setColour (ink);
        // The outline's corner radius is slightly larger than the fill's.
        g.drawRoundedRectangle (bar, 1.05f * 0.25f * r, line);
        g.drawEllipse (tip, line);
    }
    else
    {
        g.setColour (paper);
        // End-on, the lever is just a paper disc whose diameter is the lever's width.
        g.fillEllipse (circle (centre, leverWidth));
    }

    // The shape icons in a column to the right: triangle, sine, square, top to bottom, so the
    // lever points at the shape it selects.
    const auto columnLeft = jmin (width, roundToInt (((float) width - 2.0f * r) / 2.0f + 2.0f * r));
    const auto room = width - columnLeft;
    const auto gap = roundToInt (0.3f * (float) room);
    const auto columnWidth = (float) jmax (0, room - 2 * gap);
    const auto columnHeight = roundToInt (2.0f * r);
    const Rectangle<float> column ((float) (x + columnLeft + gap), (float) (y + (height - columnHeight) / 2),
                                   columnWidth, (float) columnHeight);

    // The column is split into three equal bands, each inset by 0.12 r at its top and bottom. The
    // inset is clamped so that a small switch never gets a negative band height.
    const auto bandHeight = column.getHeight() / 3.0f;
    const auto inset = 0.12f * r;
    auto band = [&] (int i)
    {
        return Rectangle<float> (column.getX(), column.getY() + (float) i * bandHeight + inset,
                                 column.getWidth(), jmax (0.0f, bandHeight - 2.0f * inset));
    };

    Path icons;

    const auto triangle = band (0);
    icons.startNewSubPath (triangle.getBottomLeft());
    icons.lineTo (triangle.getCentreX(), triangle.getY());
    icons.lineTo (triangle.getBottomRight());

    // Half a sine period from trough to trough, as two cubic curves meeting at the crest.
    const auto sine = band (1);
    // Both control points at each end share that end's y, so the curve leaves the trough and
    // reaches the crest with horizontal tangents.
    const auto handle = 0.3642f * sine.getWidth() / 2.0f;
    icons.startNewSubPath (sine.getBottomLeft());
    icons.cubicTo (sine.getX() + handle, sine.getBottom(), sine.getCentreX() - handle, sine.getY(), sine.getCentreX(), sine.getY());
    icons.cubicTo (sine.getCentreX() + handle, sine.getY(), sine.getRight() - handle, sine.getBottom(), sine.getRight(), sine.getBottom());

    const auto pulse = band (2);
    // The pulse stays high over the middle half of the band, with a low quarter on each side.
    const auto quarter = pulse.getWidth() / 4.0f;
    icons.startNewSubPath (pulse.getBottomLeft());
    icons.lineTo (pulse.getX() + quarter, pulse.getBottom());
    icons.lineTo (pulse.getX() + quarter, pulse.getY());
    icons.lineTo (pulse.getRight() - quarter, pulse.getY());
    icons.lineTo (pulse.getRight() - quarter, pulse.getBottom());
    icons.lineTo (pulse.getBottomRight());

    g.setColour (ink);
    // All three icons are stroked together, at twice the switch's line width.
    g.strokePath (icons, PathStrokeType (2.0f * line));
}
