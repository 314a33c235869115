#pragma once

// The game shell: the board with its problem, the clock, the message panel, Back, and the home
// screen on top. The board itself lives in SudokuJUCE.h.

#include "HomeComponent.h"
#include "SudokuJUCE.h"
#include "TimerComponent.h"

class SkelvaneAudioProcessor;

/** The hidden Sudoku game as one component, for the main editor.

    The editor owns one shell for its lifetime, adds it hidden over its middle area and listens
    to it: it shows the shell when the code word has been typed, and hides it again (resetting
    the code word) when the shell sends a change message, which it does when the player quits
    from the home screen. When the UI size changes the editor calls setSizeRatio and sets the
    shell's bounds. Each win increments the processor's counter for the difficulty played and
    saves the settings file. Message thread only. */
class MainContentComponent : public juce::Component,
                             public juce::ChangeListener,
                             public juce::Button::Listener,
                             public juce::ComboBox::Listener,
                             public juce::AsyncUpdater,
                             public juce::ChangeBroadcaster
{
public:
    /** `processor` (not owned, may be null in tests of the layout) keeps the counters. */
    explicit MainContentComponent (SkelvaneAudioProcessor* processor);
    ~MainContentComponent() override;

    /** Writes the UI scale factor of the shell and of the home screen and lays them out again. */
    void setSizeRatio (double newSizeRatio);

    void paint (juce::Graphics& g) override;
    void resized() override;

    void changeListenerCallback (juce::ChangeBroadcaster* source) override;
    void buttonClicked (juce::Button* button) override;
    void comboBoxChanged (juce::ComboBox*) override {}
    void handleAsyncUpdate() override;

    /** Whether the home screen shows (or the player is in a game). */
    bool isShowingHome() const { return home.isVisible(); }
    const juce::String& getMessage() const noexcept { return message; }

    /** The UI scale; lengths are round(k * sizeRatio). */
    double sizeRatio = 1.0;

    SudokuProblem problem;
    SudokuComponent board { &problem };
    TimerComponent timer;
    juce::TextButton backButton { "Back" };
    /** Declared last of the children so that it lies over everything else. */
    HomeComponent home;

private:
    int scaled (double length) const { return juce::roundToInt (length * sizeRatio); }
    void startGame (int difficulty);
    void checkForWin();

    juce::LookAndFeel_V3 lookAndFeel;
    juce::String message;
    SkelvaneAudioProcessor* processor;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (MainContentComponent)
};
