// One processBlock taken apart: each stage of the chain run alone, on the signals it sees in
// a real block, at 48 kHz in blocks of 256 with the spring on. The summary prints them in
// nanoseconds per stereo frame beside the whole processBlock of the same run.

#include <benchmark/benchmark.h>

#include <JuceHeader.h>

#include "PluginProcessor.h"

using namespace juce;

/** The tremolo's stages, which processBlock runs in this order. */
struct SkelvaneTremoloStages
{
    static void bypassLED (SkelvaneTremolo& t, dsp::AudioBlock<float> b)  { t.pushBypassLED ((int) b.getNumSamples(), false); }
    static void envelope (SkelvaneTremolo& t, dsp::AudioBlock<float> b)   { t.processEnvelope (b, t.activeEnvelopeMode, false); }
    static void lfo (SkelvaneTremolo& t, dsp::AudioBlock<float> b)        { t.processLFO (b, t.activeEngine, false); }
    static void triodePath (SkelvaneTremolo& t, dsp::AudioBlock<float> b) { t.processTremolo (b, t.activeEngine, false); }
    static void traces (SkelvaneTremolo& t, dsp::AudioBlock<float> b)     { t.pushTraces (b, false); }
};

namespace
{
constexpr double sampleRate = 48000.0;
constexpr int blockSize = 256;

/** A prepared processor with the spring on, a second of the benchmark's guitar-like signal
    behind it, and the block that comes next. */
struct StageFixture
{
    StageFixture()
    {
        processor.setPlayConfigDetails (2, 2, sampleRate, blockSize);
        processor.prmSpring->setValueNotifyingHost (1.0f);
        processor.prmMix->setValueNotifyingHost (0.5f);

        while (processor.convolution.isLoading())
            Thread::sleep (5);

        processor.prepareToPlay (sampleRate, blockSize);

        MidiBuffer midi;
        for (int start = 0; start <= (int) sampleRate; start += blockSize)
        {
            fill (input, start);
            auto copy = input;
            processor.processBlock (copy, midi);
        }
    }

    static void fill (AudioBuffer<float>& buffer, int start)
    {
        for (int i = 0; i < blockSize; ++i)
        {
            const auto t = (double) (start + i) / sampleRate;
            const auto x = (float) (0.5 * std::exp (-3.0 * t) * std::sin (MathConstants<double>::twoPi * 196.0 * t));
            buffer.setSample (0, i, x);
            buffer.setSample (1, i, x);
        }
    }

    ScopedJuceInitialiser_GUI juce;
    SkelvaneAudioProcessor processor;
    AudioBuffer<float> input { 2, blockSize };
};

StageFixture& fixture()
{
    static StageFixture f;
    return f;
}

void setPerFrame (benchmark::State& state)
{
    state.counters["per_frame"] = benchmark::Counter ((double) blockSize,
                                                      benchmark::Counter::kIsIterationInvariantRate | benchmark::Counter::kInvert);
}

/** Times one stage on a fresh copy of the block each time (the copy, 2 x 256 floats, is timed
    too and costs a fraction of a nanosecond per frame). */
template <typename Stage>
void runStage (benchmark::State& state, Stage&& stage)
{
    auto& f = fixture();
    AudioBuffer<float> buffer (2, blockSize);

    for (auto _ : state)
    {
        buffer.makeCopyOf (f.input, true);
        stage (dsp::AudioBlock<float> (buffer));
        benchmark::DoNotOptimize (buffer.getReadPointer (0));
    }

    setPerFrame (state);
}

void BM_Stage_BypassLED (benchmark::State& s)  { runStage (s, [] (auto b) { SkelvaneTremoloStages::bypassLED (*fixture().processor.tremolo, b); }); }
void BM_Stage_Envelope (benchmark::State& s)   { runStage (s, [] (auto b) { SkelvaneTremoloStages::envelope (*fixture().processor.tremolo, b); }); }
void BM_Stage_LFO (benchmark::State& s)        { runStage (s, [] (auto b) { SkelvaneTremoloStages::lfo (*fixture().processor.tremolo, b); }); }
void BM_Stage_TriodePath (benchmark::State& s) { runStage (s, [] (auto b) { SkelvaneTremoloStages::triodePath (*fixture().processor.tremolo, b); }); }
void BM_Stage_Traces (benchmark::State& s)     { runStage (s, [] (auto b) { SkelvaneTremoloStages::traces (*fixture().processor.tremolo, b); }); }

void BM_Stage_Convolution (benchmark::State& s)
{
    runStage (s, [] (auto b)
    {
        auto& p = fixture().processor;
        p.convolution.processSamples (b, b, false);
        b.multiplyBy (SkelvaneAudioProcessor::springMakeUpGain);
    });
}

void BM_Stage_ToneFilter (benchmark::State& s) { runStage (s, [] (auto b) { fixture().processor.toneFilter.process (b); }); }

void BM_Stage_SpringMixer (benchmark::State& s)
{
    runStage (s, [] (auto b)
    {
        auto& p = fixture().processor;
        p.dryWetMixer.pushDrySamples (b);
        p.dryWetMixer.mixWetSamples (b);
    });
}

/** The whole processBlock on the same fixture, spring on, then off. */
void BM_Stage_WholeProcessBlock (benchmark::State& state)
{
    auto& p = fixture().processor;
    const auto spring = state.range (0) != 0;
    p.prmSpring->setValueNotifyingHost (spring ? 1.0f : 0.0f);
    MidiBuffer midi;
    runStage (state, [&p, &midi] (auto b)
    {
        float* channels[] = { b.getChannelPointer (0), b.getChannelPointer (1) };
        AudioBuffer<float> view (channels, 2, blockSize);
        p.processBlock (view, midi);
    });
    p.prmSpring->setValueNotifyingHost (1.0f);
}
} // namespace

BENCHMARK (BM_Stage_BypassLED);
BENCHMARK (BM_Stage_Envelope);
BENCHMARK (BM_Stage_LFO);
BENCHMARK (BM_Stage_TriodePath);
BENCHMARK (BM_Stage_Traces);
BENCHMARK (BM_Stage_Convolution);
BENCHMARK (BM_Stage_ToneFilter);
BENCHMARK (BM_Stage_SpringMixer);
BENCHMARK (BM_Stage_WholeProcessBlock)->ArgName ("spring")->Arg (0)->Arg (1);
