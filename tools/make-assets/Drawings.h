#pragma once

#include "SvgBuilder.h"

namespace assets
{

constexpr int knobFrames = 96;
constexpr int knobFrameSize = 160;

// Knob proportions within a 160-pixel frame. A frame is drawn 1:1 at the normal size while the
// control under it is 100 pixels square, so the knob itself is 70 pixels wide and the rest of the
// frame leaves room for its shadow. The face prints its scales just outside this skirt.
constexpr float knobSkirtRadius = 35.0f;
constexpr float knobCapRadius = 25.6f;

/** Pointer angle of frame i: the frame matches the slider position i / (frames - 1). */
float knobAngleForFrame (int frame, int numFrames = knobFrames);

/** A vertical strip of 96 frames, 160 x 15360; grain is the amount of moulding texture. */
juce::Image drawKnobStrip (bool whiteKnob, float grain);

/** Three-position (92 x 276) or two-position (92 x 184) lever switch; frame 0 lever down. */
juce::Image drawLeverSwitchStrip (int positions, float grain);
/** Footswitch, 96 x 192: up, then pressed. */
juce::Image drawFootswitchStrip (float grain);
juce::Image drawAudioCable (float grain);
juce::Image drawSupplyCable (float grain);

/** Face drawing; its drawable bounds are exactly its 1.306:1 view box. */
juce::String drawPedalFaceSvg (size_t paddedSize);
juce::String drawNameLogoSvg (bool compact, size_t paddedSize);
juce::Image drawSmallLogo (float grain);

/** The pedal seen from above at the given face width, with knobs at their default positions;
    used by the manual and the About picture. */
juce::Image drawPedalPicture (int faceWidth, const juce::Drawable& face, const juce::Image& whiteKnobs,
                              const juce::Image& blackKnobs, const juce::Image& lever, const juce::Image& footswitch);

juce::Image drawManual (int width, int height, const juce::Image& pedal, float grain);
juce::Image drawAboutPicture (const juce::Image& pedal, float grain);

juce::String helpDocument (size_t paddedSize);
juce::String tutorialText (const juce::File& source);
/** Titles of the pages whose body would be cut off on the Tutorial page at the normal size. */
juce::StringArray tutorialPagesTooLong (const juce::String& tutorial);

} // namespace assets
