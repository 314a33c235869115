#include <benchmark/benchmark.h>

#include <JuceHeader.h>

#include "PluginProcessor.h"

using namespace juce;

namespace
{
/** The whole processBlock of the plug-in, on a guitar-like decaying signal, at the given rate and
    block size; reports seconds of audio per CPU second as "realtime_factor". */
void processBlockBenchmark (benchmark::State& state)
{
    static ScopedJuceInitialiser_GUI juce;

    const auto sampleRate = (double) state.range (0);
    const auto blockSize = (int) state.range (1);
    const auto spring = state.range (2) != 0;

    SkelvaneAudioProcessor processor;
    processor.setPlayConfigDetails (2, 2, sampleRate, blockSize);
    processor.prmSpring->setValueNotifyingHost (spring ? 1.0f : 0.0f);
    processor.prmMix->setValueNotifyingHost (0.5f);
    processor.prepareToPlay (sampleRate, blockSize);

    // Let the spring's impulse response arrive from its loader thread before timing.
    Thread::sleep (spring ? 300 : 0);

    // One second of a plucked note and a little noise, made before timing: generating it in the
    // timed loop (or pausing the clock around that) would cost more than a small block itself.
    const auto sourceLength = (int) sampleRate;
    AudioBuffer<float> source (2, sourceLength);
    Random random (1);

    for (int i = 0; i < sourceLength; ++i)
    {
        const auto t = (double) i / sampleRate;
        const auto x = (float) (0.5 * std::exp (-3.0 * t) * std::sin (MathConstants<double>::twoPi * 196.0 * t))
                       + 0.001f * (random.nextFloat() - 0.5f);
        source.setSample (0, i, x);
        source.setSample (1, i, x);
    }

    AudioBuffer<float> buffer (2, blockSize);
    MidiBuffer midi;
    int position = 0;
    int64 samples = 0;

    for (auto _ : state)
    {
        // The host's copy into its buffer is timed too; it is a small part of a block.
        if (position + blockSize > sourceLength)
            position = 0;

        for (int ch = 0; ch < 2; ++ch)
            buffer.copyFrom (ch, 0, source, ch, position, blockSize);

        position += blockSize;
        processor.processBlock (buffer, midi);
        benchmark::DoNotOptimize (buffer.getReadPointer (0));
        samples += blockSize;
    }

    state.counters["realtime_factor"] = benchmark::Counter ((double) samples / sampleRate, benchmark::Counter::kIsRate);
    state.SetLabel (spring ? "spring on" : "spring off");
}
} // namespace

BENCHMARK (processBlockBenchmark)
    ->ArgNames ({ "rate", "block", "spring" })
    ->ArgsProduct ({ { 44100, 48000, 96000 }, { 32, 64, 128, 256, 512, 1024, 2048 }, { 0, 1 } })
    ->Unit (benchmark::kMicrosecond);
