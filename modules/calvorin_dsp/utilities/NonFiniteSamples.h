#pragma once

namespace juce
{
namespace zenko
{

/** Guards recursive processing against NaN and infinity coming from outside. */
struct NonFiniteSamples
{
    /** Replaces every non-finite sample of the block by 0 and leaves finite samples untouched.
        Returns the number replaced. Audio thread; the all-finite case costs one vectorised
        multiply-add per sample. */
    static int replaceWithSilence (dsp::AudioBlock<float> block) noexcept
    {
        int replaced = 0;

        for (size_t ch = 0; ch < block.getNumChannels(); ++ch)
        {
            auto* samples = block.getChannelPointer (ch);
            const auto numSamples = block.getNumSamples();

            if (allFinite (samples, numSamples))
                continue;

            for (size_t i = 0; i < numSamples; ++i)
            {
                if (! std::isfinite (samples[i]))
                {
                    samples[i] = 0.0f;
                    ++replaced;
                }
            }
        }

        return replaced;
    }

    /** x * 0 is 0 for every finite x and NaN otherwise; eight running sums keep the loop free of
        a serial dependency, so it vectorises without reassociating anything. */
    static bool allFinite (const float* samples, size_t numSamples) noexcept
    {
        float sums[8] = {};
        size_t i = 0;

        for (; i + 8 <= numSamples; i += 8)
            for (size_t j = 0; j < 8; ++j)
                sums[j] += samples[i + j] * 0.0f;

        for (; i < numSamples; ++i)
            sums[0] += samples[i] * 0.0f;

        auto total = 0.0f;
        for (auto s : sums)
            total += s;

        return total == 0.0f;
    }
};

} // namespace zenko
} // namespace juce
