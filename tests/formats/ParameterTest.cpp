/*
 * Checks that the VST3 and CLAP builds, loaded through the hosting layer, show hosts eleven
 * parameters with fixed order, names and numeric IDs, the expected defaults and step counts,
 * value-to-text conversions both ways, and values that read back as set. Each TEST_P runs once per
 * format through the instantiation below, and every test loads its own module instance. The final
 * CLAP-only test reads the raw parameter info records and calls the host's plain-value text
 * conversion directly, below the format-neutral interface.
 */
#include <gtest/gtest.h>

#include "FormatTestSupport.h"

using namespace skelvane::test;
using namespace skelvane::hosting;

namespace
{
/** What hosts store for each parameter, frozen: a change here breaks every saved session. */
struct FrozenParameter
{
    const char* id;
    const char* name;
    // Checked twice: against the ID the loaded module reports and against numericParameterIdFor of
    // the string ID, so both must keep yielding this number.
    uint32_t numericId;
};

// Listed in host order: entry i must be host parameter i, which is why the first test walks it by
// index and expects findParameter to return that same index.
const FrozenParameter frozenHostParameters[] {
    { "SPEED", "Speed", 79104039u },
    { "DEPTH", "Depth", 64934563u },
    { "SYM", "Symmetry", 82599u },
    { "VOL", "Volume", 85171u },
    { "PLSP", "Polarity Speed", 2458969u },
    { "PLDP", "Polarity Depth", 2458504u },
    { "REL", "Release", 81017u },
    { "THR", "Threshold", 83038u },
    { "LFOT", "LFO Type", 2333919u },
    { "BYPASS", "Bypass", 1974165736u },
    { "SYNCSPEED", "Sync Speed", 1152015980u },
};

// The format is the test parameter, so one test body covers both VST3 and CLAP.
class ParametersInEachFormat : public ::testing::TestWithParam<Format> {};
} // namespace

TEST_P (ParametersInEachFormat, ListTheElevenHostParametersInOrderWithFrozenIds)
{
    auto plugin = loadModule (GetParam());
    ASSERT_NE (plugin, nullptr);

    // The framework's VST3 client appends its own bypass; CLAP lists exactly ours.
    const auto expectedCount = GetParam() == Format::vst3 ? 12 : 11;
    ASSERT_EQ (plugin->getNumParameters(), expectedCount);

    // Only the first eleven are ours in both formats; the VST3 extra sits after them at index 11
    // and is checked on its own below.
    for (int i = 0; i < 11; ++i)
    {
        const auto& frozen = frozenHostParameters[i];
        const auto p = plugin->getParameter (i);
        SCOPED_TRACE (frozen.id);

        EXPECT_EQ (p.name, frozen.name);
        EXPECT_EQ (p.numericId, frozen.numericId);
        EXPECT_EQ (numericParameterIdFor (frozen.id), frozen.numericId);
        EXPECT_EQ (plugin->findParameter (frozen.id), i);
        // None of ours carries the host's bypass flag, BYPASS included; only the parameter VST3
        // appends does.
        EXPECT_FALSE (p.isBypass);
    }

    if (GetParam() == Format::vst3)
    {
        const auto last = plugin->getParameter (11);
        EXPECT_EQ (last.name, "Bypass");
        EXPECT_TRUE (last.isBypass);
    }

    // Internal parameters get no host parameter, so a lookup by ID or by display name must return
    // -1.
    for (const auto& internal : internalParameterIds)
        EXPECT_EQ (plugin->findParameter (internal), -1) << internal;

    for (const char* internalName : { "Sync.", "Spring", "Tone", "Mix" })
        EXPECT_EQ (plugin->findParameter (internalName), -1) << internalName;
}

