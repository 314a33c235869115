#include <JuceHeader.h>
#include <gtest/gtest.h>

#include "EnvelopeGenerator.h"

#include <cmath>

namespace
{
// The tremolo's settings: 1 ms attack, 10 ms decay to a sustain of 1, 0.2 s release, 6 dB of
// hysteresis, and a 0 dB threshold (THR = 0) unless a test says otherwise.
class EnvelopeGeneratorFixture : public ::testing::Test
{
protected:
    static constexpr double sampleRate = 44100.0;

    void SetUp() override
    {
        generator.setDecayTime (0.1f);
        generator.setSustainLevel (1.0f);
        generator.setReleaseTime (200.0f);
        generator.setThreshold (0.0f);
        generator.initProcessing (sampleRate);
    }

    std::vector<float> feed (float value, int numSamples)
    {
        std::vector<float> samples ((size_t) numSamples, value);
        generator.processSamples (samples.data(), numSamples);
        return samples;
    }

    std::vector<float> feed (std::vector<float> samples)
    {
        generator.processSamples (samples.data(), (int) samples.size());
        return samples;
    }

    EnvelopeGenerator generator;
};

float justBelow (float x) { return std::nextafter (x, 0.0f); }
} // namespace

// reset() primes the RMS detector with a mean square, so a steady input of the same level
// is detected exactly at that level from the first sample.
TEST_F (EnvelopeGeneratorFixture, GateOpensExactlyAtTheOnLevel)
{
    generator.reset (1.0f);
    const auto out = feed (1.0f, 100);

    EXPECT_TRUE (generator.isGateOpen());
    EXPECT_GT (out[0], 0.0f);
    EXPECT_EQ (out[44], 1.0f);
}

TEST_F (EnvelopeGeneratorFixture, GateStaysClosedJustBelowTheOnLevel)
{
    const auto level = justBelow (1.0f);
    generator.reset (level * level);
    const auto out = feed (level, 44100);

    EXPECT_FALSE (generator.isGateOpen());
    EXPECT_EQ (*std::max_element (out.begin(), out.end()), 0.0f);
}

// With the threshold moved to +6 dB and 6 dB of hysteresis the off-level is exactly 1.0: an
// open gate must hold at a detected 1.0 and close on the first sample the level dips below,
// here by a few ulps.
TEST_F (EnvelopeGeneratorFixture, OpenGateHoldsAtTheOffLevelAndClosesJustBelow)
{
    generator.reset (1.0f);
    feed (1.0f, 100);
    ASSERT_TRUE (generator.isGateOpen());

    generator.setThreshold (6.0f);
    const auto held = feed (1.0f, 4410);
    EXPECT_TRUE (generator.isGateOpen());
    EXPECT_EQ (held.back(), 1.0f);

    const auto released = feed (0.9999f, 1);
    EXPECT_FALSE (generator.isGateOpen());
    EXPECT_LT (released[0], 1.0f);
    EXPECT_GT (released[0], 0.999f);
}

// A 0 dB threshold asks for a full-scale RMS: a full-scale sine (-3 dB RMS) never opens it.
TEST_F (EnvelopeGeneratorFixture, ZeroDecibelThresholdNeedsFullScaleRms)
{
    std::vector<float> sine (44100);

    for (size_t i = 0; i < sine.size(); ++i)
        sine[i] = (float) std::sin (juce::MathConstants<double>::twoPi * 440.0 * (double) i / sampleRate);

    const auto out = feed (sine);
    EXPECT_FALSE (generator.isGateOpen());
    EXPECT_EQ (*std::max_element (out.begin(), out.end()), 0.0f);

    generator.setThreshold (-48.0f); // THR = 1
    feed (sine);
    EXPECT_TRUE (generator.isGateOpen());
}

// A note at -20 dBFS against a -30 dB threshold: the envelope is at 1 within a few ms of the
// note. Once the note stops, the mean square must fall 16 dB to the -36 dB off-level (about
// 3.7 time constants of the 40 ms detector, 1036 samples) before the 0.2 s release starts.
TEST_F (EnvelopeGeneratorFixture, NoteBurstGivesAGatedEnvelope)
{
    generator.setThreshold (-30.0f);
    const auto amplitude = 0.1f * std::sqrt (2.0f);
    std::vector<float> note (22050);

    for (size_t i = 0; i < note.size(); ++i)
        note[i] = amplitude * (float) std::sin (juce::MathConstants<double>::twoPi * 220.0 * (double) i / sampleRate);

    const auto during = feed (note);
    const auto opened = std::find_if (during.begin(), during.end(), [] (float v) { return v > 0.0f; }) - during.begin();
    const auto atTop = std::find (during.begin(), during.end(), 1.0f) - during.begin();

    EXPECT_LT (opened, 441);       // the RMS climbs through -30 dB within 10 ms
    EXPECT_LE (atTop - opened, 45);
    EXPECT_EQ (during.back(), 1.0f);

    const auto after = feed (0.0f, 22050);
    const auto closed = std::find_if (after.begin(), after.end(), [] (float v) { return v < 1.0f; }) - after.begin();
    const auto silent = std::find (after.begin(), after.end(), 0.0f) - after.begin();

    EXPECT_NEAR (closed, 1036, 30);
    EXPECT_NEAR (silent - closed, 8820, 2);
}

TEST_F (EnvelopeGeneratorFixture, TimesBelowTheirFloorsAreRaisedToTenMilliseconds)
{
    generator.setReleaseTime (5.0f);
    generator.reset (1.0f);
    feed (1.0f, 100);
    const auto released = feed (0.0f, 2000);

    const auto closed = std::find_if (released.begin(), released.end(), [] (float v) { return v < 1.0f; }) - released.begin();
    const auto silent = std::find (released.begin(), released.end(), 0.0f) - released.begin();
    EXPECT_NEAR (silent - closed, 441, 2);
}

TEST_F (EnvelopeGeneratorFixture, ResetClosesTheGateAndSilences)
{
    generator.reset (1.0f);
    feed (1.0f, 100);
    ASSERT_TRUE (generator.isGateOpen());

    generator.reset (0.0f);
    EXPECT_FALSE (generator.isGateOpen());
    EXPECT_EQ (feed (0.0f, 10).front(), 0.0f);
}

TEST (EnvelopeGenerator, LeavesSamplesUntouchedBeforeInitProcessing)
{
    EnvelopeGenerator generator;
    std::vector<float> samples { 0.5f, -0.25f, 1.0f };
    generator.processSamples (samples.data(), 3);

    EXPECT_EQ (samples, (std::vector<float> { 0.5f, -0.25f, 1.0f }));
}
