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
        phaseIncrement = (double) newFrequencyHz * MathConstants<double>::twoPi / sampleRate;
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
    void setRiseFallTransformFactor (SampleType newFactor) noexcept { riseFallFactor = newFactor; }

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
        constexpr auto twoPi = MathConstants<double>::twoPi;
        constexpr auto pi = MathConstants<double>::pi;
        auto& phase = phases[(size_t) channel];

        const auto theta = warp (phase);
        SampleType value {};

        switch (type)
        {
            case sine:     value = -(SampleType) std::cos (theta); break;
            case triangle:
            {
                const auto u = (SampleType) (theta / pi);
                value = theta < pi ? (SampleType) 2 * u - (SampleType) 1
                                   : (SampleType) -2 * u + (SampleType) 3;
                break;
            }
            case saw:      value = (SampleType) (theta / pi) - (SampleType) 1; break;
            case square:   value = theta < pi ? (SampleType) 1 : (SampleType) -1; break;
            default:       break;
        }

        phase += phaseIncrement;

        if (phase >= twoPi)
        {
            phase -= twoPi;

            // Only rates above the sample rate get here; fmod keeps their cost bounded and
            // stops a non-finite increment from looping forever.
            if (phase >= twoPi)
                phase = std::fmod (phase, twoPi);
        }

        return value * volumeSmoothers[(size_t) channel].getNextValue (0);
    }

private:
    // Maps the phase so that the first riseFallFactor of the period covers the first half of
    // the wave and the rest covers the second half.
    double warp (double phase) const noexcept
    {
        if (riseFallFactor == (SampleType) 0.5)
            return phase;

        constexpr auto twoPi = MathConstants<double>::twoPi;
        const auto f = (double) riseFallFactor;

        if (phase < twoPi * f)
            return phase / (2.0 * f);

        return twoPi - (twoPi - phase) / (2.0 * (1.0 - f));
    }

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
