// Cutting a CLAP block at its events, on its own: a parameter is a plain number here, and an
// event changes something when it names a value the parameter does not have yet.

#include <gtest/gtest.h>

#include <ClapBlockSplitter.h>
#include <hosting/ClapHost.h>

#include <map>
#include <string>
#include <vector>

using skelvane::hosting::ClapEventList;

namespace
{
struct TimedValue
{
    uint32_t time;
    clap_id id;
    double value;
};

struct SplitCase
{
    std::string name;
    std::vector<TimedValue> events;
    uint32_t numFrames;
    uint32_t maxRangeLength;
    std::vector<uint32_t> expectedRangeLengths;
};

void PrintTo (const SplitCase& c, std::ostream* os) { *os << c.name; }

using Values = std::map<clap_id, double>;

const clap_event_param_value_t& asValue (const clap_event_header_t& e)
{
    return reinterpret_cast<const clap_event_param_value_t&> (e);
}

/** Dense automation: one event per sample for parameter 1, whose value only moves every 128
    samples, and parameter 2 repeating the value it already has. */
std::vector<TimedValue> denseAutomation (uint32_t numFrames)
{
    std::vector<TimedValue> events;

    for (uint32_t t = 0; t < numFrames; ++t)
    {
        events.push_back ({ t, 1, (double) (t / 128) });
        events.push_back ({ t, 2, 0.0 });
    }

    return events;
}

class BlockSplitting : public ::testing::TestWithParam<SplitCase> {};
} // namespace

TEST_P (BlockSplitting, CutsOnlyWhereAValueChangesAndEveryRangeSeesItsOwnValues)
{
    const auto& c = GetParam();
    ClapEventList list;

    for (const auto& e : c.events)
        list.addParameterValue (e.time, e.id, e.value);

    Values current { { 1, 0.0 }, { 2, 0.0 } };
    std::vector<uint32_t> lengths;
    std::vector<std::pair<uint32_t, Values>> seen; // range start, values while it is processed
    size_t applied = 0;

    splitBlockAtEvents (list.get(), c.numFrames, c.maxRangeLength,
                        [&] (const clap_event_header_t& e) { return current[asValue (e).param_id] != asValue (e).value; },
                        [&] (const clap_event_header_t& e)
                        {
                            EXPECT_EQ (e.time, c.events[applied].time) << "events are applied once each, in order";
                            current[asValue (e).param_id] = asValue (e).value;
                            ++applied;
                        },
                        [&] (uint32_t start, uint32_t length)
                        {
                            EXPECT_EQ (start, lengths.empty() ? 0u : seen.back().first + lengths.back());
                            lengths.push_back (length);
                            seen.emplace_back (start, current);
                        });

    EXPECT_EQ (lengths, c.expectedRangeLengths);
    EXPECT_EQ (applied, c.events.size());

    // Sample-accurate: throughout each range, the values are those of every event stamped up to
    // that sample, as if the block had been cut at every sample.
    for (size_t r = 0; r < seen.size(); ++r)
    {
        for (uint32_t t = seen[r].first; t < seen[r].first + lengths[r]; ++t)
        {
            Values expected { { 1, 0.0 }, { 2, 0.0 } };

            for (const auto& e : c.events)
                if (e.time <= t)
                    expected[e.id] = e.value;

            ASSERT_EQ (seen[r].second, expected) << "at sample " << t;
        }
    }
}

INSTANTIATE_TEST_SUITE_P (
    Events, BlockSplitting,
    ::testing::Values (
        SplitCase { "noEvents", {}, 300, 1024, { 300 } },
        SplitCase { "rangesNoLongerThanTheMaximum", {}, 300, 128, { 128, 128, 44 } },
        SplitCase { "denseAutomationCutsOnlyAtChanges", denseAutomation (512), 512, 1024, { 128, 128, 128, 128 } },
        SplitCase { "manyEventsOnOneSampleCostOneCut",
                    { { 100, 1, 0.5 }, { 100, 2, 0.5 }, { 100, 1, 0.7 }, { 100, 1, 0.9 } }, 512, 1024, { 100, 412 } },
        SplitCase { "changesOnNeighbouringSamples", { { 10, 1, 0.5 }, { 11, 1, 0.6 } }, 64, 1024, { 10, 1, 53 } },
        SplitCase { "aRepeatedValueDoesNotCut", { { 5, 1, 0.0 }, { 20, 1, 0.3 }, { 40, 1, 0.3 } }, 64, 1024, { 20, 44 } },
        SplitCase { "aChangeBeyondTheMaximumRange", { { 200, 1, 0.5 } }, 300, 128, { 128, 72, 100 } },
        SplitCase { "eventsAtOrPastTheEndComeAfterTheLastRange", { { 0, 1, 0.2 }, { 64, 1, 0.4 }, { 90, 2, 0.1 } }, 64, 1024, { 64 } }),
    [] (const auto& info) { return info.param.name; });
