#pragma once

#include <JuceHeader.h>

class SkelvaneAudioProcessor;

/** The game's home screen: the title, one button per difficulty, how many games of each were
    completed, and Quit. Each click sets `choice` and sends a change message. */
class HomeComponent : public juce::Component,
                      public juce::Button::Listener,
                      public juce::ChangeBroadcaster
{
public:
    /** `processor` (not owned, may be null) holds the completion counters. */
    explicit HomeComponent (SkelvaneAudioProcessor* processor);
    ~HomeComponent() override;

    /** Shows the processor's four counters in the count labels. */
    void updateCompleted();

    void paint (juce::Graphics& g) override;
    void resized() override;
    void buttonClicked (juce::Button* button) override;

    enum Choice
    {
        easy = 1,
        medium = 2,
        hard = 3,
        evil = 4,
        quit = -1
    };

    /** The last choice: 1 Easy, 2 Medium, 3 Hard, 4 Evil, -1 Quit; 0 before any. */
    int choice = 0;
    /** The UI scale; the editor writes it with the shell's. */
    double sizeRatio = 1.0;

    juce::TextButton easyButton { "Easy Sudoku" }, mediumButton { "Medium Sudoku" }, hardButton { "Hard Sudoku" },
        evilButton { "Evil Sudoku" }, quitButton { "Quit" };
    juce::Label completedLabel { {}, "Completed: " };
    juce::Label countLabels[4];

    /** The counter behind a choice (1-4); others count as Evil, like the shell's win. */
    static std::atomic<int>& counterFor (SkelvaneAudioProcessor& processor, int choice);

private:
    int scaled (double length) const { return juce::roundToInt (length * sizeRatio); }

    SkelvaneAudioProcessor* processor;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (HomeComponent)
};
