#include <JuceHeader.h>
#include <gtest/gtest.h>

#include "DspTestHelpers.h"

#include <numeric>
#include <random>

namespace
{
using OnePole = juce::zenko::TPTFilter1stOrder<float>;
using SVF = juce::zenko::TPTFilterSVF<float>;
using SVFPlus = juce::zenko::TPTFilterSVFPlus<float>;
using skelvane::test::measureGainDb;
using skelvane::test::processMono;

constexpr double sampleRate = 48000.0;
const double minus3dB = juce::Decibels::gainToDecibels (std::sqrt (0.5));

struct ResponseCase
{
    int type;
    float cutoffHz;
    float gainLinear;
    double frequencyHz; // 0 for DC
    double expectedDb;
    double toleranceDb;
};

std::ostream& operator<< (std::ostream& os, const ResponseCase& c)
{
    return os << "type " << c.type << ", cutoff " << c.cutoffHz << ", gain " << c.gainLinear << ", at " << c.frequencyHz << " Hz";
}

// Analog truths: -3.01 dB at the cutoff of a Butterworth section, a shelf passes the square
// root of its gain at its corner, an all-pass keeps unity.
class OnePoleResponse : public ::testing::TestWithParam<ResponseCase> {};
class SVFResponse : public ::testing::TestWithParam<ResponseCase> {};
class SVFPlusResponse : public ::testing::TestWithParam<ResponseCase> {};
} // namespace

TEST_P (OnePoleResponse, GainAtFrequency)
{
    const auto& c = GetParam();
    OnePole filter;
    filter.prepare (sampleRate, 256, 1);
    filter.setType ((OnePole::TPTFilterType) c.type);
    filter.setCutoffFrequency (c.cutoffHz);
    filter.setGain (c.gainLinear);

    const auto db = measureGainDb ([&] (float* s, int n) { processMono (filter, s, n); }, c.frequencyHz, sampleRate);
    EXPECT_NEAR (db, c.expectedDb, c.toleranceDb);
}

INSTANTIATE_TEST_SUITE_P (Types, OnePoleResponse, ::testing::Values (
    ResponseCase { OnePole::lowpass,   1000.0f, 1.0f, 0.0,     0.0,     1.0e-4 },
    ResponseCase { OnePole::lowpass,   1000.0f, 1.0f, 1000.0,  minus3dB, 0.01 },
    ResponseCase { OnePole::lowpass,     40.0f, 1.0f, 40.0,    minus3dB, 0.01 },
    ResponseCase { OnePole::highpass,  1000.0f, 1.0f, 1000.0,  minus3dB, 0.01 },
    ResponseCase { OnePole::highpass,  1000.0f, 1.0f, 100.0,   -20.04,   0.05 },
    ResponseCase { OnePole::allpass,   1000.0f, 1.0f, 100.0,   0.0,      0.01 },
    ResponseCase { OnePole::allpass,   1000.0f, 1.0f, 9000.0,  0.0,      0.01 },
    ResponseCase { OnePole::lowshelf,  1000.0f, 4.0f, 0.0,     12.04,    0.01 },
    ResponseCase { OnePole::lowshelf,  1000.0f, 4.0f, 1000.0,  6.02,     0.05 },
    ResponseCase { OnePole::lowshelf,  1000.0f, 4.0f, 20000.0, 0.0,      0.05 },
    ResponseCase { OnePole::highshelf, 1000.0f, 4.0f, 20.0,    0.0,      0.02 },
    ResponseCase { OnePole::highshelf, 1000.0f, 4.0f, 1000.0,  6.02,     0.05 },
    ResponseCase { OnePole::highshelf, 1000.0f, 4.0f, 20000.0, 12.04,    0.1 }));