TEST_P (ParametersInEachFormat, ReportHostDefaultsAndSteps)
{
    auto plugin = loadModule (GetParam());
    ASSERT_NE (plugin, nullptr);

    // defaultNormalised is what the module reports as the host default, initialNormalised the
    // value a freshly loaded instance holds; numSteps 0 marks a continuous parameter, and
    // SYNCSPEED's 33 steps put step k at k/32.
    struct Expected { const char* id; float defaultNormalised; int numSteps; float initialNormalised; };
    const Expected table[] {
        { "SPEED", 0.52070f, 0, 0.0f },         // 5 Hz host default, 1 Hz initial value
        { "DEPTH", 0.5f, 0, 0.5f },
        { "SYM", 0.5f, 0, 0.5f },
        { "VOL", 0.5f, 0, 0.5f },
        { "REL", 0.41141f, 0, 0.0f },           // 1 s host default, 0.2 s initial value
        { "THR", 0.5f, 0, 0.5f },
        { "LFOT", 1.0f, 3, 1.0f },              // "Tri"
        { "BYPASS", 0.0f, 2, 0.0f },
        { "SYNCSPEED", 10.0f / 32.0f, 33, 10.0f / 32.0f },   // "1/8"
    };

    for (const auto& e : table)
    {
        SCOPED_TRACE (e.id);
        const auto index = plugin->findParameter (e.id);
        ASSERT_GE (index, 0);

        const auto p = plugin->getParameter (index);
        EXPECT_NEAR (p.defaultNormalised, e.defaultNormalised, 1.0e-4f);
        EXPECT_EQ (p.numSteps, e.numSteps);
        EXPECT_NEAR (plugin->getValue (index), e.initialNormalised, 1.0e-5f);
    }
}

TEST_P (ParametersInEachFormat, ConvertValuesToTextsAndBack)
{
    auto plugin = loadModule (GetParam());
    ASSERT_NE (plugin, nullptr);

    // CLAP has no unit field, so our adapter puts the unit into the text; VST3 keeps it apart.
    const bool unitInText = GetParam() == Format::clap;
    auto withUnit = [unitInText] (juce::String text, const char* unit) { return unitInText ? text + " " + unit : text; };

    struct Case { const char* id; float normalised; juce::String text; };
    // SPEED spans 1 to 22 Hz, yet 0.5 reads 4.69 Hz instead of the linear midpoint 11.5, so its
    // mapping is skewed; SYNCSPEED at 11/32 is step 11 of 0..32.
    const Case cases[] {
        { "SPEED", 0.0f, withUnit ("1.00", "Hz") },
        { "SPEED", 0.5f, withUnit ("4.69", "Hz") },
        { "SPEED", 1.0f, withUnit ("22.00", "Hz") },
        { "DEPTH", 0.755f, withUnit ("75.5", "%") },
        { "SYM", 0.25f, withUnit ("-50.0", "%") },
        { "VOL", 0.75f, withUnit ("-6.0", "dB") },
        { "REL", 1.0f, withUnit ("10.00", "s") },
        { "LFOT", 0.0f, "Square" },
        { "LFOT", 0.5f, "Sine" },
        { "SYNCSPEED", 11.0f / 32.0f, "1/8 D" },
        { "SYNCSPEED", 1.0f, "4/1 D" },
    };

    for (const auto& c : cases)
    {
        SCOPED_TRACE (juce::String (c.id) + " " + c.text);
        const auto index = plugin->findParameter (c.id);
        ASSERT_GE (index, 0);

        EXPECT_EQ (plugin->getText (index, c.normalised), c.text);

        const auto back = plugin->getValueForText (index, c.text);
        ASSERT_TRUE (back.has_value());
        // The tolerance absorbs the text's rounding, such as 4.69 Hz at two decimals, which cannot
        // always map back to exactly the same normalised value.
        EXPECT_NEAR (*back, c.normalised, 2.0e-3f);
    }

    // A number typed without its unit reads as the same value.
    const auto speed = plugin->findParameter ("SPEED");
    // 5 Hz gives 0.52070, the same figure the defaults test expects for SPEED's host default.
    EXPECT_NEAR (plugin->getValueForText (speed, "5").value_or (-1.0f), 0.52070f, 1.0e-4f);
}

