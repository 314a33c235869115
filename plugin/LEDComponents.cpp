/*
 * Paints a meter's first channel as a round LED. It draws a bezel, then a lens coloured from the
 * ramp by the level's place between the meter's lowest and highest dB. Last come two small
 * highlights whose opacity grows with the level.
 */
#include "LEDComponents.h"

using namespace juce;

CrushLEDComponent::CrushLEDComponent()
    : zenko::StereoMeterComponent (true)
{
}

Colour CrushLEDComponent::getLensColourForLevel (float leveldB) const
{
    const auto options = getOptions();
    const auto range = options.highestLeveldB - options.lowestLeveldB;
    // Levels below the lowest are raised to it; over a −60 to 0 dB range, −30 dB maps to 0.5 and
    // −80 dB maps to 0.
    const auto d = jmax (leveldB, options.lowestLeveldB) - options.lowestLeveldB;
    return colourRamp.getColourAtPosition (jlimit (0.0, 1.0, (double) (d / range)));
}

void CrushLEDComponent::paintData (Graphics& g)
{
    const auto options = getOptions();
    const auto lowest = options.lowestLeveldB;
    const auto range = options.highestLeveldB - lowest;
    const auto v = getLevel (0);
    // getLevel gives a linear gain, converted here to dB, and zero or less counts as the lowest
    // level. A gain of 0.1 is −20 dB, which over a −60 to 0 dB range gives a ratio of 0.67.
    const auto d = (v > 0.0f ? jmax (20.0f * std::log10 (v), lowest) : lowest) - lowest;
    const auto ratio = d / range;

    const auto bounds = getLocalBounds().toFloat();
    const auto w = bounds.getWidth();
    const auto h = bounds.getHeight();

    auto centred = [&bounds] (float width, float height)
    {
        return Rectangle<float> (width, height).withCentre (bounds.getCentre());
    };

    g.setColour (bezelColour);
    g.fillEllipse (centred (bezelSize * w, bezelSize * h));

    const auto lens = colourRamp.getColourAtPosition (jlimit (0.0, 1.0, (double) ratio));
    const auto lensArea = centred (lensSize * w, lensSize * h);
    g.setGradientFill (ColourGradient (lens, lensArea.getTopLeft(), lens.darker (0.8f), lensArea.getBottomRight(), false));
    g.fillEllipse (lensArea);

    // Colour alphas saturate at 0 and 1, so the unclamped ratio can be used as it is.
    g.setColour (lens.brighter (0.2f).withAlpha (0.2f * ratio + 0.1f));
    g.fillEllipse (centred (0.38f * lensSize * w, 0.4f * lensSize * h).translated (-2.0f, -2.0f));

    g.setColour (lens.brighter (0.2f).withAlpha (0.2f * ratio));
    g.fillEllipse (centred (0.18f * lensSize * w, 0.2f * lensSize * h).translated (3.0f, 2.0f));
}
