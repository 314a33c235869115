#pragma once

namespace juce
{
namespace zenko
{

/** A per-channel phase-accumulator LFO with four shapes, a rise/fall warp of the phase and a
    smoothed output volume.

    Meant to be driven one sample at a time with a rate that may change every sample; phases are
    kept in double so that slow rates do not drift over long sessions.
*/
template <typename SampleType>
class LowFrequencyOscillator
{
public:
    /** Any other value makes the oscillator silent. */
    enum TypeLFO : int
    {
        sine = 0,
        triangle,
        saw,
        square
    };

    LowFrequencyOscillator() { prepare (44100.0, 512, 1); }

    /** Allocates only when the channel count changes; surviving channels keep their phase. */
    void prepare (double newSampleRate, int /*maximumBlockSize*/, int numChannels)
    {
        jassert (newSampleRate > 0.0 && numChannels > 0);
        sampleRate = newSampleRate;

        if ((size_t) numChannels != phases.size())
        {
            volumeSmoothers.clear();
            volumeSmoothers.resize ((size_t) numChannels);

            for (auto& smoother : volumeSmoothers)
                smoother.setCurrentAndTargetValue (volume);

            phases.resize ((size_t) numChannels, 0.0);
        }

        setFrequency (frequencyHz);
    }

    /** Jumps every channel to the given phase (radians) and its volume to the target. */
    void reset (double phaseRadians = 0.0)
    {
        for (size_t ch = 0; ch < phases.size(); ++ch)
        {
            volumeSmoothers[ch].reset (sampleRate, 0.05, 1);
            setPhase ((int) ch, phaseRadians);
        }
    }

    /** Cheap enough to call every sample. */
    void setFrequency (SampleType newFrequencyHz) noexcept
    {
        frequencyHz = newFrequencyHz;
        phaseIncrement = (double) newFrequencyHz * (MathConstants<double>::twoPi / sampleRate);
    }

    /** Linear gain, reached through a 0.05 s ramp once reset() has run. */
    void setVolume (SampleType newVolume) noexcept
    {
        volume = newVolume;

        for (auto& smoother : volumeSmoothers)
            smoother.setTargetValue (newVolume);
    }

    void setType (TypeLFO newType) noexcept { type = newType; }

    /** Fraction of the period spent in the first half of the wave: 0.5 is unwarped, and for the
        square it is the duty cycle. Callers keep it inside (0, 1). */
    void setRiseFallTransformFactor (SampleType newFactor) noexcept
    {
        riseFallFactor = newFactor;
        updateWarp();
    }

    SampleType getFrequency() const noexcept { return frequencyHz; }
    TypeLFO getType() const noexcept { return type; }
    SampleType getRiseFallTransformFactor() const noexcept { return riseFallFactor; }
    SampleType getVolume() const noexcept { return volumeSmoothers.empty() ? SampleType() : volumeSmoothers[0].getTargetValue (0); }
    int getNumChannels() const noexcept { return (int) phases.size(); }

    /** Radians, clamped to [0, 2 pi]. */
    void setPhase (int channel, double phaseRadians) noexcept
    {
        phases[(size_t) channel] = jlimit (0.0, MathConstants<double>::twoPi, phaseRadians);
    }

    double getPhase (int channel) const noexcept { return phases[(size_t) channel]; }

    /** The value at the current phase, then advances the phase by one sample. */
    SampleType getNextSample (int channel) noexcept
    {
        auto& phase = phases[(size_t) channel];
        const auto value = shapeOf (type, warp (phase));
        phase = advance (phase, phaseIncrement);
        return value * volumeSmoothers[(size_t) channel].getNextValue (0);
    }

    /** numSamples values of one channel with the rate of each sample given (Hz): what
        setFrequency and getNextSample do sample by sample, with the shape chosen once. */
    void getNextSamples (int channel, const SampleType* frequenciesHz, SampleType* output, int numSamples) noexcept
    {
        if (numSamples <= 0)
            return;

        switch (type)
        {
            case sine:     runShape<sine> (channel, frequenciesHz, output, numSamples); break;
            case triangle: runShape<triangle> (channel, frequenciesHz, output, numSamples); break;
            case saw:      runShape<saw> (channel, frequenciesHz, output, numSamples); break;
            case square:   runShape<square> (channel, frequenciesHz, output, numSamples); break;
            default:       runShape<(TypeLFO) -1> (channel, frequenciesHz, output, numSamples); break;
        }
    }

