/*
 * Checks that the processor gives the same output when the host delivers block lengths and channel
 * counts other than those it was prepared for. Each parameterised case runs one signal through two
 * processors. The reference is laid out for just the channels that are processed and gets blocks
 * of exactly the prepared size. The other uses the case's layout and delivered sizes. Both read
 * one fixed-tempo play head, so the synced modulation lines up. Two more tests feed a zero-channel
 * block and check that long blocks allocate nothing.
 */
#include <gtest/gtest.h>

#include <JuceHeader.h>

#include "PluginProcessor.h"
#include "support/AllocationCounter.h"
#include "support/TestEnvironment.h"

using namespace juce;

// Blocks of shapes the processor was not prepared for: longer, empty, with more or fewer
// channels than its layout. Each must come out as the prepared shape would have, and the
// channels the chain does not process must stay as they were.

namespace
{
constexpr double sampleRate = 48000.0;

// Reports a steady 121 BPM while playing, so SYNC mode has a tempo. One instance serves both
// processors in a test, so both get the same tempo.
struct TempoPlayHead : public AudioPlayHead
{
    Optional<PositionInfo> getPosition() const override
    {
        PositionInfo info;
        info.setBpm (121.0);
        info.setIsPlaying (true);
        return info;
    }
};

// Each channel gets its own slow sine, whose frequency scales with ch + 1, plus a shared faster
// sine, so a swapped or mixed channel would change the output. The peak stays within 0.5.
AudioBuffer<float> signal (int numChannels, int numSamples)
{
    AudioBuffer<float> b (numChannels, numSamples);

    for (int ch = 0; ch < numChannels; ++ch)
        for (int i = 0; i < numSamples; ++i)
            b.setSample (ch, i, 0.4f * std::sin (0.013f * (float) i * (float) (ch + 1)) + 0.1f * std::sin (0.2f * (float) i));

    return b;
}

/** A processor with the spring on, tempo-synced, laid out for layoutChannels in and out. */
std::unique_ptr<SkelvaneAudioProcessor> makeProcessor (int layoutChannels, int preparedSize, AudioPlayHead& playHead)
{
    auto p = std::make_unique<SkelvaneAudioProcessor>();

    for (auto [id, value] : { std::pair { "SPRING", 1.0f }, { "MIX", 0.4f }, { "SYNC", 1.0f }, { "DEPTH", 0.9f }, { "SPEED", 0.6f } })
        p->getParameterForID (id, false)->setValueNotifyingHost (value);

    p->setPlayHead (&playHead);
    // The layout is set before prepareToPlay, so preparation sees layoutChannels inputs and
    // outputs at the prepared size.
    p->setPlayConfigDetails (layoutChannels, layoutChannels, sampleRate, preparedSize);
    p->prepareToPlay (sampleRate, preparedSize);
    return p;
}

/** Runs the buffer through in blocks of the given sizes (cycled). */
void processInBlocks (SkelvaneAudioProcessor& p, AudioBuffer<float>& buffer, const std::vector<int>& sizes)
{
    MidiBuffer midi;
    // k counts blocks and indexes sizes cyclically. A zero entry makes an empty processBlock call
    // without moving start, so sizes must hold at least one positive entry for the loop to end.
    size_t k = 0;

    for (int start = 0; start < buffer.getNumSamples(); ++k)
    {
        // The last block is clipped to what remains. For example, 12000 samples in blocks of 4096
        // gives 4096, 4096 and 3808.
        const auto length = jmin (sizes[k % sizes.size()], buffer.getNumSamples() - start);
        // This buffer refers to the outer buffer's channel data from start onward without copying
        // it, so processing writes straight into buffer.
        AudioBuffer<float> block (buffer.getArrayOfWritePointers(), buffer.getNumChannels(), start, length);
        p.processBlock (block, midi);
        start += length;
    }
}

// Returns the largest absolute sample difference over a's length, so b needs at least as many
// samples as a.
float maxDifference (const AudioBuffer<float>& a, int channelA, const AudioBuffer<float>& b, int channelB)
{
    float worst = 0.0f;

    for (int i = 0; i < a.getNumSamples(); ++i)
        worst = jmax (worst, std::abs (a.getSample (channelA, i) - b.getSample (channelB, i)));

    return worst;
}

struct BlockShapeCase
{
    const char* name;
    int layoutChannels;    // what the processor was told
    int bufferChannels;    // what the host delivers
    int preparedSize;
    std::vector<int> deliveredSizes;
};

void PrintTo (const BlockShapeCase& c, std::ostream* os) { *os << c.name; }

class BlockShapes : public ::testing::TestWithParam<BlockShapeCase> {};
} // namespace

