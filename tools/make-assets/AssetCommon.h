#pragma once

#include <JuceHeader.h>

namespace assets
{

constexpr float pi = juce::MathConstants<float>::pi;

// The framework's default rotary travel: 1.2 pi to 2.8 pi, clockwise from twelve o'clock. The
// knob strips and the scales printed around the knobs both follow it, so that a knob's pointer
// lands on the printed scale wherever the slider is.
constexpr float knobStartAngle = pi * 1.2f;
constexpr float knobEndAngle = pi * 2.8f;

/** Point at an angle measured clockwise from twelve o'clock, the framework's rotary convention. */
juce::Point<float> polar (juce::Point<float> centre, float radius, float angle);

/** Typefaces used by the drawings; each falls back to the framework's default sans serif when the
    machine lacks it, so the tool still runs anywhere (the committed output was made with them). */
juce::Font labelFont (float height, bool bold = true);
juce::Font bodyFont (float height, bool bold = false, bool italic = false);
juce::Font scriptFont (float height);
juce::Font displayFont (float height);

/** A polished-metal gradient along the given line, lit from the top left. */
juce::ColourGradient chromeGradient (juce::Point<float> from, juce::Point<float> to, float brightness = 1.0f);

/** Outline of a text, placed like Graphics::drawText within the area. */
juce::Path textOutline (const juce::String& text, const juce::Font& font, juce::Rectangle<float> area,
                        juce::Justification justification);

/** Adds fine monochrome grain; amount is the largest change of a channel, in levels. */
void addGrain (juce::Image& image, float amount, juce::int64 seed, juce::Rectangle<int> area = {});

/** Soft shadow of a shape: the shape filled in black, blurred, offset and faded. */
void drawSoftShadow (juce::Graphics& g, const juce::Path& shape, float radius, juce::Point<float> offset, float alpha);

} // namespace assets
