// The LV2 module through the framework's LV2 host: what a host lists, converts and keeps.

#include <gtest/gtest.h>

#include "FormatTestSupport.h"
#include "support/TestEnvironment.h"

#include <hosting/Lv2HostedPlugin.h>
#include <hosting/OfflineRenderer.h>

using namespace skelvane::test;
using namespace skelvane::hosting;

namespace
{
std::unique_ptr<Lv2HostedPlugin> loadLv2()
{
    juce::String error;
    auto plugin = Lv2HostedPlugin::load (builtModule (Format::lv2), error);
    EXPECT_NE (plugin, nullptr) << error;
    return plugin;
}

juce::AudioProcessor::BusesLayout layoutOf (const juce::AudioChannelSet& in, const juce::AudioChannelSet& out)
{
    juce::AudioProcessor::BusesLayout layout;
    layout.inputBuses.add (in);
    layout.outputBuses.add (out);
    return layout;
}
} // namespace

TEST (Lv2Hosted, NamesItselfAndListsTheElevenHostParametersInOrder)
{
    const ScopedHome home (true);
    auto plugin = loadLv2();
    ASSERT_NE (plugin, nullptr);

    const auto identity = plugin->getIdentity();
    EXPECT_EQ (identity.format, "LV2");
    EXPECT_EQ (identity.name, "Skelvane");
    EXPECT_EQ (identity.vendor, "Calvorin");
    EXPECT_EQ (identity.id, "https://calvorin.example.com/plugins/skelvane");
    EXPECT_EQ (identity.numInputChannels, 2);
    EXPECT_EQ (identity.numOutputChannels, 2);

    // Only our eleven: LV2 has no bypass of the format's own, and the latency port is an output.
    auto processor = makeProcessor();
    ASSERT_EQ (plugin->getNumParameters(), 11);

    for (int i = 0; i < 11; ++i)
    {
        const auto p = plugin->getParameter (i);
        SCOPED_TRACE (hostParameterIds[i]);
        EXPECT_EQ (p.name, processor->getParameters()[i]->getName (1024));
        EXPECT_EQ (p.numericId, numericParameterIdFor (hostParameterIds[i]));
        EXPECT_EQ (plugin->findParameter (hostParameterIds[i]), i);
    }

    for (const auto& internal : internalParameterIds)
        EXPECT_EQ (plugin->findParameter (internal), -1) << internal;
}

TEST (Lv2Hosted, ConvertsPlainValuesToTextsAndBack)
{
    const ScopedHome home (true);
    auto plugin = loadLv2();
    ASSERT_NE (plugin, nullptr);

    // The framework's LV2 host shows a port's plain value, or the name of its scale point.
    struct Case { const char* id; const char* text; float normalised; };
    const Case cases[] {
        { "SPEED", "6.5", 5.5f / 21.0f },
        { "DEPTH", "75", 0.75f },
        { "VOL", "-6", 0.75f },
        { "LFOT", "Sine", 0.5f },
        { "SYNCSPEED", "1/8 D", 11.0f / 32.0f },
    };

    for (const auto& c : cases)
    {
        SCOPED_TRACE (c.id);
        const auto index = plugin->findParameter (c.id);
        ASSERT_GE (index, 0);

        const auto value = plugin->getValueForText (index, c.text);
        ASSERT_TRUE (value.has_value());
        EXPECT_NEAR (*value, c.normalised, 1.0e-5f);
        EXPECT_EQ (plugin->getText (index, c.normalised), c.text);
    }
}

TEST (Lv2Hosted, PortValuesReachTheParametersAsTheirOwnTextsWould)
{
    const ScopedHome home (true);
    constexpr double sampleRate = 44100.0;
    const auto input = testSignal (sampleRate, 1.0);

    // Values in the parameters' own units, given as texts to the host and to the processor.
    const std::pair<const char*, const char*> settings[] {
        { "SPEED", "7.25" }, { "DEPTH", "64" }, { "SYM", "-20" }, { "VOL", "-9.5" }, { "REL", "3" },
        { "THR", "12" }, { "LFOT", "Square" }, { "SYNCSPEED", "1/16" },
    };

    auto plugin = loadLv2();
    ASSERT_NE (plugin, nullptr);
    auto reference = makeProcessor();

    for (const auto& [id, text] : settings)
    {
        const auto index = plugin->findParameter (id);
        ASSERT_GE (index, 0) << id;
        ASSERT_TRUE (plugin->setValue (index, plugin->getValueForText (index, text).value_or (-1.0f)));

        auto* parameter = reference->getParameterForID (id, false);
        parameter->setValueNotifyingHost (parameter->getValueForText (text));
    }

    juce::AudioBuffer<float> output;
    RenderSettings render;
    render.sampleRate = sampleRate;
    render.blockSize = 256;
    render.tailSeconds = 0.0;
    ASSERT_TRUE (renderThroughPlugin (*plugin, input, output, render));

    // A plain value passes through one float on its way, so the rates may differ in the last
    // bit; nothing audible.
    EXPECT_LT (maxDifference (output, renderDirectly (*reference, input, sampleRate, 256, std::nullopt)), 1.0e-5f);

    // The state the module saves holds what the ports set.
    const auto xml = parameterXmlFromState (plugin->getState());
    ASSERT_NE (xml, nullptr);
    EXPECT_EQ (xml->getDoubleAttribute ("LFOT"), reference->getParameterForID ("LFOT", false)->getValue());
    EXPECT_NEAR (xml->getDoubleAttribute ("DEPTH"), 0.64, 1.0e-6);
}

TEST (Lv2Hosted, StartsStereoAndRefusesEveryOtherArrangement)
{
    const ScopedHome home (true);
    auto plugin = loadLv2();
    ASSERT_NE (plugin, nullptr);
    auto& instance = plugin->getInstance();

    const auto mono = juce::AudioChannelSet::mono();
    const auto stereo = juce::AudioChannelSet::stereo();
    EXPECT_EQ (instance.getBusesLayout(), layoutOf (stereo, stereo));

    // The bundle's second plug-in is the mono one; this one keeps two channels.
    for (const auto& layout : { layoutOf (mono, mono), layoutOf (mono, stereo), layoutOf (stereo, mono),
                                layoutOf (juce::AudioChannelSet::quadraphonic(), juce::AudioChannelSet::quadraphonic()) })
    {
        EXPECT_FALSE (instance.setBusesLayout (layout));
        EXPECT_EQ (instance.getBusesLayout(), layoutOf (stereo, stereo));
    }
}

