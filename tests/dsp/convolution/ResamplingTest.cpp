#include <gtest/gtest.h>

#include "ConvolutionTestSupport.h"

using juce::zenko::AudioDataProcessing;

namespace
{
struct RateCase
{
    double fromHz, toHz;
    int interpolation;
    double maxResidual;
};

class Resampling : public ::testing::TestWithParam<RateCase> {};

// A 1 kHz sine comes out as a clean 1 kHz sine at the new rate, at the same level and nearly
// in phase. The interpolation is centred, so only the anti-aliasing low-pass lags (well under
// 0.1 rad at 1 kHz); a streaming interpolator's two-sample delay would be about 0.28 rad.
// The length is round (n * to / from).
TEST_P (Resampling, SineKeepsFrequencyLevelAndPhase)
{
    const auto c = GetParam();
    const auto n = 20000;
    const auto twoPi = juce::MathConstants<double>::twoPi;
    juce::AudioBuffer<float> source (1, n);

    for (int i = 0; i < n; ++i)
        source.setSample (0, i, (float) std::sin (twoPi * 1000.0 * i / c.fromHz));

    const auto result = AudioDataProcessing::resampleAudioData (source, c.fromHz, c.toHz, c.interpolation);
    ASSERT_EQ (result.getNumSamples(), (int) std::lround (n * c.toHz / c.fromHz));

    // Least-squares fit of a sin + b cos, skipping the filter's start-up and the end.
    const int first = 1000, last = result.getNumSamples() - 1000;
    double ss = 0, sc = 0, cc = 0, ys = 0, yc = 0;

    for (int i = first; i < last; ++i)
    {
        const auto s = std::sin (twoPi * 1000.0 * i / c.toHz), co = std::cos (twoPi * 1000.0 * i / c.toHz);
        const auto y = (double) result.getSample (0, i);
        ss += s * s; sc += s * co; cc += co * co; ys += y * s; yc += y * co;
    }

    const auto det = ss * cc - sc * sc;
    const auto a = (ys * cc - yc * sc) / det, b = (yc * ss - ys * sc) / det;

    double residual = 0.0;
    for (int i = first; i < last; ++i)
    {
        const auto fit = a * std::sin (twoPi * 1000.0 * i / c.toHz) + b * std::cos (twoPi * 1000.0 * i / c.toHz);
        residual = std::max (residual, std::abs (result.getSample (0, i) - fit));
    }

    EXPECT_NEAR (std::hypot (a, b), 1.0, 0.01);
    EXPECT_LT (std::abs (std::atan2 (b, a)), 0.1);
    EXPECT_LT (residual, c.maxResidual);
}

INSTANTIATE_TEST_SUITE_P (Rates, Resampling,
                          ::testing::Values (RateCase { 44100.0, 48000.0, 1, 1.0e-3 },
                                             RateCase { 44100.0, 88200.0, 1, 1.0e-3 },
                                             RateCase { 48000.0, 44100.0, 1, 1.0e-3 },
                                             RateCase { 44100.0, 48000.0, 0, 5.0e-3 }));

TEST (Resampling, EqualRatesCopy)
{
    const auto h = skelvane::test::makeDecayingResponse (1000, 3);
    const auto result = AudioDataProcessing::resampleAudioData (skelvane::test::toBuffer (h), 44100.0, 44100.0, 1);
    ASSERT_EQ (result.getNumSamples(), 1000);
    EXPECT_TRUE (std::equal (h.begin(), h.end(), result.getReadPointer (0)));
}
} // namespace
