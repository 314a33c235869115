/*
 * Checks each of the processor's fifteen parameters against a hand-written table, the host
 * parameter IDs against a committed fixture file, the switch and choice texts, the note-value
 * list, the change flag, and the audio behaviour of processBlock. The table holds values in real
 * units, and normalised() maps them into the 0 to 1 range that the parameter API reports, either
 * linearly or on a log10 scale. The parameterised suite builds a fresh ScopedHome and processor
 * for each row, and the other tests each build their own.
 */
#include <gtest/gtest.h>

#include <JuceHeader.h>

#include "PluginProcessor.h"
#include "support/AllocationCounter.h"
#include "support/TestEnvironment.h"

using namespace juce;
using namespace juce::zenko;

namespace
{
// Kind chooses both the normalisation formula and the parameter class that
// MatchesTheParameterTable expects.
enum class Kind { floating, logarithmic, boolean, choice };

struct ParameterRow
{
    const char* id;
    Kind kind;
    const char* name;
    const char* displayName;
    const char* label;
    double minimum, maximum;    // real units; for a choice the index range
    // hostDefault is what getDefaultValue reports, and initial is what a new instance holds; for
    // example, SPEED reports 5 Hz to the host but starts at 1 Hz.
    double hostDefault, initial;
    // A row with -1 must not be found when getParameterForID is called with true as its second
    // argument.
    int hostIndex;              // -1: internal
};

// For choice rows, minimum and maximum are index bounds: LFOT has 3 entries and SYNCSPEED has 33.
const ParameterRow parameterTable[] = {
    { "SPEED",     Kind::logarithmic, "Speed",          "Speed",     "Hz", 1.0,    22.0,  5.0,   1.0,   0 },
    { "DEPTH",     Kind::floating,    "Depth",          "Depth",     "%",  0.0,    100.0, 50.0,  50.0,  1 },
    { "SYM",       Kind::floating,    "Symmetry",       "Symmetry",  "%",  -100.0, 100.0, 0.0,   0.0,   2 },
    { "VOL",       Kind::floating,    "Volume",         "Volume",    "dB", -24.0,  0.0,   -12.0, -12.0, 3 },
    { "PLSP",      Kind::floating,    "Polarity Speed", "Polarity",  "%",  -100.0, 100.0, 0.0,   0.0,   4 },
    { "PLDP",      Kind::floating,    "Polarity Depth", "Polarity",  "%",  -100.0, 100.0, 0.0,   0.0,   5 },
    { "REL",       Kind::logarithmic, "Release",        "Release",   "s",  0.2,    10.0,  1.0,   0.2,   6 },
    { "THR",       Kind::floating,    "Threshold",      "Threshold", "%",  0.0,    100.0, 50.0,  50.0,  7 },
    { "LFOT",      Kind::choice,      "LFO Type",       "LFO Type",  "",   0,      2,     2,     2,     8 },
    { "BYPASS",    Kind::boolean,     "Bypass",         "Bypass",    "",   0,      1,     0,     0,     9 },
    { "SYNC",      Kind::boolean,     "Sync.",          "Sync.",     "",   0,      1,     0,     0,     -1 },
    { "SYNCSPEED", Kind::choice,      "Sync Speed",     "Sync Speed","",   0,      32,    10,    10,    10 },
    { "SPRING",    Kind::boolean,     "Spring",         "Spring",    "",   0,      1,     0,     0,     -1 },
    { "TONE",      Kind::floating,    "Tone",           "Tone",      "%",  0.0,    100.0, 50.0,  0.0,   -1 },
    { "MIX",       Kind::floating,    "Mix",            "Mix",       "%",  0.0,    100.0, 50.0,  0.0,   -1 },
};

// On the log scale, SPEED at 5 Hz gives log10(5)/log10(22), about 0.699/1.342, which is roughly
// 0.521. Linearly, VOL at -12 dB gives (-12 + 24)/24 = 0.5, and LFOT index 2 gives 1.0.
double normalised (const ParameterRow& row, double real)
{
    if (row.kind == Kind::logarithmic)
        return std::log10 (real / row.minimum) / std::log10 (row.maximum / row.minimum);

    return (real - row.minimum) / (row.maximum - row.minimum);
}

class ProcessorParameters : public ::testing::TestWithParam<ParameterRow>
{
protected:
    // As in PresetFiles, declaration order builds the home before the processor.
    skelvane::test::ScopedHome home { true };
    SkelvaneAudioProcessor processor;
};
} // namespace

