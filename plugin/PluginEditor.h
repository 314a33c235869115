#pragma once

#include <JuceHeader.h>

#include "AdditionalTabs.h"
#include "EditorLayout.h"
#include "PedalComponent.h"
#include "PluginProcessor.h"
#include "SkelvaneLookAndFeels.h"
#include "TutorialComponent.h"
#include "sudoku/SudokuComponent.h"

/** The plug-in's window: a top bar (name logo, presets drop-down, the Tutorial / Waveforms /
    Settings strip, bypass LED), a middle area showing one page (the pedal with its controls, the
    waveforms, About, Error, the original manual, the tutorial, or the hidden game), and a bottom
    bar (the scrolling help line and the small logo).

    The window has five fixed sizes chosen in the settings menu. A host may destroy and recreate
    the editor at any time: the page, the size, the help switch, the LEDs, the waveform display
    and the images live in the processor, so a new editor opens where the last one was.
    Everything here runs on the message thread.

    The controls are public so that tests can reach them as a user would.
*/
class SkelvaneAudioProcessorEditor : public juce::zenko::SuperAudioProcessorEditor
{
public:
    explicit SkelvaneAudioProcessorEditor (SkelvaneAudioProcessor&);
    ~SkelvaneAudioProcessorEditor() override;

    //==============================================================================
    void paint (juce::Graphics&) override;
    void resized() override;
    void mouseDown (const juce::MouseEvent&) override;
    bool keyPressed (const juce::KeyPress&) override;

    void sliderValueChanged (juce::Slider*) override;
    void buttonClicked (juce::Button*) override;
    void changeListenerCallback (juce::ChangeBroadcaster*) override;
    void timerCallback() override;
    void updateVisibility() override;

    //==============================================================================
    /** Applies the processor's UI size: scale factors of the look-and-feels and pages, the
        noise texture, the help line's font and the window's size. */
    void setNewSize();

    /** Rebuilds the middle area's noise texture for a window of this size, unless the current
        one already fits. */
    void generateImageNoise (int width, int height);

    void initInteractiveHelp();

    void displayAboutComponent();
    void displayManualComponent();
    void displayTutorialComponent();
    void displayWaveformComponent();

    //==============================================================================
    /** The settings menu as it would open now, with its ticks. */
    juce::PopupMenu createSettingsMenu();
    /** Carries out a settings menu item (0, a dismissed menu, does nothing). */
    void handleSettingsMenuResult (int itemId);

    double getScaleFactor() const noexcept { return EditorLayout::getScaleFactor (audioProcessor.uiSize.load()); }
    EditorLayout getLayout() const { return EditorLayout::compute (getWidth(), getHeight(), getScaleFactor()); }

    /** The texture under the middle area (shares its pixels: comparing two copies tells whether
        it was rebuilt). */
    juce::Image getNoiseImage() const;
    /** Held while the texture is replaced; paint() only tries it. */
    juce::CriticalSection& getNoiseLock() const noexcept { return noiseLock; }

    int getSecretWordCount() const noexcept { return secretWordCount; }
    static constexpr const char* secretWord = "PLUMBQUIRK";

    //==============================================================================
    // In declaration order: the look-and-feel outlives every control that uses it.
    SkelvaneLookAndFeel lookAndFeel;

    juce::Slider speedKnob, depthKnob, symKnob, volKnob, plspKnob, pldpKnob, relKnob, thrKnob;
    /** Bound to BYPASS; the footswitch flips it. Never shown. */
    juce::TextButton bypassButton { "Bypass" };
    /** Bound to SYNC; item 80 of the settings menu moves it. Never shown. */
    juce::Slider syncSlider;
    juce::Slider syncSpeedKnob;

    juce::Slider lfoTypeSwitch;
    juce::TextButton footswitch;

    juce::TextButton settingsButton { "Settings" }, waveformsButton { "Waveforms" }, tutorialButton { "Tutorial" };

    AboutComponent aboutPage { 0 };
    juce::ComponentAnimator animator;
    ErrorComponent errorPage;
    OriginalManualComponent manualPage;
    std::unique_ptr<TutorialComponent> tutorialPage;

    juce::ComboBox presetsBox;

    juce::zenko::InteractiveHelpComponent interactiveHelp;
    juce::zenko::LabelWithAutoScrolling helpLine;

    PedalComponent pedal;
    MainContentComponent game;

private:
    /** Shows one page of the middle area and hides the others and the game. */
    void showPage (juce::Component* page, int pageNumber);
    void closePage (juce::Component& page);
    juce::Array<juce::Component*> getPages();
    juce::Array<juce::Slider*> getPedalKnobs();
    bool isSyncOn() const { return syncSlider.getValue() > 0.5; }

    SkelvaneAudioProcessor& audioProcessor;

    juce::Image noiseImage;
    mutable juce::CriticalSection noiseLock;

    int secretWordCount = 0;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (SkelvaneAudioProcessorEditor)
};
