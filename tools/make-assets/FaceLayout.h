#pragma once

#include <JuceHeader.h>

namespace assets
{

// Where the editor centres each control on the pedal face, as fractions of the face's width and
// height. The face drawing prints its scales, names, windows and rings at these very points, so
// the controls sit on their markings at every window size.
namespace face
{
    constexpr float aspect = 1.3060645161290323f;
    constexpr float width = 1012.2f;            // view box; width / height == aspect
    constexpr float height = 775.0f;
    constexpr float unitsPerPixel = width / 475.0f; // the face is 475 pixels wide at the normal size

    constexpr float columns[4] = { 0.11274196979366091f, 0.36800680706232713f, 0.6275260582854711f, 0.8785364815996596f };
    constexpr float topRow = 0.1333703806612948f;
    constexpr float bottomRow = 0.46957488191164215f;
    constexpr float ledX = 0.49989363965113803f;
    constexpr float envelopeLedY = 0.31397610447346486f;
    constexpr float lfoLedY = 0.6501806057238122f;
    constexpr float switchX = 0.09359710699851095f, switchY = 0.747429841622673f;
    constexpr float footswitchX = 0.8827908955541374f, footswitchY = 0.8669074742984163f;

    inline juce::Point<float> at (float fx, float fy) { return { fx * width, fy * height }; }
    inline float px (float pixels) { return pixels * unitsPerPixel; }
}

} // namespace assets
