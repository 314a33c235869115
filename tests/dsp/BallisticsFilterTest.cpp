/*
 * Tests the RMS and peak ballistics detectors. Attack and release times act as one-pole time
 * constants, the RMS detector reads a sine's level, each time is clamped to its own range, and the
 * peak detector follows only positive excursions.
 */
#include <JuceHeader.h>
#include <gtest/gtest.h>

#include "DspTestHelpers.h"

namespace
{
using RMSDetector = juce::zenko::BallisticsRMSFilter<float>;
using PeakDetector = juce::zenko::BallisticsFilter<float>;
} // namespace

// A ballistics time t behaves as a one-pole smoother with its corner at 1000 / t Hz: on a
// unit step, the mean square reaches 1 - 1/e after 1 / (2 pi 1000 / t) seconds.
TEST (BallisticsRMSFilter, AttackTimeSetsTheOnePoleCorner)
{
    const auto sampleRate = 44100.0;
    RMSDetector detector;
    detector.prepare (sampleRate, 512, 1);
    detector.setAttackTime (40.0f);
    // Without the square root the output is the mean square, so it can be compared directly with a
    // one-pole step response.
    detector.setMustApplySqrt (false);

    // A 40 ms time puts the corner at 1000 / 40 = 25 Hz, which gives 44100 x 0.040 / 2 pi = 280.7
    // samples, rounded to 281.
    const auto timeConstantSamples = sampleRate * 0.040 / juce::MathConstants<double>::twoPi;
    float meanSquare = 0.0f;

    for (int i = 0; i < (int) std::lround (timeConstantSamples); ++i)
        meanSquare = detector.processSample (0, 1.0f);

    EXPECT_NEAR (meanSquare, 1.0 - std::exp (-1.0), 0.005);
}

TEST (BallisticsRMSFilter, ReadsTheRmsOfASine)
{
    RMSDetector detector;
    detector.prepare (48000.0, 512, 1);
    detector.setAttackTime (40.0f);
    detector.setReleaseTime (40.0f);

    const auto sine = skelvane::test::makeSine (1000.0, 48000.0, 48000);
    float lowest = 10.0f, highest = 0.0f;

    for (size_t i = 0; i < sine.size(); ++i)
    {
        const auto level = detector.processSample (0, sine[i]);

        // Only the second half second is checked, after the 40 ms smoothing has settled. Both the
        // lowest and the highest reading must stay within 0.01 of sqrt (0.5), which bounds the
        // ripple at 1 kHz.
        if (i >= 24000)
        {
            lowest = std::min (lowest, level);
            highest = std::max (highest, level);
        }
    }

    EXPECT_NEAR (lowest, std::sqrt (0.5f), 0.01f);
    EXPECT_NEAR (highest, std::sqrt (0.5f), 0.01f);
}

// Fast attack, slow release: a burst is caught at once and let go slowly.
TEST (BallisticsRMSFilter, ReleaseUsesItsOwnTime)
{
    RMSDetector detector;
    detector.prepare (48000.0, 512, 1);
    detector.setAttackTime (0.1f);
    detector.setReleaseTime (100.0f);
    detector.setMustApplySqrt (false);

    for (int i = 0; i < 480; ++i)
        detector.processSample (0, 1.0f);

    // After 480 samples with a 0.1 ms attack the mean square has reached 1. The 100 ms release
    // gives 48000 x 0.1 / 2 pi = 763.9, rounded to 764 samples, after which the mean square should
    // have fallen to 1/e.
    const auto releaseTimeConstant = (int) std::lround (48000.0 * 0.1 / juce::MathConstants<double>::twoPi);
    float meanSquare = 1.0f;

    for (int i = 0; i < releaseTimeConstant; ++i)
        meanSquare = detector.processSample (0, 0.0f);

    EXPECT_NEAR (meanSquare, std::exp (-1.0), 0.005);
}

// The ranges differ per detector. The RMS detector keeps attack within 0.01 to 1000 and release
// within 10 to 50000. The peak detector keeps attack within 0.001 to 10000 and release within 10
// to 500000.
TEST (BallisticsFilters, TimesAreClampedToTheirRanges)
{
    RMSDetector rms;
    rms.setAttackTime (0.0f);
    rms.setReleaseTime (1.0f);
    EXPECT_FLOAT_EQ (rms.getAttackTime(), 0.01f);
    EXPECT_FLOAT_EQ (rms.getReleaseTime(), 10.0f);
    rms.setAttackTime (5000.0f);
    rms.setReleaseTime (1.0e6f);
    EXPECT_FLOAT_EQ (rms.getAttackTime(), 1000.0f);
    EXPECT_FLOAT_EQ (rms.getReleaseTime(), 50000.0f);

    PeakDetector peak;
    peak.setAttackTime (0.0f);
    peak.setReleaseTime (1.0f);
    EXPECT_FLOAT_EQ (peak.getAttackTime(), 0.001f);
    EXPECT_FLOAT_EQ (peak.getReleaseTime(), 10.0f);
    peak.setAttackTime (1.0e5f);
    peak.setReleaseTime (1.0e7f);
    EXPECT_FLOAT_EQ (peak.getAttackTime(), 10000.0f);
    EXPECT_FLOAT_EQ (peak.getReleaseTime(), 500000.0f);
}

TEST (BallisticsFilter, FollowsPositivePeaksOnly)
{
    PeakDetector detector;
    detector.prepare (48000.0, 512, 1);
    detector.setAttackTime (0.01f);
    detector.setReleaseTime (100.0f);

    // A negative input must give exactly 0, not its magnitude.
    for (int i = 0; i < 100; ++i)
        ASSERT_EQ (detector.processSample (0, -1.0f), 0.0f);

    // 4800 samples at 48 kHz are 0.1 s, which is 100 cycles of 1 kHz, enough for the fast attack
    // to reach the positive peaks.
    const auto sine = skelvane::test::makeSine (1000.0, 48000.0, 4800);
    float level = 0.0f;

    for (auto x : sine)
        level = detector.processSample (0, x);

    EXPECT_GT (level, 0.95f);
    EXPECT_LE (level, 1.0f);
}
