/*
 * Runs SkelvaneTremolo the way the processor sets it up (engine 2, envelope mode 2) and checks
 * what it does: the LFO rate free and tempo-synced, the push of a loud input on rate and depth,
 * the square-wave drive range, silence at -80 dB, bit-exact bypass, mono and stereo detection,
 * untouched blocks before prepare, and no allocation while processing. The fixture sets every
 * control, prepare sizes the engine and buffer, and run feeds a continuous sine block by block and
 * returns channel 0. Rates are measured either from the oscillator's phase advance over one block
 * or from a frequency sweep over the smoothed output envelope.
 */
#include <gtest/gtest.h>

#include <JuceHeader.h>

#include "SkelvaneTremolo.h"
#include "support/AllocationCounter.h"

using namespace juce;

namespace
{
// Together with blockSize this fixes 48000 / 256 = 187.5 blocks per second, which measuredRateHz
// and the sample counts in the tests rely on.
constexpr double sampleRate = 48000.0;
constexpr int blockSize = 256;

/** The engine as the processor sets it up (engine 2, envelope generator), fed block by block. */
class TremoloEngine : public ::testing::Test
{
protected:
    // Sets every control the engine reads, so each test starts from the same state and changes
    // only what it checks; prepare must still be called before processing.
    TremoloEngine()
    {
        tremolo.setTremoloEngine (2);
        tremolo.setEnvelopeMode (2);
        tremolo.setSpeed (5.0f);
        tremolo.setDepth (0.5f);
        tremolo.setSymmetry (0.5f);
        tremolo.setVolume (0.0f);
        tremolo.setThreshold (0.5f);
        tremolo.setRelease (0.2f);
        tremolo.setPolaritySpeed (0.5f);
        tremolo.setPolarityDepth (0.5f);
        tremolo.setLFOType (0);
        tremolo.setBypass (false);
        tremolo.setSync (false);
        tremolo.setSyncSpeed (10);
    }

    // Calling prepare again, as the mono and stereo test does, re-prepares the engine and resizes
    // the buffer for a new channel count.
    void prepare (int numChannels = 2)
    {
        channels = numChannels;
        tremolo.prepareToPlay (sampleRate, blockSize);
        buffer.setSize (numChannels, blockSize);
    }

    /** Processes numSamples of a sine and returns the output of channel 0. */
    std::vector<float> run (int numSamples, float amplitude, float frequencyHz = 440.0f)
    {
        std::vector<float> output;
        output.reserve ((size_t) numSamples);

        // Only whole blocks are processed, so the count is rounded up: sampleRate / 2 = 24000
        // samples runs 94 blocks, which is 24064 samples.
        for (int done = 0; done < numSamples; done += blockSize)
        {
            for (int i = 0; i < blockSize; ++i)
            {
                // phase is a member and keeps counting across calls, so successive runs continue
                // the same time axis; every channel gets the same sample.
                const auto x = amplitude * std::sin (MathConstants<float>::twoPi * frequencyHz * (float) (phase++) / (float) sampleRate);
                for (int ch = 0; ch < channels; ++ch)
                    buffer.setSample (ch, i, x);
            }

            // processBlock works in place, so channel 0 is copied out after each block before the
            // next one overwrites the buffer.
            tremolo.processBlock (dsp::AudioBlock<float> (buffer));
            output.insert (output.end(), buffer.getReadPointer (0), buffer.getReadPointer (0) + blockSize);
        }

        return output;
    }

    /** The rate the oscillator really ran at over one block, from its phase advance. */
    double measuredRateHz (float amplitude)
    {
        const auto before = tremolo.getOscillator().getPhase (0);
        run (blockSize, amplitude);
        // The phase is read before and after one block, and a wrap past a full turn is undone by
        // adding 2 pi; this only holds while the oscillator turns less than once per block, below
        // 187.5 Hz.
        auto advance = tremolo.getOscillator().getPhase (0) - before;
        if (advance < 0.0)
            advance += MathConstants<double>::twoPi;
        // Radians per block to Hz: at 4 Hz the phase moves 4 / 187.5 of a turn, about 0.134 rad,
        // and 0.134 / 2 pi × 48000 / 256 gives 4 back.
        return advance / MathConstants<double>::twoPi * sampleRate / blockSize;
    }

