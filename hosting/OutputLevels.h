#pragma once

#include <JuceHeader.h>

namespace skelvane::hosting
{

/** What a render's output does at full scale, per channel. */
struct OutputLevels
{
    float peak = 0.0f;                   // linear, over both channels
    juce::Array<int> samplesAtFullScale; // |x| >= 1, per channel

    bool clipped() const;
};

OutputLevels measureLevels (const juce::AudioBuffer<float>& output);

/** Scales the signal so that its peak sits at the level; silence stays silent. */
void normalizePeak (juce::AudioBuffer<float>& signal, float peakDb);

/** One line for the person: the peak in dBFS and, when integer samples cannot hold what is
    over full scale, how many samples clip in each channel. */
juce::String describeLevels (const OutputLevels& levels, bool integerSamples);

} // namespace skelvane::hosting
