// The spring path's convolution against the framework's own, in the same run: the embedded
// spring response, stereo, 48 kHz, for the host block sizes hosts commonly use. Each benchmark
// iteration is one host callback, timed by hand so that the worst callback can be reported
// next to the mean; the summary at the end gives the ratios.
//
// Callbacks are timed with the thread's CPU clock: on a shared machine the wall clock's worst
// case is the scheduler's (a preempted callback), not the convolution's. Interrupts and cache
// flushes by other processes still land in single callbacks, so two steadier figures are given
// next to the raw worst: the 99.9th percentile, and the cycle worst, the mean time of the
// costliest position within the 2048-sample cycle of the tail (each position is measured many
// times over), which shows any peak the schedule itself makes.

#include <benchmark/benchmark.h>

#include <JuceHeader.h>

#include <algorithm>
#include <cstdio>
#include <ctime>
#include <map>
#include <vector>

namespace
{
constexpr double sampleRateHz = 48000.0;
constexpr int numChannels = 2;
constexpr int blockSizes[] = { 32, 64, 128, 256, 512, 1024, 2048 };

// Ten seconds of audio per measurement, after two seconds of warm-up (which also lets any
// background load and crossfade finish).
constexpr double measuredSeconds = 10.0;
constexpr double warmUpSeconds = 2.0;

struct Result
{
    double meanMicroseconds = 0, worstMicroseconds = 0, p999Microseconds = 0, cycleWorstMicroseconds = 0;
};

double threadCpuSeconds()
{
    timespec t {};
    clock_gettime (CLOCK_THREAD_CPUTIME_ID, &t);
    return (double) t.tv_sec + 1.0e-9 * (double) t.tv_nsec;
}

std::map<std::pair<int, int>, Result>& results()
{
    static std::map<std::pair<int, int>, Result> r;
    return r;
}

const juce::MemoryBlock& springFile()
{
    static const auto data = []
    {
        juce::MemoryBlock block;
        juce::File (SKELVANE_SOURCE_DIR).getChildFile ("resources/Reverb-10.wav").loadFileAsData (block);
        return block;
    }();
    return data;
}

juce::AudioBuffer<float> springBuffer (double& rateHz)
{
    juce::AudioBuffer<float> response;
    juce::zenko::AudioDataProcessing::decodeAudioData (springFile().getData(), springFile().getSize(), 2, response, rateHz);
    return response;
}

/** Runs callbacks of blockSize samples; process (block) is the convolution under test. */
template <typename Process>
void measure (benchmark::State& state, int implementation, int blockSize, Process&& process)
{
    juce::AudioBuffer<float> buffer (numChannels, blockSize);
    juce::Random random (1);
    juce::AudioBuffer<float> noise (numChannels, 8192);

    for (int ch = 0; ch < numChannels; ++ch)
        for (int i = 0; i < noise.getNumSamples(); ++i)
            noise.setSample (ch, i, random.nextFloat() * 0.5f - 0.25f);

    int noisePosition = 0;
    auto fill = [&]
    {
        if (noisePosition + blockSize > noise.getNumSamples())
            noisePosition = 0;

        for (int ch = 0; ch < numChannels; ++ch)
            buffer.copyFrom (ch, 0, noise, ch, noisePosition, blockSize);

        noisePosition += blockSize;
    };

    const juce::ScopedNoDenormals noDenormals;

    for (int i = 0; i < (int) (warmUpSeconds * sampleRateHz) / blockSize; ++i)
    {
        fill();
        juce::dsp::AudioBlock<float> block (buffer);
        process (block);
    }

    std::vector<double> times;
    times.reserve ((size_t) state.max_iterations);

    for (auto _ : state)
    {
        fill();
        juce::dsp::AudioBlock<float> block (buffer);

        const auto start = threadCpuSeconds();
        process (block);
        const auto seconds = threadCpuSeconds() - start;

        benchmark::DoNotOptimize (buffer.getReadPointer (0));
        state.SetIterationTime (seconds);
        times.push_back (seconds);
    }

    double total = 0.0;
    for (auto t : times)
        total += t;

    const auto positions = (size_t) std::max (1, 2048 / blockSize);
    std::vector<double> perPosition (positions, 0.0);

    for (size_t i = 0; i < times.size(); ++i)
        perPosition[i % positions] += times[i];

    const auto cycleWorst = *std::max_element (perPosition.begin(), perPosition.end()) / (double) (times.size() / positions);

    std::sort (times.begin(), times.end());
    const Result r { 1.0e6 * total / (double) times.size(), 1.0e6 * times.back(),
                     1.0e6 * times[std::min (times.size() - 1, (size_t) (0.999 * (double) times.size()))],
                     1.0e6 * cycleWorst };
    results()[{ blockSize, implementation }] = r;

    state.counters["mean_us"] = r.meanMicroseconds;
    state.counters["worst_us"] = r.worstMicroseconds;
    state.counters["p999_us"] = r.p999Microseconds;
    state.counters["cycle_worst_us"] = r.cycleWorstMicroseconds;
    state.counters["worst_over_mean"] = r.worstMicroseconds / r.meanMicroseconds;
    // Share of the real-time budget one callback uses, per cent.
    state.counters["cpu_percent"] = 100.0 * r.meanMicroseconds * 1.0e-6 / (blockSize / sampleRateHz);
}

int64_t callbacksFor (int blockSize)
{
    return (int64_t) (measuredSeconds * sampleRateHz) / blockSize;
}

void superConvolution (benchmark::State& state)
{
    const auto blockSize = (int) state.range (0);
    juce::zenko::SuperConvolution convolution (juce::zenko::SuperConvolution::NonUniformTimeDistributed { 2048 });
    convolution.loadImpulseResponse (springFile().getData(), springFile().getSize(), juce::zenko::SuperConvolution::Trim::no, 0,
                                     juce::zenko::SuperConvolution::Normalise::no, juce::zenko::SuperConvolution::MinimumPhase::no,
                                     juce::zenko::SuperConvolution::Resampling::lagrange);
    convolution.prepare ({ sampleRateHz, (juce::uint32) blockSize, (juce::uint32) numChannels });
    convolution.reset();

    if (convolution.getCurrentResponseLength() != 278241)
        state.SkipWithError ("spring response not in place");

    measure (state, 0, blockSize, [&] (juce::dsp::AudioBlock<float>& block) { convolution.processSamples (block, block, false); });
}

void frameworkConvolution (benchmark::State& state)
{
    const auto blockSize = (int) state.range (0);
    double rateHz = 0.0;
    auto response = springBuffer (rateHz);

    juce::dsp::Convolution convolution (juce::dsp::Convolution::NonUniform { 2048 });
    convolution.loadImpulseResponse (std::move (response), rateHz, juce::dsp::Convolution::Stereo::no,
                                     juce::dsp::Convolution::Trim::no, juce::dsp::Convolution::Normalise::no);
    convolution.prepare ({ sampleRateHz, (juce::uint32) blockSize, (juce::uint32) numChannels });
    convolution.reset();

    measure (state, 1, blockSize, [&] (juce::dsp::AudioBlock<float>& block)
    {
        juce::dsp::ProcessContextReplacing<float> context (block);
        convolution.process (context);
    });

    if (convolution.getCurrentIRSize() != 278241)
        state.SkipWithError ("framework's response not in place");
}

/** The machine's own noise: a fixed amount of cache-resident arithmetic per callback, about as
    long as one of ours, measured the same way. Its worst/mean is what interrupts and other
    processes alone make of a perfectly even workload.
*/
void fixedWorkReference (benchmark::State& state)
{
    const auto blockSize = (int) state.range (0);
    std::vector<float> a (4096, 1.0f), b (4096, 0.5f);
    const auto passes = std::max (1, blockSize / 9);

    measure (state, 2, blockSize, [&] (juce::dsp::AudioBlock<float>& block)
    {
        for (int p = 0; p < passes; ++p)
            for (size_t i = 0; i < a.size(); ++i)
                a[i] = a[i] * 0.999f + b[i] * 0.001f;

        block.getChannelPointer (0)[0] += a[0] * 1.0e-30f;
    });
}

void summary (benchmark::State& state)
{
    for (auto _ : state)
    {
    }

    std::printf ("\nSpring response, stereo, 48 kHz: thread CPU time per callback (microseconds)\n");
    std::printf ("%5s | %8s %8s %8s %8s  %6s %6s %6s | %8s %8s %8s %8s  %6s | %7s | %14s\n", "block", "mean", "cycle", "p99.9",
                 "worst", "c/mean", "p/mean", "w/mean", "fw mean", "cycle", "p99.9", "worst", "w/mean", "ours/fw",
                 "ref p/m  w/m");

    for (const auto blockSize : blockSizes)
    {
        const auto o = results()[{ blockSize, 0 }];
        const auto f = results()[{ blockSize, 1 }];
        const auto ref = results()[{ blockSize, 2 }];
        std::printf ("%5d | %8.2f %8.2f %8.2f %8.2f  %6.2f %6.2f %6.2f | %8.2f %8.2f %8.2f %8.2f  %6.2f | %7.3f | %6.2f %6.2f\n", blockSize,
                     o.meanMicroseconds, o.cycleWorstMicroseconds, o.p999Microseconds, o.worstMicroseconds,
                     o.cycleWorstMicroseconds / o.meanMicroseconds, o.p999Microseconds / o.meanMicroseconds,
                     o.worstMicroseconds / o.meanMicroseconds, f.meanMicroseconds, f.cycleWorstMicroseconds,
                     f.p999Microseconds, f.worstMicroseconds, f.worstMicroseconds / f.meanMicroseconds,
                     o.meanMicroseconds / f.meanMicroseconds, ref.p999Microseconds / ref.meanMicroseconds,
                     ref.worstMicroseconds / ref.meanMicroseconds);
    }

    std::fflush (stdout);
}

[[maybe_unused]] const bool registered = []
{
    for (const auto blockSize : blockSizes)
    {
        benchmark::RegisterBenchmark ("SuperConvolution", superConvolution)
            ->Arg (blockSize)->UseManualTime()->Iterations (callbacksFor (blockSize))->Unit (benchmark::kMicrosecond);
        benchmark::RegisterBenchmark ("FrameworkConvolution", frameworkConvolution)
            ->Arg (blockSize)->UseManualTime()->Iterations (callbacksFor (blockSize))->Unit (benchmark::kMicrosecond);
        benchmark::RegisterBenchmark ("FixedWorkReference", fixedWorkReference)
            ->Arg (blockSize)->UseManualTime()->Iterations (callbacksFor (blockSize))->Unit (benchmark::kMicrosecond);
    }

    benchmark::RegisterBenchmark ("ConvolutionSummary", summary)->Iterations (1);
    return true;
}();
} // namespace