    SkelvaneTremolo tremolo { nullptr, nullptr, nullptr, nullptr };
    AudioBuffer<float> buffer;
    int channels = 2;
    int64 phase = 0;
};

/** The frequency of the strongest component of a slow signal, searched between lo and hi Hz. */
double dominantFrequency (const std::vector<float>& signal, double rate, double lo, double hi)
{
    // The mean is removed first so the constant part of a rectified envelope does not leak into
    // the lowest searched frequencies.
    double mean = 0.0;
    for (auto x : signal)
        mean += x;
    mean /= (double) signal.size();

    double best = lo, bestPower = -1.0;
    // A single-frequency DFT swept in 0.01 Hz steps; the highest point of the main lobe lands
    // within a step of the true rate, although 4 s of data gives bins 0.25 Hz wide.
    for (double f = lo; f <= hi; f += 0.01)
    {
        double re = 0.0, im = 0.0;
        const auto w = MathConstants<double>::twoPi * f / rate;
        // Only every 16th sample is used, an effective rate of 3000 Hz, which is ample for
        // components below 15 Hz.
        for (size_t i = 0; i < signal.size(); i += 16)
        {
            re += (signal[i] - mean) * std::cos (w * (double) i);
            im += (signal[i] - mean) * std::sin (w * (double) i);
        }
        if (re * re + im * im > bestPower)
        {
            bestPower = re * re + im * im;
            best = f;
        }
    }
    return best;
}

/** A rectified, 2 ms-smoothed envelope of the output. */
std::vector<float> amplitudeEnvelope (const std::vector<float>& x)
{
    std::vector<float> env (x.size());
    float state = 0.0f;
    // One-pole smoother with a 96-sample time constant: c = exp(-1 / 96) ≈ 0.9896, so each step
    // moves about 1 % of the way toward |x|, following the tremolo while averaging the rectified
    // carrier.
    const auto c = std::exp (-1.0f / (0.002f * (float) sampleRate));
    for (size_t i = 0; i < x.size(); ++i)
        env[i] = state = std::abs (x[i]) + c * (state - std::abs (x[i]));
    return env;
}
} // namespace

class TremoloRate : public TremoloEngine, public ::testing::WithParamInterface<float> {};

TEST_P (TremoloRate, OutputEnvelopeModulatesAtTheSpeed)
{
    const auto speedHz = GetParam();
    tremolo.setSpeed (speedHz);
    tremolo.setDepth (1.0f);
    tremolo.setThreshold (0.0f);    // 0 dB: a quiet input never opens the gate, so no push
    prepare();

    // Half a second of warm-up runs before the four seconds that are analysed.
    run ((int) sampleRate / 2, 0.1f);
    // A 1000 Hz carrier here; its rectified ripple lies far above the 0.5 to 15 Hz search band.
    const auto output = run ((int) sampleRate * 4, 0.1f, 1000.0f);
    EXPECT_NEAR (dominantFrequency (amplitudeEnvelope (output), sampleRate, 0.5, 15.0), speedHz, 0.05);
}

INSTANTIATE_TEST_SUITE_P (Speeds, TremoloRate, ::testing::Values (1.0f, 2.5f, 5.0f, 11.0f));

TEST_F (TremoloEngine, SynchronisedRatesFollowTheTempoWithinTheLimits)
{
    tremolo.setThreshold (0.0f);
    tremolo.setSync (true);
    prepare();

    struct Case { int index; double bpm; double expectedHz; };
    // Expected rates at 120 bpm for indices 10, 9 and 11, then the 20 Hz ceiling (index 0), the
    // 0.125 Hz floor (index 40), and the floor again at 0 bpm.
    for (auto c : { Case { 10, 120.0, 4.0 }, Case { 9, 120.0, 6.0 }, Case { 11, 120.0, 8.0 / 3.0 },
                    Case { 0, 120.0, 20.0 }, Case { 40, 120.0, 0.125 }, Case { 10, 0.0, 0.125 } })
    {
        tremolo.setSyncSpeed (c.index);
        tremolo.setCurrentTempo (c.bpm);
        // One block runs first, so the block measured afterwards is processed entirely with the
        // new index and tempo.
        run (blockSize, 0.01f);
        EXPECT_NEAR (measuredRateHz (0.01f), c.expectedHz, 1e-3) << "index " << c.index << " at " << c.bpm;
    }
}

