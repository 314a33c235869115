/*
 * Resolves "ID=value" assignments against the parameters of the loaded CLAP module. Accepted texts
 * must map to the expected id and normalised value, and refused ones must give an error containing
 * the stated reason.
 */
#include <gtest/gtest.h>

#include "formats/FormatTestSupport.h"

#include <hosting/ParameterAssignment.h>

using namespace skelvane::test;
using namespace skelvane::hosting;

TEST (ParameterAssignments, ResolveRealUnitsAndRefuseWhatIsNotAValue)
{
    auto plugin = loadModule (Format::clap);
    ASSERT_NE (plugin, nullptr);
    const auto parameters = listSettableParameters (*plugin);

    struct Case { const char* assignment; const char* id; float normalised; };
    // VOL=-6 dB giving 0.75 follows from VOL=-24 giving 0 and a linear dB range up to 0, since (−6
    // + 24) / 24 = 0.75. SYNCSPEED=1/8 D is step 11 of 0 to 32, and "Bypass" matches BYPASS
    // whatever its case.
    const Case good[] {
        { "DEPTH=80", "DEPTH", 0.8f },
        { "VOL=-6 dB", "VOL", 0.75f },
        { "VOL=-24", "VOL", 0.0f },
        { "SPEED=22", "SPEED", 1.0f },
        { "SPEED=5Hz", "SPEED", 0.52070f },
        { "LFOT=sine", "LFOT", 0.5f },
        { "SYNCSPEED=1/8 D", "SYNCSPEED", 11.0f / 32.0f },
        { "Bypass=ON", "BYPASS", 1.0f },
    };

    for (const auto& c : good)
    {
        SCOPED_TRACE (c.assignment);
        juce::String error;
        const auto resolved = resolveParameterAssignment (parameters, c.assignment, error);
        ASSERT_TRUE (resolved.has_value()) << error;
        EXPECT_EQ (parameters[(size_t) resolved->index].id, c.id);
        EXPECT_NEAR (resolved->normalised, c.normalised, 1.0e-4f);
    }

    struct Refused { const char* assignment; const char* reason; };
    // A bare known ID is told it needs a value, while a bare unknown word fails the form check. A
    // value with the wrong unit counts as not a number.
    const Refused bad[] {
        { "WOBBLE=3", "unknown parameter" },
        { "DEPTH=100.5", "out of range" },
        { "SPEED=0.99", "out of range" },
        { "VOL=1", "out of range" },
        { "DEPTH=lots", "not a number" },
        { "VOL=-6 Hz", "not a number" },
        { "LFOT=Saw", "not a value of LFOT (LFO Type)" },
        { "DEPTH", "DEPTH needs a value" },
        { "DEPTHS", "not of the form ID=value" },
    };

    for (const auto& c : bad)
    {
        juce::String error;
        EXPECT_FALSE (resolveParameterAssignment (parameters, c.assignment, error).has_value()) << c.assignment;
        EXPECT_TRUE (error.contains (c.reason)) << c.assignment << ": " << error;
    }
}
