#include <gtest/gtest.h>

#include "formats/FormatTestSupport.h"

#include <hosting/ParameterAssignment.h>

using namespace skelvane::test;
using namespace skelvane::hosting;

TEST (ParameterAssignments, ResolveRealUnitsAndRefuseWhatIsNotAValue)
{
    auto plugin = loadModule (Format::clap);
    ASSERT_NE (plugin, nullptr);

    struct Case { const char* assignment; const char* id; float normalised; };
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
        const auto resolved = resolveParameterAssignment (*plugin, c.assignment, error);
        ASSERT_TRUE (resolved.has_value()) << error;
        EXPECT_EQ (resolved->index, plugin->findParameter (c.id));
        EXPECT_NEAR (resolved->normalised, c.normalised, 1.0e-4f);
    }

    struct Refused { const char* assignment; const char* reason; };
    const Refused bad[] {
        { "MIX=50", "unknown parameter" },      // internal: no host sees it
        { "WOBBLE=3", "unknown parameter" },
        { "DEPTH=100.5", "out of range" },
        { "SPEED=0.99", "out of range" },
        { "VOL=1", "out of range" },
        { "DEPTH=lots", "not a number" },
        { "VOL=-6 Hz", "not a number" },
        { "LFOT=Saw", "not a value of LFO Type" },
        { "DEPTH", "not of the form" },
    };

    for (const auto& c : bad)
    {
        juce::String error;
        EXPECT_FALSE (resolveParameterAssignment (*plugin, c.assignment, error).has_value()) << c.assignment;
        EXPECT_TRUE (error.contains (c.reason)) << c.assignment << ": " << error;
    }
}
