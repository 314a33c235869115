#pragma once

namespace juce
{
namespace zenko
{

/** What every per-channel ramp of ours shares: the channels' current and target values and
    countdowns, the gain application and the channel addressing (a channel argument of -1
    addresses every channel).

    Ramp is the smoother itself, which supplies how a ramp starts, steps and settles:
        SampleType getNextValue (int channel);
        void startRamp (size_t channel);        // target and countdown are already set
        void settle (size_t channel);           // current has reached target
        void resizeRampState (int numChannels);
*/
template <typename SampleType, typename Ramp>
class MultichannelSmoothedValueBase
{
public:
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
                ramp().startRamp (ch);
            }
            else
            {
                current[ch] = newValue;
                ramp().settle (ch);
            }
        });
    }

    void setCurrentAndTargetValue (SampleType newValue, int channel = -1)
    {
        forChannels (channel, [this, newValue] (size_t ch)
        {
            current[ch] = target[ch] = newValue;
            countdown[ch] = 0;
            ramp().settle (ch);
        });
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
            samples[i] *= gainFor (ramp().getNextValue (channel));
    }

    /** The next numSamples values of one channel (without compensation), for a caller that
        applies them inside a loop of its own; a settled channel only fills in its target. */
    void getNextValues (SampleType* destination, int numSamples, int channel = 0) noexcept
    {
        if (! isSmoothing (channel))
        {
            std::fill (destination, destination + numSamples, target[(size_t) channel]);
            return;
        }

        for (int i = 0; i < numSamples; ++i)
            destination[i] = ramp().getNextValue (channel);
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
                const auto g = gainFor (ramp().getNextValue (0));

                for (int ch = 0; ch < blockChannels; ++ch)
                    block.getChannelPointer ((size_t) ch)[i] *= g;
            }

            return;
        }

        for (int ch = 0; ch < jmin (getNumChannels(), blockChannels); ++ch)
            applyGain (block.getChannelPointer ((size_t) ch), numSamples, ch);
    }

protected:
    MultichannelSmoothedValueBase() = default;

    /** Ends every ramp at its target. */
    void settleAll()
    {
        for (size_t ch = 0; ch < current.size(); ++ch)
        {
            current[ch] = target[ch];
            countdown[ch] = 0;
            ramp().settle (ch);
        }
    }

    /** Allocates. New channels start from the previous target of channel 0. */
    void resizeChannels (int numChannels)
    {
        const auto previousTarget = target.empty() ? SampleType() : target[0];
        current.assign ((size_t) numChannels, previousTarget);
        target.assign ((size_t) numChannels, previousTarget);
        countdown.assign ((size_t) numChannels, 0);
        ramp().resizeRampState (numChannels);
    }

    std::vector<SampleType> current, target;
    std::vector<int> countdown;
    int stepsToTarget = 0;

private:
    Ramp& ramp() noexcept { return static_cast<Ramp&> (*this); }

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

    bool compensation = false;
};

} // namespace zenko
} // namespace juce
