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
class LinearSmoothedValue : public MultichannelSmoothedValueBase<SampleType, LinearSmoothedValue<SampleType>>
{
public:
    LinearSmoothedValue() { this->resizeChannels (1); }

    /** Allocates only when the channel count changes. Ends any ramp in progress. */
    void reset (double sampleRate, double rampLengthInSeconds, int numChannels)
    {
        jassert (sampleRate > 0.0 && rampLengthInSeconds >= 0.0 && numChannels > 0);
        this->stepsToTarget = (int) std::floor (rampLengthInSeconds * sampleRate);

        if (numChannels != this->getNumChannels())
            this->resizeChannels (numChannels);

        this->settleAll();
    }

    SampleType getNextValue (int channel = 0) noexcept
    {
        const auto ch = (size_t) channel;

        if (this->countdown[ch] < 1)
            return this->target[ch];

        --this->countdown[ch];
        this->current[ch] += step[ch];
        return this->current[ch];
    }

    /** As getNextValue numSamples times, with the ramp's state held in registers. */
    void getNextValues (SampleType* destination, int numSamples, int channel = 0) noexcept
    {
        const auto ch = (size_t) channel;
        auto value = this->current[ch];
        auto remaining = this->countdown[ch];
        const auto increment = step[ch];
        int i = 0;

        for (; i < numSamples && remaining >= 1; ++i)
        {
            --remaining;
            value += increment;
            destination[i] = value;
        }

        std::fill (destination + i, destination + numSamples, this->target[ch]);
        this->current[ch] = value;
        this->countdown[ch] = remaining;
    }

private:
    friend class MultichannelSmoothedValueBase<SampleType, LinearSmoothedValue<SampleType>>;

    void startRamp (size_t ch) noexcept { step[ch] = (this->target[ch] - this->current[ch]) / (SampleType) this->stepsToTarget; }
    void settle (size_t) noexcept {}
    void resizeRampState (int numChannels) { step.assign ((size_t) numChannels, SampleType()); }

    std::vector<SampleType> step;
};

} // namespace zenko
} // namespace juce
