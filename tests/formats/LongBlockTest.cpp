/*
 * Renders one state through a hosted module twice, once in blocks of the prepared size and once in
 * other sizes, and requires the outputs to agree within 1e-6. A second suite counts heap
 * allocations during process calls on 4096-sample blocks after preparing for 256. deliveredSizes
 * produces the size sequence and renderInBlocks drives a freshly loaded instance with it. The
 * cases cross both formats with five size patterns and the spring on or off.
 */
#include <gtest/gtest.h>

#include "FormatTestSupport.h"
#include "support/AllocationCounter.h"
#include "support/TestEnvironment.h"

#include <functional>

using namespace skelvane::test;
using namespace skelvane::hosting;

// Hosts may hand a module blocks of another size than the one they prepared it for, longer ones
// included. Whatever the sizes, the module's output must be the one it gives at the prepared size.

namespace
{
constexpr double sampleRate = 48000.0;
constexpr double tempo = 133.0;

struct BlockSizes
{
    const char* name;
    int prepared;
    std::vector<int> delivered;   // cycled; empty: random sizes from 1 to three times the prepared one
};

struct LongBlockCase
{
    Format format;
    BlockSizes sizes;
    bool spring;
};

void PrintTo (const LongBlockCase& c, std::ostream* os)
{
    *os << toString (c.format) << ", " << c.sizes.name << (c.spring ? ", spring on" : ", spring off");
}

/** Yields the delivered sizes of a case, block after block. */
std::function<int()> deliveredSizes (const BlockSizes& sizes)
{
    if (sizes.delivered.empty())
    {
        // A fixed seed makes the random sizes repeat on every run; the shared_ptr lets copies of
        // the returned function advance one generator.
        auto random = std::make_shared<juce::Random> (20);
        const auto largest = 3 * sizes.prepared;
        // nextInt(largest) gives 0 to largest-1, so sizes run from 1 to three times the prepared
        // size: 1 to 900 when it is 300.
        return [random, largest] { return 1 + random->nextInt (largest); };
    }

    auto next = std::make_shared<size_t> (0);
    // Cycles through the list; with one entry such as {4096}, every block has that size.
    return [next, list = sizes.delivered] { return list[(*next)++ % list.size()]; };
}

/** A fresh instance given the state, prepared for one size and fed blocks of others. */
juce::AudioBuffer<float> renderInBlocks (Format format, const juce::MemoryBlock& state, const juce::AudioBuffer<float>& input,
                                         int preparedSize, const std::function<int()>& nextSize)
{
    auto plugin = loadModule (format);

    // The load failure has already failed the test; the empty buffer is then caught by the
    // caller's length check on the reference render.
    if (plugin == nullptr)
        return {};

    EXPECT_TRUE (plugin->setState (state));
    EXPECT_TRUE (plugin->prepare (sampleRate, preparedSize));

    auto output = input;

    for (int start = 0; start < output.getNumSamples();)
    {
        // The last block is cut to what remains: 36000 samples in blocks of 4096 end with one of
        // 3232.
        const auto length = juce::jmin (nextSize(), output.getNumSamples() - start);
        juce::AudioBuffer<float> block (output.getArrayOfWritePointers(), output.getNumChannels(), start, length);
        // Each block carries the tempo and its own start sample, so both renders see the same
        // transport at every sample.
        plugin->process (block, HostTransport { tempo, start });
        start += length;
    }

    plugin->release();
    return output;
}

class LongBlocks : public ::testing::TestWithParam<LongBlockCase> {};
} // namespace

TEST_P (LongBlocks, GiveTheOutputOfThePreparedSize)
{
    const ScopedHome home (true);
    const auto& c = GetParam();

    auto settings = nonDefaultSettings();
    settings["SPRING"] = c.spring ? 1.0f : 0.0f;
    const auto state = stateWithSettings (settings);
    const auto input = testSignal (sampleRate, 0.75);

    // The reference is the same module fed blocks of exactly the prepared size.
    const auto expected = renderInBlocks (c.format, state, input, c.sizes.prepared, [&c] { return c.sizes.prepared; });
    const auto output = renderInBlocks (c.format, state, input, c.sizes.prepared, deliveredSizes (c.sizes));

    ASSERT_EQ (expected.getNumSamples(), input.getNumSamples());
    EXPECT_LE (maxDifference (output, expected), 1.0e-6f);
    // Guards against both renders being silent, which would match trivially.
    EXPECT_GT (output.getRMSLevel (0, 0, output.getNumSamples()), 0.01f);
}

INSTANTIATE_TEST_SUITE_P (
    Formats, LongBlocks,
    ::testing::ValuesIn ([]
    {
        const std::vector<BlockSizes> sizes {
            { "64to4096", 64, { 4096 } },
            { "256to4096", 256, { 4096 } },
            { "512to513", 512, { 513 } },
            { "1to8192", 1, { 8192 } },
            { "randomAround300", 300, {} },
        };

        std::vector<LongBlockCase> cases;

        // Two formats, five size patterns and two spring settings make 20 cases.
        for (auto format : { Format::vst3, Format::clap })
            for (const auto& s : sizes)
                for (auto spring : { false, true })
                    cases.push_back ({ format, s, spring });

        return cases;
    }()),
    [] (const auto& info)
    {
        return (toString (info.param.format) + "_" + info.param.sizes.name
                + (info.param.spring ? "_springOn" : "_springOff")).toStdString();
    });

//==============================================================================
namespace
{
class LongBlocksAllocate : public ::testing::TestWithParam<Format> {};
} // namespace

TEST_P (LongBlocksAllocate, Nothing)
{
    const ScopedHome home (true);

    auto settings = nonDefaultSettings();
    settings["SPRING"] = 1.0f;
    const auto state = stateWithSettings (settings);

    auto plugin = loadModule (GetParam());
    ASSERT_NE (plugin, nullptr);
    ASSERT_TRUE (plugin->setState (state));
    ASSERT_TRUE (plugin->prepare (sampleRate, 256));

    // One block of 4096 samples, sixteen times the prepared 256.
    const auto signal = testSignal (sampleRate, 4096.0 / sampleRate);
    juce::AudioBuffer<float> buffer (2, 4096);

    auto runBlocks = [&] (int count)
    {
        for (int b = 0; b < count; ++b)
        {
            buffer.makeCopyOf (signal, true);

            // The counter covers only the process call, not the copy of the input made before it.
            skelvane::test::ScopedAllocationCounter allocations;
            plugin->process (buffer, HostTransport { tempo, (int64_t) b * 4096 });

            // Stops at the first block that allocates and reports how many allocations it made.
            if (allocations.count() != 0)
                return allocations.count();
        }

        return (std::size_t) 0;
    };

    // Its result is ignored.
    runBlocks (4); // warm-up: the first blocks may settle lazily made state
    EXPECT_EQ (runBlocks (40), 0u);
    plugin->release();
}

INSTANTIATE_TEST_SUITE_P (Formats, LongBlocksAllocate, ::testing::Values (Format::vst3, Format::clap),
                          [] (const auto& info) { return toString (info.param).toStdString(); });
