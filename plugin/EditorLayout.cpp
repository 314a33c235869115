/*
 * Turns a window size and UI scale factor into every rectangle of the editor and keeps no state
 * between calls. compute stacks the two bars and the middle area, packs the header buttons
 * leftwards from the right edge, and sizes the pedal face from the middle area's height and the
 * face's aspect ratio. It then centres each control on a fixed fraction of that face. The face
 * arithmetic matches PedalComponent::getFaceBounds over an area as tall as the middle area.
 */
#include "EditorLayout.h"

#include "PedalComponent.h"

using namespace juce;

namespace
{
    // Centres of the controls as fractions of the face, measured on the face drawing: the four
    // columns and two rows of knobs, the LEDs between the middle columns, the switch under the
    // first column and the footswitch under the last.
    constexpr double column1 = 0.11274196979366091, column2 = 0.36800680706232713,
                     column3 = 0.6275260582854711, column4 = 0.8785364815996596;
    constexpr double upperRow = 0.1333703806612948, lowerRow = 0.46957488191164215;
    constexpr double ledColumn = 0.49989363965113803, envelopeRow = 0.31397610447346486, lfoRow = 0.6501806057238122;
    constexpr double switchX = 0.09359710699851095, switchY = 0.747429841622673;
    constexpr double footswitchX = 0.8827908955541374, footswitchY = 0.8669074742984163;
}

double EditorLayout::getScaleFactor (int uiSize) noexcept
{
    // Any index outside 0 to 4, negative ones included, falls to the default and gives 1.25.
    switch (uiSize)
    {
        case 0:  return 0.75;
        case 1:  return 0.825;
        case 2:  return 1.0;
        case 3:  return 1.125;
        default: return 1.25;
    }
}

Rectangle<int> EditorLayout::getWindowBounds (double s) noexcept
{
    return { roundToInt (800.0 * s), roundToInt (500.0 * s) };
}

EditorLayout EditorLayout::compute (int W, int H, double s)
{
    const auto scaled = [s] (double length) { return roundToInt (length * s); };

    EditorLayout l;
    // Each bar is capped by what the window leaves, so the middle area is never negative: H = 30
    // at s = 1 gives T = 30 and B = 0.
    const auto T = jmin (scaled (40), H);
    const auto B = jmin (scaled (40), H - T);
    l.topBarHeight = T;
    l.bottomBarHeight = B;
    l.middleArea = { 0, T, W, H - T - B };

    const auto r = scaled (20);
    l.waveformDisplay = { r, T + r, jmax (0, W - 2 * r), jmax (0, H - T - B - 2 * r) };

    l.helpLine = { scaled (10), H - B, jmax (0, W - 2 * scaled (10) - scaled (240)), B };

    const auto ledSize = scaled (28);
    l.bypassLED = { W - scaled (35), (T - ledSize) / 2, ledSize, ledSize };

    const auto buttonWidth = scaled (65), buttonHeight = scaled (24);
    const auto buttonY = (T - buttonHeight) / 2;
    // At W = 800 and s = 1 the settings, waveforms and tutorial buttons start at x = 695, 630 and
    // 565.
    const auto buttonX = [&] (int k) { return W - k * buttonWidth - scaled (10) - scaled (30); };
    l.settingsButton = { buttonX (1), buttonY, buttonWidth, buttonHeight };
    l.waveformsButton = { buttonX (2), buttonY, buttonWidth, buttonHeight };
    l.tutorialButton = { buttonX (3), buttonY, buttonWidth, buttonHeight };
    l.presetsBox = { (W - scaled (260)) / 2, buttonY, scaled (260), buttonHeight };

    const auto rim = scaled (8);
    // At 800 x 500 and s = 1 the middle area is 420 high, so the face is 420 − 56 = 364 high and
    // round(364 × 1.306...) = 475 wide, at x = (800 − 475) / 2 = 162 and y = 68.
    const auto faceHeight = jmax (0, (H - T - B) - 2 * (r + rim));
    const auto faceWidth = roundToInt (faceHeight * PedalComponent::faceAspectRatio);
    l.face = { (W - faceWidth) / 2, T + r + rim, faceWidth, faceHeight };

    // A square of side size centred on a face fraction; extraX shifts the centre after rounding.
    // With that face the first knob's centre is (162 + 54, 68 + 49), so it spans (166, 67, 100,
    // 100).
    const auto place = [&l] (int size, double fx, double fy, int extraX = 0)
    {
        const auto cx = l.face.getX() + roundToInt (l.face.getWidth() * fx) + extraX;
        const auto cy = l.face.getY() + roundToInt (l.face.getHeight() * fy);
        return Rectangle<int> (cx - size / 2, cy - size / 2, size, size);
    };

    const auto knob = scaled (100);
    l.plspKnob = place (knob, column1, upperRow);
    l.pldpKnob = place (knob, column2, upperRow);
    l.relKnob = place (knob, column3, upperRow);
    l.thrKnob = place (knob, column4, upperRow);
    l.speedKnob = place (knob, column1, lowerRow);
    l.depthKnob = place (knob, column2, lowerRow);
    l.symKnob = place (knob, column3, lowerRow);
    l.volKnob = place (knob, column4, lowerRow);

    // The LED holes are printed one pixel right of the face's centre line.
    l.envelopeLED = place (ledSize, ledColumn, envelopeRow, 1);
    l.lfoLED = place (ledSize, ledColumn, lfoRow, 1);
    l.lfoTypeSwitch = place (scaled (92), switchX, switchY);
    l.footswitch = place (scaled (96), footswitchX, footswitchY);

    l.logoCorner = { 0, 0, jmin (W, scaled (250)), jmin (H, scaled (40)) };
    return l;
}
