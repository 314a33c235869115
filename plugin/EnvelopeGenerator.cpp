/*
 * Settings arrive through clamped atomic setters that each raise a change flag. When
 * processSamples runs on the audio thread and sees that flag, it has updateProcessing turn the
 * settings into gate levels and envelope times before the block. Each sample then passes through a
 * peak or RMS level detector and then step, which opens or closes the gate and advances the
 * envelope. initProcessing must run first: until it sets isPrepared, processSamples leaves the
 * buffer untouched.
 */
#include "EnvelopeGenerator.h"

EnvelopeGenerator::EnvelopeGenerator()
{
    peakDetector.setAttackTime (0.01f);
    peakDetector.setReleaseTime (10.0f);

    // 40 ms both ways: the gate should follow notes, not the waveform's own cycles.
    rmsDetector.setAttackTime (40.0f);
    rmsDetector.setReleaseTime (40.0f);
    rmsDetector.setMustApplySqrt (true);

    envelope.setAlgorithm (2);
    envelope.setFullResetModeEnabled (false);
    envelope.setMinimoogModeEnabled (false);
    envelope.setNoInputTriggeringModeEnabled (false);
}

void EnvelopeGenerator::setThreshold (float newThresholdDb)
{
    // Each setter stores its value before raising the flag, so the audio thread never sees the
    // flag without the new value.
    thresholdDb.store (juce::jlimit (-200.0f, 100.0f, newThresholdDb));
    markChanged();
}

void EnvelopeGenerator::setThresholdHysteresis (float newHysteresisDb)
{
    hysteresisDb.store (juce::jlimit (0.0f, 100.0f, newHysteresisDb));
    markChanged();
}

void EnvelopeGenerator::setEnvelopeRectifier (bool shouldRectify)
{
    rectifier.store (shouldRectify);
    markChanged();
}

void EnvelopeGenerator::setAttackTime (float newAttackMs)
{
    attackMs.store (juce::jlimit (0.001f, 10000.0f, newAttackMs));
    markChanged();
}

void EnvelopeGenerator::setReleaseTime (float newReleaseMs)
{
    releaseMs.store (juce::jlimit (10.0f, 50000.0f, newReleaseMs));
    markChanged();
}

void EnvelopeGenerator::setDecayTime (float newDecayMs)
{
    decayMs.store (juce::jlimit (10.0f, 50000.0f, newDecayMs));
    markChanged();
}

void EnvelopeGenerator::setSustainLevel (float newSustainLevel)
{
    sustainLevel.store (juce::jlimit (0.0f, 1.0f, newSustainLevel));
    markChanged();
}

void EnvelopeGenerator::initProcessing (double newSampleRate)
{
    sampleRate = newSampleRate;
    peakDetector.prepare (newSampleRate, 512, 1);
    rmsDetector.prepare (newSampleRate, 512, 1);
    envelope.setSampleRate (newSampleRate);
    updateProcessing();

    peakDetector.reset (0.0f);
    rmsDetector.reset (0.0f);
    envelope.noteOff();
    envelope.reset();
    gateOpen = false;
    isPrepared = true;
}

void EnvelopeGenerator::reset (float value)
{
    peakDetector.reset (value);
    rmsDetector.reset (value);
    envelope.noteOff();
    envelope.reset();
    gateOpen = false;
}

void EnvelopeGenerator::updateProcessing()
{
    // The flag is cleared before the settings are read, so a setter that runs during this update
    // raises it again and the next block picks up its value; clearing it afterwards could lose
    // that change.
    parametersChanged.store (false);

    // The curve targets are fixed: a 10 % overshoot gives a quick, rounded attack, and 1 %
    // undershoot a release that spends most of its time near silence.
    envelope.setTimeParameters ((float) (attackMs.load() * 0.001), (float) (decayMs.load() * 0.001), sustainLevel.load(),
                                (float) (releaseMs.load() * 0.001), 0.1f, 0.01f);

    // Example: a threshold of −40 dB with 6 dB of hysteresis opens the gate at a level of 0.01 and
    // closes it below about 0.005. At −200 dB the open level becomes gain 0, so any non-negative
    // level opens the gate.
    onLevelDb = thresholdDb.load();
    offLevelDb = onLevelDb - hysteresisDb.load();
    onLevel = juce::Decibels::decibelsToGain (onLevelDb, -200.0f);
    offLevel = juce::Decibels::decibelsToGain (offLevelDb, -200.0f);
    useRectifier = rectifier.load();
}

void EnvelopeGenerator::processSamples (float* samples, int numSamples) noexcept
{
    if (! isPrepared)
        return;

    if (parametersChanged.load())
        updateProcessing();

    // The level detector and the gate run in one loop, so the detector's chain from sample to
    // sample overlaps with the envelope's work.
    if (useRectifier)
    {
        for (int i = 0; i < numSamples; ++i)
            samples[i] = step (peakDetector.processSample (0, samples[i]));
    }
    else
    {
        using Detector = juce::zenko::BallisticsRMSFilter<float>;
        // The RMS detector runs inline: its coefficients and state are read once, meanSquare
        // carries the state from sample to sample, and it is written back after the loop so the
        // next block continues from it.
        const auto attack = rmsDetector.getAttackCoefficient();
        const auto release = rmsDetector.getReleaseCoefficient();
        auto meanSquare = rmsDetector.getState (0);

        // The constructor turns the square root on, so this is the usual path, and it gives an
        // amplitude on the same scale as onLevel and offLevel.
        if (rmsDetector.getMustApplySqrt())
        {
            for (int i = 0; i < numSamples; ++i)
                samples[i] = step (std::sqrt (Detector::followStep (meanSquare, samples[i] * samples[i], attack, release)));
        }
        else
        {
            for (int i = 0; i < numSamples; ++i)
                samples[i] = step (Detector::followStep (meanSquare, samples[i] * samples[i], attack, release));
        }

        rmsDetector.setState (0, meanSquare);
    }
}
