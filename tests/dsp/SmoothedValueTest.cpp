/*
 * Exercises the linear and logarithmic smoothed values. reset takes a sample rate, a ramp length
 * in seconds, a curve direction for the log form, and a channel count, which together fix the
 * number of steps. A new target starts a ramp that each getNextValue call advances by one step.
 * The tests cover exact step counts, landing on the target, what a repeated or mid-ramp target
 * does, per-channel state, applying the value as a gain, and the block form against per-sample
 * calls.
 */
#include <JuceHeader.h>
#include <gtest/gtest.h>

using LinearSmoother = juce::zenko::LinearSmoothedValue<float>;
using LogSmoother = juce::zenko::LogSmoothedValue<float>;

//==============================================================================
// 0.005 s at 48 kHz is 240 steps: the fixed-gain ramps of the tremolo chain.
TEST (LinearSmoothedValue, RampsInExactlyTheStepCountThenHoldsTheTarget)
{
    // 48000 × 0.005 = 240 steps from the default start of 0.
    LinearSmoother smoother;
    smoother.reset (48000.0, 0.005, 1);
    smoother.setTargetValue (1.0f);

    float accumulated = 0.0f;
    const float step = 1.0f / 240.0f;

    for (int call = 1; call <= 240; ++call)
    {
        accumulated += step;
        const auto value = smoother.getNextValue();
        // Each value equals a float sum of 1/240 steps to the bit, so the ramp adds a fixed
        // increment per call.
        ASSERT_EQ (value, accumulated) << "call " << call;
        // isSmoothing turns false on the 240th call, the one that returns the last ramp value.
        ASSERT_EQ (smoother.isSmoothing(), call < 240) << "call " << call;
    }

    EXPECT_NEAR (accumulated, 1.0f, 1.0e-5f);

    // After the ramp the target itself is returned exactly, even though the float sum only came
    // within 1e-5 of 1.
    for (int call = 241; call < 300; ++call)
        ASSERT_EQ (smoother.getNextValue(), 1.0f) << "call " << call;
}

// Repeating the current target keeps the countdown running: 240 - 100 = 140 steps remain.
TEST (LinearSmoothedValue, SameTargetTwiceDoesNotRestartTheRamp)
{
    LinearSmoother smoother;
    smoother.reset (48000.0, 0.005, 1);
    smoother.setTargetValue (1.0f);

    for (int i = 0; i < 100; ++i)
        smoother.getNextValue();

    smoother.setTargetValue (1.0f);
    int remaining = 0;

    while (smoother.isSmoothing())
    {
        smoother.getNextValue();
        ++remaining;
    }

    EXPECT_EQ (remaining, 140);
}

// Halfway through, at 120 of 240 steps, the value is 0.5. A new target of 0 then starts a full
// 240-step ramp from there, so the first step is 0.5 / 240.
TEST (LinearSmoothedValue, NewTargetMidRampStartsFromTheCurrentValue)
{
    LinearSmoother smoother;
    smoother.reset (48000.0, 0.005, 1);
    smoother.setTargetValue (1.0f);

    float value = 0.0f;

    for (int i = 0; i < 120; ++i)
        value = smoother.getNextValue();

    smoother.setTargetValue (0.0f);
    const auto next = smoother.getNextValue();

    EXPECT_NEAR (value, 0.5f, 1.0e-5f);
    EXPECT_NEAR (next, value - value / 240.0f, 1.0e-6f);
}

// Without reset the ramp length is zero, so a target is current at once and isSmoothing stays
// false.
TEST (LinearSmoothedValue, WithoutARampLengthTargetsApplyAtOnce)
{
    LinearSmoother smoother;
    smoother.setTargetValue (0.7f);

    EXPECT_FALSE (smoother.isSmoothing());
    EXPECT_EQ (smoother.getCurrentValue(), 0.7f);
    EXPECT_EQ (smoother.getNextValue(), 0.7f);
}

