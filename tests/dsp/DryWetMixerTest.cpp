/*
 * Tests DryWetMixer's ramped mix proportion and its dry gain, then the Thiran delay line. The
 * fixture feeds a constant dry value and overwrites it with a wet value between pushDrySamples and
 * mixWetSamples, so each output equals wet gain x 10 + dry gain x 1. The delay line is checked for
 * exact whole-sample delays, for all-pass behaviour with the requested fractional delay, and for
 * clamping of its delay.
 */
#include <JuceHeader.h>
#include <gtest/gtest.h>

#include "DspTestHelpers.h"

#include <random>

namespace
{
using Mixer = juce::zenko::DryWetMixer<float>;
using ThiranDelay = juce::zenko::DelayLine<float, juce::zenko::DelayLineInterpolationTypes::Thiran>;

// Stereo blocks of a known dry signal; the "processing" between the two mixer calls replaces
// it by a known wet signal, so each output sample shows the two gains.
class DryWetMixerFixture : public ::testing::Test
{
protected:
    static constexpr double sampleRate = 48000.0;
    static constexpr int blockSize = 256;
    // The dry and wet values are far apart, so any mixture of the two can be read back from a
    // single output sample.
    static constexpr float drySample = 1.0f;
    static constexpr float wetSample = 10.0f;

    void SetUp() override { mixer.prepare (sampleRate, blockSize, 2); }

    // Returns channel 0 of the mixed output; checks that channel 1 matches it.
    std::vector<float> run (int numBlocks)
    {
        std::vector<float> output;
        juce::AudioBuffer<float> buffer (2, blockSize);

        for (int b = 0; b < numBlocks; ++b)
        {
            for (int ch = 0; ch < 2; ++ch)
                juce::FloatVectorOperations::fill (buffer.getWritePointer (ch), drySample, blockSize);

            juce::dsp::AudioBlock<float> block (buffer);
            // The dry samples have to be captured here, before fill overwrites the block.
            // Otherwise the dry path would see the wet value.
            mixer.pushDrySamples (block, 1.0f);
            block.fill (wetSample);
            mixer.mixWetSamples (block);

            for (int i = 0; i < blockSize; ++i)
            {
                EXPECT_EQ (buffer.getSample (1, i), buffer.getSample (0, i));
                output.push_back (buffer.getSample (0, i));
            }
        }

        return output;
    }

    Mixer mixer;
};
} // namespace

TEST_F (DryWetMixerFixture, StartsFullyWetWithoutARamp)
{
    const auto output = run (1);
    // The mixer starts fully wet with no ramp, so even the first sample is already the wet value.
    EXPECT_EQ (output.front(), wetSample);
    EXPECT_EQ (output.back(), wetSample);
}

TEST_F (DryWetMixerFixture, SettlesOnTheProportionAfterALinearRamp)
{
    mixer.setMixProportion (0.25f);
    // The proportion 0.25 gives an expected output of 0.25 x 10 + 0.75 x 1 = 3.25. Sample 1199,
    // half-way through the 2400-sample ramp, lies mid-way between 10 and 3.25, at 6.625.
    const auto output = run (12); // 3072 samples, past the 2400-sample ramp

    const auto expected = 0.25f * wetSample + 0.75f * drySample;
    EXPECT_NEAR (output[1199], 0.5f * (wetSample + expected), 1.0e-3f); // half-way
    EXPECT_NEAR (output[2399], expected, 1.0e-3f); // both ramps accumulate in float
    EXPECT_FLOAT_EQ (output.back(), expected);
}

TEST_F (DryWetMixerFixture, ProportionIsClampedToTheUnitRange)
{
    mixer.setMixProportion (-1.0f);
    EXPECT_EQ (mixer.getMixProportion(), 0.0f);
    // The proportion is clamped to 0, so the output settles fully dry.
    EXPECT_FLOAT_EQ (run (12).back(), drySample);

    mixer.setMixProportion (2.0f);
    EXPECT_EQ (mixer.getMixProportion(), 1.0f);
    EXPECT_FLOAT_EQ (run (12).back(), wetSample);
}

TEST_F (DryWetMixerFixture, ResetEndsTheRamp)
{
    mixer.setMixProportion (0.0f);
    // reset makes the gains jump to their targets, so the very first sample is already dry.
    mixer.reset();
    EXPECT_EQ (run (1).front(), drySample);
}