TEST_F (TremoloEngine, LoudInputPushesRateAndDepthByThePolarities)
{
    tremolo.setSpeed (1.0f);
    tremolo.setThreshold (1.0f);       // -48 dB: a loud input holds the envelope at 1
    tremolo.setPolaritySpeed (1.0f);
    tremolo.setPolarityDepth (0.0f);
    prepare();

    // A quarter second at amplitude 0.5 brings the envelope to 1 before anything is measured.
    run ((int) sampleRate / 4, 0.5f);
    EXPECT_FLOAT_EQ (tremolo.getEnvelopeBuffer().getSample (0, blockSize - 1), 1.0f);
    // With the envelope at 1 and polarity speed 1, the 1 Hz speed is pushed to 400^0.4, about
    // 10.99 Hz.
    EXPECT_NEAR (measuredRateHz (0.5f), std::pow (400.0, 0.4), 1e-3);

    // Polarity depth 0 with the envelope at 1: the tremolo vanishes.
    const auto& modulation = tremolo.getModulationBuffer();
    EXPECT_LT (modulation.getMagnitude (0, 0, blockSize), 1e-6f);

    // Polarity speed 0 divides the rate, down to the floor.
    tremolo.setPolaritySpeed (0.0f);
    run (blockSize, 0.5f);
    // 0.125 Hz is the same floor that the synchronised rates stop at.
    EXPECT_NEAR (measuredRateHz (0.5f), 0.125, 1e-4);

    // Polarity depth 1 drives the depth to full.
    tremolo.setPolarityDepth (1.0f);
    tremolo.setDepth (0.0f);
    tremolo.setSpeed (5.0f);
    tremolo.setPolaritySpeed (0.5f);
    tremolo.setLFOType (2);
    // A full second at LFO type 2, the square wave of the next test, lets the pushed depth reach
    // full before the magnitude is read.
    run ((int) sampleRate, 0.5f);
    EXPECT_NEAR (modulation.getMagnitude (0, 0, blockSize), 1.0f, 1e-3);
}

TEST_F (TremoloEngine, SquareWaveSwingsTheTriodeDriveBetweenHalfAndOneAndAHalf)
{
    tremolo.setDepth (1.0f);
    tremolo.setLFOType (2);
    tremolo.setThreshold (0.0f);
    prepare();

    // Both start at the drive's centre of 1.0; the drive is 1 + 0.5 m, so 0.5 and 1.5 mean that m
    // reaches -1 and +1.
    float lowest = 1.0f, highest = 1.0f;
    // sampleRate / blockSize gives 187 blocks, about one second, or five cycles at the fixture's 5
    // Hz speed.
    for (int block = 0; block < (int) sampleRate / blockSize; ++block)
    {
        run (blockSize, 0.01f);
        const auto& m = tremolo.getModulationBuffer();
        for (int i = 0; i < blockSize; ++i)
        {
            lowest = jmin (lowest, 1.0f + 0.5f * m.getSample (0, i));
            highest = jmax (highest, 1.0f + 0.5f * m.getSample (0, i));
        }
    }

    EXPECT_NEAR (lowest, 0.5f, 1e-3f);
    EXPECT_NEAR (highest, 1.5f, 1e-3f);
}

TEST_F (TremoloEngine, VolumeAtMinusEightyIsExactSilence)
{
    tremolo.setTremoloEngine (0);
    tremolo.setVolume (-80.0f);
    prepare();
    // The first four blocks are discarded; only the second run must be exactly zero.
    run (blockSize * 4, 0.5f);

    for (auto x : run (blockSize * 4, 0.5f))
        ASSERT_EQ (x, 0.0f);

    EXPECT_FLOAT_EQ (tremolo.getMixProportion(), 0.1f);
}

