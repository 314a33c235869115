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

    AudioBuffer<float> buffer (2, blockSize);
    MidiBuffer midi;
    Random random (1);
    int64 position = 0;
    int64 samples = 0;

    for (auto _ : state)
    {
        state.PauseTiming();
        for (int i = 0; i < blockSize; ++i, ++position)
        {
            const auto t = (double) (position % (int64) sampleRate) / sampleRate;
            const auto x = (float) (0.5 * std::exp (-3.0 * t) * std::sin (MathConstants<double>::twoPi * 196.0 * t))
                           + 0.001f * (random.nextFloat() - 0.5f);
            buffer.setSample (0, i, x);
            buffer.setSample (1, i, x);
        }
        state.ResumeTiming();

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
