#pragma once

#include <JuceHeader.h>

/** The pedal's pictures and filmstrip look-and-feels, shared by every editor of one processor.
    The processor owns it (empty); the first editor fills it with loadImages() and it is kept
    until the processor goes away. Message thread only.
*/
class ImagesManager
{
public:
    ImagesManager() = default;

    /** Does its work only once; every editor constructor calls it. */
    void loadImages();

    bool isLoaded() const noexcept { return loaded; }

    /** Rescales the shared filmstrips for an editor shown at the UI scale factor s: full-size
        knobs, the three-position switch and the footswitch at s, the two-position switch at
        0.66 s and the small knobs at 0.75 s. */
    void setUIScaleFactor (float s);

    std::unique_ptr<juce::Drawable> backgroundDrawable;
    std::unique_ptr<juce::Drawable> logoNameDrawable;

    std::unique_ptr<juce::zenko::StripSliderLookAndFeel> blackKnobLookAndFeel;
    std::unique_ptr<juce::zenko::StripSliderLookAndFeel> whiteKnobLookAndFeel;
    std::unique_ptr<juce::zenko::StripSliderLookAndFeel> switch3LookAndFeel;
    std::unique_ptr<juce::zenko::StripSliderLookAndFeel> smallBlackKnobLookAndFeel;
    std::unique_ptr<juce::zenko::StripSliderLookAndFeel> smallWhiteKnobLookAndFeel;
    std::unique_ptr<juce::zenko::StripSliderLookAndFeel> switch2LookAndFeel;
    std::unique_ptr<juce::zenko::StripToggleLookAndFeel> bypassLookAndFeel;

    juce::Image supplyWireImage;
    juce::Image audioWireImage;
    juce::Image aboutBackgroundImage;
    juce::Image logoImage;

private:
    bool loaded = false;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (ImagesManager)
};