// The value set before reset reaches all three channels, which shows reset seeding new channels
// from channel 0.
TEST (LinearSmoothedValue, ChannelCountChangeCopiesChannelZerosTarget)
{
    LinearSmoother smoother;
    smoother.setCurrentAndTargetValue (0.25f);
    smoother.reset (48000.0, 0.01, 3);

    for (int ch = 0; ch < 3; ++ch)
    {
        EXPECT_EQ (smoother.getTargetValue (ch), 0.25f);
        EXPECT_EQ (smoother.getCurrentValue (ch), 0.25f);
    }

    // A target for channel 2 alone leaves channel 0 settled. Channel -1 still reports smoothing
    // while channel 2 is ramping.
    smoother.setTargetValue (1.0f, 2);
    EXPECT_FALSE (smoother.isSmoothing (0));
    EXPECT_TRUE (smoother.isSmoothing (2));
    EXPECT_TRUE (smoother.isSmoothing (-1));
}

// One smoother channel over a stereo block: both channels must see the same gain at each
// sample, and the ramp must advance once per sample, not once per channel.
TEST (LinearSmoothedValue, OneChannelRampDrivesEveryBlockChannel)
{
    LinearSmoother smoother, reference;

    for (auto* s : { &smoother, &reference })
    {
        s->reset (48000.0, 0.005, 1);
        s->setTargetValue (2.0f);
    }

    juce::AudioBuffer<float> buffer (2, 300);

    for (int ch = 0; ch < 2; ++ch)
        juce::FloatVectorOperations::fill (buffer.getWritePointer (ch), 1.0f, 300);

    // The two-channel block uses the single smoother channel. The reference steps once per sample,
    // and the ramp must match it.
    smoother.applyGain (juce::dsp::AudioBlock<float> (buffer));

    for (int i = 0; i < 300; ++i)
    {
        const auto expected = reference.getNextValue();
        ASSERT_EQ (buffer.getSample (0, i), expected) << i;
        ASSERT_EQ (buffer.getSample (1, i), expected) << i;
    }
}

// With compensation on, the samples are divided by the value rather than multiplied, so 4 becomes
// a gain of 0.25.
TEST (LinearSmoothedValue, CompensationAppliesTheInverseGain)
{
    LinearSmoother smoother;
    smoother.setCurrentAndTargetValue (4.0f);
    smoother.setCompensation (true);

    float samples[] = { 1.0f, -2.0f };
    smoother.applyGain (samples, 2, 0);

    EXPECT_EQ (samples[0], 0.25f);
    EXPECT_EQ (samples[1], -0.5f);
}

//==============================================================================
// The depth and volume glides: 0.05 s at 44.1 kHz, rising curve, -80 dB start, -40 dB at
// mid-ramp.
class LogSmoothedValueRamp : public ::testing::Test
{
protected:
    // 44100 × 0.05 = 2205 steps on the rising curve, one channel, starting from 0.
    void SetUp() override { smoother.reset (44100.0, 0.05, true, 1); }

    // Sets the target, then collects numSteps values without resetting the ramp.
    std::vector<float> rampTo (float target, int numSteps)
    {
        smoother.setTargetValue (target);
        std::vector<float> values;

        for (int i = 0; i < numSteps; ++i)
            values.push_back (smoother.getNextValue());

        return values;
    }

    LogSmoother smoother;
};

TEST_F (LogSmoothedValueRamp, ClimbsLinearlyInDecibelsAndLandsExactlyOnTheTarget)
{
    const auto values = rampTo (1.0f, 2400);

    EXPECT_NEAR (values[0], 1.0e-4f, 0.01e-4f);                      // step 1
    EXPECT_NEAR (values[1101], 0.01f, 0.0005f);                      // step 1102
    EXPECT_NEAR (values[1102], 0.01f, 0.0005f);                      // step 1103
    EXPECT_NEAR (juce::Decibels::gainToDecibels (values[551]), -60.0f, 0.2f);
    EXPECT_NEAR (values[2204], 1.0f, 1.0e-5f);                       // step 2205

    // From step 2206 on, the target is returned exactly.
    for (int i = 2205; i < 2400; ++i)
        ASSERT_EQ (values[(size_t) i], 1.0f) << "step " << i + 1;

    // The rise is strictly monotonic over the whole ramp.
    for (size_t i = 1; i < 2205; ++i)
        ASSERT_GT (values[i], values[i - 1]) << "step " << i + 1;
}

// Ramping from 0 to 0.5 gives half of each value of the 0-to-1 ramp, so the curve shape does not
// depend on the target.
TEST_F (LogSmoothedValueRamp, ScalesTheSameProgressToAnyTarget)
{
    LogSmoother unit;
    unit.reset (44100.0, 0.05, true, 1);
    unit.setTargetValue (1.0f);

    const auto half = rampTo (0.5f, 2205);

    for (size_t i = 0; i < half.size(); ++i)
        ASSERT_FLOAT_EQ (half[i], 0.5f * unit.getNextValue()) << "step " << i + 1;
}

