/*
 * Tests that drive a SkelvaneAudioProcessor block by block with a running sine and check what
 * reaches its engine: the LFO shape, the tilt gain, the tempo, the LEDs and waveform after a
 * reset, mono processing, the spring's mix and pause behaviour, allocation-free processing and the
 * spring response length. Parameters are set with normalised values, and most tests call prepare
 * only after setting them, because they read engine state straight after preparing. processBlocks
 * and fillSine share the fixture's sample counter, so successive blocks continue one unbroken
 * sine.
 */
#include <gtest/gtest.h>

#include <JuceHeader.h>

#include "PluginProcessor.h"
#include "support/AllocationCounter.h"
#include "support/TestEnvironment.h"

using namespace juce;

namespace
{
// The fixture's rate and block size, also used for each hand-built reference, so outputs can be
// compared sample for sample.
constexpr double sampleRate = 48000.0;
constexpr int blockSize = 256;

// A play head whose answer the test controls: no position at all when hasPosition is false, and a
// position without a tempo when bpm is zero or below.
struct FixedPlayHead : public AudioPlayHead
{
    Optional<PositionInfo> getPosition() const override
    {
        if (! hasPosition)
            return {};

        PositionInfo info;
        if (bpm > 0.0)
            info.setBpm (bpm);
        return info;
    }

    bool hasPosition = true;
    double bpm = 0.0;
};

class SignalChain : public ::testing::Test
{
protected:
    // Input and output get the same channel count, and the buffer is sized to one block, so each
    // processBlock call handles exactly blockSize samples.
    void prepare (int numChannels = 2)
    {
        processor.setPlayConfigDetails (numChannels, numChannels, sampleRate, blockSize);
        processor.prepareToPlay (sampleRate, blockSize);
        buffer.setSize (numChannels, blockSize);
    }

    // Every channel gets the same sample, and position advances once per sample rather than per
    // channel. The next call therefore picks up the wave where the last one stopped; at 0.05 rad
    // per sample and 48 kHz the sine is about 382 Hz.
    void fillSine (AudioBuffer<float>& b, float amplitude)
    {
        for (int i = 0; i < b.getNumSamples(); ++i, ++position)
        {
            const auto x = amplitude * std::sin (0.05f * (float) position);
            for (int ch = 0; ch < b.getNumChannels(); ++ch)
                b.setSample (ch, i, x);
        }
    }

    void processBlocks (int count, float amplitude = 0.3f)
    {
        for (int block = 0; block < count; ++block)
        {
            fillSine (buffer, amplitude);
            processor.processBlock (buffer, midi);
        }
    }

    // The value is normalised to 0..1, not in the parameter's own units.
    void set (const char* id, float normalised)
    {
        processor.getParameterForID (id, false)->setValueNotifyingHost (normalised);
    }

    // Declared before processor, so it is constructed before the processor and destroyed after it.
    skelvane::test::ScopedHome home { true };
    SkelvaneAudioProcessor processor;
    AudioBuffer<float> buffer;
    MidiBuffer midi;
    // The sample index shared by every fillSine call in a test; nothing resets it between blocks.
    int64 position = 0;
};
} // namespace

// Normalised choices 0, 0.5 and 1 must select square, sine and triangle. prepare runs after each
// set because the shape is read straight after preparing.
TEST_F (SignalChain, LfoTypeChoicesMapToTheEngineShapes)
{
    using Oscillator = zenko::LowFrequencyOscillator<float>;
    struct Case { float choice; Oscillator::TypeLFO shape; };

    for (auto c : { Case { 0.0f, Oscillator::square }, Case { 0.5f, Oscillator::sine }, Case { 1.0f, Oscillator::triangle } })
    {
        set ("LFOT", c.choice);
        prepare();
        EXPECT_EQ (processor.tremolo->getOscillator().getType(), c.shape) << c.choice;
    }
}

TEST_F (SignalChain, ToneSetsTheTiltGain)
{
    set ("TONE", 1.0f);
    prepare();
    EXPECT_NEAR (processor.toneFilter.getGain(), 3.981f, 1e-3f);

    // After the first prepare, a processed block has to pick up the new TONE value on its own; at
    // 0 the tilt gain is exactly 1.
    set ("TONE", 0.0f);
    processBlocks (1);
    EXPECT_FLOAT_EQ (processor.toneFilter.getGain(), 1.0f);
}

