#include <gtest/gtest.h>

#include <JuceHeader.h>

#include "PluginProcessor.h"
#include "support/ReferenceRendering.h"
#include "support/TestEnvironment.h"

using namespace juce;

// The plug-in's output for a fixed input and fixed settings, kept as WAV fixtures so that a
// change meant to leave finite input alone can prove it does. Set SKELVANE_REGENERATE_FIXTURES=1
// to write them anew (only when a change of sound is intended).
class ReferenceRendering : public ::testing::TestWithParam<skelvane::test::RenderSettings> {};

TEST_P (ReferenceRendering, MatchesTheCommittedFixture)
{
    skelvane::test::ScopedHome home (true);
    const auto& settings = GetParam();
    const auto rendered = skelvane::test::renderReference (settings);
    const auto fixture = File (SKELVANE_TEST_FIXTURES).getChildFile (String (settings.name) + ".wav");

    if (SystemStats::getEnvironmentVariable ("SKELVANE_REGENERATE_FIXTURES", {}) == "1")
    {
        ASSERT_TRUE (skelvane::test::writeFloatWav (fixture, rendered, settings.sampleRate));
        GTEST_SKIP() << "wrote " << fixture.getFullPathName();
    }

    const auto expected = skelvane::test::readWav (fixture);
    ASSERT_EQ (expected.getNumChannels(), rendered.getNumChannels());
    ASSERT_EQ (expected.getNumSamples(), rendered.getNumSamples());

    // The bound every speed-up of the chain is held to: 1e-5 (-100 dBFS) anywhere. The FFT
    // library times its algorithms when it plans, so the spring's rounding differs in the last
    // bits from run to run (about 1e-6 here); anything audible is far above both.
    for (int ch = 0; ch < rendered.getNumChannels(); ++ch)
        for (int i = 0; i < rendered.getNumSamples(); ++i)
            ASSERT_NEAR (rendered.getSample (ch, i), expected.getSample (ch, i), 1.0e-5f)
                << "channel " << ch << " sample " << i;
}

INSTANTIATE_TEST_SUITE_P (Fixtures, ReferenceRendering,
                          ::testing::ValuesIn (skelvane::test::referenceSettings()),
                          [] (const auto& info) { return String (info.param.name).replaceCharacter ('-', '_').toStdString(); });
