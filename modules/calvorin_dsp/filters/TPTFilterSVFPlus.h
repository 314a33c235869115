#pragma once

namespace juce
{
namespace zenko
{

/** A state-variable filter whose low-pass, band-pass and high-pass outputs are mixed to give
    nine responses, with every coefficient gliding over 0.05 s when a setting changes.

    The glide lets a host automate the tone of a reverb without zipper noise.
*/
template <typename SampleType>
class TPTFilterSVFPlus
{
public:
    enum TPTFilterType : int
    {
        lowpass = 0,
        bandpass,   ///< unity gain at the cutoff
        highpass,
        bell,
        lowshelf,
        highshelf,
        notch,
        allpass,
        tilt        ///< unity at the cutoff, 1/gain at DC, gain towards Nyquist
    };

    /** How the integrator states saturate. */
    enum TPTFilterNLType : int
    {
        none = 0,
        tanh,
        arctangent
    };

    TPTFilterSVFPlus() { update(); }

    /** Allocates the states and smoothers; coefficients jump to their targets. */
    void prepare (double newSampleRate, int /*maximumBlockSize*/, int numChannels)
    {
        jassert (newSampleRate > 0.0 && numChannels > 0);
        sampleRate = newSampleRate;
        s1.assign ((size_t) numChannels, SampleType());
        s2.assign ((size_t) numChannels, SampleType());

        for (auto* smoother : smoothers())
            smoother->reset (sampleRate, glideSeconds, numChannels);

        update();
        reset (SampleType());
    }

    /** States become value; coefficient glides end at their targets. */
    void reset (SampleType value = SampleType())
    {
        std::fill (s1.begin(), s1.end(), value);
        std::fill (s2.begin(), s2.end(), value);

        for (auto* smoother : smoothers())
            smoother->reset (sampleRate, glideSeconds, (int) s1.size());
    }

    void setType (TPTFilterType newType) { type = newType; update(); }

    /** Callers keep it positive and below half the sample rate. */
    void setCutoffFrequency (SampleType newCutoffHz) { cutoffHz = newCutoffHz; update(); }

    /** Q; 1/sqrt(2) gives a Butterworth response. */
    void setResonance (SampleType newResonance) { resonance = newResonance; update(); }

    /** Linear gain of the bell, shelving and tilt types; kept above 0 by callers. */
    void setGain (SampleType newGainLinear) { gainLinear = newGainLinear; update(); }

    void setParameters (TPTFilterType newType, SampleType newCutoffHz, SampleType newResonance,
                        SampleType newGainLinear, TPTFilterNLType newMode)
    {
        type = newType;
        cutoffHz = newCutoffHz;
        resonance = newResonance;
        gainLinear = newGainLinear;
        nlMode = newMode;
        update();
    }

    /** Takes effect at once, without a glide. */
    void setNLMode (TPTFilterNLType newMode) noexcept { nlMode = newMode; }

    TPTFilterType getType() const noexcept { return type; }
    SampleType getCutoffFrequency() const noexcept { return cutoffHz; }
    SampleType getResonance() const noexcept { return resonance; }
    SampleType getGain() const noexcept { return gainLinear; }
    TPTFilterNLType getNLMode() const noexcept { return nlMode; }

    /** In place, on every channel of the block (at most the prepared channel count). */
    void process (dsp::AudioBlock<SampleType> block) noexcept
    {
        switch (nlMode)
        {
            case tanh:       processBlock<tanh> (block); break;
            case arctangent: processBlock<arctangent> (block); break;
            case none:
            default:         processBlock<none> (block); break;
        }
    }

private:
    template <TPTFilterNLType mode>
    static SampleType saturate (SampleType v) noexcept
    {
        constexpr auto halfPi = (SampleType) 1.5707964;

        if constexpr (mode == tanh)            return std::tanh (v);
        else if constexpr (mode == arctangent) return std::atan (halfPi * v) / halfPi;
        else                                   return v;
    }

    template <TPTFilterNLType mode>
    void processBlock (dsp::AudioBlock<SampleType> block) noexcept
    {
        jassert (block.getNumChannels() <= s1.size());
        const auto numSamples = block.getNumSamples();

        // The usual case, a settled stereo pair, runs both channels side by side.
        if constexpr (mode == none && std::is_same_v<SampleType, float>)
        {
            if (block.getNumChannels() == 2 && ! isGliding (0) && ! isGliding (1))
            {
                processSettledPair (block);
                return;
            }
        }

        for (size_t ch = 0; ch < block.getNumChannels(); ++ch)
        {
            const auto c = (int) ch;
            auto* samples = block.getChannelPointer (ch);
            auto state1 = s1[ch], state2 = s2[ch];

            if (isGliding (c))
            {
                // A glide may end inside the block, so the check stays per sample here.
                for (size_t i = 0; i < numSamples; ++i)
                {
                    const auto x = samples[i];
                    SampleType hp, g;

                    if (isGliding (c))
                    {
                        const auto r2 = r2Smoother.getNextValue (c);
                        g = gSmoother.getNextValue (c);
                        hp = (x - (r2 + g) * state1 - state2) / ((SampleType) 1 + g * r2 + g * g);
                    }
                    else
                    {
                        g = gSmoother.getTargetValue (c);
                        hp = (x - r2PlusG * state1 - state2) * h;
                    }

                    const auto bp = g * hp + state1;
                    const auto lp = g * bp + state2;
                    samples[i] = lpMix.getNextValue (c) * lp + bpMix.getNextValue (c) * bp + hpMix.getNextValue (c) * hp;
                    state1 = saturate<mode> (g * hp + bp);
                    state2 = saturate<mode> (g * bp + lp);
                }
            }
            else
            {
                const auto g = gSmoother.getTargetValue (c);
                const auto cLP = lpMix.getTargetValue (c);
                const auto cBP = bpMix.getTargetValue (c);
                const auto cHP = hpMix.getTargetValue (c);

                for (size_t i = 0; i < numSamples; ++i)
                {
                    const auto hp = (samples[i] - r2PlusG * state1 - state2) * h;
                    const auto bp = g * hp + state1;
                    const auto lp = g * bp + state2;
                    samples[i] = cLP * lp + cBP * bp + cHP * hp;
                    state1 = saturate<mode> (g * hp + bp);
                    state2 = saturate<mode> (g * bp + lp);
                }
            }

            s1[ch] = state1;
            s2[ch] = state2;
        }
    }