TEST_P (BlockShapes, ProcessLikeThePreparedShapeAndLeaveOtherChannelsAlone)
{
    const skelvane::test::ScopedHome home (true);
    const auto& c = GetParam();
    constexpr int length = 12000;
    TempoPlayHead playHead;

    // The chain runs on at most two channels, and on no more than the layout has.
    const auto processed = jmin (2, c.layoutChannels, c.bufferChannels);
    // noSizeAnnounced prepares with 0. The reference still needs a positive block size, or
    // processInBlocks would never advance.
    const auto preparedForReference = jmax (1, c.preparedSize);

    auto reference = makeProcessor (jmax (1, processed), preparedForReference, playHead);
    auto expected = signal (jmax (1, processed), length);
    processInBlocks (*reference, expected, { preparedForReference });

    auto processor = makeProcessor (c.layoutChannels, c.preparedSize, playHead);
    const auto input = signal (c.bufferChannels, length);
    // The output starts as a copy, so the input stays available for the untouched-channel check.
    auto output = input;
    processInBlocks (*processor, output, c.deliveredSizes);

    for (int ch = 0; ch < c.bufferChannels; ++ch)
    {
        // Processed channels may differ from the reference by float rounding up to 1e-6. Channels
        // outside the chain must match the input bit for bit.
        if (ch < processed)
            EXPECT_LE (maxDifference (output, ch, expected, ch), 1.0e-6f) << "channel " << ch;
        else
            EXPECT_EQ (maxDifference (output, ch, input, ch), 0.0f) << "channel " << ch << " must stay untouched";
    }
}

INSTANTIATE_TEST_SUITE_P (
    Processor, BlockShapes,
    ::testing::Values (
        BlockShapeCase { "longerThanPrepared", 2, 2, 64, { 4096 } },
        BlockShapeCase { "emptyBlocksBetween", 2, 2, 256, { 256, 0, 100, 0, 0, 1 } },
        BlockShapeCase { "monoLayout", 1, 1, 128, { 1000 } },
        BlockShapeCase { "monoLayoutStereoBuffer", 1, 2, 128, { 1000 } },
        BlockShapeCase { "stereoLayoutMonoBuffer", 2, 1, 128, { 1000 } },
        BlockShapeCase { "sixChannels", 6, 6, 128, { 77, 500 } },
        BlockShapeCase { "noSizeAnnounced", 2, 2, 0, { 300 } }),
    [] (const auto& info) { return std::string (info.param.name); });

// A zero-channel block of 4096 samples must neither crash nor disturb state: the normal block that
// follows must still give finite samples.
TEST (BlockShapes, NoChannelsAtAllChangeNothingAndCrashNothing)
{
    const skelvane::test::ScopedHome home (true);
    TempoPlayHead playHead;
    auto processor = makeProcessor (2, 64, playHead);

    AudioBuffer<float> none (0, 4096);
    MidiBuffer midi;
    processor->processBlock (none, midi);

    auto buffer = signal (2, 64);
    processor->processBlock (buffer, midi);

    for (int ch = 0; ch < 2; ++ch)
        for (int i = 0; i < 64; ++i)
            ASSERT_TRUE (std::isfinite (buffer.getSample (ch, i)));
}

TEST (BlockShapes, LongBlocksAllocateNothing)
{
    const skelvane::test::ScopedHome home (true);
    TempoPlayHead playHead;
    auto processor = makeProcessor (2, 64, playHead);

    const auto input = signal (2, 8192);
    AudioBuffer<float> buffer (2, 8192);
    MidiBuffer midi;

    // Each block is 128 times the prepared 64 samples. DEPTH steps through 0, 0.2, 0.4, 0.6 and
    // 0.8, so parameter changes happen between blocks.
    for (int b = 0; b < 20; ++b)
    {
        buffer.makeCopyOf (input, true);
        processor->getParameterForID ("DEPTH", true)->setValueNotifyingHost ((float) (b % 5) / 5.0f);

        // The counter is scoped to processBlock alone, so the copy and the parameter change above
        // it are not counted.
        skelvane::test::ScopedAllocationCounter allocations;
        processor->processBlock (buffer, midi);
        ASSERT_EQ (allocations.count(), 0u) << "block " << b;
    }
}
