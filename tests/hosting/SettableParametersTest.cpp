/*
 * Checks the description list of internal parameters against a real processor. Then, for the VST3
 * and CLAP modules, it checks that listSettableParameters names every ID and that values applied
 * to the module come back when a fresh processor loads the module's saved state. A last case shows
 * internal parameters refused with the same reasons as host ones.
 */
#include <gtest/gtest.h>

#include "formats/FormatTestSupport.h"

#include <hosting/ParameterAssignment.h>
#include <hosting/SettableParameters.h>

using namespace skelvane::test;
using namespace skelvane::hosting;

TEST (SettableParameters, InternalDescriptionsMatchTheProcessor)
{
    auto processor = makeProcessor();
    const auto& descriptions = internalParameterDescriptions();
    // There is one description per internal parameter, so no internal parameter goes unlisted.
    ASSERT_EQ ((int) descriptions.size(), processor->getNumInternalParameters());

    for (const auto& d : descriptions)
    {
        SCOPED_TRACE (d.id);
        auto* p = processor->getParameterForID (d.id, false);
        ASSERT_NE (p, nullptr);
        EXPECT_EQ (p->getName (100), juce::String (d.name));

        // A description without texts is continuous, so its minimum and maximum texts must map to
        // 0 and 1.
        if (d.texts.empty())
        {
            EXPECT_EQ (p->getLabel(), juce::String (d.unit));
            EXPECT_NEAR (p->getValueForText (juce::String (d.minimum)), 0.0f, 1.0e-6f);
            EXPECT_NEAR (p->getValueForText (juce::String (d.maximum)), 1.0f, 1.0e-6f);
            // (minimum + maximum) × 0.3 is the 30 % point only when the minimum is 0. For example,
            // 0 to 100 gives 30, which must map to 0.3, showing that the mapping is linear.
            EXPECT_NEAR (p->getValueForText (juce::String ((d.minimum + d.maximum) * 0.3)), 0.3f, 1.0e-6f) << "linear";
        }
        else
        {
            // For a list, the first and last texts sit at the two ends of the normalised range.
            EXPECT_EQ (p->getText (0.0f, 100), juce::String (d.texts.front()));
            EXPECT_EQ (p->getText (1.0f, 100), juce::String (d.texts.back()));
        }
    }
}

class SettableParametersInBothFormats : public ::testing::TestWithParam<Format> {};

TEST_P (SettableParametersInBothFormats, ListsEveryIdAndSetsInternalOnesThroughTheState)
{
    auto plugin = loadModule (GetParam());
    ASSERT_NE (plugin, nullptr);
    const auto parameters = listSettableParameters (*plugin);

    juce::StringArray ids;

    for (const auto& p : parameters)
        ids.add (p.id);

    // The IDs must match allParameterIds in the same order, since StringArray equality compares
    // element by element.
    EXPECT_EQ (ids, allParameterIds());

    struct Case { const char* assignment; const char* id; float normalised; };
    const Case cases[] {
        { "SPRING=on", "SPRING", 1.0f },
        { "TONE=30 %", "TONE", 0.3f },
        { "MIX=45", "MIX", 0.45f },
        { "SYNC=Sync", "SYNC", 1.0f },
        { "DEPTH=80", "DEPTH", 0.8f },
    };

    std::vector<ResolvedParameterValue> values;

    for (const auto& c : cases)
    {
        juce::String error;
        const auto resolved = resolveParameterAssignment (parameters, c.assignment, error);
        ASSERT_TRUE (resolved.has_value()) << c.assignment << ": " << error;
        values.push_back (*resolved);
    }

    juce::String error;
    ASSERT_TRUE (applyParameterValues (*plugin, parameters, values, error)) << error;

    // What the module saves is what the processor then loads.
    auto processor = makeProcessor();
    // The module's saved state is reduced to its parameter XML, which the new processor must
    // accept.
    const auto state = parameterXmlFromState (plugin->getState());
    ASSERT_NE (state, nullptr);
    ASSERT_TRUE (processor->loadParametersFromXML (state.get(), false));

    // Each value must come back within 1e-5 of the normalised value it resolved to, for example
    // TONE=30 % to 0.3.
    for (const auto& c : cases)
        EXPECT_NEAR (processor->getParameterForID (c.id, false)->getValue(), c.normalised, 1.0e-5f) << c.assignment;
}

INSTANTIATE_TEST_SUITE_P (Formats, SettableParametersInBothFormats, ::testing::Values (Format::vst3, Format::clap),
                          [] (const auto& info) { return toString (info.param).toStdString(); });

TEST (SettableParameters, InternalValuesAreCheckedLikeHostOnes)
{
    auto plugin = loadModule (Format::clap);
    ASSERT_NE (plugin, nullptr);
    const auto parameters = listSettableParameters (*plugin);

    struct Refused { const char* assignment; const char* reason; };
    // A switch takes its texts, so SPRING=1 is refused where SPRING=on is accepted. A range error
    // names the range in the parameter's unit.
    const Refused cases[] {
        { "MIX=101", "out of range: MIX=101; it takes 0 % to 100 %" },
        { "TONE=-1", "out of range" },
        { "TONE=5 dB", "not a number for TONE (Tone) in %" },
        { "SPRING=1", "not a value of SPRING" },
        { "SYNC", "SYNC needs a value" },
    };

    for (const auto& c : cases)
    {
        juce::String error;
        EXPECT_FALSE (resolveParameterAssignment (parameters, c.assignment, error).has_value()) << c.assignment;
        EXPECT_TRUE (error.contains (c.reason)) << c.assignment << ": " << error;
    }
}
