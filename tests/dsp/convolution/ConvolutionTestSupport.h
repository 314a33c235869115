#pragma once

#include <JuceHeader.h>

#include <functional>
#include <vector>

namespace skelvane::test
{

/** A decaying noise burst, like a short room or spring response, with a distinct first sample
    so that alignment errors show.
*/
inline std::vector<float> makeDecayingResponse (int length, int seed, float decayPerSample = 0.9995f)
{
    juce::Random random (seed);
    std::vector<float> h ((size_t) length);
    float envelope = 1.0f;

    for (auto& v : h)
    {
        v = (random.nextFloat() * 2.0f - 1.0f) * envelope;
        envelope *= decayPerSample;
    }

    h[0] = 0.9f;
    return h;
}

inline std::vector<float> makeNoise (int length, int seed)
{
    juce::Random random (seed);
    std::vector<float> x ((size_t) length);

    for (auto& v : x)
        v = random.nextFloat() * 2.0f - 1.0f;

    return x;
}

/** Time-domain convolution in double precision, truncated to x's length. */
inline std::vector<float> directConvolution (const std::vector<float>& x, const std::vector<float>& h)
{
    std::vector<float> y (x.size());

    for (size_t n = 0; n < x.size(); ++n)
    {
        double sum = 0.0;
        const auto kMax = std::min (h.size(), n + 1);

        for (size_t k = 0; k < kMax; ++k)
            sum += (double) h[k] * (double) x[n - k];

        y[n] = (float) sum;
    }

    return y;
}

inline juce::AudioBuffer<float> toBuffer (const std::vector<float>& samples)
{
    juce::AudioBuffer<float> b (1, (int) samples.size());
    std::copy (samples.begin(), samples.end(), b.getWritePointer (0));
    return b;
}

/** Runs a mono signal through both channels of a prepared convolution, in place, with the call
    sizes given by nextBlockSize; returns channel 0 and checks that channel 1 matched it.
*/
inline std::vector<float> renderStereo (juce::zenko::SuperConvolution& convolution, const std::vector<float>& x,
                                        const std::function<int()>& nextBlockSize, bool* channelsMatched = nullptr)
{
    const auto length = (int) x.size();
    juce::AudioBuffer<float> buffer (2, length);

    for (int ch = 0; ch < 2; ++ch)
        std::copy (x.begin(), x.end(), buffer.getWritePointer (ch));

    for (int start = 0; start < length;)
    {
        const auto n = std::min (nextBlockSize(), length - start);
        juce::dsp::AudioBlock<float> block (buffer.getArrayOfWritePointers(), 2, (size_t) start, (size_t) n);
        convolution.processSamples (block, block, false);
        start += n;
    }

    if (channelsMatched != nullptr)
        *channelsMatched = std::equal (buffer.getReadPointer (0), buffer.getReadPointer (0) + length, buffer.getReadPointer (1));

    return { buffer.getReadPointer (0), buffer.getReadPointer (0) + length };
}

inline std::function<int()> fixedBlocks (int size)
{
    return [size] { return size; };
}

/** Largest |a - b| over the common length, relative to the largest |b|. */
inline double relativeError (const std::vector<float>& a, const std::vector<float>& b)
{
    double worst = 0.0, peak = 0.0;

    for (size_t i = 0; i < std::min (a.size(), b.size()); ++i)
    {
        worst = std::max (worst, (double) std::abs (a[i] - b[i]));
        peak = std::max (peak, (double) std::abs (b[i]));
    }

    return peak > 0.0 ? worst / peak : worst;
}

inline bool waitUntilLoaded (const juce::zenko::SuperConvolution& convolution, int timeoutMs = 20000)
{
    const auto end = juce::Time::getMillisecondCounter() + (juce::uint32) timeoutMs;

    while (convolution.isLoading())
    {
        if (juce::Time::getMillisecondCounter() > end)
            return false;

        juce::Thread::sleep (2);
    }

    return true;
}

inline juce::File springResponseFile()
{
    return juce::File (SKELVANE_SOURCE_DIR).getChildFile ("resources/Reverb-10.wav");
}

/** The embedded spring response as stored in the file (mono, 44.1 kHz). */
inline juce::AudioBuffer<float> readSpringResponse (double& rateHz)
{
    juce::MemoryBlock data;
    springResponseFile().loadFileAsData (data);
    juce::AudioBuffer<float> response;
    juce::zenko::AudioDataProcessing::decodeAudioData (data.getData(), data.getSize(), 2, response, rateHz);
    return response;
}

} // namespace skelvane::test