TEST_P (ParametersInEachFormat, ValuesSetByTheHostAreWhatTheHostReadsBack)
{
    auto plugin = loadModule (GetParam());
    ASSERT_NE (plugin, nullptr);

    for (int i = 0; i < 11; ++i)
    {
        // The second step of a switch or list, an arbitrary point of anything continuous.
        const auto steps = plugin->getParameter (i).numSteps;
        // LFOT with 3 steps gets 0.5, BYPASS with 2 gets 1.0, SYNCSPEED with 33 gets 1/32, and a
        // continuous parameter with 0 steps gets 0.3.
        const auto target = steps > 1 ? 1.0f / (float) (steps - 1) : 0.3f;

        ASSERT_TRUE (plugin->setValue (i, target));
        EXPECT_NEAR (plugin->getValue (i), target, 1.0e-6f) << plugin->getParameter (i).name;
    }
}

// Names each instantiation after its format, so failures show which format they came from.
INSTANTIATE_TEST_SUITE_P (Formats, ParametersInEachFormat, ::testing::Values (Format::vst3, Format::clap),
                          [] (const auto& info) { return toString (info.param).toStdString(); });

//==============================================================================
TEST (ClapParameters, SwitchesAndListsAreSteppedWithTheirOwnTexts)
{
    juce::String error;
    // Loaded as a CLAP plug-in directly, to reach the clap_param_info records and the plain-value
    // host calls.
    auto plugin = ClapHostedPlugin::load (builtModule (Format::clap), error);
    ASSERT_NE (plugin, nullptr) << error;

    for (const auto& info : plugin->getParameterInfos())
    {
        SCOPED_TRACE (info.name);
        EXPECT_NE (info.flags & CLAP_PARAM_IS_AUTOMATABLE, 0u);
        EXPECT_EQ (info.flags & (CLAP_PARAM_IS_HIDDEN | CLAP_PARAM_IS_READONLY | CLAP_PARAM_IS_BYPASS), 0u);
        // Every parameter's plain range starts at 0; LFOT and BYPASS differ only in their maximum.
        EXPECT_EQ (info.min_value, 0.0);
    }

    auto& host = plugin->getHost();
    const auto lfo = numericParameterIdFor ("LFOT");
    const auto bypass = numericParameterIdFor ("BYPASS");
    const auto& infos = plugin->getParameterInfos();

    // The info records are in host order, so findParameter's index picks the right record.
    const auto& lfoInfo = infos[(size_t) plugin->findParameter ("LFOT")];
    // In plain values LFOT runs 0 to 2 and defaults to its last entry; only LFOT is flagged as an
    // enum, while BYPASS is stepped without it.
    EXPECT_EQ (lfoInfo.max_value, 2.0);
    EXPECT_EQ (lfoInfo.default_value, 2.0);
    EXPECT_NE (lfoInfo.flags & CLAP_PARAM_IS_STEPPED, 0u);
    EXPECT_NE (lfoInfo.flags & CLAP_PARAM_IS_ENUM, 0u);

    const auto& bypassInfo = infos[(size_t) plugin->findParameter ("BYPASS")];
    EXPECT_EQ (bypassInfo.max_value, 1.0);
    EXPECT_NE (bypassInfo.flags & CLAP_PARAM_IS_STEPPED, 0u);
    EXPECT_EQ (bypassInfo.flags & CLAP_PARAM_IS_ENUM, 0u);

    // Every text the module gives for a step reads back as that step, in any letter case.
    EXPECT_EQ (host.textToValue (bypass, "ON").value_or (-1.0), 1.0);
    EXPECT_EQ (host.textToValue (bypass, "off").value_or (-1.0), 0.0);
    // "sine" gives plain 1.0, the middle entry of Square, Sine, Tri.
    EXPECT_EQ (host.textToValue (lfo, "sine").value_or (-1.0), 1.0);
    EXPECT_EQ (host.valueToText (lfo, 0.0).value_or (""), "Square");

    // Nothing numeric in a text for a continuous parameter is a refusal, not a zero.
    EXPECT_FALSE (host.textToValue (numericParameterIdFor ("DEPTH"), "loud").has_value());
    // An ID the module does not list is refused both for text conversion and for reading its
    // value.
    EXPECT_FALSE (host.textToValue (12345u, "1").has_value());
    EXPECT_FALSE (host.getParameterValue (12345u).has_value());
}