// The processor's output is compared exactly with a SkelvaneTremolo configured by hand, so every
// parameter must arrive in the units shown and the arithmetic must run in the same order.
TEST_F (SignalChain, ParametersReachTheEngineInItsUnits)
{
    // A stand-alone engine set by hand with the units the processor must hand over.
    set ("SPEED", 0.6f);
    set ("DEPTH", 0.8f);
    set ("SYM", 0.3f);
    set ("VOL", 0.75f);
    set ("PLSP", 0.9f);
    set ("PLDP", 0.2f);
    set ("REL", 0.4f);
    set ("THR", 0.7f);
    set ("LFOT", 0.5f);
    prepare();

    SkelvaneTremolo reference (nullptr, nullptr, nullptr, nullptr);
    reference.setTremoloEngine (2);
    reference.setEnvelopeMode (2);
    // Speed and release are copied from the processor's own parameters, so only their hand-over is
    // tested here, not their mapping.
    reference.setSpeed ((float) processor.prmSpeed->get());
    reference.setRelease ((float) processor.prmRelease->get());
    // VOL at 0.75 is expected to reach the engine as -6.
    reference.setVolume (-6.0f);
    reference.setSync (false);
    reference.setSyncSpeed (10);
    reference.setDepth (0.8f);
    reference.setSymmetry (0.3f);
    reference.setPolaritySpeed (0.9f);
    reference.setPolarityDepth (0.2f);
    reference.setThreshold (0.7f);
    reference.setBypass (false);
    // LFOT at 0.5 arrives as type 1, the sine choice from the first test.
    reference.setLFOType (1);
    reference.prepareToPlay (sampleRate, blockSize);

    AudioBuffer<float> expected (2, blockSize);
    for (int block = 0; block < 40; ++block)
    {
        // Five loud blocks (0.6) alternate with five quiet ones (0.01), so the threshold set from
        // THR is crossed in both directions over the 40 blocks.
        fillSine (buffer, block % 10 < 5 ? 0.6f : 0.01f);
        // The input is copied before the processor overwrites buffer in place.
        expected.makeCopyOf (buffer);
        processor.processBlock (buffer, midi);
        // 120 is the tempo the processor falls back to without a play head, as the tempo test
        // checks.
        reference.setCurrentTempo (120.0);
        reference.processBlock (dsp::AudioBlock<float> (expected));

        for (int ch = 0; ch < 2; ++ch)
            for (int i = 0; i < blockSize; ++i)
                ASSERT_EQ (buffer.getSample (ch, i), expected.getSample (ch, i)) << "block " << block;
    }
}

// The tempo follows a play head that has a bpm. It falls back to 120 with no play head, a position
// without a tempo, or no position at all.
TEST_F (SignalChain, TempoComesFromThePlayHeadWithA120Fallback)
{
    prepare();
    processBlocks (1);
    EXPECT_DOUBLE_EQ (processor.getLastTempo(), 120.0);

    FixedPlayHead playHead;
    processor.setPlayHead (&playHead);
    playHead.bpm = 90.0;
    processBlocks (1);
    EXPECT_DOUBLE_EQ (processor.getLastTempo(), 90.0);

    playHead.bpm = 0.0;         // a position without a tempo
    processBlocks (1);
    EXPECT_DOUBLE_EQ (processor.getLastTempo(), 120.0);

    playHead.hasPosition = false;
    processBlocks (1);
    EXPECT_DOUBLE_EQ (processor.getLastTempo(), 120.0);
    // Detached before the local playHead goes out of scope, because the fixture's processor lives
    // on after the test body ends.
    processor.setPlayHead (nullptr);
}

// THR at 1 and 20 loud blocks give the envelope and LFO LEDs something to show before reset. Each
// LED is refreshed before its window peak is read. The bypass LED must still read 1 afterwards.
TEST_F (SignalChain, ResetClearsEnvelopeLfoAndWaveformButNotTheBypassLed)
{
    set ("THR", 1.0f);
    prepare();
    processBlocks (20, 0.5f);
    processor.reset();

    for (auto* led : { processor.ledEnvelope.get(), processor.ledLFO.get(), processor.ledBypass.get() })
    {
        led->initRefresh();
        led->processRefresh();
        led->processRefresh();
    }

    EXPECT_EQ (processor.ledEnvelope->getWindowPeak (0), 0.0f);
    EXPECT_EQ (processor.ledLFO->getWindowPeak (0), 0.0f);
    EXPECT_EQ (processor.ledBypass->getWindowPeak (0), 1.0f);

    processor.waveformDisplay->initRefresh();
    processor.waveformDisplay->processRefresh();
    // Each of the three waveform traces must be all zero after the reset.
    for (int trace = 0; trace < 3; ++trace)
        for (auto v : processor.waveformDisplay->getMaxima (trace))
            ASSERT_EQ (v, 0.0f);
}

// With one channel in and out, the spring at half mix must still give a non-silent block whose
// last sample is finite.
TEST_F (SignalChain, MonoTrackProcessesOneChannel)
{
    set ("SPRING", 1.0f);
    set ("MIX", 0.5f);
    prepare (1);
    processBlocks (10);
    EXPECT_GT (buffer.getMagnitude (0, 0, blockSize), 0.0f);
    EXPECT_TRUE (std::isfinite (buffer.getSample (0, blockSize - 1)));
}