// The 40 Hz smoother of the tremolo's modulation signal at 44.1 kHz: a unit step reaches
// 1 - 1/e after one time constant and then settles on 1.
TEST (TPTFilter1stOrder, StepResponseFollowsTheOnePoleTimeConstant)
{
    OnePole filter;
    filter.prepare (44100.0, 512, 1);
    filter.setCutoffFrequency (40.0f);

    const auto timeConstantSamples = 44100.0 / (juce::MathConstants<double>::twoPi * 40.0);
    std::vector<float> step (44100, 1.0f);
    processMono (filter, step.data(), (int) step.size());

    EXPECT_NEAR (step[(size_t) std::lround (timeConstantSamples) - 1], 1.0 - std::exp (-1.0), 0.005);
    // A one-pole in float stalls a few ulps short once (1 - s) G drops under half an ulp.
    EXPECT_NEAR (step.back(), 1.0f, 2.0e-5f);
}

// Low-pass cutoffs at or above Nyquist (a 20 kHz output filter on a low host rate, or worse)
// are held just below it instead of turning the integrator unstable.
TEST (TPTFilter1stOrder, CutoffAboveNyquistStaysStable)
{
    for (const auto cutoffHz : { 20000.0f, 25000.0f, 39000.0f })
    {
        OnePole filter;
        filter.prepare (40000.0, 512, 1);
        filter.setCutoffFrequency (cutoffHz);

        std::mt19937 rng (3);
        std::uniform_real_distribution<float> dist (-1.0f, 1.0f);
        std::vector<float> noise (40000);

        for (auto& x : noise)
            x = dist (rng);

        const auto inputPower = std::inner_product (noise.begin(), noise.end(), noise.begin(), 0.0);
        processMono (filter, noise.data(), (int) noise.size());
        const auto outputPower = std::inner_product (noise.begin(), noise.end(), noise.begin(), 0.0);

        EXPECT_TRUE (std::isfinite (outputPower)) << cutoffHz;
        EXPECT_LE (outputPower, inputPower) << cutoffHz;
    }
}

TEST (TPTFilter1stOrder, ChannelsKeepSeparateStatesAndResetSetsThem)
{
    OnePole filter;
    filter.prepare (sampleRate, 16, 2);
    filter.setCutoffFrequency (100.0f);
    filter.reset (1.0f);

    juce::AudioBuffer<float> buffer (2, 16);
    juce::FloatVectorOperations::fill (buffer.getWritePointer (0), 1.0f, 16);
    buffer.clear (1, 0, 16);
    filter.process (juce::dsp::AudioBlock<float> (buffer));

    // Channel 0 starts settled on its input; channel 1 decays from the same state.
    EXPECT_FLOAT_EQ (buffer.getSample (0, 15), 1.0f);
    EXPECT_LT (buffer.getSample (1, 15), 1.0f);
    EXPECT_GT (buffer.getSample (1, 15), 0.5f);
}

//==============================================================================
TEST_P (SVFResponse, GainAtFrequency)
{
    const auto& c = GetParam();
    SVF filter;
    filter.prepare (sampleRate, 256, 1);
    filter.setType ((SVF::TPTFilterType) c.type);
    filter.setCutoffFrequency (c.cutoffHz);

    const auto db = measureGainDb ([&] (float* s, int n) { processMono (filter, s, n); }, c.frequencyHz, sampleRate);
    EXPECT_NEAR (db, c.expectedDb, c.toleranceDb);
}

INSTANTIATE_TEST_SUITE_P (Types, SVFResponse, ::testing::Values (
    ResponseCase { SVF::lowpass,            1000.0f, 1.0f, 0.0,     0.0,      1.0e-4 },
    ResponseCase { SVF::lowpass,            1000.0f, 1.0f, 1000.0,  minus3dB, 0.01 },
    ResponseCase { SVF::lowpass,            1000.0f, 1.0f, 10000.0, -43.5,    1.0 },
    ResponseCase { SVF::bandpass,           1000.0f, 1.0f, 1000.0,  minus3dB, 0.01 },
    ResponseCase { SVF::bandpassNormalised, 1000.0f, 1.0f, 1000.0,  0.0,      0.01 },
    ResponseCase { SVF::highpass,           1000.0f, 1.0f, 1000.0,  minus3dB, 0.01 },
    ResponseCase { SVF::highpass,             20.0f, 1.0f, 20.0,    minus3dB, 0.01 },
    ResponseCase { SVF::highpass,           1000.0f, 1.0f, 10000.0, 0.0,      0.05 },
    ResponseCase { SVF::notch,              1000.0f, 1.0f, 20.0,    0.0,      0.01 }));

