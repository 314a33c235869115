#pragma once

namespace juce
{
namespace zenko
{

/** Mixes a block with the copy of itself taken before processing, with smoothed dry and wet
    gains.

    Usage per block: pushDrySamples (block), process the block in place, mixWetSamples (block).
    The dry path runs through a short delay line so that a latent wet path could be matched; its
    delay is 0 here.
*/
template <typename SampleType>
class DryWetMixer
{
public:
    DryWetMixer()
    {
        update();
        reset();
    }

    /** Allocates the dry buffer; ends any gain ramp. */
    void prepare (double newSampleRate, int maximumBlockSize, int numChannels)
    {
        jassert (newSampleRate > 0.0 && maximumBlockSize > 0 && numChannels > 0);
        sampleRate = newSampleRate;
        dryDelayLine.prepare (newSampleRate, maximumBlockSize, numChannels);
        dryBuffer.setSize (numChannels, maximumBlockSize, false, false, false);
        update();
        reset();
    }

    /** Gains jump to their targets; the delay line is cleared. */
    void reset()
    {
        dryGainLinear.reset (sampleRate, smoothingSeconds, 1);
        wetGainLinear.reset (sampleRate, smoothingSeconds, 1);
        dryGainLog.reset (sampleRate, smoothingSeconds, true, 1);
        wetGainLog.reset (sampleRate, smoothingSeconds, true, 1);
        dryDelayLine.reset();
    }

    /** Rule 0 is the linear law (dry = 1 - p, wet = p), the only one provided; other values
        fall back to it. */
    void setMixingRule (int newRule)
    {
        mixingRule = newRule;
        update();
    }

    /** Wet proportion, clamped to [0, 1]. */
    void setMixProportion (SampleType newProportion)
    {
        proportion = newProportion < (SampleType) 0 ? (SampleType) 0 : jmin (newProportion, (SampleType) 1);
        update();
    }

    /** Glide the gains along a dB-linear curve instead of a straight line. */
    void setLogSmoothing (bool shouldUseLogSmoothing) noexcept { useLogSmoothing = shouldUseLogSmoothing; }

    int getMixingRule() const noexcept { return mixingRule; }
    SampleType getMixProportion() const noexcept { return proportion; }

    /** Keeps a copy of the block, times gain, as the dry signal of the next mixWetSamples. */
    void pushDrySamples (dsp::AudioBlock<const SampleType> block, SampleType gain)
    {
        const auto numChannels = jmin ((int) block.getNumChannels(), dryBuffer.getNumChannels());
        const auto numSamples = (int) block.getNumSamples();
        jassert (numSamples <= dryBuffer.getNumSamples());

        for (int ch = 0; ch < numChannels; ++ch)
        {
            const auto* input = block.getChannelPointer ((size_t) ch);
            auto* dry = dryBuffer.getWritePointer (ch);

            for (int i = 0; i < numSamples; ++i)
            {
                dryDelayLine.pushSample (ch, input[i]);
                dry[i] = dryDelayLine.popSample (ch);
            }

            FloatVectorOperations::multiply (dry, gain, numSamples);
        }
    }

    /** block <- wet gain x block + dry gain x the samples kept by pushDrySamples. */
    void mixWetSamples (dsp::AudioBlock<SampleType> block)
    {
        auto dryBlock = dsp::AudioBlock<SampleType> (dryBuffer)
                            .getSubsetChannelBlock (0, block.getNumChannels())
                            .getSubBlock (0, block.getNumSamples());

        if (useLogSmoothing)
        {
            dryGainLog.applyGain (dryBlock);
            wetGainLog.applyGain (block);
        }
        else
        {
            dryGainLinear.applyGain (dryBlock);
            wetGainLinear.applyGain (block);
        }

        block.add (dryBlock);
    }

    /** For a caller that mixes inside a loop of its own, with a dry path that has no delay:
        the dry and wet gains of the next numSamples samples, the ramps advanced just as
        mixWetSamples advances them. */
    void getNextGains (SampleType* dryGains, SampleType* wetGains, int numSamples) noexcept
    {
        if (useLogSmoothing)
        {
            dryGainLog.getNextValues (dryGains, numSamples);
            wetGainLog.getNextValues (wetGains, numSamples);
        }
        else
        {
            dryGainLinear.getNextValues (dryGains, numSamples);
            wetGainLinear.getNextValues (wetGains, numSamples);
        }
    }

    /** Whether a gain is still on its way to the proportion's. */
    bool isSmoothing() const noexcept
    {
        return useLogSmoothing ? dryGainLog.isSmoothing() || wetGainLog.isSmoothing()
                               : dryGainLinear.isSmoothing() || wetGainLinear.isSmoothing();
    }

private:
    void update()
    {
        const auto wet = proportion;
        const auto dry = (SampleType) 1 - proportion;

        dryGainLinear.setTargetValue (dry);
        wetGainLinear.setTargetValue (wet);
        dryGainLog.setTargetValue (dry);
        wetGainLog.setTargetValue (wet);
    }

    LinearSmoothedValue<SampleType> dryGainLinear, wetGainLinear;
    LogSmoothedValue<SampleType> dryGainLog, wetGainLog;
    DelayLine<SampleType, DelayLineInterpolationTypes::Thiran> dryDelayLine { 4 };
    AudioBuffer<SampleType> dryBuffer;
    double sampleRate = 44100.0;
    SampleType proportion = 1;
    int mixingRule = 0;
    bool useLogSmoothing = false;
    double smoothingSeconds = 0.05;
};

} // namespace zenko
} // namespace juce