// With the spring on and MIX at 0, channel 0 must match a second processor left at its default
// parameters, within 1e-6.
TEST_F (SignalChain, SpringWithMixAtZeroGivesTheTremoloOutput)
{
    set ("SPRING", 1.0f);
    set ("MIX", 0.0f);
    prepare();

    SkelvaneAudioProcessor dry;
    dry.setPlayConfigDetails (2, 2, sampleRate, blockSize);
    dry.prepareToPlay (sampleRate, blockSize);

    AudioBuffer<float> reference (2, blockSize);
    for (int block = 0; block < 20; ++block)
    {
        fillSine (buffer, 0.3f);
        reference.makeCopyOf (buffer);
        processor.processBlock (buffer, midi);
        dry.processBlock (reference, midi);

        for (int i = 0; i < blockSize; ++i)
            ASSERT_NEAR (buffer.getSample (0, i), reference.getSample (0, i), 1e-6f);
    }
}

// The counter is scoped to processBlock alone, so building the sine and setting parameters are not
// counted. DEPTH steps through 0, 0.2, 0.4, 0.6 and 0.8, so parameter changes land between blocks
// in both spring states.
TEST_F (SignalChain, ProcessingDoesNotAllocateWithSpringOnOrOff)
{
    prepare();

    for (auto spring : { 0.0f, 1.0f })
    {
        set ("SPRING", spring);
        set ("MIX", 0.5f);

        for (int block = 0; block < 50; ++block)
        {
            fillSine (buffer, 0.3f);
            set ("DEPTH", (float) (block % 5) / 5.0f);

            skelvane::test::ScopedAllocationCounter allocations;
            processor.processBlock (buffer, midi);
            ASSERT_EQ (allocations.count(), 0u) << "spring " << spring << " block " << block;
        }
    }
}

TEST_F (SignalChain, SpringOffLeavesTheSpringPathUntouched)
{
    // Two processors see the same impulse with the spring on; one then gets silent blocks with
    // the spring off. When both go on with the spring on, the interrupted one's tail must carry
    // on exactly where it stopped: had its spring run during the pause, the tail would have
    // moved on by as many blocks.
    set ("SPRING", 1.0f);
    set ("MIX", 1.0f);
    set ("DEPTH", 0.0f);
    prepare();

    SkelvaneAudioProcessor reference;
    // Both processors get the same normalised values, so their spring paths start out identical.
    for (auto* id : { "SPRING", "MIX", "DEPTH" })
        reference.getParameterForID (id, false)->setValueNotifyingHost (processor.getParameterForID (id, false)->getValue());
    reference.setPlayConfigDetails (2, 2, sampleRate, blockSize);
    reference.prepareToPlay (sampleRate, blockSize);

    // Both spring responses must be loaded before the impulse. Otherwise one processor could start
    // its tail later than the other.
    while (processor.convolution.isLoading() || reference.convolution.isLoading())
        Thread::sleep (10);

    AudioBuffer<float> other (2, blockSize);
    for (int block = 0; block < 40; ++block)
    {
        buffer.clear();
        // Only block 0 carries the impulse; the remaining 39 let the tail ring out equally in both
        // processors.
        if (block == 0)
        {
            buffer.setSample (0, 0, 0.5f);
            buffer.setSample (1, 0, 0.5f);
        }
        other.makeCopyOf (buffer);
        processor.processBlock (buffer, midi);
        reference.processBlock (other, midi);
    }

    set ("SPRING", 0.0f);
    // Only processor sees these 30 silent blocks with the spring off; reference processes nothing
    // in the meantime.
    processBlocks (30, 0.0f);
    set ("SPRING", 1.0f);

    double energy = 0.0;
    for (int block = 0; block < 20; ++block)
    {
        buffer.clear();
        other.clear();
        processor.processBlock (buffer, midi);
        reference.processBlock (other, midi);

        for (int i = 0; i < blockSize; ++i)
        {
            ASSERT_NEAR (buffer.getSample (0, i), other.getSample (0, i), 1e-5f) << "block " << block;
            energy += (double) other.getSample (0, i) * other.getSample (0, i);
        }
    }

    // Without this check, two silent outputs would also pass the comparison above.
    EXPECT_GT (energy, 1e-6);   // the tail is really there
}

// Checks that the spring response is resampled for the rate the host prepares at. The short sleep
// lets the load queued at construction start before isLoading is first polled.
TEST_F (SignalChain, SpringResponseIsResampledForTheHostRate)
{
    // The response is queued at construction; a host that prepares at 48 kHz only after the
    // loader has run must still get the resampled response, not the one built for 44.1 kHz.
    Thread::sleep (50);
    while (processor.convolution.isLoading())
        Thread::sleep (10);

    set ("SPRING", 1.0f);
    prepare();
    // The processed blocks give the processor a chance to take up the resampled response before
    // its length is read.
    processBlocks (8);
    EXPECT_EQ (processor.convolution.getCurrentResponseLength(), 278241);
}
