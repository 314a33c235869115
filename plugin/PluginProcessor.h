#pragma once

#include <JuceHeader.h>

#include "ImagesManager.h"
#include "LEDComponents.h"
#include "SkelvaneTremolo.h"

/** The Skelvane processor: the fifteen parameters, the per-user settings and the audio callback
    frame. Everything that must outlive an editor window lives here. */
class SkelvaneAudioProcessor : public juce::zenko::SuperAudioProcessor
{
public:
    SkelvaneAudioProcessor();
    ~SkelvaneAudioProcessor() override;

    //==============================================================================
    void prepareToPlay (double sampleRate, int samplesPerBlock) override;
    void releaseResources() override {}
    void processBlock (juce::AudioBuffer<float>&, juce::MidiBuffer&) override;
    using juce::AudioProcessor::processBlock;
    void reset() override;

    double getTailLengthSeconds() const override { return 0.0; }

    bool hasEditor() const override { return true; }
    juce::AudioProcessorEditor* createEditor() override;

    void updateProcessing() override;

    //==============================================================================
    /** Message thread. Writes the settings file, only when the presets folder exists. */
    void saveSettings();
    /** Message thread. Reads the settings file; a missing file selects the error page. */
    void loadSettings();
    using juce::zenko::SuperAudioProcessor::loadSettings;
    using juce::zenko::SuperAudioProcessor::saveSettings;

    juce::File getSettingsFile() const;

    /** The tempo handed to the tremolo in the last block (beats per minute). */
    double getLastTempo() const noexcept { return lastTempo; }

    //==============================================================================
    juce::zenko::CustomAudioParameterFloat* prmDepth = nullptr;
    juce::zenko::CustomAudioParameterFloat* prmSymmetry = nullptr;
    juce::zenko::CustomAudioParameterFloat* prmVolume = nullptr;
    juce::zenko::CustomAudioParameterFloat* prmThreshold = nullptr;
    juce::zenko::CustomAudioParameterFloat* prmPolaritySpeed = nullptr;
    juce::zenko::CustomAudioParameterFloat* prmPolarityDepth = nullptr;
    juce::zenko::CustomAudioParameterDoubleLog* prmSpeed = nullptr;
    juce::zenko::CustomAudioParameterDoubleLog* prmRelease = nullptr;
    juce::zenko::CustomAudioParameterChoice* prmLFOType = nullptr;
    juce::zenko::CustomAudioParameterBool* prmBypass = nullptr;
    juce::zenko::CustomAudioParameterBool* prmSync = nullptr;
    juce::zenko::CustomAudioParameterChoice* prmSyncSpeed = nullptr;
    juce::zenko::CustomAudioParameterBool* prmSpring = nullptr;
    juce::zenko::CustomAudioParameterFloat* prmMix = nullptr;
    juce::zenko::CustomAudioParameterFloat* prmTone = nullptr;

    //==============================================================================
    // The signal chain and the displays the audio thread feeds; they outlive any editor.
    std::unique_ptr<CrushLEDComponent> ledEnvelope, ledLFO, ledBypass;
    std::unique_ptr<juce::zenko::WaveformDisplayComponent> waveformDisplay;
    ImagesManager imagesManager;
    std::unique_ptr<SkelvaneTremolo> tremolo;
    juce::zenko::SuperConvolution convolution { juce::zenko::SuperConvolution::NonUniformTimeDistributed { 2048 } };
    juce::zenko::TPTFilterSVFPlus<float> toneFilter;
    juce::dsp::DryWetMixer<float> dryWetMixer;

    //==============================================================================
    // Settings kept in the settings file (except the two pages), written on the message thread.
    std::atomic<bool> helpEnabled { true };
    std::atomic<bool> tutorialDark { false };
    std::atomic<int> currentPage { 0 };
    std::atomic<int> uiSize { 2 };
    std::atomic<int> sudokuCompletedEasy { 0 };
    std::atomic<int> sudokuCompletedMedium { 0 };
    std::atomic<int> sudokuCompletedHard { 0 };
    std::atomic<int> sudokuCompletedEvil { 0 };
    std::atomic<int> tutorialPage { 0 };

    /** The page shown by a first editor when the settings file was missing. */
    static constexpr int errorPage = 6;

    /** The spring path's fixed make-up gain, +15 dB. */
    static constexpr float springMakeUpGain = 5.6234130859375f;

private:
    void createParameters();
    void createDisplays();
    void init();
    void processPiece (juce::dsp::AudioBlock<float> block, juce::AudioPlayHead& playHead);
    void processSpring (juce::dsp::AudioBlock<float> block);

    /** The chain's stereo stages take no more. */
    static constexpr int maximumChannels = 2;

    double lastTempo = 120.0;
    int preparedBlockSize = 1;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (SkelvaneAudioProcessor)
};
