/*
 * Tests that the built plugin modules reproduce the processor's own output exactly: plain
 * rendering in each format, CLAP parameter events applied at their sample, and offline rendering
 * with the spring on. A further test checks that CLAP processing makes no heap allocations after
 * warm-up, and proves the counter can see allocations inside the module. Each test opens a
 * ScopedHome, builds a state from nonDefaultSettings and, where it compares, renders a reference
 * through the processor directly. It then requires maxDifference against that reference to be
 * exactly 0.
 */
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
    // An empty value selects the "_noTransport" name below; a value is passed through as the
    // render's tempo.
    std::optional<double> bpm;
};

// Lets gtest print a case as readable text instead of raw bytes.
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
    // The reference and the module get the same state, block size and tempo, so any difference in
    // output comes from the module itself.
    const auto expected = renderDirectly (*reference, input, sampleRate, c.blockSize, c.bpm);

    auto plugin = loadModule (c.format);
    ASSERT_NE (plugin, nullptr);
    ASSERT_TRUE (plugin->setState (state));

    juce::AudioBuffer<float> output;
    RenderSettings settings;
    settings.sampleRate = sampleRate;
    settings.blockSize = c.blockSize;
    settings.bpm = c.bpm;
    settings.tailSeconds = 0.0;
    ASSERT_TRUE (renderThroughPlugin (*plugin, input, output, settings));

    EXPECT_EQ (maxDifference (output, expected), 0.0f);
    // Guards against a trivial pass: two silent renders would also differ by 0.
    EXPECT_GT (output.getRMSLevel (0, 0, output.getNumSamples()), 0.01f);
}

