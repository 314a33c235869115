#include <benchmark/benchmark.h>

#include <JuceHeader.h>

// The guard every processBlock runs over its input, on ordinary finite audio: its cost per
// sample, to be set against the whole processBlock's.
static void BM_NonFiniteGuard (benchmark::State& state)
{
    constexpr int blockSize = 512;
    juce::AudioBuffer<float> buffer (2, blockSize);
    juce::Random random (5);

    for (int ch = 0; ch < 2; ++ch)
        for (int i = 0; i < blockSize; ++i)
            buffer.setSample (ch, i, random.nextFloat() - 0.5f);

    for (auto _ : state)
    {
        juce::dsp::AudioBlock<float> block (buffer);
        benchmark::DoNotOptimize (juce::zenko::NonFiniteSamples::replaceWithSilence (block));
        benchmark::ClobberMemory();
    }

    // Per mono sample, like the other per-sample figures.
    state.counters["per_sample"] = benchmark::Counter (2.0 * blockSize, benchmark::Counter::kIsIterationInvariantRate
                                                                           | benchmark::Counter::kInvert);
}

BENCHMARK (BM_NonFiniteGuard);