TEST (TPTFilterSVF, NotchNullsItsCutoff)
{
    SVF svf;
    svf.prepare (sampleRate, 256, 1);
    svf.setType (SVF::notch);
    svf.setCutoffFrequency (1000.0f);

    SVFPlus plus;
    plus.setParameters (SVFPlus::notch, 1000.0f, 0.70710677f, 1.0f, SVFPlus::none);
    plus.prepare (sampleRate, 256, 1);

    EXPECT_LT (measureGainDb ([&] (float* s, int n) { processMono (svf, s, n); }, 1000.0, sampleRate), -60.0);
    EXPECT_LT (measureGainDb ([&] (float* s, int n) { processMono (plus, s, n); }, 1000.0, sampleRate), -60.0);
}

// The triode's coupling capacitor: a DC offset must drain away.
TEST (TPTFilterSVF, TwentyHertzHighPassRemovesAnOffset)
{
    SVF filter;
    filter.prepare (44100.0, 512, 1);
    filter.setType (SVF::highpass);
    filter.setCutoffFrequency (20.0f);

    std::vector<float> offset (44100, 1.0f);
    processMono (filter, offset.data(), (int) offset.size());

    EXPECT_GT (offset.front(), 0.99f);
    EXPECT_LT (std::abs (offset.back()), 1.0e-4f);
}

//==============================================================================
TEST_P (SVFPlusResponse, GainAtFrequency)
{
    const auto& c = GetParam();
    SVFPlus filter;
    filter.setParameters ((SVFPlus::TPTFilterType) c.type, c.cutoffHz, 0.70710677f, c.gainLinear, SVFPlus::none);
    filter.prepare (sampleRate, 256, 1);

    const auto db = measureGainDb ([&] (float* s, int n) { processMono (filter, s, n); }, c.frequencyHz, sampleRate);
    EXPECT_NEAR (db, c.expectedDb, c.toleranceDb);
}

INSTANTIATE_TEST_SUITE_P (Types, SVFPlusResponse, ::testing::Values (
    ResponseCase { SVFPlus::lowpass,   1000.0f, 1.0f, 1000.0,  minus3dB, 0.01 },
    ResponseCase { SVFPlus::bandpass,  1000.0f, 1.0f, 1000.0,  0.0,      0.01 },
    ResponseCase { SVFPlus::highpass,  1000.0f, 1.0f, 1000.0,  minus3dB, 0.01 },
    ResponseCase { SVFPlus::bell,      1000.0f, 4.0f, 1000.0,  12.04,    0.02 },
    ResponseCase { SVFPlus::bell,      1000.0f, 4.0f, 20.0,    0.0,      0.02 },
    ResponseCase { SVFPlus::lowshelf,  1000.0f, 4.0f, 0.0,     12.04,    0.01 },
    ResponseCase { SVFPlus::lowshelf,  1000.0f, 4.0f, 1000.0,  6.02,     0.02 },
    ResponseCase { SVFPlus::highshelf, 1000.0f, 4.0f, 1000.0,  6.02,     0.02 },
    ResponseCase { SVFPlus::highshelf, 1000.0f, 4.0f, 23000.0, 12.04,    0.02 },
    ResponseCase { SVFPlus::notch,     1000.0f, 1.0f, 20.0,    0.0,      0.01 },
    ResponseCase { SVFPlus::allpass,   1000.0f, 1.0f, 300.0,   0.0,      0.01 },
    ResponseCase { SVFPlus::allpass,   1000.0f, 1.0f, 5000.0,  0.0,      0.01 }));