TEST_F (DryWetMixerFixture, DryGainScalesOnlyTheDryPath)
{
    mixer.setMixProportion (0.5f);
    mixer.reset();

    juce::AudioBuffer<float> buffer (1, 4);
    buffer.clear();
    buffer.setSample (0, 0, 1.0f);
    juce::dsp::AudioBlock<float> block (buffer);
    // The dry gain scales only the captured dry input: 1 x 0.5 = 0.5. At a 0.5 mix, sample 0
    // becomes 0.5 x 2 + 0.5 x 0.5 = 1.25. Sample 1 has a dry input of 0, so only the wet half
    // remains, 1.0.
    mixer.pushDrySamples (block, 0.5f);
    block.fill (2.0f);
    mixer.mixWetSamples (block);

    EXPECT_FLOAT_EQ (buffer.getSample (0, 0), 0.5f * 2.0f + 0.5f * 0.5f);
    EXPECT_FLOAT_EQ (buffer.getSample (0, 1), 0.5f * 2.0f);
}

//==============================================================================
TEST (ThiranDelayLine, WholeSampleDelaysAreBitExact)
{
    // A fixed seed keeps the random input, and any failure, reproducible.
    std::mt19937 rng (7);
    std::uniform_real_distribution<float> dist (-1.0f, 1.0f);
    std::vector<float> input (200);

    for (auto& x : input)
        x = dist (rng);

    for (int delay = 0; delay <= 4; ++delay)
    {
        // The capacity of 4 means every whole delay from 0 up to the maximum is tested.
        ThiranDelay line (4);
        line.prepare (48000.0, 512, 1);
        line.setDelay ((float) delay);

        for (int i = 0; i < (int) input.size(); ++i)
        {
            line.pushSample (0, input[(size_t) i]);
            // For the first delay samples the line must output 0, because it starts cleared after
            // prepare.
            const auto expected = i >= delay ? input[(size_t) (i - delay)] : 0.0f;
            ASSERT_EQ (line.popSample (0), expected) << "delay " << delay << ", sample " << i;
        }
    }
}

namespace
{
class ThiranFractionalDelay : public ::testing::TestWithParam<float> {};
} // namespace

// An all-pass: unity magnitude at every frequency, and the requested delay at low frequencies.
TEST_P (ThiranFractionalDelay, IsAnAllPassWithTheRequestedPhaseDelay)
{
    const auto delaySamples = GetParam();
    const auto sampleRate = 48000.0;

    for (const auto frequencyHz : { 200.0, 1000.0, 12000.0 })
    {
        ThiranDelay line (4);
        line.prepare (sampleRate, 512, 1);
        line.setDelay (delaySamples);

        const auto numSamples = 48000;
        auto signal = skelvane::test::makeSine (frequencyHz, sampleRate, numSamples);

        for (auto& x : signal)
        {
            line.pushSample (0, x);
            x = line.popSample (0);
        }

        // Correlate the last second's half against the input sine to get magnitude and phase.
        double inPhase = 0.0, quadrature = 0.0;

        // Only the second half is used, after the all-pass has settled. Correlating with sine and
        // cosine gives the in-phase and quadrature parts of the output relative to the input.
        for (int i = numSamples / 2; i < numSamples; ++i)
        {
            const auto angle = juce::MathConstants<double>::twoPi * frequencyHz * i / sampleRate;
            inPhase += signal[(size_t) i] * std::sin (angle);
            quadrature += signal[(size_t) i] * std::cos (angle);
        }

        // A unit sine summed against sin squared over N samples gives about N / 2. Scaling by 2 /
        // N therefore makes an amplitude of 1 read as 1.
        const auto magnitude = 2.0 * std::hypot (inPhase, quadrature) / (numSamples / 2);
        // The phase lag in radians becomes samples through lag x fs / (2 pi f). For example, a
        // 1.5-sample delay at 1 kHz is a lag of about 0.196 rad.
        const auto phaseDelaySamples = std::atan2 (-quadrature, inPhase) * sampleRate / (juce::MathConstants<double>::twoPi * frequencyHz);

        EXPECT_NEAR (magnitude, 1.0, 1.0e-3) << frequencyHz << " Hz";

        // The phase delay is checked only at 200 and 1000 Hz. At 12 kHz the test requires unity
        // magnitude alone, since a Thiran all-pass holds its delay exactly only towards low
        // frequencies.
        if (frequencyHz < 2000.0)
        {
            EXPECT_NEAR (phaseDelaySamples, delaySamples, 0.01) << frequencyHz << " Hz";
        }
    }
}

// The delays include values below 1, above 1 and close to the capacity of 4.
INSTANTIATE_TEST_SUITE_P (Delays, ThiranFractionalDelay, ::testing::Values (0.3f, 0.7f, 1.5f, 2.25f, 3.9f));

TEST (ThiranDelayLine, DelayIsClampedToTheCapacity)
{
    ThiranDelay line (4);
    // Delays are clamped to the range 0 to the capacity, 4 here, so 9 reads back as 4 and -1 as 0.
    line.setDelay (9.0f);
    EXPECT_EQ (line.getDelay(), 4.0f);
    line.setDelay (-1.0f);
    EXPECT_EQ (line.getDelay(), 0.0f);
}
