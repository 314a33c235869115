/*
 * Checks that the DSP building blocks of the tremolo chain run eight blocks without any heap
 * allocation, including setting changes between blocks and within them. Every object is prepared
 * before the allocation counter exists, so allocation during preparation is allowed and only the
 * processing loop is counted.
 */
#include <JuceHeader.h>
#include <gtest/gtest.h>

#include "EnvelopeGenerator.h"
#include "support/AllocationCounter.h"

using namespace juce::zenko;

// Everything the tremolo chain calls per block, after prepare, including setting changes that
// the audio thread makes between blocks: none of it may touch the heap.
TEST (AllocationFreeProcessing, EveryBuildingBlockProcessesWithoutAllocating)
{
    constexpr double sampleRate = 48000.0;
    constexpr int blockSize = 512;

    LowFrequencyOscillator<float> lfo;
    lfo.prepare (sampleRate, blockSize, 1);
    lfo.reset (0.0);

    zenko::LinearSmoothedValue<float> linear;
    linear.reset (sampleRate, 0.005, 1);
    LogSmoothedValue<float> log;
    log.reset (sampleRate, 0.05, true, 1);

    DryWetMixer<float> mixer;
    mixer.prepare (sampleRate, blockSize, 2);

    TPTFilter1stOrder<float> onePole;
    onePole.prepare (sampleRate, blockSize, 2);
    TPTFilterSVF<float> svf;
    svf.prepare (sampleRate, blockSize, 2);
    TPTFilterSVFPlus<float> tilt;
    tilt.setParameters (TPTFilterSVFPlus<float>::tilt, 600.0f, 0.70710677f, 1.0f, TPTFilterSVFPlus<float>::none);
    tilt.prepare (sampleRate, blockSize, 2);

    CommonCathodeTriodeAmplifierStage triode;
    triode.prepare (sampleRate, blockSize, 2);

    EnvelopeGenerator envelope;
    envelope.initProcessing (sampleRate);

    juce::AudioBuffer<float> buffer (2, blockSize);
    juce::dsp::AudioBlock<float> block (buffer);

    // The counter only counts allocations made from here on, so any object that may allocate while
    // it is set up must be created and prepared above this line.
    skelvane::test::ScopedAllocationCounter counter;

    for (int b = 0; b < 8; ++b)
    {
        for (int ch = 0; ch < 2; ++ch)
            for (int i = 0; i < blockSize; ++i)
                buffer.setSample (ch, i, 0.5f * (float) std::sin (0.05 * (b * blockSize + i)));

        envelope.setThreshold (-20.0f - (float) b);
        envelope.setReleaseTime (100.0f + (float) b);
        envelope.processSamples (buffer.getWritePointer (0), blockSize);

        // Taking b % 4 visits LFO types 0 to 3 over the eight blocks, so changing the type between
        // blocks is also checked for allocations.
        lfo.setType ((LowFrequencyOscillator<float>::TypeLFO) (b % 4));
        lfo.setVolume (b % 2 == 0 ? 1.0f : 0.5f);

        for (int i = 0; i < blockSize; ++i)
        {
            // The frequency changes on every sample to cover updates made in the middle of a
            // block, not only between blocks.
            lfo.setFrequency (1.0f + (float) i * 0.01f);
            buffer.getWritePointer (1)[i] *= lfo.getNextSample (0);
        }

        linear.setTargetValue ((float) b);
        log.setTargetValue ((float) b);
        linear.applyGain (block);
        log.applyGain (block);

        mixer.setMixProportion (0.1f * (float) b);
        // The dry signal is captured before the filters and the triode change the block, and it is
        // mixed back in after them, just as the chain wraps its wet processing.
        mixer.pushDrySamples (block, 1.0f);
        onePole.setCutoffFrequency (1000.0f + 100.0f * (float) b);
        onePole.process (block);
        triode.process (block);
        svf.process (block);
        tilt.setGain (1.0f + 0.3f * (float) b);
        tilt.process (block);
        mixer.mixWetSamples (block);
    }

    EXPECT_EQ (counter.count(), 0u);
}