// The spring reverb's tone control at its maximum: a +-12 dB tilt around 600 Hz.
const float toneGain = std::pow (10.0f, 12.0f / 20.0f);

INSTANTIATE_TEST_SUITE_P (Tilt, SVFPlusResponse, ::testing::Values (
    ResponseCase { SVFPlus::tilt, 600.0f, toneGain, 0.0,     -12.0,  0.01 },
    ResponseCase { SVFPlus::tilt, 600.0f, toneGain, 300.0,   -9.03,  0.05 },
    ResponseCase { SVFPlus::tilt, 600.0f, toneGain, 600.0,   0.0,    0.01 },
    ResponseCase { SVFPlus::tilt, 600.0f, toneGain, 1200.0,  9.04,   0.05 },
    ResponseCase { SVFPlus::tilt, 600.0f, toneGain, 23000.0, 12.0,   0.02 },
    ResponseCase { SVFPlus::tilt, 600.0f, 1.0f / toneGain, 1200.0, -9.04, 0.05 }));

TEST (TPTFilterSVFPlus, TiltAtUnityGainPassesTheInputThrough)
{
    SVFPlus filter;
    filter.setParameters (SVFPlus::tilt, 600.0f, 0.70710677f, 1.0f, SVFPlus::none);
    filter.prepare (sampleRate, 512, 1);

    std::mt19937 rng (11);
    std::uniform_real_distribution<float> dist (-1.0f, 1.0f);
    std::vector<float> input (4096);

    for (auto& x : input)
        x = dist (rng);

    auto output = input;
    processMono (filter, output.data(), (int) output.size());

    for (size_t i = 0; i < input.size(); ++i)
        ASSERT_NEAR (output[i], input[i], 1.0e-5f) << i;
}

// A gain change glides: the output does not jump to the new response but reaches it after
// 0.05 s, where it matches a filter that had the new gain all along.
TEST (TPTFilterSVFPlus, GainChangeGlidesToTheNewResponse)
{
    const auto glideSamples = (int) (0.05 * sampleRate);
    SVFPlus gliding, before, after;

    for (auto* f : { &gliding, &before, &after })
        f->setParameters (SVFPlus::tilt, 600.0f, 0.70710677f, 1.0f, SVFPlus::none);

    after.setGain (toneGain);

    for (auto* f : { &gliding, &before, &after })
        f->prepare (sampleRate, 512, 1);

    const auto input = skelvane::test::makeSine (150.0, sampleRate, 4 * glideSamples + 80);
    auto run = [&] (SVFPlus& f, int start, int n)
    {
        std::vector<float> block (input.begin() + start, input.begin() + start + n);
        processMono (f, block.data(), n);
        return block;
    };

    const auto settle = glideSamples + 80; // the change lands on a crest of the 150 Hz input
    run (gliding, 0, settle);
    run (before, 0, settle);
    run (after, 0, settle);

    gliding.setGain (toneGain);
    const auto glideOut = run (gliding, settle, 2 * glideSamples);
    const auto beforeOut = run (before, settle, 2 * glideSamples);
    const auto afterOut = run (after, settle, 2 * glideSamples);

    // The first samples still follow the old response, leaving it by less than 1/2400 of the
    // gap per sample.
    for (size_t i = 0; i < 8; ++i)
    {
        EXPECT_NEAR (glideOut[i], beforeOut[i], 5.0e-4f * (float) (i + 1)) << i;
        EXPECT_GT (std::abs (glideOut[i] - afterOut[i]), 0.05f) << i;
    }

    // No step between consecutive samples beyond what the slowest-changing response allows.
    float largestStep = 0.0f, largestSteadyStep = 0.0f;

    for (size_t i = 1; i < glideOut.size(); ++i)
    {
        largestStep = std::max (largestStep, std::abs (glideOut[i] - glideOut[i - 1]));
        largestSteadyStep = std::max ({ largestSteadyStep, std::abs (beforeOut[i] - beforeOut[i - 1]),
                                        std::abs (afterOut[i] - afterOut[i - 1]) });
    }

    EXPECT_LE (largestStep, largestSteadyStep * 1.05f);

    // Half-way through the glide the output is between the two; after it, on the new one.
    const auto mid = (size_t) glideSamples / 2;
    EXPECT_GT (std::abs (glideOut[mid] - afterOut[mid]), 1.0e-3f);

    for (size_t i = (size_t) glideSamples + 480; i < glideOut.size(); ++i)
        ASSERT_NEAR (glideOut[i], afterOut[i], 1.0e-4f) << i;
}