    void processSettledPair (dsp::AudioBlock<float> block) noexcept
    {
        using Vec = FloatLanes::Vec;
        const auto targets = [] (const LinearSmoothedValue<float>& smoother)
        {
            return Vec { smoother.getTargetValue (0), smoother.getTargetValue (1), 0.0f, 0.0f };
        };

        const auto g = targets (gSmoother);
        const auto cLP = targets (lpMix), cBP = targets (bpMix), cHP = targets (hpMix);
        auto* left = block.getChannelPointer (0);
        auto* right = block.getChannelPointer (1);
        Vec state1 { s1[0], s1[1], 0.0f, 0.0f }, state2 { s2[0], s2[1], 0.0f, 0.0f };

        // The same arithmetic as the settled loop below, lane by lane.
        for (size_t i = 0; i < block.getNumSamples(); ++i)
        {
            const auto hp = (Vec { left[i], right[i], 0.0f, 0.0f } - r2PlusG * state1 - state2) * h;
            const auto bp = g * hp + state1;
            const auto lp = g * bp + state2;
            const auto y = cLP * lp + cBP * bp + cHP * hp;
            left[i] = y[0];
            right[i] = y[1];
            state1 = g * hp + bp;
            state2 = g * bp + lp;
        }

        s1[0] = state1[0];
        s1[1] = state1[1];
        s2[0] = state2[0];
        s2[1] = state2[1];
    }

    bool isGliding (int channel) const noexcept
    {
        return lpMix.isSmoothing (channel) || bpMix.isSmoothing (channel) || hpMix.isSmoothing (channel)
            || gSmoother.isSmoothing (channel) || r2Smoother.isSmoothing (channel);
    }

    std::array<LinearSmoothedValue<SampleType>*, 5> smoothers() noexcept
    {
        return { &lpMix, &bpMix, &hpMix, &gSmoother, &r2Smoother };
    }

    void update()
    {
        // t is formed exactly as in TPTFilterSVF, so that both filters agree bit for bit.
        const auto t = (SampleType) std::tan ((double) (MathConstants<SampleType>::pi * cutoffHz) / sampleRate);
        const auto A = gainLinear <= (SampleType) 0 ? SampleType() : std::sqrt (gainLinear);
        const auto R = (SampleType) 1 / resonance;
        const auto one = (SampleType) 1;

        SampleType g = t, R2 = R, cLP = 0, cBP = 0, cHP = 0;

        switch (type)
        {
            case lowpass:   cLP = one; break;
            case bandpass:  cBP = R; break;
            case highpass:  cHP = one; break;
            case bell:      R2 = one / (A * resonance); cLP = one; cBP = A * A * R2; cHP = one; break;
            case lowshelf:  g = t / std::sqrt (A); cLP = A * A; cBP = A * R; cHP = one; break;
            case highshelf: g = t * std::sqrt (A); cLP = one; cBP = A * R; cHP = A * A; break;
            case notch:     cLP = one; cHP = one; break;
            case allpass:   cLP = one; cBP = -R; cHP = one; break;
            case tilt:      g = t * A; cLP = one / (A * A); cBP = R; cHP = A * A; break;
            default:        cLP = one; break;
        }

        h = one / (one + g * R2 + g * g);
        r2PlusG = R2 + g;

        lpMix.setTargetValue (cLP);
        bpMix.setTargetValue (cBP);
        hpMix.setTargetValue (cHP);
        gSmoother.setTargetValue (g);
        r2Smoother.setTargetValue (R2);
    }

    static constexpr double glideSeconds = 0.05;

    SampleType h {}, r2PlusG {};
    std::vector<SampleType> s1 = std::vector<SampleType> (1, SampleType());
    std::vector<SampleType> s2 = std::vector<SampleType> (1, SampleType());
    LinearSmoothedValue<SampleType> lpMix, bpMix, hpMix, gSmoother, r2Smoother;
    double sampleRate = 44100.0;
    TPTFilterType type = lowpass;
    SampleType cutoffHz = 1000;
    SampleType resonance = (SampleType) 0.70710677;
    SampleType gainLinear = 1;
    TPTFilterNLType nlMode = none;
};

} // namespace zenko
} // namespace juce
