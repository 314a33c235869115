/*
 * Tests the auto-scrolling label without waiting for real time. SteppedStrip pushes the strip's
 * last tick time into the past and calls the timer callback by hand, so each tick acts as if the
 * given seconds had passed. Text that fits never moves. Wide text rests, scrolls left to its end,
 * rests, then scrolls back. Holding the mouse on the inner label shortens the rests and speeds up
 * scrolling.
 */
#include <gtest/gtest.h>

#include <JuceHeader.h>

#include "support/OnScreen.h"

using namespace juce;
using Strip = zenko::LabelWithAutoScrolling;

namespace
{
/** A strip whose clock the test winds forward, one timer tick at a time. */
struct SteppedStrip : public Strip
{
    SteppedStrip()
    {
        // At 100 pixels wide with a 16-point font, "Short" fits and longText does not.
        setSize (100, 20);
        setFont (Font (16.0f));
    }

    /** Lets `seconds` pass, then runs one tick. */
    void tick (double seconds)
    {
        // Moving lastTime back makes the next callback measure `seconds` of elapsed time.
        lastTime = lastTime - RelativeTime::seconds (seconds);
        timerCallback();
    }
};

const String longText = "This help text is far wider than the one hundred pixels of the strip that shows it";

TEST (LabelWithAutoScrolling, TextThatFitsStaysStillAtItsRestingPlace)
{
    SteppedStrip strip;
    strip.setText ("Short");

    EXPECT_FALSE (strip.isTimerRunning());
    // Text that fits never starts the timer and sits at the same x where scrolled text rests at
    // its start, until setInitialXPosition moves it.
    EXPECT_DOUBLE_EQ (strip.getTextX(), -4.0);
    EXPECT_EQ (strip.getInnerLabel().getX(), -4);
    EXPECT_EQ (strip.getInnerLabel().getText(), "Short");

    strip.setInitialXPosition (2);
    EXPECT_EQ (strip.getInnerLabel().getX(), 2);
}

TEST (LabelWithAutoScrolling, WideTextRestsScrollsLeftRestsAndComesBack)
{
    SteppedStrip strip;
    strip.setText (longText);
    // `end` is the x at which the text's right edge meets the strip's right edge.
    const auto end = 100.0 - strip.getTextWidth();

    ASSERT_TRUE (strip.isTimerRunning());
    EXPECT_EQ (strip.getState(), Strip::restingAtStart);
    EXPECT_EQ (strip.getInnerLabel().getText(), longText);

    // 1.9 s still rests but 2.1 s moves, so the pause lies between the two.
    strip.tick (1.9);
    EXPECT_EQ (strip.getState(), Strip::restingAtStart);
    strip.tick (0.2);
    EXPECT_EQ (strip.getState(), Strip::movingLeft);

    strip.tick (0.3);   // 10 pixels at 0.03 s per pixel
    // From -4 the text moves 10 pixels to -14, and the inner label's integer x follows it.
    EXPECT_NEAR (strip.getTextX(), -14.0, 0.1);
    EXPECT_EQ (strip.getInnerLabel().getX(), -14);

    // A huge step stops exactly at `end` instead of overshooting, and the strip starts resting
    // there.
    strip.tick (1000.0);
    EXPECT_EQ (strip.getState(), Strip::restingAtEnd);
    EXPECT_DOUBLE_EQ (strip.getTextX(), end);

    strip.tick (1.9);
    EXPECT_EQ (strip.getState(), Strip::restingAtEnd);
    strip.tick (0.2);
    EXPECT_EQ (strip.getState(), Strip::movingRight);

    strip.tick (0.3);
    // Scrolling right runs at the same speed, from `end` back toward the start.
    EXPECT_NEAR (strip.getTextX(), end + 10.0, 0.1);

    strip.tick (1000.0);
    EXPECT_EQ (strip.getState(), Strip::restingAtStart);
    EXPECT_DOUBLE_EQ (strip.getTextX(), -4.0);

    // The same text again changes nothing; a new one starts over.
    strip.tick (2.1);
    // After 2.1 s the strip is moving again, and setting the same text leaves it moving.
    strip.setText (longText);
    EXPECT_EQ (strip.getState(), Strip::movingLeft);
    // Any different text resets the cycle to the start.
    strip.setText (longText + ".");
    EXPECT_EQ (strip.getState(), Strip::restingAtStart);
}

TEST (LabelWithAutoScrolling, HoldingTheMouseShortensPausesAndScrollsTenTimesFaster)
{
    SteppedStrip strip;
    // The window puts the strip on screen, so pressing and releasing the mouse reaches the inner
    // label.
    skelvane::test::OnScreen window (strip);
    strip.setText (longText);

    window.press (strip.getInnerLabel(), { 10, 10 });

    // While the mouse is held, the pause ends between 0.15 s and 0.25 s.
    strip.tick (0.15);
    EXPECT_EQ (strip.getState(), Strip::restingAtStart);
    strip.tick (0.1);
    EXPECT_EQ (strip.getState(), Strip::movingLeft);

    // 0.03 s now moves 10 pixels instead of 1.
    strip.tick (0.03);
    EXPECT_NEAR (strip.getTextX(), -14.0, 0.1);

    window.release (strip.getInnerLabel(), { 10, 10 });
    // After release, 0.03 s moves 1 pixel again.
    strip.tick (0.03);
    EXPECT_NEAR (strip.getTextX(), -15.0, 0.1);
}

} // namespace