namespace
{
class SVFPlusSaturation : public ::testing::TestWithParam<SVFPlus::TPTFilterNLType> {};
} // namespace

// Saturating states leave quiet signals alone and bound loud ones.
TEST_P (SVFPlusSaturation, QuietSignalsStayLinearLoudOnesAreBounded)
{
    auto lowpassPeak = [] (SVFPlus::TPTFilterNLType mode, float amplitude)
    {
        SVFPlus filter;
        filter.setParameters (SVFPlus::lowpass, 200.0f, 0.70710677f, 1.0f, mode);
        filter.prepare (sampleRate, 512, 1);
        auto signal = skelvane::test::makeSine (50.0, sampleRate, 9600);
        juce::FloatVectorOperations::multiply (signal.data(), amplitude, (int) signal.size());
        processMono (filter, signal.data(), (int) signal.size());
        return juce::FloatVectorOperations::findMaximum (signal.data() + 4800, 4800);
    };

    const auto mode = GetParam();
    EXPECT_NEAR (lowpassPeak (mode, 0.001f), lowpassPeak (SVFPlus::none, 0.001f), 1.0e-7f);

    if (mode == SVFPlus::none)
        EXPECT_GT (lowpassPeak (mode, 10.0f), 9.0f);
    else
        EXPECT_LT (lowpassPeak (mode, 10.0f), 3.0f);
}

INSTANTIATE_TEST_SUITE_P (Modes, SVFPlusSaturation, ::testing::Values (SVFPlus::none, SVFPlus::tanh, SVFPlus::arctangent));

// A settled stereo pair runs side by side; each channel must come out exactly as a mono filter
// fed that channel alone, and a glide in between (which runs one channel at a time) must hand
// over its states unchanged.
TEST (TPTFilterSVFPlus, StereoPairMatchesEachChannelAloneBitForBit)
{
    SVFPlus stereo, left, right;

    for (auto* f : { &stereo, &left, &right })
        f->setParameters (SVFPlus::tilt, 600.0f, 0.70710677f, 2.0f, SVFPlus::none);

    stereo.prepare (sampleRate, 512, 2);
    left.prepare (sampleRate, 512, 1);
    right.prepare (sampleRate, 512, 1);

    auto l = skelvane::test::makeSine (150.0, sampleRate, 6000);
    auto r = skelvane::test::makeSine (1250.0, sampleRate, 6000);
    auto expectedL = l, expectedR = r;

    for (int start = 0; start < 6000; start += 500)
    {
        if (start == 2000)
            for (auto* f : { &stereo, &left, &right })
                f->setGain (0.5f);     // a glide over the next 2400 samples

        float* channels[] = { l.data() + start, r.data() + start };
        stereo.process (juce::dsp::AudioBlock<float> (channels, 2, 500));
        processMono (left, expectedL.data() + start, 500);
        processMono (right, expectedR.data() + start, 500);
    }

    EXPECT_EQ (l, expectedL);
    EXPECT_EQ (r, expectedR);
}