TEST_P (ProcessorParameters, MatchesTheParameterTable)
{
    const auto& row = GetParam();
    auto* p = processor.getParameterForID (row.id, false);
    ASSERT_NE (p, nullptr);

    EXPECT_EQ (p->getName (100), row.name);
    EXPECT_EQ (p->getNameForDisplay(), row.displayName);
    EXPECT_EQ (p->getLabel(), row.label);
    EXPECT_EQ (p->getVersionHint(), 0);
    EXPECT_TRUE (p->isAutomatable());
    EXPECT_FALSE (p->isMetaParameter());
    EXPECT_FALSE (p->isOrientationInverted());
    EXPECT_NEAR (p->getDefaultValue(), normalised (row, row.hostDefault), 1e-6);
    EXPECT_NEAR (p->getInitValue(), normalised (row, row.initial), 1e-6);
    EXPECT_NEAR (p->getValue(), normalised (row, row.initial), 1e-6);

    if (row.hostIndex >= 0)
    {
        // A host index must fall inside getParameters(), and the parameter at that position must
        // be this same object.
        ASSERT_LT (row.hostIndex, processor.getParameters().size());
        EXPECT_EQ (processor.getParameters()[row.hostIndex], p);
        EXPECT_EQ (processor.getParameterForID (row.id, true), p);
    }
    else
    {
        EXPECT_EQ (processor.getParameterForID (row.id, true), nullptr);
    }

    switch (row.kind)
    {
        case Kind::floating:
            EXPECT_NE (dynamic_cast<CustomAudioParameterFloat*> (p), nullptr);
            // Plain floats use the default step count, which makes them continuous for the host.
            EXPECT_EQ (p->getNumSteps(), AudioProcessor::getDefaultNumParameterSteps());
            // At the normalised value 1.0 the text is the maximum with one decimal, for example
            // "100.0" for DEPTH and "0.0" for VOL.
            EXPECT_EQ (p->getText (1.0f, 0), String (row.maximum, 1));
            break;
        case Kind::logarithmic:
            EXPECT_NE (dynamic_cast<CustomAudioParameterDoubleLog*> (p), nullptr);
            // Log parameters show two decimals, so SPEED at 1.0 reads "22.00".
            EXPECT_EQ (p->getText (1.0f, 0), String (row.maximum, 2));
            break;
        case Kind::boolean:
            EXPECT_NE (dynamic_cast<CustomAudioParameterBool*> (p), nullptr);
            break;
        case Kind::choice:
            ASSERT_NE (dynamic_cast<CustomAudioParameterChoice*> (p), nullptr);
            // The choice count is the top index plus one: 3 for LFOT and 33 for SYNCSPEED.
            EXPECT_EQ (dynamic_cast<CustomAudioParameterChoice*> (p)->getNumChoices(), (int) row.maximum + 1);
            break;
    }
}

// Each instance is named after its parameter ID, so a failure points directly at the table row.
INSTANTIATE_TEST_SUITE_P (AllFifteen, ProcessorParameters, ::testing::ValuesIn (parameterTable),
                          [] (const auto& info) { return std::string (info.param.id); });

TEST (SkelvaneAudioProcessor, HostParameterIdsMatchTheCommittedGoldenList)
{
    // Hosts store parameters by these IDs and this order: a rename breaks saved sessions.
    skelvane::test::ScopedHome home (true);
    SkelvaneAudioProcessor processor;

    StringArray golden;
    golden.addLines (File (SKELVANE_TEST_FIXTURES).getChildFile ("host-parameter-ids.txt").loadFileAsString());
    // Removing empty strings keeps a trailing newline in the fixture from adding an empty ID.
    golden.removeEmptyStrings();

    StringArray actual;
    for (auto* p : processor.getParameters())
        actual.add (dynamic_cast<AudioProcessorParameterWithID*> (p)->getParameterID());

    EXPECT_EQ (actual, golden);
    // Four internal parameters, matching the four table rows whose hostIndex is -1: SYNC, SPRING,
    // TONE and MIX.
    EXPECT_EQ (processor.getNumInternalParameters(), 4);
}

