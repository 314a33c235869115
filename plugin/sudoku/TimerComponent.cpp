/*
 * Shows the time between startTime and now, with a Timer updating now every 100 ms and an
 * AsyncUpdater turning each tick into a repaint.
 */
#include "TimerComponent.h"

using namespace juce;

TimerComponent::TimerComponent()
    : startTime (Time::getCurrentTime()), now (startTime)
{
}

TimerComponent::~TimerComponent()
{
    // Both are stopped before destruction so no tick or pending repaint reaches a destroyed
    // component.
    stopTimer();
    cancelPendingUpdate();
}

void TimerComponent::start()
{
    startTime = now = Time::getCurrentTime();
    startTimer (100);
}

void TimerComponent::pause()
{
    stopTimer();
    repaint();
}

void TimerComponent::stop()
{
    stopTimer();
    // Setting both times to the same instant makes the elapsed time zero.
    startTime = now = Time::getCurrentTime();
    repaint();
}

String TimerComponent::formatElapsed (int64 e)
{
    const auto hours = e / 3600000;
    const auto minutes = e / 60000 - 60 * hours;
    // Worked example: e = 3725000 gives hours 1, minutes 62 - 60 = 2 and seconds 3725 - 3720 = 5,
    // so the text is "1:02:05".
    const auto seconds = e / 1000 - 60 * (e / 60000);

    const auto twoDigits = [] (int64 v) { return (v < 10 ? "0" : "") + String (v); };
    auto text = twoDigits (minutes) + ":" + twoDigits (seconds);

    if (hours > 0)
        text = String (hours) + ":" + text;

    return text;
}

void TimerComponent::timerCallback()
{
    now = Time::getCurrentTime();
    triggerAsyncUpdate();
}

void TimerComponent::handleAsyncUpdate()
{
    repaint();
}

void TimerComponent::paint (Graphics& g)
{
    g.setColour (Colours::black);
    g.setFont (Font (0.5f * (float) getHeight()));
    g.drawFittedText (getDisplayText(), getLocalBounds(), Justification::centred, 1);
}
