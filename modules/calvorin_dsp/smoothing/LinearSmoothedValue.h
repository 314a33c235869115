#pragma once

namespace juce
{
namespace zenko
{

/** A per-channel linear ramp towards a target value.

    A channel argument of -1 addresses every channel. Until reset() gives it a ramp length,
    every target change takes effect at once.
*/
template <typename SampleType>
class LinearSmoothedValue
{
public:
    LinearSmoothedValue() { resizeChannels (1); }

    /** Allocates only when the channel count changes. Ends any ramp in progress. */
    void reset (double sampleRate, double rampLengthInSeconds, int numChannels)
    {
        jassert (sampleRate > 0.0 && rampLengthInSeconds >= 0.0 && numChannels > 0);
        stepsToTarget = (int) std::floor (rampLengthInSeconds * sampleRate);

        if (numChannels != getNumChannels())
            resizeChannels (numChannels);

        for (size_t ch = 0; ch < current.size(); ++ch)
        {
            current[ch] = target[ch];
            countdown[ch] = 0;
        }
    }

    void setTargetValue (SampleType newValue, int channel = -1)
    {
        forChannels (channel, [this, newValue] (size_t ch)
        {
            if (target[ch] == newValue)
                return;

            target[ch] = newValue;
            countdown[ch] = stepsToTarget;

            if (stepsToTarget > 0)
                step[ch] = (newValue - current[ch]) / (SampleType) stepsToTarget;
            else
                current[ch] = newValue;
        });
    }

    void setCurrentAndTargetValue (SampleType newValue, int channel = -1)
    {
        forChannels (channel, [this, newValue] (size_t ch)
        {
            current[ch] = target[ch] = newValue;
            countdown[ch] = 0;
        });
    }

    SampleType getNextValue (int channel = 0) noexcept
    {
        const auto ch = (size_t) channel;

        if (countdown[ch] < 1)
            return target[ch];

        --countdown[ch];
        current[ch] += step[ch];
        return current[ch];
    }

    bool isSmoothing (int channel = -1) const noexcept
    {
        if (channel >= 0)
            return countdown[(size_t) channel] > 0;

        for (auto c : countdown)
            if (c > 0)
                return true;

        return false;
    }

    SampleType getTargetValue (int channel = 0) const noexcept { return target[(size_t) channel]; }
    SampleType getCurrentValue (int channel = 0) const noexcept { return current[(size_t) channel]; }
    int getNumChannels() const noexcept { return (int) current.size(); }

    /** Applied gains become 1/g; used where the smoother undoes a gain applied elsewhere. */
    void setCompensation (bool shouldCompensate) noexcept { compensation = shouldCompensate; }

    void applyGain (SampleType* samples, int numSamples, int channel) noexcept
    {
        if (! isSmoothing (channel))
        {
            const auto g = gainFor (target[(size_t) channel]);

            for (int i = 0; i < numSamples; ++i)
                samples[i] *= g;

            return;
        }

        for (int i = 0; i < numSamples; ++i)
            samples[i] *= gainFor (getNextValue (channel));
    }

    /** With one smoother channel and a multichannel block, one ramp drives every channel. */
    void applyGain (dsp::AudioBlock<SampleType> block) noexcept
    {
        const auto numSamples = (int) block.getNumSamples();
        const auto blockChannels = (int) block.getNumChannels();

        if (getNumChannels() == 1 && blockChannels > 1)
        {
            if (! isSmoothing (0))
            {
                block.multiplyBy (gainFor (target[0]));
                return;
            }

            for (int i = 0; i < numSamples; ++i)
            {
                const auto g = gainFor (getNextValue (0));

                for (int ch = 0; ch < blockChannels; ++ch)
                    block.getChannelPointer ((size_t) ch)[i] *= g;
            }

            return;
        }

        for (int ch = 0; ch < jmin (getNumChannels(), blockChannels); ++ch)
            applyGain (block.getChannelPointer ((size_t) ch), numSamples, ch);
    }

private:
    SampleType gainFor (SampleType g) const noexcept { return compensation ? (SampleType) 1 / g : g; }

    template <typename Fn>
    void forChannels (int channel, Fn&& fn)
    {
        if (channel >= 0)
        {
            fn ((size_t) channel);
            return;
        }

        for (size_t ch = 0; ch < current.size(); ++ch)
            fn (ch);
    }

    void resizeChannels (int numChannels)
    {
        // New channels start from the previous target of channel 0.
        const auto previousTarget = target.empty() ? SampleType() : target[0];
        current.assign ((size_t) numChannels, previousTarget);
        target.assign ((size_t) numChannels, previousTarget);
        step.assign ((size_t) numChannels, SampleType());
        countdown.assign ((size_t) numChannels, 0);
    }

    std::vector<SampleType> current, target, step;
    std::vector<int> countdown;
    int stepsToTarget = 0;
    bool compensation = false;
};

} // namespace zenko
} // namespace juce
