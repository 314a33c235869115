#pragma once

namespace juce
{
namespace zenko
{

/** One-pole topology-preserving-transform (trapezoidal integrator) filter, one state per
    channel. */
template <typename SampleType>
class TPTFilter1stOrder
{
public:
    enum TPTFilterType : int
    {
        lowpass = 0,
        highpass,
        allpass,
        lowshelf,
        highshelf
    };

    TPTFilter1stOrder() { update(); }

    /** Allocates the per-channel states; clears them. */
    void prepare (double newSampleRate, int /*maximumBlockSize*/, int numChannels)
    {
        jassert (newSampleRate > 0.0 && numChannels > 0);
        sampleRate = newSampleRate;
        state.assign ((size_t) numChannels, SampleType());
        update();
    }

    void reset() noexcept { reset (SampleType()); }

    /** Every channel's state becomes the given value (its low-pass output for a steady input). */
    void reset (SampleType value) noexcept { std::fill (state.begin(), state.end(), value); }

    void setType (TPTFilterType newType) { type = newType; update(); }

    /** Low-pass, high-pass and all-pass cutoffs are held below 0.49 times the sample rate. */
    void setCutoffFrequency (SampleType newCutoffHz) { cutoffHz = newCutoffHz; update(); }

    /** Linear magnitude of the shelf (shelving types only). */
    void setGain (SampleType newGainLinear)
    {
        gainLinear = newGainLinear;
        gain = std::sqrt (newGainLinear);
        update();
    }

    void setEnablePreWarping (bool shouldPreWarp) { preWarping = shouldPreWarp; update(); }

    TPTFilterType getType() const noexcept { return type; }
    SampleType getCutoffFrequency() const noexcept { return cutoffHz; }
    SampleType getGain() const noexcept { return gainLinear; }

    SampleType processSample (int channel, SampleType x) noexcept
    {
        auto& s = state[(size_t) channel];

        switch (type)
        {
            case highpass:  return step<highpass> (s, x);
            case allpass:   return step<allpass> (s, x);
            case lowshelf:  return step<lowshelf> (s, x);
            case highshelf: return step<highshelf> (s, x);
            case lowpass:
            default:        return step<lowpass> (s, x);
        }
    }

    /** For a caller that runs the low-pass inside a per-sample loop of its own: one step of
        state s with coefficient g, written for float and for FloatLanes::Vec alike. */
    template <typename T>
    static T lowpassStep (T& s, T x, T g) noexcept
    {
        const auto v = (x - s) * g;
        const auto lp = v + s;
        s = lp + v;
        return lp;
    }

    SampleType getCoefficient() const noexcept { return G; }
    SampleType getState (int channel) const noexcept { return state[(size_t) channel]; }
    void setState (int channel, SampleType value) noexcept { state[(size_t) channel] = value; }

    /** In place, on every channel of the block (at most the prepared channel count). */
    void process (dsp::AudioBlock<SampleType> block) noexcept
    {
        switch (type)
        {
            case highpass:  processBlock<highpass> (block); break;
            case allpass:   processBlock<allpass> (block); break;
            case lowshelf:  processBlock<lowshelf> (block); break;
            case highshelf: processBlock<highshelf> (block); break;
            case lowpass:
            default:        processBlock<lowpass> (block); break;
        }
    }

private:
    template <TPTFilterType filterType>
    SampleType step (SampleType& s, SampleType x) const noexcept
    {
        const auto v = (x - s) * G;
        const auto lp = v + s;
        s = lp + v;

        if constexpr (filterType == highpass)  return x - lp;
        if constexpr (filterType == allpass)   return (SampleType) 2 * lp - x;
        if constexpr (filterType == lowshelf)  return gain * gain * lp + (x - lp);
        if constexpr (filterType == highshelf) return lp + (x - lp) * (gain * gain);
        return lp;
    }

    template <TPTFilterType filterType>
    void processBlock (dsp::AudioBlock<SampleType> block) noexcept
    {
        jassert (block.getNumChannels() <= state.size());
        const auto numSamples = block.getNumSamples();

        for (size_t ch = 0; ch < block.getNumChannels(); ++ch)
        {
            auto* samples = block.getChannelPointer (ch);
            auto s = state[ch];

            for (size_t i = 0; i < numSamples; ++i)
                samples[i] = step<filterType> (s, samples[i]);

            state[ch] = s;
        }
    }

    void update()
    {
        const auto nyquistGuardHz = 0.49 * sampleRate;
        double f = (double) cutoffHz;

        if (type == lowshelf)
            f = jmin (nyquistGuardHz, (double) (cutoffHz / gain));
        else if (type == highshelf)
            f = jmin (nyquistGuardHz, (double) (cutoffHz * gain));
        else
            f = jmin (nyquistGuardHz, f);

        auto a = f * MathConstants<double>::pi / sampleRate;

        if (preWarping)
            a = std::tan (a);

        G = (SampleType) (a / (1.0 + a));
    }

    SampleType G {};
    std::vector<SampleType> state = std::vector<SampleType> (1, SampleType());
    double sampleRate = 44100.0;
    TPTFilterType type = lowpass;
    SampleType cutoffHz = 1000;
    SampleType gain = 1, gainLinear = 1;
    bool preWarping = true;
};

} // namespace zenko
} // namespace juce
