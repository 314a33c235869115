#pragma once

namespace juce
{
namespace zenko
{

/** A per-channel ramp whose progress follows a dB-linear curve.

    The progress r runs from c0 (the minimum level) to exactly 1 in stepsToTarget steps through
    the recursion r <- r k + a. With the rising curve r passes the midpoint level at half the
    ramp, so a change starts slowly and ends fast, as a fader moved linearly in dB would.
*/
template <typename SampleType>
class LogSmoothedValue
{
public:
    LogSmoothedValue()
    {
        resizeChannels (1);
        changeLogParameters (-80.0, -40.0);
    }

    void changeLogParameters (double minimumdB, double midpointdB)
    {
        c0 = std::pow (10.0f, (float) (minimumdB / 20.0));
        dMid = std::pow (10.0f, (float) (midpointdB / 20.0));
        cUp = (dMid - c0) / (1.0f - c0);
        cDown = 1.0f - cUp;
    }

    /** Allocates only when the channel count changes. Ends any ramp in progress. */
    void reset (double sampleRate, double rampLengthInSeconds, bool curveUp, int numChannels)
    {
        jassert (sampleRate > 0.0 && rampLengthInSeconds >= 0.0 && numChannels > 0);

        if (numChannels != getNumChannels())
            resizeChannels (numChannels);

        stepsToTarget = (int) std::floor (rampLengthInSeconds * sampleRate);

        // With no ramp the constants are not finite; they are never used, since every target
        // change is then immediate.
        const auto c = (double) (curveUp ? cUp : cDown);
        const auto n = (double) stepsToTarget;
        k = (float) std::pow (1.0 / c - 1.0, 2.0 / n);
        const auto bigK = std::pow ((double) k, n);
        a = (float) ((1.0 - (double) c0 * bigK) * ((double) k - 1.0) / (bigK - 1.0));

        for (size_t ch = 0; ch < current.size(); ++ch)
        {
            progress[ch] = 1.0f;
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
            {
                start[ch] = current[ch];
                progress[ch] = c0;
            }
            else
            {
                current[ch] = newValue;
                progress[ch] = 1.0f;
            }
        });
    }

    void setCurrentAndTargetValue (SampleType newValue, int channel = -1)
    {
        forChannels (channel, [this, newValue] (size_t ch)
        {
            current[ch] = target[ch] = newValue;
            progress[ch] = 1.0f;
            countdown[ch] = 0;
        });
    }

    SampleType getNextValue (int channel = 0) noexcept
    {
        const auto ch = (size_t) channel;

        if (countdown[ch] < 1)
            return target[ch];

        --countdown[ch];
        progress[ch] = progress[ch] * k + a;
        current[ch] = start[ch] + (target[ch] - start[ch]) * (SampleType) progress[ch];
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
        const auto previousTarget = target.empty() ? SampleType() : target[0];
        current.assign ((size_t) numChannels, previousTarget);
        target.assign ((size_t) numChannels, previousTarget);
        start.assign ((size_t) numChannels, SampleType());
        progress.assign ((size_t) numChannels, 1.0f);
        countdown.assign ((size_t) numChannels, 0);
    }

    std::vector<SampleType> current, target, start;
    std::vector<float> progress;
    std::vector<int> countdown;
    int stepsToTarget = 0;
    bool compensation = false;
    float c0 = 0, dMid = 0, cUp = 0, cDown = 0, k = 0, a = 0;
};

} // namespace zenko
} // namespace juce
