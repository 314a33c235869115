/*
 * Loads the built VST3 module through the hosting layer and checks which single-bus input/output
 * pairs setBusesLayout accepts. It also checks that a refused request leaves the current layout
 * untouched, and that a mono track renders exactly what a directly driven processor renders from
 * the same state. layoutOf and describe build those layouts and print them as "N in / M out", so
 * each failure names the layout involved.
 */
#include <gtest/gtest.h>

#include "FormatTestSupport.h"
#include "support/TestEnvironment.h"

using namespace skelvane::test;
using namespace skelvane::hosting;

namespace
{
// Builds one main input bus and one main output bus, the only buses these tests ever request.
juce::AudioProcessor::BusesLayout layoutOf (const juce::AudioChannelSet& in, const juce::AudioChannelSet& out)
{
    juce::AudioProcessor::BusesLayout layout;
    layout.inputBuses.add (in);
    layout.outputBuses.add (out);
    return layout;
}

// Counts main-bus channels only, so a stereo pair prints "2 in / 2 out" and a disabled input
// prints 0.
juce::String describe (const juce::AudioProcessor::BusesLayout& layout)
{
    return juce::String (layout.getMainInputChannels()) + " in / " + juce::String (layout.getMainOutputChannels()) + " out";
}
} // namespace

TEST (Vst3Buses, StartStereoAcceptMonoAndStereoAndRefuseTheRest)
{
    const ScopedHome home (true);
    juce::String error;
    auto plugin = Vst3HostedPlugin::load (builtModule (Format::vst3), error);
    ASSERT_NE (plugin, nullptr) << error;
    auto& instance = plugin->getInstance();

    // Before any request, the instance starts in stereo.
    EXPECT_EQ (describe (instance.getBusesLayout()), "2 in / 2 out");

    const auto mono = juce::AudioChannelSet::mono();
    const auto stereo = juce::AudioChannelSet::stereo();

    ASSERT_TRUE (instance.setBusesLayout (layoutOf (mono, mono)));
    EXPECT_EQ (describe (instance.getBusesLayout()), "1 in / 1 out");

    // Each entry differs from the accepted pairs: mismatched widths, 5.1 or quad on both sides, or
    // a disabled input.
    const juce::AudioProcessor::BusesLayout refused[] {
        layoutOf (mono, stereo),
        layoutOf (stereo, mono),
        layoutOf (juce::AudioChannelSet::create5point1(), juce::AudioChannelSet::create5point1()),
        layoutOf (juce::AudioChannelSet::quadraphonic(), juce::AudioChannelSet::quadraphonic()),
        layoutOf (juce::AudioChannelSet::disabled(), stereo),
    };

    for (const auto& layout : refused)
    {
        EXPECT_FALSE (instance.setBusesLayout (layout)) << describe (layout);
        // Runs after every refusal, because the mono layout set earlier must survive each failed
        // request, not just the first.
        EXPECT_EQ (describe (instance.getBusesLayout()), "1 in / 1 out") << "after " << describe (layout);
    }

    // Switching back to stereo shows the refusals did not leave the instance stuck in mono.
    ASSERT_TRUE (instance.setBusesLayout (layoutOf (stereo, stereo)));
    EXPECT_EQ (describe (instance.getBusesLayout()), "2 in / 2 out");
}

TEST (Vst3Buses, MonoTrackProcessesItsOneChannelAsTheProcessorDoes)
{
    const ScopedHome home (true);
    constexpr double sampleRate = 44100.0;
    constexpr int blockSize = 256;

    juce::String error;
    auto plugin = Vst3HostedPlugin::load (builtModule (Format::vst3), error);
    ASSERT_NE (plugin, nullptr) << error;
    auto& instance = plugin->getInstance();

    // The state is applied before the layout, so the hosted instance and the reference both start
    // from the same non-default settings.
    const auto state = stateWithSettings (nonDefaultSettings());
    ASSERT_TRUE (plugin->setState (state));
    ASSERT_TRUE (instance.setBusesLayout (layoutOf (juce::AudioChannelSet::mono(), juce::AudioChannelSet::mono())));

    // One second of test signal, 44100 samples, on a single channel.
    juce::AudioBuffer<float> input (1, (int) sampleRate);
    input.copyFrom (0, 0, testSignal (sampleRate, 1.0), 0, 0, input.getNumSamples());

    auto reference = makeProcessor();
    reference->setStateInformation (state.getData(), (int) state.getSize());
    ASSERT_TRUE (reference->setBusesLayout (layoutOf (juce::AudioChannelSet::mono(), juce::AudioChannelSet::mono())));
    // The reference renders with the same rate and block size and no MIDI; its output is the
    // expected result.
    const auto expected = renderDirectly (*reference, input, sampleRate, blockSize, {});

    // Rate and block size are set before prepareToPlay, which receives the same values.
    instance.setRateAndBufferSizeDetails (sampleRate, blockSize);
    instance.prepareToPlay (sampleRate, blockSize);

    auto output = input;
    juce::MidiBuffer midi;

    // Each block aliases output in place. 44100 samples in blocks of 256 give 172 full blocks and
    // a last one of 68 samples (44100 − 172·256).
    for (int start = 0; start < output.getNumSamples(); start += blockSize)
    {
        juce::AudioBuffer<float> block (output.getArrayOfWritePointers(), 1, start, juce::jmin (blockSize, output.getNumSamples() - start));
        instance.processBlock (block, midi);
    }

    instance.releaseResources();
    // Exact equality: the hosted mono path must add no difference at all.
    EXPECT_EQ (maxDifference (output, expected), 0.0f);
}
