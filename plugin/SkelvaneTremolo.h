#pragma once

#include <JuceHeader.h>

#include <array>

#include "EnvelopeGenerator.h"
#include "LEDComponents.h"

/** The dynamic tremolo: an envelope detector on the input pushes the LFO's rate and depth, the
    LFO drives one of three gain laws (engine 2 is a bias tremolo through a triode stage), and
    the envelope, the LFO and the result feed the pedal LEDs and the waveform display.

    Setters may be called from any thread: each stores into its own atomic and raises a flag
    that the audio thread consumes at the start of the next block.
*/
class SkelvaneTremolo
{
public:
    /** Any pointer may be null; none is owned. */
    SkelvaneTremolo (CrushLEDComponent* envelopeLED, CrushLEDComponent* lfoLED, CrushLEDComponent* bypassLED,
                     juce::zenko::WaveformDisplayComponent* display);

    void setSpeed (float speedHz)                   { store (speed, speedHz); }
    void setDepth (float depthNormalised)           { store (depth, depthNormalised); }
    void setSymmetry (float symmetryNormalised)     { store (symmetry, symmetryNormalised); }
    void setVolume (float volumeDb)                 { store (volume, volumeDb); }
    void setThreshold (float thresholdNormalised)   { store (threshold, thresholdNormalised); }
    void setRelease (float releaseSeconds)          { store (release, releaseSeconds); }
    void setPolaritySpeed (float polarityNormalised){ store (polaritySpeed, polarityNormalised); }
    void setPolarityDepth (float polarityNormalised){ store (polarityDepth, polarityNormalised); }
    /** 0 triangle, 1 sine, 2 square. */
    void setLFOType (int type)                      { store (lfoType, type); }
    void setBypass (bool shouldBypass)              { store (bypass, shouldBypass); }
    /** 0 plain, 1 photocell, 2 bias tremolo through the triode stage. */
    void setTremoloEngine (int engine)              { store (tremoloEngine, engine); }
    /** 0 envelope follower (not available: no push), any other value the gated generator. */
    void setEnvelopeMode (int mode)                 { store (envelopeMode, mode); }
    void setSync (bool shouldSync)                  { store (sync, shouldSync); }
    /** Index into the note-value list. */
    void setSyncSpeed (int index)                   { store (syncSpeed, index); }

    /** Audio thread, just before each block. */
    void setCurrentTempo (double bpm) noexcept      { currentTempo = bpm; }

    void prepareToPlay (double sampleRate, int samplesPerBlock);
    void reset();
    /** In place; any length, at most two channels are processed. */
    void processBlock (juce::dsp::AudioBlock<float> block);

    /** The LFO rate the block would start from, before the envelope's push (Hz). */
    float getBaseRateHz() const;
    const juce::zenko::LowFrequencyOscillator<float>& getOscillator() const noexcept { return oscillator; }
    int getActiveEngine() const noexcept { return activeEngine; }
    float getMixProportion() const noexcept { return mixer.getMixProportion(); }

    /** Scratch signals of the last block, for inspection: the envelope, the modulation, and the
        LFO (channel 0 scaled by the depth, channel 1 the raw or LED-mapped LFO). */
    const juce::AudioBuffer<float>& getEnvelopeBuffer() const noexcept { return envelopeBuffer; }
    const juce::AudioBuffer<float>& getModulationBuffer() const noexcept { return modulationBuffer; }
    const juce::AudioBuffer<float>& getLFOBuffer() const noexcept { return lfoBuffer; }

private:
    // The benchmarks time the stages one by one.
    friend struct SkelvaneTremoloStages;

    template <typename T, typename V>
    void store (std::atomic<T>& cell, V value)
    {
        cell.exchange ((T) value);
        parametersChanged = true;
    }

    void init();
    void updateProcessing();
    void processPiece (juce::dsp::AudioBlock<float> block);
    void pushBypassLED (int numSamples, bool isBypassed);
    void pushTraces (juce::dsp::AudioBlock<float> block, bool isBypassed);
    void processEnvelope (juce::dsp::AudioBlock<float> block, int mode, bool isBypassed);
    void processLFO (juce::dsp::AudioBlock<float> block, int engine, bool isBypassed);
    void processTremolo (juce::dsp::AudioBlock<float> block, int engine, bool isBypassed);
    void processTriodePath (juce::dsp::AudioBlock<float> block);
    template <bool ramping, bool stereo>
    void runTriodePath (juce::dsp::AudioBlock<float> block);

    static void push (juce::zenko::AudioVisualisationComponent* target, juce::AudioBuffer<float>& buffer,
                      int firstChannel, int numChannels, int numSamples);

    std::atomic<float> speed { 1.0f }, depth { 0.5f }, symmetry { 0.5f }, volume { 0.0f },
                       threshold { 0.5f }, release { 0.2f }, polaritySpeed { 0.5f }, polarityDepth { 0.5f };
    std::atomic<int> lfoType { 0 }, tremoloEngine { 1 }, envelopeMode { 1 }, syncSpeed { 10 };
    std::atomic<bool> bypass { false }, sync { false };

    double currentTempo = 120.0;
    std::atomic<bool> parametersChanged { false }, prepared { false };
    double sampleRate = 44100.0;
    int activeEngine = -1, activeEnvelopeMode = -1;
    // Parsed once: turning a note-value text into a rate allocates, which the audio thread may not.
    std::array<juce::zenko::DelayLineHelpers::NoteValue, 33> noteValues;

    CrushLEDComponent* ledEnvelope;
    CrushLEDComponent* ledLFO;
    CrushLEDComponent* ledBypass;
    juce::zenko::WaveformDisplayComponent* waveformDisplay;

    juce::zenko::LowFrequencyOscillator<float> oscillator;
    juce::zenko::LogSmoothedValue<float> depthSmoother, volumeSmoother;
    juce::zenko::TPTFilter1stOrder<float> modulationFilter, displayFilter;
    EnvelopeGenerator envelopeGenerator;
    juce::zenko::DryWetMixer<float> mixer;
    juce::zenko::TPTFilter1stOrder<float> outputFilter;
    juce::zenko::CommonCathodeTriodeAmplifierStage triode;
    juce::zenko::LinearSmoothedValue<float> preTriodeGain, postTriodeGain;

    juce::AudioBuffer<float> envelopeBuffer, modulationBuffer, lfoBuffer, displayBuffer;

    // Per-sample values of the LFO rate and of the ramps, one channel each.
    enum Ramp { rateRamp, depthRamp, volumeRamp, preGainRamp, postGainRamp, dryRamp, wetRamp, numRamps };
    juce::AudioBuffer<float> rampBuffer;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (SkelvaneTremolo)
};
