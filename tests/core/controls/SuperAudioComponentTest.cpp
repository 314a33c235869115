/*
 * Tests the wrapper that places a name caption and a value caption around a control. A
 * parameterised table checks every arrangement at two sizes. Other tests cover owner-set sizes and
 * offsets, line breaks in the name and a placeholder with no control. TypingFixture types into the
 * value caption through its TextEditor, runs the message loop so Return and Escape take effect,
 * and counts the wrapper's change broadcasts.
 */
#include <gtest/gtest.h>

#include <JuceHeader.h>

using namespace juce;
using Layout = zenko::SuperComponentLayout;

namespace
{
// A percent parameter over 0 to 100 that starts at 50. The display name can be changed to test
// line breaks.
zenko::CustomAudioParameterFloat makeDepth (const String& displayName = "Depth")
{
    return { "DEPTH", "Depth", displayName, 0.0f, 100.0f, 50.0f, 50.0f, nullptr, "%",
             AudioProcessor::wrapperType_Undefined, 1, false, true, false };
}

/** One arrangement at one size: where the captions and the control go, and the captions' font
    heights (15 is the caption's own, untouched font). */
struct LayoutCase
{
    Layout layout;
    int width, height;
    // The expected bounds of each caption and the control; `none` is the empty rectangle of a
    // caption that does not take part.
    Rectangle<int> name, value, control;
    float nameFont, valueFont;
};

// Lets gtest name a failing parameter by its arrangement and size instead of dumping raw bytes.
void PrintTo (const LayoutCase& c, std::ostream* os)
{
    *os << "layout " << (int) c.layout << " at " << c.width << " x " << c.height;
}

class SuperAudioComponentLayout : public ::testing::TestWithParam<LayoutCase> {};

TEST_P (SuperAudioComponentLayout, PlacesCaptionsAndControl)
{
    const auto& c = GetParam();
    auto depth = makeDepth();
    Slider slider;
    zenko::SuperAudioComponent wrapper (&slider, &depth, c.layout, true);

    // setSize triggers resized, which lays out the captions and the control.
    wrapper.setSize (c.width, c.height);

    EXPECT_EQ (wrapper.labelName->getBounds(), c.name);
    EXPECT_EQ (wrapper.labelPrm->getBounds(), c.value);
    EXPECT_EQ (slider.getBounds(), c.control);
    EXPECT_FLOAT_EQ (wrapper.labelName->getFont().getHeight(), c.nameFont);
    EXPECT_FLOAT_EQ (wrapper.labelPrm->getFont().getHeight(), c.valueFont);
}

// 100 x 200: vertical arrangements measure 200 (band 30, margin 8), the others 100 (band 15,
// margin 4). 60 x 60: band 9, margin 2 everywhere, and bands of 9 shrink fonts to 10.8.
const Rectangle<int> none;

// Example at 100 x 200: nameOnTop takes a 30-pixel band and an 8-pixel margin, leaving the control
// y = 38 and 200 - 38 = 162 high. With a band at both ends, 200 - 2 x 38 = 124 remain. At 60 x 60
// the band is 9 and the margin 2, giving y = 11 and height 49. Side bands 9 wide keep the 15-point
// fonts, and a centred caption covers the control at 14 points.
INSTANTIATE_TEST_SUITE_P (EveryArrangementAtTwoSizes, SuperAudioComponentLayout, ::testing::Values (
    LayoutCase { Layout::noLabels,             100, 200, none,             none,             { 0, 0, 100, 200 },  15, 15 },
    LayoutCase { Layout::nameOnTop,            100, 200, { 0, 0, 100, 30 }, none,             { 0, 38, 100, 162 }, 15, 15 },
    LayoutCase { Layout::nameOnBottom,         100, 200, { 0, 170, 100, 30 }, none,           { 0, 0, 100, 162 },  15, 15 },
    LayoutCase { Layout::prmOnTop,             100, 200, none,             { 0, 0, 100, 30 }, { 0, 38, 100, 162 }, 15, 15 },
    LayoutCase { Layout::prmOnBottom,          100, 200, none,             { 0, 170, 100, 30 }, { 0, 0, 100, 162 }, 15, 15 },
    LayoutCase { Layout::nameOnTopPrmOnBottom, 100, 200, { 0, 0, 100, 30 }, { 0, 170, 100, 30 }, { 0, 38, 100, 124 }, 15, 15 },
    LayoutCase { Layout::nameOnBottomPrmOnTop, 100, 200, { 0, 170, 100, 30 }, { 0, 0, 100, 30 }, { 0, 38, 100, 124 }, 15, 15 },
    LayoutCase { Layout::nameOnLeft,           100, 200, { 0, 0, 15, 200 }, none,             { 19, 0, 81, 200 },  15, 15 },
    LayoutCase { Layout::nameOnRight,          100, 200, { 85, 0, 15, 200 }, none,            { 0, 0, 81, 200 },   15, 15 },
    LayoutCase { Layout::prmOnLeft,            100, 200, none,             { 0, 0, 15, 200 }, { 19, 0, 81, 200 },  15, 15 },
    LayoutCase { Layout::prmOnRight,           100, 200, none,             { 85, 0, 15, 200 }, { 0, 0, 81, 200 },  15, 15 },
    LayoutCase { Layout::nameOnLeftPrmOnRight, 100, 200, { 0, 0, 15, 200 }, { 85, 0, 15, 200 }, { 19, 0, 62, 200 }, 15, 15 },
    LayoutCase { Layout::nameOnRightPrmOnLeft, 100, 200, { 85, 0, 15, 200 }, { 0, 0, 15, 200 }, { 19, 0, 62, 200 }, 15, 15 },
    LayoutCase { Layout::nameOnCenter,         100, 200, { 0, 0, 100, 200 }, none,            { 0, 0, 100, 200 },  14, 15 },
    LayoutCase { Layout::prmOnCenter,          100, 200, none,             { 0, 0, 100, 200 }, { 0, 0, 100, 200 }, 15, 14 },
    LayoutCase { Layout::nameAndPrmOnTop,      100, 200, { 0, 0, 100, 30 }, { 0, 0, 100, 30 }, { 0, 38, 100, 162 }, 15, 15 },
    LayoutCase { Layout::nameAndPrmOnBottom,   100, 200, { 0, 170, 100, 30 }, { 0, 170, 100, 30 }, { 0, 0, 100, 162 }, 15, 15 },

    LayoutCase { Layout::noLabels,             60, 60, none,             none,             { 0, 0, 60, 60 },  15, 15 },
    LayoutCase { Layout::nameOnTop,            60, 60, { 0, 0, 60, 9 },  none,             { 0, 11, 60, 49 }, 10.8f, 10.8f },
    LayoutCase { Layout::nameOnBottom,         60, 60, { 0, 51, 60, 9 }, none,             { 0, 0, 60, 49 },  10.8f, 10.8f },
    LayoutCase { Layout::prmOnTop,             60, 60, none,             { 0, 0, 60, 9 },  { 0, 11, 60, 49 }, 10.8f, 10.8f },
    LayoutCase { Layout::prmOnBottom,          60, 60, none,             { 0, 51, 60, 9 }, { 0, 0, 60, 49 },  10.8f, 10.8f },
    LayoutCase { Layout::nameOnTopPrmOnBottom, 60, 60, { 0, 0, 60, 9 },  { 0, 51, 60, 9 }, { 0, 11, 60, 38 }, 10.8f, 10.8f },
    LayoutCase { Layout::nameOnBottomPrmOnTop, 60, 60, { 0, 51, 60, 9 }, { 0, 0, 60, 9 },  { 0, 11, 60, 38 }, 10.8f, 10.8f },
    LayoutCase { Layout::nameOnLeft,           60, 60, { 0, 0, 9, 60 },  none,             { 11, 0, 49, 60 }, 15, 15 },
    LayoutCase { Layout::nameOnRight,          60, 60, { 51, 0, 9, 60 }, none,             { 0, 0, 49, 60 },  15, 15 },
    LayoutCase { Layout::prmOnLeft,            60, 60, none,             { 0, 0, 9, 60 },  { 11, 0, 49, 60 }, 15, 15 },
    LayoutCase { Layout::prmOnRight,           60, 60, none,             { 51, 0, 9, 60 }, { 0, 0, 49, 60 },  15, 15 },
    LayoutCase { Layout::nameOnLeftPrmOnRight, 60, 60, { 0, 0, 9, 60 },  { 51, 0, 9, 60 }, { 11, 0, 38, 60 }, 15, 15 },
    LayoutCase { Layout::nameOnRightPrmOnLeft, 60, 60, { 51, 0, 9, 60 }, { 0, 0, 9, 60 },  { 11, 0, 38, 60 }, 15, 15 },
    LayoutCase { Layout::nameOnCenter,         60, 60, { 0, 0, 60, 60 }, none,             { 0, 0, 60, 60 },  14, 15 },
    LayoutCase { Layout::prmOnCenter,          60, 60, none,             { 0, 0, 60, 60 }, { 0, 0, 60, 60 },  15, 14 },
    LayoutCase { Layout::nameAndPrmOnTop,      60, 60, { 0, 0, 60, 9 },  { 0, 0, 60, 9 },  { 0, 11, 60, 49 }, 10.8f, 10.8f },
    LayoutCase { Layout::nameAndPrmOnBottom,   60, 60, { 0, 51, 60, 9 }, { 0, 51, 60, 9 }, { 0, 0, 60, 49 },  10.8f, 10.8f }));

TEST (SuperAudioComponent, OwnerSizesFixedSizesAndOffsetsApplyAtTheNextLayout)
{
    auto depth = makeDepth();
    Slider slider;
    zenko::SuperAudioComponent wrapper (&slider, &depth, Layout::nameOnBottom, true);
    // These owner fields take effect only at the next layout, which setSize then triggers.
    wrapper.labelsSize = 20;
    wrapper.marginsSize = 0;
    wrapper.fixedWidth = 50;
    wrapper.fixedHeight = 300;
    wrapper.labelPrmYOffset = 0.1f;
    wrapper.fontHeight = 12.0f;

    wrapper.setSize (100, 200);

    // The 20-pixel name band sits at the bottom, with no margin.
    EXPECT_EQ (wrapper.labelName->getBounds(), Rectangle<int> (0, 180, 100, 20));
    // The fixed width of 50 is centred at x = (100 - 50) / 2 = 25, and the fixed height of 300
    // gives way to the 180 pixels left above the band.
    EXPECT_EQ (slider.getBounds(), Rectangle<int> (25, 0, 50, 180));
    // The unused value caption gets no size, but its y still takes the offset: 0.1 x 200 = 20.
    EXPECT_EQ (wrapper.labelPrm->getBounds(), Rectangle<int> (0, 20, 0, 0));
    EXPECT_FLOAT_EQ (wrapper.labelName->getFont().getHeight(), 12.0f);

    // Without giving the captions' room to the control, a vertical arrangement keeps a band's
    // room on both sides.
    wrapper.changePositionIfNoLabel = false;
    wrapper.fixedWidth = wrapper.fixedHeight = -1;
    wrapper.resized();
    // The control now runs from y = 20 to 180, a 20-pixel band kept at each end.
    EXPECT_EQ (slider.getBounds(), Rectangle<int> (0, 20, 100, 160));
}

TEST (SuperAudioComponent, LineBreaksInTheNameStayOnlyOverTheControl)
{
    auto depth = makeDepth ("Tremolo\nDepth");

    // Walks every arrangement by casting ints 0 up to nameAndPrmOnBottom, which assumes the enum
    // values run on without gaps.
    for (int i = 0; i <= (int) Layout::nameAndPrmOnBottom; ++i)
    {
        Slider slider;
        zenko::SuperAudioComponent wrapper (&slider, &depth, (Layout) i, true);
        // Only the centred arrangement keeps the newline; every other one joins the lines.
        const auto expected = (Layout) i == Layout::nameOnCenter ? "Tremolo\nDepth" : "TremoloDepth";
        EXPECT_EQ (wrapper.labelName->getText(), expected) << "layout " << i;
    }
}

TEST (SuperAudioComponent, PlaceholderIgnoresDisplayAndLayout)
{
    // A default-constructed wrapper has no control or parameter, so display updates and layout
    // must do nothing and create no children.
    zenko::SuperAudioComponent placeholder;
    placeholder.setSize (100, 100);
    placeholder.updateDisplay();
    placeholder.resized();

    EXPECT_TRUE (placeholder.isPlaceholder());
    EXPECT_EQ (placeholder.getNumChildComponents(), 0);
    EXPECT_EQ (placeholder.labelPrm, nullptr);
}

//==============================================================================
/** Presses a key in an open caption editor; the editor answers Return and Escape through a
    posted message. */
void press (TextEditor& editor, int keyCode)
{
    editor.keyPressed (KeyPress (keyCode));
    // Gives the posted message 20 ms to be delivered; without this, the checks that follow would
    // still see the state from before the key was pressed.
    MessageManager::getInstance()->runDispatchLoopUntil (20);
}

/** A wrapper whose value caption the test types into, as the user would. */
struct TypingFixture : public ::testing::Test, public ChangeListener
{
    // Counts each change broadcast that the message loop delivers during a test.
    void changeListenerCallback (ChangeBroadcaster*) override { ++changeMessages; }

