#pragma once

#include <JuceHeader.h>

namespace skelvane::hosting
{

/** Draws the input above the output, each channel as its min/max outline over time on a dB
    scale, stretches at or over full scale in red, with a legend, a title and a time axis. */
juce::Image drawWaveformPicture (const juce::AudioBuffer<float>& input,
                                 const juce::AudioBuffer<float>& output,
                                 double sampleRate,
                                 const juce::String& title);

/** The same picture, written to a PNG file. */
bool writeWaveformPicture (const juce::File& png,
                           const juce::AudioBuffer<float>& input,
                           const juce::AudioBuffer<float>& output,
                           double sampleRate,
                           const juce::String& title,
                           juce::String& error);

} // namespace skelvane::hosting
