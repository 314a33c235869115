#pragma once

namespace juce
{
namespace zenko
{

namespace detail
{
    /** One-pole coefficient for a ballistics time in ms: the smoother's corner sits at
        1000 / timeMs Hz. Kept in float so every detector built on it agrees bit for bit. */
    inline float ballisticsCoefficient (double sampleRate, float timeMs) noexcept
    {
        return std::exp ((float) (1.0 / sampleRate) * -MathConstants<float>::twoPi * 1000.0f / timeMs);
    }
} // namespace detail

/** Peak level detector: half-wave rectifier followed by an attack/release one-pole. */
template <typename SampleType>
class BallisticsFilter
{
public:
    BallisticsFilter() { update(); }

    /** Allocates the per-channel states; clears them. */
    void prepare (double newSampleRate, int /*maximumBlockSize*/, int numChannels)
    {
        jassert (newSampleRate > 0.0 && numChannels > 0);
        sampleRate = newSampleRate;
        state.assign ((size_t) numChannels, SampleType());
        update();
    }

    void reset (SampleType value = SampleType()) noexcept { std::fill (state.begin(), state.end(), value); }

    /** Clamped to [0.001, 10000] ms. */
    void setAttackTime (SampleType attackMs) { attackTimeMs = jlimit ((SampleType) 0.001, (SampleType) 10000, attackMs); update(); }

    /** Clamped to [10, 500000] ms. */
    void setReleaseTime (SampleType releaseMs) { releaseTimeMs = jlimit ((SampleType) 10, (SampleType) 500000, releaseMs); update(); }

    SampleType getAttackTime() const noexcept { return attackTimeMs; }
    SampleType getReleaseTime() const noexcept { return releaseTimeMs; }

    SampleType processSample (int channel, SampleType x) noexcept
    {
        auto& y = state[(size_t) channel];
        const auto rectified = jmax (SampleType(), x);
        const auto c = rectified > y ? attackCoefficient : releaseCoefficient;
        y = (y - rectified) * c + rectified;
        return y;
    }

    /** Flushes states too small to matter, so a decayed detector rests at exactly zero. */
    void snapToZero() noexcept
    {
        for (auto& y : state)
            if (std::abs (y) < (SampleType) 1.0e-8)
                y = SampleType();
    }

private:
    void update()
    {
        attackCoefficient = (SampleType) detail::ballisticsCoefficient (sampleRate, (float) attackTimeMs);
        releaseCoefficient = (SampleType) detail::ballisticsCoefficient (sampleRate, (float) releaseTimeMs);
    }

    double sampleRate = 44100.0;
    SampleType attackTimeMs = 1, releaseTimeMs = 100;
    SampleType attackCoefficient {}, releaseCoefficient {};
    std::vector<SampleType> state = std::vector<SampleType> (1, SampleType());
};

/** RMS level detector: an attack/release one-pole on the squared input, optionally followed by
    the square root. */
template <typename SampleType>
class BallisticsRMSFilter
{
public:
    BallisticsRMSFilter() { update(); }

    /** Allocates the per-channel states; clears them. */
    void prepare (double newSampleRate, int /*maximumBlockSize*/, int numChannels)
    {
        jassert (newSampleRate > 0.0 && numChannels > 0);
        sampleRate = newSampleRate;
        state.assign ((size_t) numChannels, SampleType());
        update();
    }

    /** The state is the running mean square, so value is a squared level. */
    void reset (SampleType value = SampleType()) noexcept { std::fill (state.begin(), state.end(), value); }

    /** Clamped to [0.01, 1000] ms. */
    void setAttackTime (SampleType attackMs) { attackTimeMs = jlimit ((SampleType) 0.01, (SampleType) 1000, attackMs); update(); }

    /** Clamped to [10, 50000] ms. */
    void setReleaseTime (SampleType releaseMs) { releaseTimeMs = jlimit ((SampleType) 10, (SampleType) 50000, releaseMs); update(); }

    /** Off: the detector returns the mean square instead of its root. */
    void setMustApplySqrt (bool shouldApplySqrt) noexcept { applySqrt = shouldApplySqrt; }

    SampleType getAttackTime() const noexcept { return attackTimeMs; }
    SampleType getReleaseTime() const noexcept { return releaseTimeMs; }

    SampleType processSample (int channel, SampleType x) noexcept
    {
        auto& y = state[(size_t) channel];
        const auto squared = x * x;
        const auto c = squared > y ? attackCoefficient : releaseCoefficient;
        y = (y - squared) * c + squared;
        return applySqrt ? std::sqrt (y) : y;
    }

private:
    void update()
    {
        attackCoefficient = (SampleType) detail::ballisticsCoefficient (sampleRate, (float) attackTimeMs);
        releaseCoefficient = (SampleType) detail::ballisticsCoefficient (sampleRate, (float) releaseTimeMs);
    }

    double sampleRate = 44100.0;
    SampleType attackTimeMs = 1, releaseTimeMs = 100;
    SampleType attackCoefficient {}, releaseCoefficient {};
    std::vector<SampleType> state = std::vector<SampleType> (1, SampleType());
    bool applySqrt = true;
};

} // namespace zenko
} // namespace juce
