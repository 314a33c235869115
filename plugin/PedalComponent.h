#pragma once

#include <JuceHeader.h>

class SkelvaneAudioProcessor;

/** The pedal's enclosure, face and cables in the editor's middle area. It only paints: the knobs,
    switches and LEDs are separate controls laid over it, and mouse clicks go through to them.
*/
class PedalComponent : public juce::Component
{
public:
    explicit PedalComponent (SkelvaneAudioProcessor& processor);

    void paint (juce::Graphics&) override;

    /** The editor's UI scale factor s (1 at the normal size). */
    void setScaleFactor (double newScaleFactor) noexcept { scaleFactor = newScaleFactor; }
    double getScaleFactor() const noexcept { return scaleFactor; }

    /** Where the face lies in this component for its current size and scale; the editor's
        control positions are fractions of this rectangle. */
    juce::Rectangle<int> getFaceBounds() const;
    /** The enclosure: the face grown by the rim on every side. */
    juce::Rectangle<int> getEnclosureBounds() const;

    static constexpr double faceAspectRatio = 1.3060645161290323;

private:
    double scaleFactor = 1.0;
    SkelvaneAudioProcessor& processor;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (PedalComponent)
};
