// The LV2 module as the lilv tools see it: listed, described, run on a file, timed.

#include <gtest/gtest.h>

#include "FormatTestSupport.h"
#include "support/TestEnvironment.h"

#include <cstdlib>

using namespace skelvane::test;

namespace
{
const char* const stereoUri = "https://calvorin.example.com/plugins/skelvane";
const char* const monoUri = "https://calvorin.example.com/plugins/skelvane/mono";

/** What every host parameter must show as a control port, in port order; the default is the
    value a new instance starts with in every format. */
struct ExpectedPort
{
    const char* symbol;
    double minimum, maximum, defaultValue;
};

const ExpectedPort expectedPorts[] {
    { "SPEED", 1.0, 22.0, 1.0 },      { "DEPTH", 0.0, 100.0, 50.0 },   { "SYM", -100.0, 100.0, 0.0 },
    { "VOL", -24.0, 0.0, -12.0 },     { "PLSP", -100.0, 100.0, 0.0 },  { "PLDP", -100.0, 100.0, 0.0 },
    { "REL", 0.2, 10.0, 0.2 },        { "THR", 0.0, 100.0, 50.0 },     { "LFOT", 0.0, 2.0, 2.0 },
    { "BYPASS", 0.0, 1.0, 0.0 },      { "SYNCSPEED", 0.0, 32.0, 10.0 },
};

/** Plain values far from the defaults, as a host would set the ports. */
const std::pair<const char*, double> portSettings[] {
    { "SPEED", 9.0 }, { "DEPTH", 83.0 }, { "SYM", 31.0 }, { "VOL", -7.0 }, { "PLSP", 54.0 }, { "PLDP", -52.0 },
    { "REL", 2.5 }, { "THR", 18.0 }, { "LFOT", 1.0 }, { "BYPASS", 0.0 }, { "SYNCSPEED", 13.0 },
};

class Lv2Module : public ::testing::Test
{
protected:
    void SetUp() override
    {
       #if SKELVANE_SANITIZER_BUILD
        GTEST_SKIP() << "the lilv tools cannot load a module built with a sanitizer";
       #endif

        // The tools find plug-ins through LV2_PATH; the built bundle's folder, nothing else.
        previousPath = std::getenv ("LV2_PATH") != nullptr ? std::getenv ("LV2_PATH") : "";
        setenv ("LV2_PATH", juce::File (SKELVANE_LV2_BUNDLE).getParentDirectory().getFullPathName().toRawUTF8(), 1);
        folder = juce::File::createTempFile ("lv2-module");
        folder.createDirectory();
    }

    void TearDown() override
    {
        if (folder == juce::File())
            return;

        setenv ("LV2_PATH", previousPath.toRawUTF8(), 1);
        folder.deleteRecursively();
    }

    /** lv2apply on a 32-bit float WAV, the ports set from portSettings. */
    WavFile apply (const char* uri, const juce::AudioBuffer<float>& input, double sampleRate)
    {
        const auto in = folder.getChildFile ("in.wav");
        const auto out = folder.getChildFile ("out.wav");
        writeWavFile (in, input, sampleRate, 32);

        juce::StringArray command { "lv2apply", "-i", in.getFullPathName(), "-o", out.getFullPathName() };

        for (const auto& [symbol, value] : portSettings)
            command.addArray ({ "-c", symbol, juce::String (value) });

        command.add (uri);
        const auto run = runProgram (command);
        EXPECT_EQ (run.exitCode, 0) << run.output;
        return readWavFile (out);
    }

    const ScopedHome home { true };
    juce::String previousPath;
    juce::File folder;
};

/** The processor with the same settings, each made through the parameter's own text reading,
    so the port conversion is checked against the parameter rather than against itself. */
std::unique_ptr<SkelvaneAudioProcessor> processorWithPortSettings()
{
    auto processor = makeProcessor();

    for (const auto& [symbol, value] : portSettings)
    {
        auto* parameter = processor->getParameterForID (symbol, false);

        if (parameter == nullptr)
        {
            ADD_FAILURE() << symbol;
            continue;
        }

        const auto steps = parameter->getNumSteps();
        const auto normalised = parameter->isDiscrete() ? (float) value / (float) (steps - 1)
                                                        : parameter->getValueForText (juce::String (value));
        parameter->setValueNotifyingHost (normalised);
    }

    return processor;
}

/** The lines of lv2info's listing that belong to one port, "Port N:" up to the next port. */
juce::String portSection (const juce::String& info, int index)
{
    const auto start = info.indexOf ("Port " + juce::String (index) + ":");

    if (start < 0)
        return {};

    const auto end = info.indexOf (start + 1, "\n\tPort ");
    return end < 0 ? info.substring (start) : info.substring (start, end);
}

double numberAfter (const juce::String& section, const char* label)
{
    return section.fromFirstOccurrenceOf (label, false, false).trimStart().getDoubleValue();
}
} // namespace