// Each format is run with a 512 block and no tempo, and with an odd 97-sample block at 133 BPM.
// CLAP also gets a 4096 block at 90 BPM. The name generator produces names such as
// "<format>_block97_tempo".
INSTANTIATE_TEST_SUITE_P (Formats, AudioThroughEachModule,
                          ::testing::Values (RenderCase { Format::vst3, 512, {} },
                                             RenderCase { Format::vst3, 97, 133.0 },
                                             RenderCase { Format::clap, 512, {} },
                                             RenderCase { Format::clap, 97, 133.0 },
                                             RenderCase { Format::clap, 4096, 90.0 },
                                             RenderCase { Format::lv2, 512, {} },
                                             RenderCase { Format::lv2, 97, 133.0 }),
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
    // A failed load is reported through ADD_FAILURE and leaves plugin null, which callers check
    // with ASSERT_NE.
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

namespace
{
/** Host events for one block, given again in every block: a parameter, its sample, its
    normalised value. Sorted by sample, as a host sends them. */
struct HostChange
{
    // Sample offset within the block.
    uint32_t time;
    const char* parameterId;
    float value;
};

/** The processor itself, with each change made exactly where the host put it; an event that
    repeats a parameter's value changes nothing. Same order as the hosted module below:
    activated first, then given the state, so the chain's smoothers glide from the same starting
    values in both. */
juce::AudioBuffer<float> renderWithChangesAt (const std::vector<HostChange>& changes, const juce::AudioBuffer<float>& input,
                                              const juce::MemoryBlock& state, double sampleRate, int blockSize)
{
    auto reference = makeProcessor();
    reference->enableAllBuses();
    reference->prepareToPlay (sampleRate, blockSize);
    reference->setStateInformation (state.getData(), (int) state.getSize());

    auto output = input;
    juce::MidiBuffer midi;

    // Splits the input into host-sized blocks, then splits each block again at every change time.
    for (int start = 0; start < output.getNumSamples(); start += blockSize)
    {
        const auto length = juce::jmin (blockSize, output.getNumSamples() - start);
        int position = 0;

        // The extra pass, k == size, renders whatever remains of the block after the last change.
        // For example, with changes at 300 and 301, samples 0-299 and 300 are rendered before
        // their changes, and 301-1023 on the final pass.
        for (size_t k = 0; k <= changes.size(); ++k)
        {
            // A change time past a short final block is clamped to its end, so the change still
            // lands after the block's last sample.
            const auto end = k < changes.size() ? juce::jmin ((int) changes[k].time, length) : length;

            if (end > position)
            {
                // Wraps part of the output buffer in place without copying, so the processor
                // writes straight into the result. Exactly two channels are assumed.
                juce::AudioBuffer<float> part (output.getArrayOfWritePointers(), 2, start + position, end - position);
                reference->processBlock (part, midi);
                position = end;
            }

            if (k < changes.size())
            {
                // The lookup is dereferenced unchecked, so every parameter id used in the changes
                // must exist.
                auto& parameter = *reference->getParameterForID (changes[k].parameterId, true);

                if (parameter.getValue() != changes[k].value)
                    parameter.setValueNotifyingHost (changes[k].value);
            }
        }
    }

    return output;
}

/** The built CLAP module, given the changes as host events in every block. */
juce::AudioBuffer<float> renderThroughClap (ClapPluginHost& host, const std::vector<HostChange>& changes,
                                            const juce::AudioBuffer<float>& input, int blockSize)
{
    auto output = input;
    ClapEventList events;

    for (int start = 0; start < output.getNumSamples(); start += blockSize)
    {
        // The same changes are resent in every block, matching the reference, which reapplies them
        // in every block.
        events.clear();

        for (const auto& c : changes)
            events.addParameterValue (c.time, numericParameterIdFor (c.parameterId), c.value);

        const auto length = juce::jmin (blockSize, output.getNumSamples() - start);
        float* channels[] { output.getWritePointer (0, start), output.getWritePointer (1, start) };
        // Every block must return CLAP_PROCESS_CONTINUE.
        EXPECT_EQ (host.process (channels, 2, (uint32_t) length, events, nullptr), CLAP_PROCESS_CONTINUE);
    }

    return output;
}
} // namespace

namespace
{
struct AutomationCase
{
    std::string name;
    std::vector<HostChange> changesPerBlock;
    // Plain values each parameter must hold after the whole render, read back from the host.
    std::vector<std::pair<const char*, double>> finalPlainValues;
};

void PrintTo (const AutomationCase& c, std::ostream* os) { *os << c.name; }

/** An event on every sample: the depth moves in steps of 256 samples, the symmetry repeats one
    value throughout, and one sample carries a burst whose last value holds for a single sample
    before the steps resume. */
std::vector<HostChange> denseAutomation (uint32_t blockSize)
{
    std::vector<HostChange> changes;

    for (uint32_t t = 0; t < blockSize; ++t)
    {
        // DEPTH is 0.25 for t 0-255, 0.5 for 256-511, 0.75 for 512-767 and 1.0 for 768-1023, so
        // the final value is 1.0.
        changes.push_back ({ t, "DEPTH", 0.25f * (float) (1 + t / 256) });
        changes.push_back ({ t, "SYM", 0.75f });

        // The burst follows the regular event at sample 500, so its last value, 0.6, holds until
        // the step value returns at 501.
        if (t == 500)
            for (auto burst : { 0.1f, 0.9f, 0.6f })
                changes.push_back ({ t, "DEPTH", burst });
    }

    return changes;
}

class ClapAutomation : public ::testing::TestWithParam<AutomationCase> {};
} // namespace

TEST_P (ClapAutomation, ParameterEventsTakeEffectAtTheirSample)
{
    const ScopedHome home (true);
    constexpr double sampleRate = 44100.0;
    constexpr int blockSize = 1024;
    const auto& c = GetParam();

    const auto input = testSignal (sampleRate, 0.5);
    const auto state = stateWithSettings (nonDefaultSettings());
    const auto expected = renderWithChangesAt (c.changesPerBlock, input, state, sampleRate, blockSize);

    ActiveClapPlugin active (sampleRate, blockSize);
    ASSERT_NE (active.plugin, nullptr);
    auto& host = active.plugin->getHost();
    // The state is loaded after activation, in the same order the reference uses.
    ASSERT_TRUE (host.loadState (state));

    const auto output = renderThroughClap (host, c.changesPerBlock, input, blockSize);

    EXPECT_EQ (maxDifference (output, expected), 0.0f);
    EXPECT_TRUE (host.takeOutputEvents().empty()) << "host changes must not come back as edits";

    for (const auto& [id, value] : c.finalPlainValues)
        EXPECT_NEAR (*host.getParameterValue (numericParameterIdFor (id)), value, 1.0e-6) << id;
}

INSTANTIATE_TEST_SUITE_P (
    Events, ClapAutomation,
    ::testing::Values (
        AutomationCase { "changesOnNeighbouringSamples",
                         { { 0, "DEPTH", 0.9f }, { 300, "DEPTH", 0.1f }, { 301, "DEPTH", 0.6f }, { 777, "DEPTH", 0.3f } },
                         { { "DEPTH", 0.3 } } },
        AutomationCase { "denseAutomation", denseAutomation (1024), { { "DEPTH", 1.0 }, { "SYM", 0.75 } } }),
    [] (const auto& info) { return info.param.name; });

TEST (ClapProcessing, AllocatesNothingAfterActivation)
{
    const ScopedHome home (true);
    ActiveClapPlugin active (48000.0, 512);
    ASSERT_NE (active.plugin, nullptr);
    auto& host = active.plugin->getHost();

    juce::AudioBuffer<float> buffer (2, 512);
    const auto signal = testSignal (48000.0, 512.0 / 48000.0);
    float* channels[] { buffer.getWritePointer (0), buffer.getWritePointer (1) };

    // The header gives the size, time 0, the core event space and the transport type.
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

            // The counter covers only the process call; building events and copying input stay
            // outside it.
            ScopedAllocationCounter allocations;
            host.process (channels, 2, 512, events, &transport);

            // Returns the first non-zero count, so the expectation shows how many allocations one
            // block made.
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
    // The text buffer is on the stack, so any allocation counted during the call comes from the
    // module.
    char text[64] {};
    ScopedAllocationCounter control;
    params->value_to_text (&host.getPlugin(), numericParameterIdFor ("SPEED"), 0.25, text, sizeof (text));
    EXPECT_GT (control.count(), 0u);
}

// Offline, the spring is part of the comparison too: its response is in place from the first
// block, and the offline engine set gives the same bits in the module as in the processor.
TEST (AudioThroughEachModule, OfflineSpringEqualsTheProcessorsOwnOfflineOutput)
{
    const ScopedHome home (true);
    constexpr double sampleRate = 44100.0;
    const auto input = testSignal (sampleRate, 2.0);

    auto settings = nonDefaultSettings();
    // Turns on the spring, which the other comparisons leave at its non-default setting.
    settings["SPRING"] = 1.0f;
    const auto state = stateWithSettings (settings);

    auto reference = makeProcessor();
    reference->setStateInformation (state.getData(), (int) state.getSize());
    reference->setNonRealtime (true);
    // The reference uses 512-sample blocks while the modules get 300-sample blocks, so the match
    // must hold across different block sizes.
    const auto expected = renderDirectly (*reference, input, sampleRate, 512, 120.0);

    for (const auto format : { Format::vst3, Format::clap })
    {
        SCOPED_TRACE (toString (format));
        auto plugin = loadModule (format);
        ASSERT_NE (plugin, nullptr);
        ASSERT_TRUE (plugin->setState (state));

        juce::AudioBuffer<float> output;
        RenderSettings render;
        render.sampleRate = sampleRate;
        render.blockSize = 300;
        render.bpm = 120.0;
        render.tailSeconds = 0.0;
        ASSERT_TRUE (renderThroughPlugin (*plugin, input, output, render));

        EXPECT_EQ (maxDifference (output, expected), 0.0f);
    }
}