TEST_F (LogSmoothedValueRamp, GoingDownStartsFromTheCurrentValue)
{
    rampTo (1.0f, 2205);
    const auto values = rampTo (0.0f, 2205);

    // start + (target - start) r: the fall is slow first, fast last. The start is the last
    // computed value, which may sit a few ulps off the target that was being returned.
    EXPECT_NEAR (values[0], 1.0f - 1.0e-4f, 1.0e-5f);
    // Halfway down the curve progress is only about 0.01, so the value has fallen just to 0.99.
    EXPECT_NEAR (values[1102], 0.99f, 0.0005f);
    EXPECT_NEAR (values.back(), 0.0f, 1.0e-5f);
}

// 1000 + 1205 = 2205, so the repeated target must finish the original ramp rather than start a new
// one.
TEST_F (LogSmoothedValueRamp, SameTargetTwiceDoesNotRestartTheRamp)
{
    const auto first = rampTo (1.0f, 1000);
    const auto rest = rampTo (1.0f, 1205);

    EXPECT_GT (rest.front(), first.back());
    EXPECT_NEAR (rest.back(), 1.0f, 1.0e-5f);
    EXPECT_FALSE (smoother.isSmoothing());
}

// With the falling curve the same 2205-step ramp is about 99% complete at step 1102, mirroring the
// rising curve's 1%.
TEST (LogSmoothedValue, FallingCurveIsFastFirst)
{
    LogSmoother smoother;
    smoother.reset (44100.0, 0.05, false, 1);
    smoother.setTargetValue (1.0f);

    float mid = 0.0f, last = 0.0f;

    for (int step = 1; step <= 2205; ++step)
    {
        last = smoother.getNextValue();

        if (step == 1102)
            mid = last;
    }

    EXPECT_NEAR (mid, 1.0f - 0.01f + 1.0e-4f, 0.001f);
    EXPECT_NEAR (last, 1.0f, 1.0e-5f);
}

// A zero ramp length applies a target given without a channel to both channels at once.
TEST (LogSmoothedValue, ZeroLengthRampMakesTargetsImmediate)
{
    LogSmoother smoother;
    smoother.reset (44100.0, 0.0, true, 2);
    smoother.setTargetValue (0.3f);

    EXPECT_FALSE (smoother.isSmoothing());
    EXPECT_EQ (smoother.getNextValue (0), 0.3f);
    EXPECT_EQ (smoother.getNextValue (1), 0.3f);
}

// The block form hands out what the per-sample form would, through the end of a ramp and on
// into the settled value, for both curves.
TEST (SmoothedValues, BlockFormGivesTheSameValuesAsSampleBySample)
{
    // Both smoothers are taken by value, so passing one object twice yields two independent copies
    // in the same starting state.
    auto check = [] (auto perSample, auto perBlock)
    {
        for (auto* s : { &perSample, &perBlock })
            s->setTargetValue (0.8f);

        std::vector<float> expected (3000), actual (3000);

        for (auto& v : expected)
            v = perSample.getNextValue (0);

        // 3000 samples outlast the 2400-step ramp at 48 kHz, so the blocks cover the ramp's end
        // and the settled value.
        for (size_t start = 0; start < actual.size(); start += 700)
            perBlock.getNextValues (actual.data() + start, (int) std::min<size_t> (700, actual.size() - start));

        EXPECT_EQ (actual, expected);
        EXPECT_EQ (perBlock.getCurrentValue(), perSample.getCurrentValue());
        EXPECT_FALSE (perBlock.isSmoothing());
    };

    juce::zenko::LinearSmoothedValue<float> linear;
    linear.reset (48000.0, 0.05, 1);
    // Starting at 0.1 rather than 0 gives the log form a non-zero start to ramp from.
    linear.setCurrentAndTargetValue (0.1f);
    check (linear, linear);

    juce::zenko::LogSmoothedValue<float> logarithmic;
    logarithmic.reset (48000.0, 0.05, true, 1);
    logarithmic.setCurrentAndTargetValue (0.1f);
    check (logarithmic, logarithmic);
}
