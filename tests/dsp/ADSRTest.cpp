#include <JuceHeader.h>
#include <gtest/gtest.h>

namespace
{
using Envelope = juce::zenko::ADSR<float>;

// The envelope generator's settings at 44.1 kHz: 1 ms attack, 10 ms decay to a sustain of 1,
// 0.2 s release, 10 % attack overshoot and 1 % decay/release undershoot.
class ADSRFixture : public ::testing::Test
{
protected:
    void SetUp() override
    {
        adsr.setSampleRate (44100.0);
        adsr.setAlgorithm (2);
        setTimes (0.01f, 1.0f, 0.2f);
    }

    void setTimes (float decaySeconds, float sustainLevel, float releaseSeconds)
    {
        adsr.setTimeParameters (0.001f, decaySeconds, sustainLevel, releaseSeconds, 0.1f, 0.01f);
    }

    std::vector<float> run (int numSamples)
    {
        std::vector<float> values;

        for (int i = 0; i < numSamples; ++i)
            values.push_back (adsr.getNextSample());

        return values;
    }

    // Number of the first sample (counting from 1) at which pred holds, 0 if none.
    template <typename Pred>
    static int firstSampleWhere (const std::vector<float>& values, Pred pred)
    {
        for (size_t i = 0; i < values.size(); ++i)
            if (pred (values[i]))
                return (int) i + 1;

        return 0;
    }

    Envelope adsr;
};
} // namespace

TEST_F (ADSRFixture, AttackReachesOneAtTheFortyFifthSample)
{
    adsr.noteOn();
    const auto values = run (100);

    EXPECT_EQ (firstSampleWhere (values, [] (float v) { return v >= 1.0f; }), 45);
    EXPECT_LT (values[43], 1.0f);
    EXPECT_GT (values[43], 0.95f);

    for (size_t i = 1; i < 44; ++i)
        ASSERT_GT (values[i], values[i - 1]);

    // With sustain at 1 the decay lasts a single sample and the envelope holds at 1.
    for (size_t i = 44; i < values.size(); ++i)
        ASSERT_EQ (values[i], 1.0f);

    EXPECT_EQ (adsr.getState(), Envelope::sustain);
}

TEST_F (ADSRFixture, ReleaseFromOneEndsAfter8821Samples)
{
    adsr.noteOn();
    run (100);
    adsr.noteOff();
    const auto values = run (9000);

    EXPECT_EQ (firstSampleWhere (values, [] (float v) { return v <= 0.0f; }), 8821);
    EXPECT_NEAR (firstSampleWhere (values, [] (float v) { return v <= 0.5f; }), 1306, 2);
    EXPECT_EQ (adsr.getState(), Envelope::idle);
    EXPECT_EQ (values.back(), 0.0f);
}

TEST_F (ADSRFixture, ShortestReleaseLastsAbout441Samples)
{
    setTimes (0.01f, 1.0f, 0.01f);
    adsr.noteOn();
    run (100);
    adsr.noteOff();

    EXPECT_NEAR (firstSampleWhere (run (1000), [] (float v) { return v <= 0.0f; }), 441, 1);
}

TEST_F (ADSRFixture, RetriggerDuringReleaseClimbsFromTheCurrentValue)
{
    adsr.noteOn();
    run (100);
    adsr.noteOff();
    const auto released = run (1000).back();
    ASSERT_GT (released, 0.3f);
    ASSERT_LT (released, 0.7f);

    adsr.noteOn();
    const auto values = run (50);

    EXPECT_GT (values[0], released);
    EXPECT_LT (values[0], released + 0.05f);
    // From part-way up the curve, the climb to 1 is shorter than a full attack.
    EXPECT_LT (firstSampleWhere (values, [] (float v) { return v >= 1.0f; }), 45);
}

TEST_F (ADSRFixture, NoteOffDuringAttackReleasesFromTheCurrentValue)
{
    adsr.noteOn();
    const auto peak = run (20).back();
    adsr.noteOff();
    const auto next = adsr.getNextSample();

    EXPECT_EQ (adsr.getState(), Envelope::release);
    EXPECT_LT (next, peak);
    EXPECT_GT (next, peak - 0.01f);
}

// The decay aims at sustain - tDR, so its time is the fall from 1 to a sustain of 0; towards
// a higher sustain the curve is the same one, cut short.
TEST_F (ADSRFixture, DecayTimeIsTheFallToAZeroSustain)
{
    auto decaySamplesTo = [this] (float sustainLevel)
    {
        adsr.reset();
        setTimes (0.01f, sustainLevel, 0.2f);
        adsr.noteOn();
        const auto values = run (1000);
        const auto peak = std::find (values.begin(), values.end(), 1.0f);
        const auto settled = std::find_if (peak, values.end(), [=] (float v) { return v <= sustainLevel; });
        EXPECT_EQ (values.back(), sustainLevel);
        EXPECT_EQ (adsr.getState(), Envelope::sustain);
        return (int) (settled - peak);
    };

    EXPECT_NEAR (decaySamplesTo (0.0f), 441, 1);
    EXPECT_NEAR (decaySamplesTo (0.5f), 441.0 * std::log (51.0) / std::log (101.0), 1);
}

// A sustain raised above the current value mid-decay ends the decay at once.
TEST_F (ADSRFixture, SustainRaisedAboveTheValueEndsTheDecay)
{
    setTimes (0.01f, 0.2f, 0.2f);
    adsr.noteOn();
    run (60);
    ASSERT_EQ (adsr.getState(), Envelope::decay);

    setTimes (0.01f, 0.99f, 0.2f);
    EXPECT_EQ (adsr.getState(), Envelope::sustain);
    EXPECT_EQ (adsr.getNextSample(), 0.99f);
}

TEST_F (ADSRFixture, IdleIgnoresNoteOffAndResetSilences)
{
    adsr.noteOff();
    EXPECT_EQ (adsr.getState(), Envelope::idle);
    EXPECT_EQ (adsr.getNextSample(), 0.0f);

    adsr.noteOn();
    run (30);
    adsr.reset();
    EXPECT_EQ (adsr.getState(), Envelope::idle);
    EXPECT_EQ (adsr.getNextSample(), 0.0f);
}

TEST_F (ADSRFixture, ZeroAttackStartsAtThePeak)
{
    adsr.setTimeParameters (0.0f, 0.01f, 0.5f, 0.2f, 0.1f, 0.01f);
    adsr.noteOn();

    EXPECT_EQ (adsr.getState(), Envelope::decay);
    const auto first = adsr.getNextSample();
    EXPECT_LT (first, 1.0f);
    EXPECT_GT (first, 0.95f);
}

TEST_F (ADSRFixture, DeferredReleaseWaitsForTheAttackWhenAsked)
{
    adsr.setNoInputTriggeringModeEnabled (true);
    setTimes (0.01f, 0.5f, 0.2f);
    adsr.noteOn();
    run (10);
    adsr.noteOff();

    EXPECT_EQ (adsr.getState(), Envelope::attack);
    const auto values = run (600);
    EXPECT_EQ (*std::max_element (values.begin(), values.end()), 1.0f);
    EXPECT_EQ (adsr.getState(), Envelope::release);
}