TEST_F (Lv2Module, IsListedAndDescribedWithItsElevenParametersAsControlPorts)
{
    const auto list = runProgram ({ "lv2ls" });
    ASSERT_EQ (list.exitCode, 0) << list.output;
    EXPECT_TRUE (list.output.contains (juce::String (stereoUri) + "\n"));
    EXPECT_TRUE (list.output.contains (juce::String (monoUri) + "\n"));

    auto processor = makeProcessor();
    ASSERT_EQ (processor->getParameters().size(), (int) std::size (expectedPorts));

    for (const auto* uri : { stereoUri, monoUri })
    {
        SCOPED_TRACE (uri);
        const auto info = runProgram ({ "lv2info", uri });
        ASSERT_EQ (info.exitCode, 0) << info.output;

        EXPECT_TRUE (info.output.contains ("Name:              Skelvane"));
        EXPECT_TRUE (info.output.contains ("Author:            Calvorin"));
        EXPECT_TRUE (info.output.contains ("https://calvorin.example.com/plugins/skelvane#ui"));
        EXPECT_TRUE (info.output.contains ("http://lv2plug.in/ns/ext/state#interface"));

        for (int i = 0; i < (int) std::size (expectedPorts); ++i)
        {
            const auto& expected = expectedPorts[i];
            const auto section = portSection (info.output, i);
            SCOPED_TRACE (expected.symbol);

            // The port order is the host parameter order, and the symbol the parameter's ID.
            EXPECT_EQ (processor->getParameters()[i]->getName (64),
                       section.fromFirstOccurrenceOf ("Name:", false, false).upToFirstOccurrenceOf ("\n", false, false).trim());
            EXPECT_TRUE (section.contains ("Symbol:      " + juce::String (expected.symbol) + "\n")) << section;
            EXPECT_TRUE (section.contains ("lv2core#InputPort"));
            EXPECT_NEAR (numberAfter (section, "Minimum:"), expected.minimum, 1e-6);
            EXPECT_NEAR (numberAfter (section, "Maximum:"), expected.maximum, 1e-6);
            EXPECT_NEAR (numberAfter (section, "Default:"), expected.defaultValue, 1e-6);
        }

        const auto channels = juce::String (uri) == stereoUri ? 2 : 1;
        EXPECT_EQ (info.output.contains ("Symbol:      in_2"), channels == 2);
        EXPECT_TRUE (info.output.contains (channels == 2 ? "Symbol:      out_1" : "Symbol:      out\n"));
        EXPECT_TRUE (info.output.contains ("Has latency:       yes"));
    }
}

TEST_F (Lv2Module, Lv2ApplyRendersAsTheProcessorDoesWithTheSameSettings)
{
    constexpr double sampleRate = 48000.0;
    const auto input = testSignal (sampleRate, 1.5);

    const auto viaModule = apply (stereoUri, input, sampleRate);
    ASSERT_TRUE (viaModule.isValid());
    ASSERT_EQ (viaModule.samples.getNumChannels(), 2);
    ASSERT_EQ (viaModule.samples.getNumSamples(), input.getNumSamples());

    auto processor = processorWithPortSettings();
    const auto direct = renderDirectly (*processor, input, sampleRate, 512, std::nullopt);

    // The module is run in whatever blocks the tool picks; the processor's output does not depend
    // on the block size beyond rounding.
    EXPECT_LT (maxDifference (viaModule.samples, direct), 1.0e-5f);
    EXPECT_GT (direct.getMagnitude (0, direct.getNumSamples()), 0.05f);
}

TEST_F (Lv2Module, TheMonoPluginTakesAndGivesOneChannel)
{
    constexpr double sampleRate = 44100.0;
    juce::AudioBuffer<float> input (1, (int) sampleRate);
    input.copyFrom (0, 0, testSignal (sampleRate, 1.0), 0, 0, input.getNumSamples());

    const auto viaModule = apply (monoUri, input, sampleRate);
    ASSERT_TRUE (viaModule.isValid());
    EXPECT_EQ (viaModule.samples.getNumChannels(), 1);
    EXPECT_EQ (viaModule.samples.getNumSamples(), input.getNumSamples());

    auto processor = processorWithPortSettings();
    juce::AudioProcessor::BusesLayout mono;
    mono.inputBuses.add (juce::AudioChannelSet::mono());
    mono.outputBuses.add (juce::AudioChannelSet::mono());
    ASSERT_TRUE (processor->setBusesLayout (mono));

    EXPECT_LT (maxDifference (viaModule.samples, renderDirectly (*processor, input, sampleRate, 512, std::nullopt)), 1.0e-5f);
}

TEST_F (Lv2Module, Lv2BenchRunsBothPlugins)
{
    for (const auto* uri : { stereoUri, monoUri })
    {
        const auto bench = runProgram ({ "lv2bench", "-n", "96000", uri });
        EXPECT_EQ (bench.exitCode, 0) << bench.output;
        EXPECT_TRUE (bench.output.contains (uri)) << bench.output;
    }
}
