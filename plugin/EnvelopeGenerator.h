#pragma once

#include <JuceHeader.h>

/** Turns a mono signal into a gate-driven control signal in [0, 1].

    An RMS detector follows the input; a threshold with hysteresis opens and closes a gate; the
    gate drives an ADSR. Setters may be called from any thread; processSamples runs on the audio
    thread and picks the new settings up at its next call.
*/
class EnvelopeGenerator
{
public:
    EnvelopeGenerator();

    /** dB, clamped to [-200, 100]: the detected level at which the gate opens. */
    void setThreshold (float thresholdDb);
    /** dB, clamped to [0, 100]: how far below the threshold the level must fall to close the gate. */
    void setThresholdHysteresis (float hysteresisDb);
    /** Peak detection of the half-wave rectified input instead of RMS. */
    void setEnvelopeRectifier (bool shouldRectify);
    /** ms, clamped to [0.001, 10000]. */
    void setAttackTime (float attackMs);
    /** ms, clamped to [10, 50000]. */
    void setReleaseTime (float releaseMs);
    /** ms, clamped to [10, 50000]. */
    void setDecayTime (float decayMs);
    /** Clamped to [0, 1]. */
    void setSustainLevel (float sustainLevel);

    /** Audio thread, before the first processSamples. Leaves the generator idle, gate closed. */
    void initProcessing (double sampleRate);

    /** Detector states become value (a squared level for the RMS detector); the envelope goes
        idle and the gate closes. */
    void reset (float value);

    /** Derives the working values from the settings; processSamples calls it when needed. */
    void updateProcessing();

    /** In place: each input sample is replaced by the envelope. Untouched before initProcessing. */
    void processSamples (float* samples, int numSamples) noexcept;

    bool isGateOpen() const noexcept { return gateOpen; }

private:
    /** The gate and the envelope for one detected level. */
    float step (float level) noexcept
    {
        if (gateOpen)
        {
            if (level < offLevel)
            {
                gateOpen = false;
                envelope.noteOff();
            }
        }
        else if (level >= onLevel)
        {
            gateOpen = true;
            envelope.noteOn();
        }

        return juce::jlimit (0.0f, 1.0f, envelope.getNextSample());
    }

    void markChanged() noexcept { parametersChanged.store (true); }

    std::atomic<float> thresholdDb { -100.0f };
    std::atomic<float> hysteresisDb { 6.0f };
    std::atomic<bool> rectifier { false };
    std::atomic<float> attackMs { 1.0f };
    std::atomic<float> releaseMs { 50.0f };
    std::atomic<float> sustainLevel { 0.5f };
    std::atomic<float> decayMs { 10.0f };

    std::atomic<bool> parametersChanged { true };
    bool isPrepared = false;
    bool gateOpen = false;
    double sampleRate = 44100.0;

    float onLevelDb = 0.0f, offLevelDb = 0.0f;
    float onLevel = 0.0f, offLevel = 0.0f;
    bool useRectifier = false;

    juce::zenko::BallisticsFilter<float> peakDetector;
    juce::zenko::BallisticsRMSFilter<float> rmsDetector;
    juce::zenko::ADSR<float> envelope;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (EnvelopeGenerator)
};
