#pragma once

namespace juce
{
namespace zenko
{

namespace DelayLineInterpolationTypes
{
    /** First-order Thiran all-pass: flat magnitude at every frequency, phase exact at low
        frequencies. The all-pass keeps state, so the delay should not be modulated quickly. */
    struct Thiran {};
} // namespace DelayLineInterpolationTypes

/** A multichannel delay line of fixed capacity with a fractional delay.

    Per sample, push the input and then pop the output of the same channel. Whole-sample delays
    (including 0) read the buffer directly and are bit-exact.
*/
template <typename SampleType, typename InterpolationType = DelayLineInterpolationTypes::Thiran>
class DelayLine
{
    static_assert (std::is_same_v<InterpolationType, DelayLineInterpolationTypes::Thiran>,
                   "Only Thiran interpolation is available");

public:
    explicit DelayLine (int maximumDelayInSamples = 0) { setMaximumDelayInSamples (maximumDelayInSamples); }

    /** Allocates; not for the audio thread. Clears the line. */
    void setMaximumDelayInSamples (int maximumDelayInSamples)
    {
        jassert (maximumDelayInSamples >= 0);
        maximumDelay = jmax (0, maximumDelayInSamples);
        // One extra slot for the older of the two taps the all-pass reads.
        bufferLength = maximumDelay + 2;
        buffer.setSize (jmax (1, buffer.getNumChannels()), bufferLength, false, false, false);
        setDelay (delay);
        reset();
    }

    int getMaximumDelayInSamples() const noexcept { return maximumDelay; }

    /** Delay in samples, clamped to [0, maximum delay]. */
    void setDelay (SampleType newDelayInSamples) noexcept
    {
        delay = jlimit ((SampleType) 0, (SampleType) maximumDelay, newDelayInSamples);
        delayInt = (int) std::floor (delay);
        auto delayFrac = delay - (SampleType) delayInt;
        isWholeDelay = delayFrac == (SampleType) 0;

        // The all-pass is most accurate for fractions in [0.618, 1.618]; borrow a whole sample
        // when there is one to borrow.
        if (! isWholeDelay && delayFrac < (SampleType) 0.618 && delayInt >= 1)
        {
            delayFrac += (SampleType) 1;
            --delayInt;
        }

        alpha = ((SampleType) 1 - delayFrac) / ((SampleType) 1 + delayFrac);
    }

    SampleType getDelay() const noexcept { return delay; }

    /** Allocates; sizes the line for the channel count and clears it. */
    void prepare (double /*sampleRate*/, int /*maximumBlockSize*/, int numChannels)
    {
        jassert (numChannels > 0);
        buffer.setSize (numChannels, bufferLength, false, false, false);
        writeIndex.assign ((size_t) numChannels, 0);
        previousOutput.assign ((size_t) numChannels, SampleType());
        reset();
    }

    void reset() noexcept
    {
        buffer.clear();
        std::fill (writeIndex.begin(), writeIndex.end(), 0);
        std::fill (previousOutput.begin(), previousOutput.end(), SampleType());
    }

    void pushSample (int channel, SampleType sample) noexcept
    {
        auto& index = writeIndex[(size_t) channel];
        index = index + 1 < bufferLength ? index + 1 : 0;
        buffer.setSample (channel, index, sample);
    }

    /** The sample pushed delay samples ago (the one just pushed for a delay of 0). */
    SampleType popSample (int channel) noexcept
    {
        const auto newer = readTap (channel, delayInt);

        if (isWholeDelay)
        {
            previousOutput[(size_t) channel] = newer;
            return newer;
        }

        const auto older = readTap (channel, delayInt + 1);
        auto& previous = previousOutput[(size_t) channel];
        const auto output = older + alpha * (newer - previous);
        previous = output;
        return output;
    }

private:
    SampleType readTap (int channel, int samplesAgo) const noexcept
    {
        auto index = writeIndex[(size_t) channel] - samplesAgo;

        if (index < 0)
            index += bufferLength;

        return buffer.getSample (channel, index);
    }

    AudioBuffer<SampleType> buffer { 1, 2 };
    std::vector<int> writeIndex = std::vector<int> (1, 0);
    std::vector<SampleType> previousOutput = std::vector<SampleType> (1, SampleType());
    int maximumDelay = 0, bufferLength = 2;
    SampleType delay {}, alpha {};
    int delayInt = 0;
    bool isWholeDelay = true;
};

} // namespace zenko
} // namespace juce
