#include <gtest/gtest.h>

#include "FormatTestSupport.h"
#include "support/AllocationCounter.h"
#include "support/TestEnvironment.h"

#include <hosting/OfflineRenderer.h>

using namespace skelvane::test;
using namespace skelvane::hosting;

namespace
{
struct RenderCase
{
    Format format;
    int blockSize;
    std::optional<double> bpm;
};

void PrintTo (const RenderCase& c, std::ostream* os)
{
    *os << toString (c.format) << ", blocks of " << c.blockSize;

    if (c.bpm.has_value())
        *os << ", " << *c.bpm << " BPM";
}

class AudioThroughEachModule : public ::testing::TestWithParam<RenderCase> {};
} // namespace

TEST_P (AudioThroughEachModule, EqualsTheProcessorsOwnOutput)
{
    const ScopedHome home (true);
    const auto& c = GetParam();
    constexpr double sampleRate = 48000.0;

    const auto input = testSignal (sampleRate, 3.0);
    const auto state = stateWithSettings (nonDefaultSettings());

    auto reference = makeProcessor();
    reference->setStateInformation (state.getData(), (int) state.getSize());
    const auto expected = renderDirectly (*reference, input, sampleRate, c.blockSize, c.bpm);

    auto plugin = loadModule (c.format);
    ASSERT_NE (plugin, nullptr);
    ASSERT_TRUE (plugin->setState (state));

    juce::AudioBuffer<float> output;
    RenderSettings settings;
    settings.sampleRate = sampleRate;
    settings.blockSize = c.blockSize;
    settings.bpm = c.bpm;
    ASSERT_TRUE (renderThroughPlugin (*plugin, input, output, settings));

    EXPECT_EQ (maxDifference (output, expected), 0.0f);
    EXPECT_GT (output.getRMSLevel (0, 0, output.getNumSamples()), 0.01f);
}

INSTANTIATE_TEST_SUITE_P (Formats, AudioThroughEachModule,
                          ::testing::Values (RenderCase { Format::vst3, 512, {} },
                                             RenderCase { Format::vst3, 97, 133.0 },
                                             RenderCase { Format::clap, 512, {} },
                                             RenderCase { Format::clap, 97, 133.0 },
                                             RenderCase { Format::clap, 4096, 90.0 }),
                          [] (const auto& info)
                          {
                              return (toString (info.param.format) + "_block" + juce::String (info.param.blockSize)
                                      + (info.param.bpm.has_value() ? "_tempo" : "_noTransport")).toStdString();
                          });

//==============================================================================
namespace
{
/** A CLAP instance of the built module, active and processing on this thread. */
struct ActiveClapPlugin
{
    ActiveClapPlugin (double sampleRate, uint32_t maxFrames)
    {
        juce::String error;
        plugin = ClapHostedPlugin::load (builtModule (Format::clap), error);

        if (plugin == nullptr)
        {
            ADD_FAILURE() << error;
            return;
        }

        EXPECT_TRUE (plugin->getHost().activate (sampleRate, maxFrames));
        EXPECT_TRUE (plugin->getHost().startProcessing());
    }

    std::unique_ptr<ClapHostedPlugin> plugin;
};
} // namespace

