// Cost per sample of the tremolo chain's building blocks at 48 kHz, with the framework's
// equivalents as peers where it has one. The "per_sample" counter is the time for one sample.

#include <JuceHeader.h>
#include <benchmark/benchmark.h>

#include "EnvelopeGenerator.h"

#include <random>

using namespace juce::zenko;

namespace
{
// Shared by every benchmark below: each timed iteration handles one block of blockSize samples at
// this rate.
constexpr double sampleRate = 48000.0;
constexpr int blockSize = 512;

// Seeded with a fixed value, so every run and every filter gets the same noise, uniform in [-0.5,
// 0.5), one block long.
juce::AudioBuffer<float> makeNoise (int numChannels)
{
    juce::AudioBuffer<float> buffer (numChannels, blockSize);
    std::mt19937 rng (1);
    std::uniform_real_distribution<float> dist (-0.5f, 0.5f);

    for (int ch = 0; ch < numChannels; ++ch)
        for (int i = 0; i < blockSize; ++i)
            buffer.setSample (ch, i, dist (rng));

    return buffer;
}

// kIsIterationInvariantRate multiplies the count by the iterations and divides by the elapsed
// time, giving samples per second; kInvert flips that to seconds per sample. For example, 512
// samples in 1 µs per iteration gives 512e6 per second, shown inverted as about 1.95 ns.
void setPerSample (benchmark::State& state, int samplesPerIteration)
{
    state.counters["per_sample"] = benchmark::Counter ((double) samplesPerIteration,
                                                       benchmark::Counter::kIsIterationInvariantRate | benchmark::Counter::kInvert);
}

//==============================================================================
void BM_LowFrequencyOscillator (benchmark::State& state)
{
    LowFrequencyOscillator<float> lfo;
    lfo.prepare (sampleRate, blockSize, 1);
    // The argument from DenseRange (0, 3) below is cast straight to the type enum, so the four
    // runs cover enum values 0 to 3.
    lfo.setType ((LowFrequencyOscillator<float>::TypeLFO) state.range (0));
    lfo.setRiseFallTransformFactor (0.3f);
    lfo.reset (0.0);
    std::vector<float> out (blockSize);

    for (auto _ : state)
    {
        // The tremolo sets a new rate every sample.
        for (int i = 0; i < blockSize; ++i)
        {
            // Across one block the rate climbs from 5 Hz to 5.511 Hz, then starts again at 5 Hz in
            // the next iteration.
            lfo.setFrequency (5.0f + 0.001f * (float) i);
            out[(size_t) i] = lfo.getNextSample (0);
        }

        benchmark::DoNotOptimize (out.data());
    }

    setPerSample (state, blockSize);
}
BENCHMARK (BM_LowFrequencyOscillator)->ArgName ("type")->DenseRange (0, 3);

// Works with any smoother that has setTargetValue and getNextValue, so this project's smoothers
// and the framework's go through the same loop.
template <typename Smoother>
void runSmoother (benchmark::State& state, Smoother& smoother, int rampSamples)
{
    std::vector<float> out (blockSize);
    float target = 1.0f;
    int untilNextTarget = 0;

    for (auto _ : state)
    {
        // Keep it ramping: a settled smoother costs nothing worth measuring.
        if (untilNextTarget <= 0)
        {
            // The target starts at 1, so the first iteration already flips it to 0; after that it
            // alternates 1, 0, 1.
            target = target > 0.5f ? 0.0f : 1.0f;
            smoother.setTargetValue (target);
            untilNextTarget = rampSamples;
        }

        for (int i = 0; i < blockSize; ++i)
            out[(size_t) i] = smoother.getNextValue();

        // With rampSamples 2400 and blocks of 512 the counter runs 2400, 1888, 1376, 864, 352,
        // -160, so a new target is set every 5 blocks (2560 samples). The 2400-sample ramp fills
        // all but the last 160 samples.
        untilNextTarget -= blockSize;
        benchmark::DoNotOptimize (out.data());
    }

    setPerSample (state, blockSize);
}

void BM_LinearSmoothedValue (benchmark::State& state)
{
    zenko::LinearSmoothedValue<float> smoother;
    // 0.05 s at 48 kHz is 2400 samples, the same span as the rampSamples passed below.
    smoother.reset (sampleRate, 0.05, 1);
    runSmoother (state, smoother, 2400);
}
BENCHMARK (BM_LinearSmoothedValue);

void BM_LogSmoothedValue (benchmark::State& state)
{
    LogSmoothedValue<float> smoother;
    smoother.reset (sampleRate, 0.05, true, 1);
    runSmoother (state, smoother, 2400);
}
BENCHMARK (BM_LogSmoothedValue);

void BM_Peer_JuceLinearSmoothedValue (benchmark::State& state)
{
    juce::SmoothedValue<float, juce::ValueSmoothingTypes::Linear> smoother;
    smoother.reset (sampleRate, 0.05);
    runSmoother (state, smoother, 2400);
}
BENCHMARK (BM_Peer_JuceLinearSmoothedValue);

void BM_Peer_JuceMultiplicativeSmoothedValue (benchmark::State& state)
{
    juce::SmoothedValue<float, juce::ValueSmoothingTypes::Multiplicative> smoother;
    // Set before reset so the first ramp starts from 0.001. The low end is 0.001 rather than 0
    // because a multiplicative ramp moves by a constant ratio, and there is no ratio to or from
    // zero.
    smoother.setCurrentAndTargetValue (0.001f);
    smoother.reset (sampleRate, 0.05);
    std::vector<float> out (blockSize);
    bool up = true;
    int untilNextTarget = 0;

    for (auto _ : state)
    {
        // Repeats runSmoother's schedule by hand because of the different low target: 1 on the
        // first block, then 0.001, then 1, every 2400-sample countdown.
        if (untilNextTarget <= 0)
        {
            smoother.setTargetValue (up ? 1.0f : 0.001f);
            up = ! up;
            untilNextTarget = 2400;
        }

        for (int i = 0; i < blockSize; ++i)
            out[(size_t) i] = smoother.getNextValue();

        untilNextTarget -= blockSize;
        benchmark::DoNotOptimize (out.data());
    }

    setPerSample (state, blockSize);
}
BENCHMARK (BM_Peer_JuceMultiplicativeSmoothedValue);

//==============================================================================
template <typename Filter>
void runStereoFilter (benchmark::State& state, Filter& filter)
{
    // The noise is copied into the working buffer on every iteration, so each block the filter
    // sees is the same input and never its own output from the last pass. Passing true to
    // makeCopyOf keeps the buffer's memory, so no allocation happens in the timed loop.
    auto source = makeNoise (2);
    juce::AudioBuffer<float> buffer (2, blockSize);

    for (auto _ : state)
    {
        buffer.makeCopyOf (source, true);
        filter.process (juce::dsp::AudioBlock<float> (buffer));
        benchmark::DoNotOptimize (buffer.getReadPointer (0));
    }

    // Counted per sample of one channel: the figure is the stereo cost of one sample frame.
    setPerSample (state, blockSize);
}

// Calls processSample on channel 0 one sample at a time, for the envelope filters, which are timed
// on their per-sample path.
template <typename Filter>
void runMonoSampleBySample (benchmark::State& state, Filter& filter)
{
    auto source = makeNoise (1);
    std::vector<float> out (blockSize);

    for (auto _ : state)
    {
        for (int i = 0; i < blockSize; ++i)
            out[(size_t) i] = filter.processSample (0, source.getSample (0, i));

        benchmark::DoNotOptimize (out.data());
    }

    setPerSample (state, blockSize);
}

// Same as runStereoFilter, but the framework's filters take a ProcessContextReplacing rather than
// a bare block.
template <typename Filter>
void runStereoJuceFilter (benchmark::State& state, Filter& filter)
{
    auto source = makeNoise (2);
    juce::AudioBuffer<float> buffer (2, blockSize);

    for (auto _ : state)
    {
        buffer.makeCopyOf (source, true);
        juce::dsp::AudioBlock<float> block (buffer);
        filter.process (juce::dsp::ProcessContextReplacing<float> (block));
        benchmark::DoNotOptimize (buffer.getReadPointer (0));
    }

    setPerSample (state, blockSize);
}

void BM_TPTFilter1stOrder (benchmark::State& state)
{
    TPTFilter1stOrder<float> filter;
    filter.prepare (sampleRate, blockSize, 2);
    // The peer below uses the same 40 Hz cutoff and stereo layout, so the two figures can be
    // compared directly.
    filter.setCutoffFrequency (40.0f);
    runStereoFilter (state, filter);
}
BENCHMARK (BM_TPTFilter1stOrder);

void BM_Peer_JuceFirstOrderTPTFilter (benchmark::State& state)
{
    juce::dsp::FirstOrderTPTFilter<float> filter;
    filter.prepare ({ sampleRate, (juce::uint32) blockSize, 2 });
    filter.setCutoffFrequency (40.0f);
    runStereoJuceFilter (state, filter);
}
BENCHMARK (BM_Peer_JuceFirstOrderTPTFilter);

void BM_TPTFilterSVF (benchmark::State& state)
{
    TPTFilterSVF<float> filter;
    filter.prepare (sampleRate, blockSize, 2);
    filter.setType (TPTFilterSVF<float>::highpass);
    filter.setCutoffFrequency (20.0f);
    runStereoFilter (state, filter);
}
BENCHMARK (BM_TPTFilterSVF);

void BM_Peer_JuceStateVariableTPTFilter (benchmark::State& state)
{
    juce::dsp::StateVariableTPTFilter<float> filter;
    filter.prepare ({ sampleRate, (juce::uint32) blockSize, 2 });
    filter.setType (juce::dsp::StateVariableTPTFilterType::highpass);
    filter.setCutoffFrequency (20.0f);
    runStereoJuceFilter (state, filter);
}
BENCHMARK (BM_Peer_JuceStateVariableTPTFilter);

// arg 0: settled coefficients; arg 1: a gain change every block, so the gliding loop runs.
void BM_TPTFilterSVFPlusTilt (benchmark::State& state)
{
    TPTFilterSVFPlus<float> filter;
    filter.setParameters (TPTFilterSVFPlus<float>::tilt, 600.0f, 0.70710677f, 2.0f, TPTFilterSVFPlus<float>::none);
    filter.prepare (sampleRate, blockSize, 2);
    const bool gliding = state.range (0) != 0;
    auto source = makeNoise (2);
    juce::AudioBuffer<float> buffer (2, blockSize);
    float gain = 2.0f;

    for (auto _ : state)
    {
        if (gliding)
        {
            // Gain climbs from 2.0 in steps of 0.01 until it passes 2.5, then drops to 1.5 and
            // climbs again. Every block therefore sets a new gain, and the filter never settles.
            gain = gain > 2.5f ? 1.5f : gain + 0.01f;
            filter.setGain (gain);
        }

        buffer.makeCopyOf (source, true);
        // With argument 0 the gain set in setParameters is never changed, so this measures the
        // settled path.
        filter.process (juce::dsp::AudioBlock<float> (buffer));
        benchmark::DoNotOptimize (buffer.getReadPointer (0));
    }

    setPerSample (state, blockSize);
}
BENCHMARK (BM_TPTFilterSVFPlusTilt)->ArgName ("gliding")->Arg (0)->Arg (1);

void BM_BallisticsRMSFilter (benchmark::State& state)
{
    BallisticsRMSFilter<float> filter;
    filter.prepare (sampleRate, blockSize, 1);
    // Attack and release are set equal, so rising and falling input cost the same.
    filter.setAttackTime (40.0f);
    filter.setReleaseTime (40.0f);
    runMonoSampleBySample (state, filter);
}
BENCHMARK (BM_BallisticsRMSFilter);

void BM_BallisticsFilter (benchmark::State& state)
{
    BallisticsFilter<float> filter;
    filter.prepare (sampleRate, blockSize, 1);
    // Runs on the filter's settings as they are after prepare, with no times set.
    runMonoSampleBySample (state, filter);
}
BENCHMARK (BM_BallisticsFilter);

//==============================================================================
void BM_CommonCathodeTriodeAmplifierStage (benchmark::State& state)
{
    CommonCathodeTriodeAmplifierStage triode;
    triode.prepare (sampleRate, blockSize, 2);
    // The triode stage has the same prepare and process(AudioBlock) shape as the filters, so it
    // reuses the stereo runner.
    runStereoFilter (state, triode);
}
BENCHMARK (BM_CommonCathodeTriodeAmplifierStage);

void BM_EnvelopeGenerator (benchmark::State& state)
{
    EnvelopeGenerator generator;
    generator.setDecayTime (0.1f);
    generator.setSustainLevel (1.0f);
    generator.setReleaseTime (200.0f);
    generator.setThreshold (-24.0f);
    // Called after every setter, with the rate the benchmark runs at.
    generator.initProcessing (sampleRate);

    // Bursts and gaps, so the gate and every envelope stage get their share.
    juce::AudioBuffer<float> source (1, 48 * blockSize);
    std::mt19937 rng (2);
    std::uniform_real_distribution<float> dist (-0.5f, 0.5f);

    for (int i = 0; i < source.getNumSamples(); ++i)
        source.setSample (0, i, (i / 4096) % 2 == 0 ? dist (rng) : 0.0f);

    std::vector<float> block (blockSize);
    int offset = 0;

    for (auto _ : state)
    {
        std::copy_n (source.getReadPointer (0, offset), blockSize, block.begin());
        generator.processSamples (block.data(), blockSize);
        // 24576 is a whole number of blocks, so copy_n never reads past the end; the offset wraps
        // to 0 after 48 blocks.
        offset = (offset + blockSize) % source.getNumSamples();
        benchmark::DoNotOptimize (block.data());
    }

    setPerSample (state, blockSize);
}
BENCHMARK (BM_EnvelopeGenerator);
} // namespace
