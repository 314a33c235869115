/*
 * Measures a rendered buffer, scales a buffer to a chosen peak, and describes the measurement in
 * one line. measureLevels fills the OutputLevels that clipped and describeLevels read.
 * normalizePeak changes the samples themselves, so measuring after it reports the scaled levels.
 */
#include "OutputLevels.h"

namespace skelvane::hosting
{

bool OutputLevels::clipped() const
{
    // True as soon as any channel counted a sample; an empty count list gives false.
    for (auto count : samplesAtFullScale)
        if (count > 0)
            return true;

    return false;
}

OutputLevels measureLevels (const juce::AudioBuffer<float>& output)
{
    OutputLevels levels;

    for (int ch = 0; ch < output.getNumChannels(); ++ch)
    {
        const auto* data = output.getReadPointer (ch);
        int count = 0;

        for (int i = 0; i < output.getNumSamples(); ++i)
        {
            const auto magnitude = std::abs (data[i]);
            levels.peak = juce::jmax (levels.peak, magnitude);
            // The comparison is inclusive, so a sample of exactly 1.0 or -1.0 is counted.
            count += magnitude >= 1.0f ? 1 : 0;
        }

        levels.samplesAtFullScale.add (count);
    }

    return levels;
}

void normalizePeak (juce::AudioBuffer<float>& signal, float peakDb)
{
    const auto peak = signal.getMagnitude (0, signal.getNumSamples());

    if (peak > 0.0f)
        signal.applyGain (juce::Decibels::decibelsToGain (peakDb, -200.0f) / peak);
}

juce::String describeLevels (const OutputLevels& levels, bool integerSamples)
{
    const auto peakDb = juce::Decibels::gainToDecibels (levels.peak, -200.0f);
    // A positive dB value gets an explicit plus sign, and a zero peak reads "silent" rather than
    // the -200 floor.
    const auto peakText = levels.peak > 0.0f ? (peakDb > 0.0f ? "+" : "") + juce::String (peakDb, 1) + " dBFS" : juce::String ("silent");

    if (integerSamples && levels.clipped())
    {
        juce::StringArray perChannel;
        const char* names[] { "left", "right" };

        // Only exactly two channels are named left and right. Any other count uses "channel N",
        // which also keeps names[] within its two entries.
        for (int ch = 0; ch < levels.samplesAtFullScale.size(); ++ch)
            perChannel.add (juce::String (levels.samplesAtFullScale[ch]) + " "
                            + (levels.samplesAtFullScale.size() == 2 ? juce::String (names[ch]) : "channel " + juce::String (ch + 1)));

        return "clipped: samples at or over full scale: " + perChannel.joinIntoString (", ") + "; peak " + peakText
             + " (--normalize -1 or --format float keeps them)";
    }

    // Integer output with a peak at or over 1.0 always has a counted sample and returned above, so
    // only float output reaches this.
    if (levels.peak >= 1.0f)
        return "peak " + peakText + ", over full scale: the float file keeps it, a player at full volume will not";

    return "peak " + peakText;
}

} // namespace skelvane::hosting
