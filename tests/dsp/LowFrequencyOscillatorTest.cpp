/*
 * Exercises the oscillator by setting its shape, warp factor, rate, phase and volume, then
 * comparing what getNextSample returns with hand-computed values. The parameterised cases call no
 * prepare and read a single sample at a chosen phase. The other tests prepare at 48 kHz and reset
 * to phase 0 before counting samples, so their expected indices follow from samples per period.
 * They cover cycle counts, phase wrapping at rates above Nyquist, the volume glide, adding a
 * channel, the sine polynomial, and the block form against the per-sample form.
 */
#include <JuceHeader.h>
#include <gtest/gtest.h>

namespace
{
using Oscillator = juce::zenko::LowFrequencyOscillator<float>;
constexpr double twoPi = juce::MathConstants<double>::twoPi;

// One shape case: the expected first sample after setting the phase to the given fraction of a
// period.
struct ShapePoint
{
    Oscillator::TypeLFO type;
    float riseFallFactor;
    double phaseFraction; // of the period
    float expected;
};

// Lets gtest print a failing parameter as its fields rather than as raw bytes.
std::ostream& operator<< (std::ostream& os, const ShapePoint& p)
{
    return os << "type " << (int) p.type << ", factor " << p.riseFallFactor << ", phase " << p.phaseFraction;
}

class OscillatorShape : public ::testing::TestWithParam<ShapePoint> {};
} // namespace

TEST_P (OscillatorShape, ValueAtPhase)
{
    const auto& p = GetParam();
    Oscillator lfo;
    lfo.setType (p.type);
    lfo.setRiseFallTransformFactor (p.riseFallFactor);
    // The phase is set in radians, so a fraction of 0.25 becomes pi/2.
    lfo.setPhase (0, p.phaseFraction * twoPi);

    EXPECT_NEAR (lfo.getNextSample (0), p.expected, 1.0e-6f);
}

// With a factor of 0.5 the wave is unwarped. Sine runs from -1 at phase 0 to +1 at half a period.
// Saw rises linearly from -1, giving 0.5 at three quarters. Square is +1 for the first half. The
// out-of-range type 7 yields 0.
INSTANTIATE_TEST_SUITE_P (Unwarped, OscillatorShape, ::testing::Values (
    ShapePoint { Oscillator::sine,     0.5f, 0.0,  -1.0f },
    ShapePoint { Oscillator::sine,     0.5f, 0.25,  0.0f },
    ShapePoint { Oscillator::sine,     0.5f, 0.5,   1.0f },
    ShapePoint { Oscillator::triangle, 0.5f, 0.0,  -1.0f },
    ShapePoint { Oscillator::triangle, 0.5f, 0.25,  0.0f },
    ShapePoint { Oscillator::triangle, 0.5f, 0.5,   1.0f },
    ShapePoint { Oscillator::triangle, 0.5f, 0.75,  0.0f },
    ShapePoint { Oscillator::saw,      0.5f, 0.0,  -1.0f },
    ShapePoint { Oscillator::saw,      0.5f, 0.5,   0.0f },
    ShapePoint { Oscillator::saw,      0.5f, 0.75,  0.5f },
    ShapePoint { Oscillator::square,   0.5f, 0.0,   1.0f },
    ShapePoint { Oscillator::square,   0.5f, 0.49,  1.0f },
    ShapePoint { Oscillator::square,   0.5f, 0.5,  -1.0f },
    ShapePoint { (Oscillator::TypeLFO) 7, 0.5f, 0.3, 0.0f }));

// A factor of 0.25 puts the first half of the wave into the first quarter of the period.
INSTANTIATE_TEST_SUITE_P (Warped, OscillatorShape, ::testing::Values (
    ShapePoint { Oscillator::triangle, 0.25f, 0.125, 0.0f },
    ShapePoint { Oscillator::triangle, 0.25f, 0.25,  1.0f },
    ShapePoint { Oscillator::triangle, 0.25f, 0.625, 0.0f },
    ShapePoint { Oscillator::triangle, 0.25f, 0.8125, -0.5f },
    ShapePoint { Oscillator::sine,     0.25f, 0.25,  1.0f },
    ShapePoint { Oscillator::sine,     0.25f, 0.625, 0.0f },
    ShapePoint { Oscillator::square,   0.25f, 0.24,  1.0f },
    ShapePoint { Oscillator::square,   0.25f, 0.26, -1.0f },
    ShapePoint { Oscillator::square,   0.75f, 0.74,  1.0f },
    ShapePoint { Oscillator::square,   0.75f, 0.76, -1.0f }));