TEST_F (TremoloEngine, BypassLeavesAudioBitExactWhileTheLfoRuns)
{
    tremolo.setBypass (true);
    prepare();

    AudioBuffer<float> input (2, blockSize);
    // A fixed seed makes the input the same on every run.
    Random random (3);
    for (int ch = 0; ch < 2; ++ch)
        for (int i = 0; i < blockSize; ++i)
            input.setSample (ch, i, random.nextFloat() - 0.5f);

    for (int block = 0; block < 4; ++block)
    {
        const auto before = tremolo.getOscillator().getPhase (0);
        // The input is recopied every block because processing happens in place.
        buffer.makeCopyOf (input);
        tremolo.processBlock (dsp::AudioBlock<float> (buffer));

        for (int ch = 0; ch < 2; ++ch)
            for (int i = 0; i < blockSize; ++i)
                ASSERT_EQ (buffer.getSample (ch, i), input.getSample (ch, i));

        // The phase must still advance while bypassed, while the envelope and LFO buffers stay at
        // zero.
        EXPECT_NE (tremolo.getOscillator().getPhase (0), before);
        EXPECT_EQ (tremolo.getEnvelopeBuffer().getMagnitude (0, 0, blockSize), 0.0f);
        EXPECT_EQ (tremolo.getLFOBuffer().getMagnitude (0, blockSize), 0.0f);
    }
}

TEST_F (TremoloEngine, MonoUsesItsChannelAndStereoTheMean)
{
    tremolo.setThreshold (1.0f);
    prepare (1);
    run ((int) sampleRate / 10, 0.5f);
    EXPECT_FLOAT_EQ (tremolo.getEnvelopeBuffer().getSample (0, blockSize - 1), 1.0f);

    // Opposite channels cancel in the mean: the gate never opens.
    prepare (2);
    for (int block = 0; block < 20; ++block)
    {
        for (int i = 0; i < blockSize; ++i)
        {
            buffer.setSample (0, i, 0.5f * std::sin ((float) i * 0.05f));
            buffer.setSample (1, i, -0.5f * std::sin ((float) i * 0.05f));
        }
        tremolo.processBlock (dsp::AudioBlock<float> (buffer));
    }
    EXPECT_EQ (tremolo.getEnvelopeBuffer().getMagnitude (0, 0, blockSize), 0.0f);
}

TEST_F (TremoloEngine, BlocksBeforePrepareAreUntouched)
{
    // No prepare call here: only the fixture's constructor has run, and the buffer is sized by
    // hand.
    buffer.setSize (2, blockSize);
    buffer.clear();
    buffer.setSample (0, 3, 0.7f);
    tremolo.processBlock (dsp::AudioBlock<float> (buffer));
    EXPECT_EQ (buffer.getSample (0, 3), 0.7f);
}

TEST_F (TremoloEngine, ProcessingDoesNotAllocate)
{
    // Unlike the fixture's engine, this one has its LEDs and waveform display attached, so the
    // visualisation path is counted too.
    CrushLEDComponent ledEnvelope, ledLFO, ledBypass;
    zenko::WaveformDisplayComponent display (3);
    SkelvaneTremolo fed (&ledEnvelope, &ledLFO, &ledBypass, &display);
    fed.setTremoloEngine (2);
    fed.setEnvelopeMode (2);

    // Each visualisation component is initialised before the engine is prepared.
    for (auto* c : std::initializer_list<zenko::AudioVisualisationComponent*> { &ledEnvelope, &ledLFO, &ledBypass, &display })
        c->initAudio (sampleRate, blockSize, true);

    fed.prepareToPlay (sampleRate, blockSize);
    buffer.setSize (2, blockSize);

    for (int block = 0; block < 100; ++block)
    {
        for (int i = 0; i < blockSize; ++i)
        {
            const auto x = 0.3f * std::sin ((float) (block * blockSize + i) * 0.03f);
            buffer.setSample (0, i, x);
            buffer.setSample (1, i, x);
        }

        // Depth cycles through 0 to 6/7 and the LFO type through 0, 1 and 2, so parameters change
        // between blocks.
        fed.setDepth ((float) (block % 7) / 7.0f);
        fed.setLFOType (block % 3);

        // The counter's scope covers only processBlock; filling the buffer and the setters above
        // lie outside it.
        skelvane::test::ScopedAllocationCounter allocations;
        fed.processBlock (dsp::AudioBlock<float> (buffer));
        ASSERT_EQ (allocations.count(), 0u);
    }
}