TEST (SkelvaneAudioProcessor, SwitchTextsAndChoices)
{
    skelvane::test::ScopedHome home (true);
    SkelvaneAudioProcessor processor;

    EXPECT_EQ (processor.prmBypass->getText (1.0f, 0), "ON");
    EXPECT_EQ (processor.prmBypass->getText (0.0f, 0), "OFF");
    EXPECT_EQ (processor.prmSync->getText (0.0f, 0), "Free");
    EXPECT_EQ (processor.prmSync->getText (1.0f, 0), "Sync.");
    EXPECT_EQ (processor.prmSpring->getText (1.0f, 0), "ON");
    EXPECT_EQ (processor.prmLFOType->getChoices(), (StringArray { "Square", "Sine", "Tri" }));
    EXPECT_EQ (processor.prmSyncSpeed->getChoices(), DelayLineHelpers::getListDelayFractions());
    // The initial SYNCSPEED index of 10 is "1/8" in the note-value list.
    EXPECT_EQ (processor.prmSyncSpeed->getCurrentValueAsText(), "1/8");
    EXPECT_EQ (processor.prmSpeed->getCurrentValueAsText(), "1.00");
}

TEST (DelayLineHelpers, ListsTheThirtyThreeNoteValues)
{
    const auto list = DelayLineHelpers::getListDelayFractions();
    ASSERT_EQ (list.size(), 33);

    const StringArray bases { "1/64", "1/32", "1/16", "1/8", "1/7", "1/5", "1/4", "1/2", "1/1", "2/1", "4/1" };
    // The list repeats each of the 11 bases three times: triplet, plain, then dotted. For i = 10,
    // i / 3 = 3 picks "1/8" and i % 3 = 1 picks the plain form.
    for (int i = 0; i < 33; ++i)
    {
        const auto& base = bases[i / 3];
        const String expected = i % 3 == 0 ? base + " T" : (i % 3 == 1 ? base : base + " D");
        EXPECT_EQ (list[i], expected);
    }

    EXPECT_EQ (list[10], "1/8");
}

TEST (SkelvaneAudioProcessor, EveryParameterChangeRaisesTheFlagAndTheStar)
{
    skelvane::test::ScopedHome home (true);
    SkelvaneAudioProcessor processor;
    // The flag is cleared first, so the check below can only pass if the Mix move raises it again.
    processor.parametersChanged = false;

    processor.prmMix->setValueNotifyingHost (0.3f);
    EXPECT_TRUE (processor.parametersChanged.load());
    EXPECT_TRUE (processor.isPresetModified());
}

TEST (SkelvaneAudioProcessor, BlocksBeforePrepareAreLeftUntouched)
{
    skelvane::test::ScopedHome home (true);
    SkelvaneAudioProcessor processor;

    AudioBuffer<float> buffer (2, 64);
    for (int ch = 0; ch < 2; ++ch)
        for (int i = 0; i < 64; ++i)
            buffer.setSample (ch, i, std::sin ((float) i * 0.1f + (float) ch));

    AudioBuffer<float> original (buffer);
    MidiBuffer midi;
    // prepareToPlay was never called, so the block must come back bit-identical to its input.
    processor.processBlock (buffer, midi);

    for (int ch = 0; ch < 2; ++ch)
        for (int i = 0; i < 64; ++i)
            ASSERT_EQ (buffer.getSample (ch, i), original.getSample (ch, i));
}

TEST (SkelvaneAudioProcessor, ProcessBlockDoesNotAllocate)
{
    skelvane::test::ScopedHome home (true);
    SkelvaneAudioProcessor processor;
    processor.setPlayConfigDetails (2, 2, 48000.0, 512);
    // The channel layout is set before prepareToPlay so that processing runs on a configured
    // two-in, two-out instance.
    processor.prepareToPlay (48000.0, 512);

    AudioBuffer<float> buffer (2, 512);
    MidiBuffer midi;
    // A fixed seed makes every run feed the same samples and parameter values, so a failing block
    // number can be reproduced.
    Random random (1);

    for (int block = 0; block < 200; ++block)
    {
        for (int ch = 0; ch < 2; ++ch)
            for (int i = 0; i < 512; ++i)
                buffer.setSample (ch, i, random.nextFloat() * 2.0f - 1.0f);

        // Parameter moves between blocks exercise the update path as well.
        processor.prmDepth->setValueNotifyingHost (random.nextFloat());

        // The counter is created after the buffer fill and the parameter move, so only allocations
        // made inside processBlock are counted.
        skelvane::test::ScopedAllocationCounter allocations;
        processor.processBlock (buffer, midi);
        ASSERT_EQ (allocations.count(), 0u) << "block " << block;
    }
}