TEST (LowFrequencyOscillator, WarpedTriangleRisesForAQuarterAndFallsForThreeQuarters)
{
    Oscillator lfo;
    lfo.prepare (48000.0, 512, 1);
    lfo.setType (Oscillator::triangle);
    lfo.setRiseFallTransformFactor (0.25f);
    lfo.setFrequency (100.0f); // 480 samples per period
    lfo.reset (0.0);

    std::vector<float> period;

    for (int i = 0; i < 480; ++i)
        period.push_back (lfo.getNextSample (0));

    // Index of the largest sample, which is the peak position.
    const auto peak = std::max_element (period.begin(), period.end()) - period.begin();
    EXPECT_EQ (peak, 120);

    // Strictly rising through sample 120, then strictly falling through sample 479, with no flat
    // step at either turn.
    for (int i = 1; i <= 120; ++i)
        ASSERT_GT (period[(size_t) i], period[(size_t) i - 1]) << i;

    for (int i = 121; i < 480; ++i)
        ASSERT_LT (period[(size_t) i], period[(size_t) i - 1]) << i;
}

// At 3 Hz, one second holds exactly three saw periods, each ending with a drop from near +1 back
// to -1.
TEST (LowFrequencyOscillator, SawCompletesTheRequestedNumberOfCycles)
{
    Oscillator lfo;
    lfo.prepare (48000.0, 512, 1);
    lfo.setType (Oscillator::saw);
    lfo.setFrequency (3.0f);
    lfo.reset (0.0);

    int wraps = 0;
    float previous = lfo.getNextSample (0);

    for (int i = 1; i < 48000; ++i)
    {
        const auto value = lfo.getNextSample (0);
        // A saw only decreases at a wrap, so each drop counts one completed cycle.
        wraps += value < previous ? 1 : 0;
        previous = value;
    }

    EXPECT_EQ (wraps, 2); // the third cycle ends on the next sample
    EXPECT_EQ (lfo.getNextSample (0), -1.0f);
}

// The parameter is the rate as a multiple of the sample rate; 1.7 gives 81600 Hz.
class OscillatorAboveNyquist : public ::testing::TestWithParam<double> {};

TEST_P (OscillatorAboveNyquist, PhaseStaysWrapped)
{
    const auto sampleRate = 48000.0;
    const auto frequencyHz = GetParam() * sampleRate;
    Oscillator lfo;
    lfo.prepare (sampleRate, 512, 1);
    lfo.setType (Oscillator::sine);
    lfo.setFrequency ((float) frequencyHz);
    lfo.reset (0.0);

    // Uses the rate after rounding to float, which is what setFrequency received. For 0.6 this is
    // 28800 × 2pi / 48000 = 1.2pi per sample.
    const auto increment = (double) (float) frequencyHz * twoPi / sampleRate;

    for (int i = 1; i <= 1000; ++i)
    {
        const auto value = lfo.getNextSample (0);
        const auto phase = lfo.getPhase (0);
        ASSERT_TRUE (std::isfinite (value));
        // Even when the increment exceeds a full turn (factors 1.7 and 3.25), the stored phase
        // lies in [0, 2pi) after every sample.
        ASSERT_GE (phase, 0.0) << i;
        ASSERT_LT (phase, twoPi) << i;
        // Compared around the circle: 2 pi - epsilon and 0 are the same phase.
        ASSERT_NEAR (std::remainder (phase - i * increment, twoPi), 0.0, 1.0e-6) << i;
    }
}

INSTANTIATE_TEST_SUITE_P (FractionOfSampleRate, OscillatorAboveNyquist, ::testing::Values (0.6, 0.999, 1.7, 3.25));

// Out-of-range phases are clamped rather than wrapped, and 2pi itself is kept as the upper bound.
TEST (LowFrequencyOscillator, SetPhaseClampsToOnePeriod)
{
    Oscillator lfo;
    lfo.setPhase (0, -1.0);
    EXPECT_EQ (lfo.getPhase (0), 0.0);
    lfo.setPhase (0, 10.0);
    EXPECT_EQ (lfo.getPhase (0), twoPi);
}

