#pragma once

#include <gtest/gtest.h>

#include <JuceHeader.h>

namespace skelvane::test
{

/** How far a render may stray from its reference before it counts as changed. Text and
    antialiased edges can move by a few levels between machines; a real change moves many pixels
    by much more. */
struct ImageTolerance
{
    int channelDifference = 24;         // per colour channel, 0-255, before a pixel counts as different
    double differingFraction = 0.002;   // of all pixels that may differ
};

/** Writes `rendered` to <build>/screenshots/<name>.png for review, then compares it with
    tests/references/<name>.png. With SKELVANE_UPDATE_REFERENCES=1 in the environment the
    reference is written instead (tools/update-references.sh). On a mismatch the message names the
    box that holds the differing pixels, and <build>/screenshots/<name>.diff.png shows them in red. */
::testing::AssertionResult matchesReference (const juce::Image& rendered, const juce::String& name,
                                             ImageTolerance tolerance = {});

/** The component drawn by the software renderer at its own size, as a host window would show it. */
juce::Image snapshotOf (juce::Component& component);

/** Where renders for review are written. */
juce::File screenshotFolder();

} // namespace skelvane::test
