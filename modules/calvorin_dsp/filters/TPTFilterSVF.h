/*
 * Two-pole state-variable filter: update turns cutoff and Q into the coefficients g, h, R2 and
 * r2PlusG, and step advances two trapezoidal integrator states per channel, yielding high-, band-
 * and low-pass and returning the one or the mix chosen by the type. processSample picks the type
 * on every call, while process picks a templated processBlock once per block. Call prepare before
 * running more than one channel, since the default states hold a single channel.
 */
#pragma once

namespace juce
{
namespace zenko
{

/** Two-pole topology-preserving-transform state-variable filter, one state pair per channel. */
template <typename SampleType>
class TPTFilterSVF
{
public:
    enum TPTFilterType : int
    {
        lowpass = 0,
        bandpass,            ///< peak gain Q at the cutoff
        bandpassNormalised,  ///< unity gain at the cutoff
        highpass,
        peak,                ///< low-pass minus high-pass
        notch
    };

    TPTFilterSVF() { update(); }

    /** Allocates the per-channel states; clears them. */
    void prepare (double newSampleRate, int /*maximumBlockSize*/, int numChannels)
    {
        jassert (newSampleRate > 0.0 && numChannels > 0);
        sampleRate = newSampleRate;
        s1.assign ((size_t) numChannels, SampleType());
        s2.assign ((size_t) numChannels, SampleType());
        update();
    }

    void reset() noexcept { reset (SampleType()); }

    void reset (SampleType value) noexcept
    {
        std::fill (s1.begin(), s1.end(), value);
        std::fill (s2.begin(), s2.end(), value);
    }

    // The coefficients do not depend on the type, which only selects the output, so no update is
    // needed here.
    void setType (TPTFilterType newType) noexcept { type = newType; }

    /** Callers keep it positive and below half the sample rate. */
    void setCutoffFrequency (SampleType newCutoffHz) { cutoffHz = newCutoffHz; update(); }

    /** Q; 1/sqrt(2) gives a Butterworth response. */
    void setResonance (SampleType newResonance) { resonance = newResonance; update(); }

    TPTFilterType getType() const noexcept { return type; }
    SampleType getCutoffFrequency() const noexcept { return cutoffHz; }
    SampleType getResonance() const noexcept { return resonance; }

    SampleType processSample (int channel, SampleType x) noexcept
    {
        switch (type)
        {
            // The channel index is not range-checked; it must be below the channel count given to
            // prepare.
            case bandpass:           return step<bandpass> (s1[(size_t) channel], s2[(size_t) channel], x);
            case bandpassNormalised: return step<bandpassNormalised> (s1[(size_t) channel], s2[(size_t) channel], x);
            case highpass:           return step<highpass> (s1[(size_t) channel], s2[(size_t) channel], x);
            case peak:               return step<peak> (s1[(size_t) channel], s2[(size_t) channel], x);
            case notch:              return step<notch> (s1[(size_t) channel], s2[(size_t) channel], x);
            case lowpass:
            default:                 return step<lowpass> (s1[(size_t) channel], s2[(size_t) channel], x);
        }
    }

    /** In place, on every channel of the block (at most the prepared channel count). */
    void process (dsp::AudioBlock<SampleType> block) noexcept
    {
        switch (type)
        {
            case bandpass:           processBlock<bandpass> (block); break;
            case bandpassNormalised: processBlock<bandpassNormalised> (block); break;
            case highpass:           processBlock<highpass> (block); break;
            case peak:               processBlock<peak> (block); break;
            case notch:              processBlock<notch> (block); break;
            case lowpass:
            default:                 processBlock<lowpass> (block); break;
        }
    }

private:
    template <TPTFilterType filterType>
    SampleType step (SampleType& state1, SampleType& state2, SampleType x) const noexcept
    {
        // The high-pass is solved from the filter's loop without a delay; h folds the division by
        // 1 + g(g + R2) into a multiply.
        const auto hp = (x - r2PlusG * state1 - state2) * h;
        const auto bp = g * hp + state1;
        // Equal to 2 * bp minus the old state, which is the trapezoidal integrator update; state2
        // below follows the same rule.
        state1 = g * hp + bp;
        const auto lp = g * bp + state2;
        state2 = g * bp + lp;

        if constexpr (filterType == bandpass)                return bp;
        else if constexpr (filterType == bandpassNormalised) return R2 * bp;
        else if constexpr (filterType == highpass)           return hp;
        else if constexpr (filterType == peak)               return lp - hp;
        else if constexpr (filterType == notch)              return lp + hp;
        else                                                 return lp;
    }

    template <TPTFilterType filterType>
    void processBlock (dsp::AudioBlock<SampleType> block) noexcept
    {
        jassert (block.getNumChannels() <= s1.size());
        const auto numSamples = block.getNumSamples();

        for (size_t ch = 0; ch < block.getNumChannels(); ++ch)
        {
            auto* samples = block.getChannelPointer (ch);
            // The states are kept in locals for the whole block and written back after it, so
            // channels beyond the block's count keep their states.
            auto state1 = s1[ch], state2 = s2[ch];

            for (size_t i = 0; i < numSamples; ++i)
                samples[i] = step<filterType> (state1, state2, samples[i]);

            s1[ch] = state1;
            s2[ch] = state2;
        }
    }

    void update()
    {
        // Formed exactly as TPTFilterSVFPlus forms its t, so that both filters agree bit for bit.
        g = (SampleType) std::tan ((double) (MathConstants<SampleType>::pi * cutoffHz) / sampleRate);
        R2 = (SampleType) 1 / resonance;
        // At 1000 Hz and 44100 Hz, g is about 0.07136; with Q = 0.7071, R2 is 1.41421, r2PlusG is
        // 1.48557 and h is 1 / 1.10601, about 0.90415.
        h = (SampleType) 1 / ((SampleType) 1 + g * (g + R2));
        r2PlusG = R2 + g;
    }

    // Derived by update from cutoffHz, resonance and sampleRate; read by every step.
    SampleType g {}, h {}, R2 {}, r2PlusG {};
    std::vector<SampleType> s1 = std::vector<SampleType> (1, SampleType());
    std::vector<SampleType> s2 = std::vector<SampleType> (1, SampleType());
    double sampleRate = 44100.0;
    TPTFilterType type = lowpass;
    SampleType cutoffHz = 1000;
    SampleType resonance = (SampleType) 0.70710677;
};

} // namespace zenko
} // namespace juce