// A 1 Hz square stays at +1 for the first 24000 samples, so the output is the gliding volume
// alone. 50 ms at 48 kHz is 2400 steps.
TEST (LowFrequencyOscillator, VolumeGlidesOverFiftyMilliseconds)
{
    Oscillator lfo;
    lfo.prepare (48000.0, 512, 1);
    lfo.setType (Oscillator::square);
    lfo.setFrequency (1.0f);
    lfo.reset (0.0);
    lfo.setVolume (0.5f);

    // getVolume reports the new target at once, before the glide has run.
    EXPECT_EQ (lfo.getVolume(), 0.5f);

    std::vector<float> values;

    for (int i = 0; i < 2500; ++i)
        values.push_back (lfo.getNextSample (0));

    // The first sample already carries one step of 0.5 / 2400 down from 1.
    EXPECT_NEAR (values[0], 1.0f - 0.5f / 2400.0f, 1.0e-6f);
    EXPECT_NEAR (values[1199], 0.75f, 1.0e-4f);
    EXPECT_NEAR (values[2399], 0.5f, 1.0e-4f); // accumulated in float over 2400 steps
    // Once the 2400 steps are done, the volume holds the target exactly.
    EXPECT_EQ (values[2400], 0.5f);
}

TEST (LowFrequencyOscillator, ChannelsRunIndependentlyAndKeepTheirPhaseWhenAChannelIsAdded)
{
    Oscillator lfo;
    lfo.prepare (48000.0, 512, 1);
    lfo.setType (Oscillator::saw);
    lfo.setFrequency (100.0f);
    lfo.reset (0.0);

    // 120 samples at 100 Hz is a quarter period, so channel 0 ends at phase pi/2.
    for (int i = 0; i < 120; ++i)
        lfo.getNextSample (0);

    const auto phase = lfo.getPhase (0);
    // Preparing again with two channels keeps channel 0's phase and starts the new channel at 0.
    lfo.prepare (48000.0, 512, 2);

    EXPECT_EQ (lfo.getNumChannels(), 2);
    EXPECT_EQ (lfo.getPhase (0), phase);
    EXPECT_EQ (lfo.getPhase (1), 0.0);
    // A saw at a quarter period sits a quarter of the way from -1 to +1, at -0.5.
    EXPECT_NEAR (lfo.getNextSample (0), -0.5f, 1.0e-5f);
    EXPECT_EQ (lfo.getNextSample (1), -1.0f);
}

TEST (LowFrequencyOscillator, SinePolynomialIsWithinATenthOfAMillionthOfTheCosine)
{
    auto worst = 0.0;

    for (int i = 0; i <= 200000; ++i)
    {
        const auto theta = twoPi * i / 200000.0;
        // negatedCosine approximates -cos, so adding std::cos leaves only its error.
        worst = std::max (worst, std::abs (Oscillator::negatedCosine (theta) + std::cos (theta)));
    }

    EXPECT_LT (worst, 1.0e-7);
}

// The block form is the per-sample form with the shape chosen once: the same values, bit for
// bit, for every shape, a warped phase, a rate that moves every sample and a volume ramp.
TEST (LowFrequencyOscillator, BlockFormGivesTheSameValuesAsSampleBySample)
{
    // Each of the four shapes is checked on its own fresh pair of oscillators configured
    // identically.
    for (const auto type : { Oscillator::sine, Oscillator::triangle, Oscillator::saw, Oscillator::square })
    {
        Oscillator perSample, perBlock;

        for (auto* lfo : { &perSample, &perBlock })
        {
            lfo->prepare (48000.0, 512, 1);
            lfo->setType (type);
            lfo->setRiseFallTransformFactor (0.3f);
            lfo->reset (0.0);
            lfo->setVolume (0.5f);
        }

        std::vector<float> rates (3000), expected (rates.size()), actual (rates.size());

        for (size_t i = 0; i < rates.size(); ++i)
        {
            // The rate sweeps between 2 - 15 = -13 Hz and 17 Hz, so it also passes through zero
            // and negative rates.
            rates[i] = 2.0f + 15.0f * (float) std::sin (0.003 * (double) i);
            perSample.setFrequency (rates[i]);
            expected[i] = perSample.getNextSample (0);
        }

        // 700-sample blocks give four full blocks and a last one of 200, so state must carry
        // across block boundaries.
        for (size_t start = 0; start < rates.size(); start += 700)
        {
            const auto n = (int) std::min<size_t> (700, rates.size() - start);
            // The block form takes one rate per sample from the array instead of a setFrequency
            // call per sample.
            perBlock.getNextSamples (0, rates.data() + start, actual.data() + start, n);
        }

        EXPECT_EQ (actual, expected) << "type " << (int) type;
        // Beyond the samples, both forms must end on the same phase.
        EXPECT_EQ (perBlock.getPhase (0), perSample.getPhase (0));
    }
}
