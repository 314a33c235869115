/*
 * Feeds a short burst of NaN, +infinity or -infinity into the middle of a reference input, runs it
 * block by block through a prepared processor, and checks two things: no output sample after the
 * burst is non-finite, and the end of the output still carries sound. Each of the six rows of
 * burstCases becomes one test instance, named after its name field.
 */
#include <gtest/gtest.h>

#include <JuceHeader.h>

#include "PluginProcessor.h"
#include "support/ReferenceRendering.h"
#include "support/TestEnvironment.h"

using namespace juce;

namespace
{
// One injected value, plus the choice between the two reference settings.
struct BurstCase
{
    const char* name;
    float value;
    // True selects entry 1 of referenceSettings(), false entry 0.
    bool spring;
};

const BurstCase burstCases[] = {
    { "NaN_tremolo", std::numeric_limits<float>::quiet_NaN(), false },
    { "PlusInf_tremolo", std::numeric_limits<float>::infinity(), false },
    { "MinusInf_tremolo", -std::numeric_limits<float>::infinity(), false },
    { "NaN_spring", std::numeric_limits<float>::quiet_NaN(), true },
    { "PlusInf_spring", std::numeric_limits<float>::infinity(), true },
    { "MinusInf_spring", -std::numeric_limits<float>::infinity(), true },
};

class NonFiniteInput : public ::testing::TestWithParam<BurstCase> {};
} // namespace

TEST_P (NonFiniteInput, OutputIsFiniteAgainOnceTheBurstEnds)
{
    // A broken plug-in upstream hands over a burst of non-finite samples in the middle of a note.
    skelvane::test::ScopedHome home (true);
    const auto& burst = GetParam();

    // One second at 44100 samples, whatever length the reference settings carry.
    auto settings = skelvane::test::referenceSettings()[burst.spring ? 1 : 0];
    settings.numSamples = 44100;
    auto processor = skelvane::test::makePreparedProcessor (settings);
    auto audio = skelvane::test::makeReferenceInput (settings.numSamples, settings.sampleRate);

    // Every third sample from 5000 to 5299 is overwritten, alternating channels through i % 2:
    // 5000 on channel 0, 5003 on channel 1, 5006 on channel 0, and so on, 100 samples in all.
    constexpr int burstStart = 5000, burstLength = 300;
    for (int i = burstStart; i < burstStart + burstLength; i += 3)
        audio.setSample (i % 2, i, burst.value);

    MidiBuffer midi;
    int firstNonFiniteAfterBurst = -1;

    for (int start = 0; start < settings.numSamples; start += settings.blockSize)
    {
        const auto n = jmin (settings.blockSize, settings.numSamples - start);
        // The block wraps the input's own memory, so processBlock overwrites audio in place and
        // the magnitude check at the end reads output.
        AudioBuffer<float> block (audio.getArrayOfWritePointers(), 2, start, n);
        processor->processBlock (block, midi);

        // Only samples from 5300 onwards count; the first bad index is kept and later ones are
        // ignored.
        for (int ch = 0; ch < 2; ++ch)
            for (int i = 0; i < n; ++i)
                if (start + i >= burstStart + burstLength && ! std::isfinite (block.getSample (ch, i))
                    && firstNonFiniteAfterBurst < 0)
                    firstNonFiniteAfterBurst = start + i;
    }

    EXPECT_EQ (firstNonFiniteAfterBurst, -1) << "non-finite output at sample " << firstNonFiniteAfterBurst;

    // And the plug-in goes on making sound, not silence.
    EXPECT_GT (audio.getMagnitude (0, settings.numSamples - 4096, 4096), 1.0e-4f);
}

INSTANTIATE_TEST_SUITE_P (Bursts, NonFiniteInput, ::testing::ValuesIn (burstCases),
                          [] (const auto& info) { return std::string (info.param.name); });