    /** -cos (theta) for theta in [0, 2 pi], from a polynomial: within 1e-10 of the library's
        cosine at a fraction of its cost. */
    static double negatedCosine (double theta) noexcept
    {
        constexpr auto pi = MathConstants<double>::pi;
        constexpr auto halfPi = MathConstants<double>::halfPi;

        // -cos (theta) = cos (theta - pi); folded onto [0, pi / 2], where the even Taylor
        // series to x^14 is accurate to 7e-11.
        const auto a = std::abs (theta - pi);
        const auto folded = a > halfPi;
        const auto r = folded ? pi - a : a;
        const auto u = r * r;

        auto c = -1.0 / 87178291200.0;
        c = c * u + 1.0 / 479001600.0;
        c = c * u - 1.0 / 3628800.0;
        c = c * u + 1.0 / 40320.0;
        c = c * u - 1.0 / 720.0;
        c = c * u + 1.0 / 24.0;
        c = c * u - 0.5;
        c = c * u + 1.0;
        return folded ? -c : c;
    }

private:
    static SampleType shapeOf (TypeLFO shape, double theta) noexcept
    {
        switch (shape)
        {
            case sine:     return shapeValue<sine> (theta);
            case triangle: return shapeValue<triangle> (theta);
            case saw:      return shapeValue<saw> (theta);
            case square:   return shapeValue<square> (theta);
            default:       return {};
        }
    }

    template <TypeLFO shape>
    static SampleType shapeValue (double theta) noexcept
    {
        constexpr auto pi = MathConstants<double>::pi;
        constexpr auto inversePi = 1.0 / MathConstants<double>::pi;

        if constexpr (shape == sine)
        {
            return (SampleType) negatedCosine (theta);
        }
        else if constexpr (shape == triangle)
        {
            // A product, not a quotient: a division per sample cost more than the rest of it.
            const auto u = (SampleType) (theta * inversePi);
            return theta < pi ? (SampleType) 2 * u - (SampleType) 1
                              : (SampleType) -2 * u + (SampleType) 3;
        }
        else if constexpr (shape == saw)
        {
            return (SampleType) (theta * inversePi) - (SampleType) 1;
        }
        else if constexpr (shape == square)
        {
            return theta < pi ? (SampleType) 1 : (SampleType) -1;
        }
        else
        {
            return {};
        }
    }

    static double advance (double phase, double increment) noexcept
    {
        constexpr auto twoPi = MathConstants<double>::twoPi;
        phase += increment;

        if (phase >= twoPi)
        {
            phase -= twoPi;

            // Only rates above the sample rate get here; fmod keeps their cost bounded and
            // stops a non-finite increment from looping forever.
            if (phase >= twoPi)
                phase = std::fmod (phase, twoPi);
        }

        return phase;
    }

    template <TypeLFO shape>
    void runShape (int channel, const SampleType* frequenciesHz, SampleType* output, int numSamples) noexcept
    {
        const auto incrementPerHz = MathConstants<double>::twoPi / sampleRate;
        auto phase = phases[(size_t) channel];
        auto& volumeSmoother = volumeSmoothers[(size_t) channel];

        for (int i = 0; i < numSamples; ++i)
        {
            output[i] = shapeValue<shape> (warp (phase));
            phase = advance (phase, (double) frequenciesHz[i] * incrementPerHz);
        }

        phases[(size_t) channel] = phase;
        frequencyHz = frequenciesHz[numSamples - 1];
        phaseIncrement = (double) frequencyHz * incrementPerHz;

        if (volumeSmoother.isSmoothing())
        {
            for (int i = 0; i < numSamples; ++i)
                output[i] *= volumeSmoother.getNextValue (0);
        }
        else
        {
            const auto gain = volumeSmoother.getTargetValue (0);

            for (int i = 0; i < numSamples; ++i)
                output[i] *= gain;
        }
    }

    // Maps the phase so that the first riseFallFactor of the period covers the first half of
    // the wave and the rest covers the second half.
    double warp (double phase) const noexcept
    {
        if (riseFallFactor == (SampleType) 0.5)
            return phase;

        constexpr auto twoPi = MathConstants<double>::twoPi;

        if (phase < warpSplit)
            return phase * riseScale;

        return twoPi - (twoPi - phase) * fallScale;
    }

    void updateWarp() noexcept
    {
        const auto f = (double) riseFallFactor;
        warpSplit = MathConstants<double>::twoPi * f;
        riseScale = 1.0 / (2.0 * f);
        fallScale = 1.0 / (2.0 * (1.0 - f));
    }

    double warpSplit = MathConstants<double>::pi, riseScale = 1.0, fallScale = 1.0;

    double sampleRate = 44100.0;
    SampleType frequencyHz = 1;
    SampleType riseFallFactor = (SampleType) 0.5;
    TypeLFO type = sine;
    double phaseIncrement = 0.0;
    std::vector<LinearSmoothedValue<SampleType>> volumeSmoothers;
    SampleType volume = 1;
    std::vector<double> phases;
};

} // namespace zenko
} // namespace juce
