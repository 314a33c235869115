#pragma once

#include <JuceHeader.h>

/** The game clock: the time since start() as "mm:ss", or "h:mm:ss" from one hour on, refreshed
    every 100 ms. Message thread only. */
class TimerComponent : public juce::Component,
                       private juce::Timer,
                       private juce::AsyncUpdater
{
public:
    TimerComponent();
    ~TimerComponent() override;

    /** Starts counting from now. */
    void start();
    /** Stops counting; the display keeps the time reached. */
    void pause();
    /** Stops counting and shows 00:00. */
    void stop();

    bool isRunning() const { return isTimerRunning(); }

    /** The text for an elapsed time in milliseconds. */
    static juce::String formatElapsed (juce::int64 milliseconds);
    juce::String getDisplayText() const { return formatElapsed ((now - startTime).inMilliseconds()); }

    void paint (juce::Graphics& g) override;

    juce::Time startTime, now;

private:
    void timerCallback() override;
    void handleAsyncUpdate() override;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (TimerComponent)
};