    /** Opens the caption, types `keys` through the editor's input filter, and presses Return. */
    void type (Label& caption, const String& keys)
    {
        caption.showEditor();
        auto* editor = caption.getCurrentTextEditor();
        ASSERT_NE (editor, nullptr);
        // Selecting everything first makes the typed keys replace the shown value rather than add
        // to it.
        editor->selectAll();
        // Unlike setText, insertTextAtCaret passes the keys through the editor's input filter,
        // just as typing would.
        editor->insertTextAtCaret (keys);
        // Recorded before Return, so a test can see what the filter let through.
        typedText = editor->getText();
        press (*editor, KeyPress::returnKey);
    }

    zenko::CustomAudioParameterFloat depth = makeDepth();
    zenko::CustomAudioParameterChoice shape { "LFOT", "LFO Type", StringArray { "Square", "Sine", "Tri" }, 2, 2, nullptr,
                                              AudioProcessor::wrapperType_Undefined, 1, false, true, false };
    Slider slider;
    String typedText;
    int changeMessages = 0;
};

TEST_F (TypingFixture, TypedValueGoesThroughTheParameterAndTheCaptionShowsItsText)
{
    zenko::SuperAudioComponent wrapper (&slider, &depth, Layout::nameOnTopPrmOnBottom, true);
    wrapper.addChangeListener (this);
    wrapper.updateDisplay();
    // The caption shows the starting value with one decimal place and the unit.
    EXPECT_EQ (wrapper.labelPrm->getText(), "50.0 %");

    type (*wrapper.labelPrm, "75");

    EXPECT_FLOAT_EQ (depth.get(), 75.0f);
    EXPECT_EQ (wrapper.labelPrm->getText(), "75.0 %");
    // The accepted value causes exactly one broadcast.
    EXPECT_EQ (changeMessages, 1);
}

TEST_F (TypingFixture, RefusedTextLeavesParameterAndCaptionAlone)
{
    zenko::SuperAudioComponent wrapper (&slider, &depth, Layout::prmOnBottom, true);
    wrapper.addChangeListener (this);
    wrapper.updateDisplay();

    // Characters outside the accepted set never reach the text.
    type (*wrapper.labelPrm, "6%0!");
    // The filter drops '%' and '!', leaving "60".
    EXPECT_EQ (typedText, "60");
    EXPECT_FLOAT_EQ (depth.get(), 60.0f);

    // A text without a number would read as zero and jump to the range's start.
    changeMessages = 0;
    type (*wrapper.labelPrm, "abc");
    // The parameter keeps 60, the caption goes back to its text and no broadcast is sent.
    EXPECT_FLOAT_EQ (depth.get(), 60.0f);
    EXPECT_EQ (wrapper.labelPrm->getText(), "60.0 %");
    EXPECT_EQ (changeMessages, 0);

    // Escape: nothing typed counts. (Offscreen the editor never has the focus, and the label
    // takes a posted text change for a lost focus, so the text goes in without one.)
    wrapper.labelPrm->showEditor();
    wrapper.labelPrm->getCurrentTextEditor()->setText ("10", false);
    // Escape throws away the "10" in the editor.
    press (*wrapper.labelPrm->getCurrentTextEditor(), KeyPress::escapeKey);
    EXPECT_FLOAT_EQ (depth.get(), 60.0f);
    EXPECT_EQ (wrapper.labelPrm->getText(), "60.0 %");
}

TEST_F (TypingFixture, DiscreteParameterReadsItsOwnTexts)
{
    zenko::SuperAudioComponent wrapper (&slider, &shape, Layout::prmOnBottom, true);
    wrapper.updateDisplay();

    type (*wrapper.labelPrm, "Sine");
    // The text is matched against the choice's own names, so "Sine" selects index 1.
    EXPECT_EQ (shape.getIndex(), 1);
    EXPECT_EQ (wrapper.labelPrm->getText(), "Sine");
}

TEST_F (TypingFixture, UpdateDisplayLeavesACaptionBeingEditedAlone)
{
    zenko::SuperAudioComponent wrapper (&slider, &depth, Layout::prmOnBottom, true);
    wrapper.updateDisplay();

    wrapper.labelPrm->showEditor();
    // A normalised value of 0.25 on the 0 to 100 range is 25.
    depth.setValueNotifyingHost (0.25f);
    wrapper.updateDisplay();
    // The open editor keeps the text it was opened with, which is still the old value.
    EXPECT_EQ (wrapper.labelPrm->getCurrentTextEditor()->getText(), "50.0 %");

    // Once the editor closes, its contents discarded, the next update shows the new value.
    wrapper.labelPrm->hideEditor (true);
    wrapper.updateDisplay();
    EXPECT_EQ (wrapper.labelPrm->getText(), "25.0 %");
}

TEST_F (TypingFixture, SharedBandTypesTheValueAndReturnsToTheName)
{
    zenko::SuperAudioComponent wrapper (&slider, &depth, Layout::nameAndPrmOnBottom, true);
    wrapper.updateDisplay();
    // At rest the shared band shows the name and hides the value.
    EXPECT_TRUE (wrapper.labelName->isVisible());
    EXPECT_FALSE (wrapper.labelPrm->isVisible());

    // Handling the control swaps the name for the value for two seconds.
    slider.setValue (0.3, sendNotificationSync);
    // A synchronous slider change swaps the value into the band at once and starts the timer.
    EXPECT_FALSE (wrapper.labelName->isVisible());
    EXPECT_TRUE (wrapper.labelPrm->isVisible());
    EXPECT_TRUE (wrapper.isTimerRunning());
    // Calling the callback directly stands in for the two seconds passing.
    wrapper.timerCallback();
    EXPECT_TRUE (wrapper.labelName->isVisible());

    // Typing into the band starts from the value and ends on the name again.
    wrapper.labelName->showEditor();
    // An editor opened on the band starts from the value's text, not from the name.
    EXPECT_EQ (wrapper.labelName->getCurrentTextEditor()->getText(), "50.0 %");
    wrapper.labelName->getCurrentTextEditor()->setText ("20");
    press (*wrapper.labelName->getCurrentTextEditor(), KeyPress::returnKey);

    EXPECT_FLOAT_EQ (depth.get(), 20.0f);
    // After Return the parameter holds 20 and the band shows the name again.
    EXPECT_EQ (wrapper.labelName->getText(), "Depth");
    EXPECT_TRUE (wrapper.labelName->isVisible());
    EXPECT_FALSE (wrapper.labelPrm->isVisible());
}

} // namespace