TEST (ClapProcessing, ParameterEventsTakeEffectAtTheirSample)
{
    const ScopedHome home (true);
    constexpr double sampleRate = 44100.0;
    constexpr int blockSize = 1024;
    const std::pair<uint32_t, float> depthChanges[] { { 0, 0.9f }, { 300, 0.1f }, { 301, 0.6f }, { 777, 0.3f } };

    const auto input = testSignal (sampleRate, 0.5);
    const auto state = stateWithSettings (nonDefaultSettings());
    const auto depthId = numericParameterIdFor ("DEPTH");

    // The processor itself, with each change made exactly where the host put it.
    // Same order as the hosted module below: activated first, then given the state, so the
    // chain's smoothers glide from the same starting values in both.
    auto reference = makeProcessor();
    reference->enableAllBuses();
    reference->prepareToPlay (sampleRate, blockSize);
    reference->setStateInformation (state.getData(), (int) state.getSize());

    auto expected = input;
    juce::MidiBuffer midi;

    for (int start = 0; start < expected.getNumSamples(); start += blockSize)
    {
        const auto length = juce::jmin (blockSize, expected.getNumSamples() - start);
        int position = 0;

        for (size_t k = 0; k <= std::size (depthChanges); ++k)
        {
            const auto end = k < std::size (depthChanges) ? juce::jmin ((int) depthChanges[k].first, length) : length;

            if (end > position)
            {
                juce::AudioBuffer<float> part (expected.getArrayOfWritePointers(), 2, start + position, end - position);
                reference->processBlock (part, midi);
                position = end;
            }

            if (k < std::size (depthChanges))
                reference->prmDepth->setValueNotifyingHost (depthChanges[k].second);
        }
    }

    ActiveClapPlugin active (sampleRate, blockSize);
    ASSERT_NE (active.plugin, nullptr);
    auto& host = active.plugin->getHost();
    ASSERT_TRUE (host.loadState (state));

    auto output = input;
    ClapEventList events;

    for (int start = 0; start < output.getNumSamples(); start += blockSize)
    {
        events.clear();

        for (const auto& [time, depth] : depthChanges)
            events.addParameterValue (time, depthId, depth);

        const auto length = juce::jmin (blockSize, output.getNumSamples() - start);
        float* channels[] { output.getWritePointer (0, start), output.getWritePointer (1, start) };
        ASSERT_EQ (host.process (channels, 2, (uint32_t) length, events, nullptr), CLAP_PROCESS_CONTINUE);
    }

    EXPECT_EQ (maxDifference (output, expected), 0.0f);
    EXPECT_TRUE (host.takeOutputEvents().empty()) << "host changes must not come back as edits";
    EXPECT_NEAR (*host.getParameterValue (depthId), 0.3, 1.0e-6);
}

TEST (ClapProcessing, AllocatesNothingAfterActivation)
{
    const ScopedHome home (true);
    ActiveClapPlugin active (48000.0, 512);
    ASSERT_NE (active.plugin, nullptr);
    auto& host = active.plugin->getHost();

    juce::AudioBuffer<float> buffer (2, 512);
    const auto signal = testSignal (48000.0, 512.0 / 48000.0);
    float* channels[] { buffer.getWritePointer (0), buffer.getWritePointer (1) };

    clap_event_transport_t transport {};
    transport.header = { (uint32_t) sizeof (transport), 0, CLAP_CORE_EVENT_SPACE_ID, CLAP_EVENT_TRANSPORT, 0 };
    transport.flags = CLAP_TRANSPORT_HAS_TEMPO | CLAP_TRANSPORT_IS_PLAYING | CLAP_TRANSPORT_HAS_BEATS_TIMELINE;
    transport.tempo = 128.0;

    ClapEventList events;
    const auto ids = { numericParameterIdFor ("DEPTH"), numericParameterIdFor ("SPEED"), numericParameterIdFor ("LFOT") };

    auto runBlocks = [&] (int count)
    {
        for (int b = 0; b < count; ++b)
        {
            events.clear();
            uint32_t time = 0;

            for (auto id : ids)
                events.addParameterValue (time += 100, id, id == numericParameterIdFor ("LFOT") ? (double) (b % 3) : 0.1 * (b % 10));

            events.addTransport (400, transport);

            for (int ch = 0; ch < 2; ++ch)
                buffer.copyFrom (ch, 0, signal, ch, 0, 512);

            ScopedAllocationCounter allocations;
            host.process (channels, 2, 512, events, &transport);

            if (allocations.count() != 0)
                return allocations.count();
        }

        return (std::size_t) 0;
    };

    runBlocks (8); // warm-up: the first blocks may settle lazily made state
    EXPECT_EQ (runBlocks (200), 0u);

    // The counter must see allocations made inside the module, or the check above proves nothing:
    // making a text allocates there (and only there, with the buffer on our stack).
    const auto* params = host.getExtension<clap_plugin_params_t> (CLAP_EXT_PARAMS);
    char text[64] {};
    ScopedAllocationCounter control;
    params->value_to_text (&host.getPlugin(), numericParameterIdFor ("SPEED"), 0.25, text, sizeof (text));
    EXPECT_GT (control.count(), 0u);
}
