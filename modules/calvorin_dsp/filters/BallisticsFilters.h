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

/** What the peak and RMS detectors share: per-channel states and an attack/release one-pole
    that follows a target, with attack and release times clamped to each detector's range. */
template <typename SampleType>
class BallisticsDetector
{
public:
    /** Allocates the per-channel states; clears them. */
    void prepare (double newSampleRate, int /*maximumBlockSize*/, int numChannels)
    {
        jassert (newSampleRate > 0.0 && numChannels > 0);
        sampleRate = newSampleRate;
        state.assign ((size_t) numChannels, SampleType());
        update();
    }

    void reset (SampleType value = SampleType()) noexcept { std::fill (state.begin(), state.end(), value); }

    void setAttackTime (SampleType attackMs) { attackTimeMs = jlimit (attackRange.getStart(), attackRange.getEnd(), attackMs); update(); }
    void setReleaseTime (SampleType releaseMs) { releaseTimeMs = jlimit (releaseRange.getStart(), releaseRange.getEnd(), releaseMs); update(); }

    SampleType getAttackTime() const noexcept { return attackTimeMs; }
    SampleType getReleaseTime() const noexcept { return releaseTimeMs; }

    /** Flushes states too small to matter, so a decayed detector rests at exactly zero. */
    void snapToZero() noexcept
    {
        for (auto& y : state)
            if (std::abs (y) < (SampleType) 1.0e-8)
                y = SampleType();
    }

    /** For a caller that follows inside a loop of its own: a channel's state, and one step of
        state y towards target, as the detector takes it. */
    SampleType getState (int channel) const noexcept { return state[(size_t) channel]; }
    void setState (int channel, SampleType value) noexcept { state[(size_t) channel] = value; }
    SampleType getAttackCoefficient() const noexcept { return attackCoefficient; }
    SampleType getReleaseCoefficient() const noexcept { return releaseCoefficient; }

    static SampleType followStep (SampleType& y, SampleType target, SampleType attack, SampleType release) noexcept
    {
        const auto c = target > y ? attack : release;
        y = (y - target) * c + target;
        return y;
    }

protected:
    BallisticsDetector (Range<SampleType> attackRangeMs, Range<SampleType> releaseRangeMs)
        : attackRange (attackRangeMs), releaseRange (releaseRangeMs)
    {
        update();
    }

    /** One step towards target: the attack coefficient while rising, the release one otherwise. */
    SampleType follow (int channel, SampleType target) noexcept
    {
        return followStep (state[(size_t) channel], target, attackCoefficient, releaseCoefficient);
    }

private:
    void update()
    {
        attackCoefficient = (SampleType) detail::ballisticsCoefficient (sampleRate, (float) attackTimeMs);
        releaseCoefficient = (SampleType) detail::ballisticsCoefficient (sampleRate, (float) releaseTimeMs);
    }

    const Range<SampleType> attackRange, releaseRange;
    double sampleRate = 44100.0;
    SampleType attackTimeMs = 1, releaseTimeMs = 100;
    SampleType attackCoefficient {}, releaseCoefficient {};
    std::vector<SampleType> state = std::vector<SampleType> (1, SampleType());
};

/** Peak level detector: half-wave rectifier followed by an attack/release one-pole.
    Attack clamped to [0.001, 10000] ms, release to [10, 500000] ms. */
template <typename SampleType>
class BallisticsFilter : public BallisticsDetector<SampleType>
{
public:
    BallisticsFilter()
        : BallisticsDetector<SampleType> ({ (SampleType) 0.001, (SampleType) 10000 }, { (SampleType) 10, (SampleType) 500000 }) {}

    SampleType processSample (int channel, SampleType x) noexcept
    {
        return this->follow (channel, jmax (SampleType(), x));
    }
};

/** RMS level detector: an attack/release one-pole on the squared input, optionally followed by
    the square root. Attack clamped to [0.01, 1000] ms, release to [10, 50000] ms; the state is
    the running mean square, so a reset value is a squared level. */
template <typename SampleType>
class BallisticsRMSFilter : public BallisticsDetector<SampleType>
{
public:
    BallisticsRMSFilter()
        : BallisticsDetector<SampleType> ({ (SampleType) 0.01, (SampleType) 1000 }, { (SampleType) 10, (SampleType) 50000 }) {}

    /** Off: the detector returns the mean square instead of its root. */
    void setMustApplySqrt (bool shouldApplySqrt) noexcept { applySqrt = shouldApplySqrt; }
    bool getMustApplySqrt() const noexcept { return applySqrt; }

    SampleType processSample (int channel, SampleType x) noexcept
    {
        const auto meanSquare = this->follow (channel, x * x);
        return applySqrt ? std::sqrt (meanSquare) : meanSquare;
    }

private:
    bool applySqrt = true;
};

} // namespace zenko
} // namespace juce
