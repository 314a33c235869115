#pragma once

#include <JuceHeader.h>

/** Where everything of the main editor goes for a window of W x H pixels at the UI scale factor
    s: the two bars, the middle area with its pages, and the controls laid over the pedal face as
    fixed fractions of it. Lengths are round(k s) with the framework's rounding (halves to even);
    centring halves with integer division. */
struct EditorLayout
{
    /** The scale factor of a UI size index: 0.75, 0.825, 1, 1.125 or 1.25 (very small to very
        large); any other index counts as the very large size. */
    static double getScaleFactor (int uiSize) noexcept;

    /** The window of a UI size: round(800 s) x round(500 s). */
    static juce::Rectangle<int> getWindowBounds (double s) noexcept;

    static EditorLayout compute (int width, int height, double s);

    int topBarHeight = 0, bottomBarHeight = 0;
    juce::Rectangle<int> middleArea, waveformDisplay, helpLine, bypassLED;
    juce::Rectangle<int> settingsButton, waveformsButton, tutorialButton, presetsBox;
    /** The face of the pedal; the controls below are squares centred on fractions of it. */
    juce::Rectangle<int> face;
    juce::Rectangle<int> plspKnob, pldpKnob, relKnob, thrKnob;
    juce::Rectangle<int> speedKnob, depthKnob, symKnob, volKnob;
    juce::Rectangle<int> envelopeLED, lfoLED, lfoTypeSwitch, footswitch;
    /** The name logo's corner of the top bar: a click there opens the About page. */
    juce::Rectangle<int> logoCorner;
};
