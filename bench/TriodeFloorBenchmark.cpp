// The floor of the triode stage: its per-sample recurrence written as plainly as it can be, the
// two channels interleaved in one loop so that their chains overlap, states in locals, nothing
// else. The cathode, plate and grid states feed the next sample, so no implementation can run
// it along time in parallel; the summary prints the stage's own figure as a ratio to this one.

#include <JuceHeader.h>
#include <benchmark/benchmark.h>

#include <random>

namespace
{
constexpr double sampleRate = 48000.0;
constexpr int blockSize = 512;

struct Channel
{
    float vk = 1.1655107f, ip = 0.0011655081f, ig = 0.0f, s1 = 0.0f, s2 = 0.0f;
};

struct HighPass
{
    float g, h, r2PlusG;
};

inline float bareTriode (Channel& c, float x, float t, const HighPass& f) noexcept
{
    const auto current = c.ip + c.ig;
    const auto k = current - 0.001f * c.vk;
    c.vk = c.vk + t * (current - 0.001f * (c.vk + 0.5f * t * k));

    const auto vgk = juce::jlimit (-8.0f, 8.0f, x) - c.vk;
    const auto w = vgk + 1.5f;
    const auto A = std::abs (w);
    const auto B = (A + 3.0f) * A + 6.0f;
    const auto S = w * B / (A * B + 12.0f);
    auto vp = 200.0f - S * 100.0f;

    if (vgk > 0.0f)
        vp = vp * (1.0f - vgk * 0.006f);

    const auto hp = (vp - 183.44919f - f.r2PlusG * c.s1 - c.s2) * f.h;
    const auto bp = f.g * hp + c.s1;
    c.s1 = f.g * hp + bp;
    const auto lp = f.g * bp + c.s2;
    c.s2 = f.g * bp + lp;
    const auto y = juce::jlimit (-12.0f, 12.0f, -hp * 0.016f);

    if (vgk > -0.2510968f)
    {
        const auto vgk2 = vgk * vgk;
        const auto vgk3 = vgk2 * vgk;
        const auto p = 0.02942225f * vgk - 0.22971919f - 0.0006697137f * vgk2
                     + vgk3 * (0.00000842395f - 0.000000000009449697f * vgk3);
        c.ig = (vgk - p) * 0.000005f;
    }
    else
    {
        c.ig = 0.0f;
    }

    c.ip = (300.0f - vp) * 0.00001f;
    return y;
}

void BM_TriodeFloor (benchmark::State& state)
{
    juce::AudioBuffer<float> source (2, blockSize), buffer (2, blockSize);
    std::mt19937 rng (1);
    std::uniform_real_distribution<float> dist (-0.5f, 0.5f);

    for (int ch = 0; ch < 2; ++ch)
        for (int i = 0; i < blockSize; ++i)
            source.setSample (ch, i, dist (rng));

    const auto g = (float) std::tan (juce::MathConstants<double>::pi * 20.0 / sampleRate);
    const auto r2 = 1.0f / 0.70710677f;
    const HighPass filter { g, 1.0f / (1.0f + g * (g + r2)), r2 + g };
    const auto t = (float) (10000.0 / sampleRate);
    Channel left, right;

    for (auto _ : state)
    {
        buffer.makeCopyOf (source, true);
        auto* l = buffer.getWritePointer (0);
        auto* r = buffer.getWritePointer (1);
        auto cl = left, cr = right;

        for (int i = 0; i < blockSize; ++i)
        {
            l[i] = bareTriode (cl, l[i], t, filter);
            r[i] = bareTriode (cr, r[i], t, filter);
        }

        left = cl;
        right = cr;
        benchmark::DoNotOptimize (buffer.getReadPointer (0));
    }

    // Per stereo frame, as the stage's own benchmark counts.
    state.counters["per_sample"] = benchmark::Counter ((double) blockSize,
                                                       benchmark::Counter::kIsIterationInvariantRate | benchmark::Counter::kInvert);
}
} // namespace

BENCHMARK (BM_TriodeFloor);
