#pragma once

#include <JuceHeader.h>

#include <cmath>
#include <functional>
#include <vector>

namespace skelvane::test
{

/** A sine of the given frequency, amplitude 1, starting at phase 0. */
inline std::vector<float> makeSine (double frequencyHz, double sampleRate, int numSamples)
{
    std::vector<float> signal ((size_t) numSamples);

    for (int i = 0; i < numSamples; ++i)
        signal[(size_t) i] = (float) std::sin (juce::MathConstants<double>::twoPi * frequencyHz * i / sampleRate);

    return signal;
}

/** Gain in dB of a mono in-place processor at one frequency: a unit sine runs for one second
    to settle, then its amplitude is measured by correlation over the next second (an integer
    number of cycles for integer frequencies). A frequency of 0 measures the steady DC gain. */
inline double measureGainDb (const std::function<void (float*, int)>& processInPlace,
                             double frequencyHz, double sampleRate)
{
    const auto oneSecond = (int) sampleRate;
    const auto numSamples = 2 * oneSecond;

    std::vector<float> signal;

    if (frequencyHz == 0.0)
        signal.assign ((size_t) numSamples, 1.0f);
    else
        signal = makeSine (frequencyHz, sampleRate, numSamples);

    for (int start = 0; start < numSamples; start += 256)
        processInPlace (signal.data() + start, juce::jmin (256, numSamples - start));

    if (frequencyHz == 0.0)
        return juce::Decibels::gainToDecibels ((double) signal.back(), -400.0);

    double inPhase = 0.0, quadrature = 0.0;

    for (int i = oneSecond; i < numSamples; ++i)
    {
        const auto angle = juce::MathConstants<double>::twoPi * frequencyHz * i / sampleRate;
        inPhase += signal[(size_t) i] * std::sin (angle);
        quadrature += signal[(size_t) i] * std::cos (angle);
    }

    const auto amplitude = 2.0 * std::sqrt (inPhase * inPhase + quadrature * quadrature) / oneSecond;
    return juce::Decibels::gainToDecibels (amplitude, -400.0);
}

/** Runs a block processor on one mono buffer in place. */
template <typename Processor>
void processMono (Processor& processor, float* samples, int numSamples)
{
    float* channels[] = { samples };
    processor.process (juce::dsp::AudioBlock<float> (channels, 1, (size_t) numSamples));
}

} // namespace skelvane::test
