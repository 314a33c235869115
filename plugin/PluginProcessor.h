#pragma once

#include <JuceHeader.h>

#include "ImagesManager.h"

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
    ImagesManager imagesManager;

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

private:
    void createParameters();
    void init();

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (SkelvaneAudioProcessor)
};
