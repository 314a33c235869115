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
class LogSmoothedValue : public MultichannelSmoothedValueBase<SampleType, LogSmoothedValue<SampleType>>
{
public:
    LogSmoothedValue()
    {
        this->resizeChannels (1);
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

        if (numChannels != this->getNumChannels())
            this->resizeChannels (numChannels);

        this->stepsToTarget = (int) std::floor (rampLengthInSeconds * sampleRate);

        // With no ramp the constants are not finite; they are never used, since every target
        // change is then immediate.
        const auto c = (double) (curveUp ? cUp : cDown);
        const auto n = (double) this->stepsToTarget;
        k = (float) std::pow (1.0 / c - 1.0, 2.0 / n);
        const auto bigK = std::pow ((double) k, n);
        a = (float) ((1.0 - (double) c0 * bigK) * ((double) k - 1.0) / (bigK - 1.0));

        this->settleAll();
    }

    SampleType getNextValue (int channel = 0) noexcept
    {
        const auto ch = (size_t) channel;

        if (this->countdown[ch] < 1)
            return this->target[ch];

        --this->countdown[ch];
        progress[ch] = progress[ch] * k + a;
        this->current[ch] = start[ch] + (this->target[ch] - start[ch]) * (SampleType) progress[ch];
        return this->current[ch];
    }

private:
    friend class MultichannelSmoothedValueBase<SampleType, LogSmoothedValue<SampleType>>;

    void startRamp (size_t ch) noexcept
    {
        start[ch] = this->current[ch];
        progress[ch] = c0;
    }

    void settle (size_t ch) noexcept { progress[ch] = 1.0f; }

    void resizeRampState (int numChannels)
    {
        start.assign ((size_t) numChannels, SampleType());
        progress.assign ((size_t) numChannels, 1.0f);
    }

    std::vector<SampleType> start;
    std::vector<float> progress;
    float c0 = 0, dMid = 0, cUp = 0, cDown = 0, k = 0, a = 0;
};

} // namespace zenko
} // namespace juce
