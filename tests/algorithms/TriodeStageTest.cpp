#include <JuceHeader.h>
#include <gtest/gtest.h>

#include <random>

namespace
{
using Triode = juce::zenko::CommonCathodeTriodeAmplifierStage;

std::vector<float> processMono (Triode& stage, std::vector<float> samples)
{
    float* channels[] = { samples.data() };
    stage.process (juce::dsp::AudioBlock<float> (channels, 1, samples.size()));
    return samples;
}

std::vector<float> sine (double frequencyHz, double sampleRate, float amplitude, int numSamples)
{
    std::vector<float> s ((size_t) numSamples);

    for (int i = 0; i < numSamples; ++i)
        s[(size_t) i] = amplitude * (float) std::sin (juce::MathConstants<double>::twoPi * frequencyHz * i / sampleRate);

    return s;
}

class TriodeAtSampleRate : public ::testing::TestWithParam<double> {};
} // namespace

// The warm-up settles the operating point and the coupling filter, so silence stays silent
// from the first sample.
TEST_P (TriodeAtSampleRate, SilenceInGivesSilenceOut)
{
    Triode stage;
    stage.prepare (GetParam(), 512, 2);

    juce::AudioBuffer<float> buffer (2, (int) GetParam());
    buffer.clear();
    stage.process (juce::dsp::AudioBlock<float> (buffer));

    for (int ch = 0; ch < 2; ++ch)
        EXPECT_LT (buffer.getMagnitude (ch, 0, buffer.getNumSamples()), 1.0e-6f) << "channel " << ch;
}

// Small-signal gain at mid frequencies: plate slope about -48.4 V/V times the output gain
// 0.016, negated by the output stage, so in phase with the input at about 0.77.
TEST_P (TriodeAtSampleRate, SmallSignalGainIsAboutPointSevenSevenInPhase)
{
    const auto sampleRate = GetParam();
    Triode stage;
    stage.prepare (sampleRate, 512, 1);

    const auto input = sine (1000.0, sampleRate, 0.01f, (int) sampleRate);
    const auto output = processMono (stage, input);

    double cross = 0.0, power = 0.0;

    for (auto i = input.size() / 2; i < input.size(); ++i)
    {
        cross += (double) input[i] * output[i];
        power += (double) input[i] * input[i];
    }

    EXPECT_NEAR (cross / power, 0.774, 0.01);
}

INSTANTIATE_TEST_SUITE_P (Rates, TriodeAtSampleRate, ::testing::Values (44100.0, 48000.0, 96000.0));

TEST (CommonCathodeTriodeAmplifierStage, InputsBeyondEightVoltsAreClamped)
{
    Triode clamped, reference;
    clamped.prepare (48000.0, 512, 1);
    reference.prepare (48000.0, 512, 1);

    for (int i = 0; i < 200; ++i)
        ASSERT_EQ (clamped.processSample (0, i % 2 == 0 ? 10.0f : -50.0f),
                   reference.processSample (0, i % 2 == 0 ? 8.0f : -8.0f)) << i;
}

namespace
{
class TriodeType : public ::testing::TestWithParam<int> {};
} // namespace

TEST_P (TriodeType, OutputStaysWithinTwelveVolts)
{
    Triode stage;
    stage.setTriodeType (GetParam());
    stage.prepare (44100.0, 512, 2);

    std::mt19937 rng ((unsigned) GetParam());
    std::uniform_real_distribution<float> dist (-1000.0f, 1000.0f);
    juce::AudioBuffer<float> buffer (2, 44100);

    for (int ch = 0; ch < 2; ++ch)
        for (int i = 0; i < buffer.getNumSamples(); ++i)
            buffer.setSample (ch, i, i % 4410 < 2205 ? dist (rng) : 0.0f);

    stage.process (juce::dsp::AudioBlock<float> (buffer));

    for (int ch = 0; ch < 2; ++ch)
        for (int i = 0; i < buffer.getNumSamples(); ++i)
        {
            const auto y = buffer.getSample (ch, i);
            ASSERT_TRUE (std::isfinite (y));
            ASSERT_LE (std::abs (y), 12.0f);
        }
}

TEST_P (TriodeType, SettlesToSilence)
{
    Triode stage;
    stage.setTriodeType (GetParam());
    stage.prepare (44100.0, 512, 1);

    const auto output = processMono (stage, std::vector<float> (44100, 0.0f));
    EXPECT_LT (std::abs (output.back()), 1.0e-3f);
}

INSTANTIATE_TEST_SUITE_P (Types, TriodeType, ::testing::Values (0, 1, 2, 3));

// A type change once prepared runs the warm-up again: the stage forgets what it was fed.
TEST (CommonCathodeTriodeAmplifierStage, TypeChangeAfterPrepareWarmsUpAgain)
{
    Triode disturbed, fresh;
    disturbed.prepare (48000.0, 512, 1);
    fresh.prepare (48000.0, 512, 1);

    processMono (disturbed, sine (100.0, 48000.0, 5.0f, 4800));
    disturbed.setTriodeType (2);

    const auto probe = sine (440.0, 48000.0, 0.5f, 4800);
    EXPECT_EQ (processMono (disturbed, probe), processMono (fresh, probe));
}

TEST (CommonCathodeTriodeAmplifierStage, ChannelsHaveTheirOwnState)
{
    Triode stage;
    stage.prepare (48000.0, 512, 2);

    juce::AudioBuffer<float> buffer (2, 4800);
    buffer.clear();
    const auto loud = sine (100.0, 48000.0, 5.0f, 4800);
    buffer.copyFrom (0, 0, loud.data(), 4800);
    stage.process (juce::dsp::AudioBlock<float> (buffer));

    EXPECT_GT (buffer.getMagnitude (0, 0, 4800), 1.0f);
    EXPECT_LT (buffer.getMagnitude (1, 0, 4800), 1.0e-4f);
}

// Channels run side by side in lanes, up to four at a time; each must come out exactly as the
// same channel fed alone one sample at a time, whatever the channel count (spare lanes, a
// second group of lanes) and however the block is cut.
TEST (CommonCathodeTriodeAmplifierStage, ChannelsSideBySideMatchOneChannelAtATimeBitForBit)
{
    for (const auto numChannels : { 1, 2, 3, 5 })
    {
        Triode sideBySide, single;
        sideBySide.prepare (96000.0, 512, numChannels);
        single.prepare (96000.0, 512, numChannels);

        juce::AudioBuffer<float> buffer (numChannels, 3000);
        for (int ch = 0; ch < numChannels; ++ch)
        {
            // Loud enough for grid conduction and the input clamp on some channels.
            const auto s = sine (90.0 + 50.0 * ch, 96000.0, 0.5f + 4.0f * (float) ch, 3000);
            buffer.copyFrom (ch, 0, s.data(), 3000);
        }

        auto expected = buffer;
        for (int i = 0; i < 3000; ++i)
            for (int ch = 0; ch < numChannels; ++ch)
                expected.setSample (ch, i, single.processSample (ch, expected.getSample (ch, i)));

        for (int start = 0; start < 3000; start += 1000)
            sideBySide.process (juce::dsp::AudioBlock<float> (buffer).getSubBlock ((size_t) start, 1000));

        for (int ch = 0; ch < numChannels; ++ch)
            for (int i = 0; i < 3000; ++i)
                ASSERT_EQ (buffer.getSample (ch, i), expected.getSample (ch, i))
                    << numChannels << " channels, channel " << ch << ", sample " << i;
    }
}
