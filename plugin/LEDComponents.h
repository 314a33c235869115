#pragma once

#include <JuceHeader.h>

/** One glowing pedal LED: a level meter whose first channel's level sets the lens colour and
    brightness. The processor owns it; editors only show it. */
class CrushLEDComponent : public juce::zenko::StereoMeterComponent
{
public:
    CrushLEDComponent();

    void paintData (juce::Graphics& g) override;

    /** The lens colour for a displayed level in dB (clamped to the ramp). */
    juce::Colour getLensColourForLevel (float leveldB) const;

    juce::Colour bezelColour = juce::Colours::black;
    juce::Colour offColour = juce::Colour (0, 128, 255).withAlpha (0.0f);
    juce::Colour onColour = juce::Colour (0, 128, 255);
    juce::ColourGradient colourRamp { offColour, 0.0f, 0.0f, onColour, 1.0f, 1.0f, false };
    float bezelSize = 0.7f;   // fraction of the component's size
    float lensSize = 0.37f;

private:
    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (CrushLEDComponent)
};
