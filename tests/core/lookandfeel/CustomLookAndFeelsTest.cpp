/*
 * Tests custom look-and-feel parts by drawing them offscreen or showing them on screen: the toggle
 * button's tick box size and placement, how CustomBubbleMessageComponent hides, fades out, deletes
 * itself and paints its bubble, and the embedded FontAwesome typeface. TickBoxRecorder subclasses
 * the look-and-feel only to capture the rectangle the toggle asks for, then draws as usual.
 * inkBounds compares drawn pixels against a background colour to find where anything was painted.
 */
#include <gtest/gtest.h>

#include <future>

#include <JuceHeader.h>

#include "support/OnScreen.h"
#include "support/ImageProbes.h"
#include "support/TestEnvironment.h"

using namespace juce;
using skelvane::test::inkBounds;

namespace
{
/** Remembers where the toggle asked for its tick box. */
struct TickBoxRecorder : public zenko::CustomLookAndFeel_V4
{
    void drawTickBox (Graphics& g, Component& c, float x, float y, float w, float h,
                      bool ticked, bool enabled, bool highlighted, bool down) override
    {
        // Stored before forwarding, so the rectangle can be checked while the drawing itself stays
        // unchanged.
        tickBox = { x, y, w, h };
        CustomLookAndFeel_V4::drawTickBox (g, c, x, y, w, h, ticked, enabled, highlighted, down);
    }

    Rectangle<float> tickBox;
};

struct ToggleCase
{
    int width, height;
    const char* text;
    Rectangle<float> tickBox;
};

void PrintTo (const ToggleCase& c, std::ostream* os)
{
    *os << c.width << " x " << c.height << (String (c.text).isEmpty() ? " without text" : " with text");
}

class CustomToggleButton : public ::testing::TestWithParam<ToggleCase> {};

TEST_P (CustomToggleButton, SizesTheTickBoxFromTheHeightAndCentresItWithoutText)
{
    const auto& c = GetParam();
    TickBoxRecorder lf;
    ToggleButton button (c.text);
    button.setLookAndFeel (&lf);
    button.setSize (c.width, c.height);
    button.setToggleState (true, dontSendNotification);

    const auto background = Colours::black;
    const auto image = skelvane::test::drawnImage (c.width, c.height, background, [&] (Graphics& g) { button.paintEntireComponent (g, true); });
    button.setLookAndFeel (nullptr);

    EXPECT_NEAR (lf.tickBox.getX(), c.tickBox.getX(), 1.0e-4f);
    EXPECT_NEAR (lf.tickBox.getY(), c.tickBox.getY(), 1.0e-4f);
    EXPECT_NEAR (lf.tickBox.getWidth(), c.tickBox.getWidth(), 1.0e-4f);
    EXPECT_NEAR (lf.tickBox.getHeight(), c.tickBox.getHeight(), 1.0e-4f);

    // Without text, nothing is drawn beside the box; with text, the text starts past it.
    const auto ink = inkBounds (image, background);
    // Grown by 1.5 pixels so ink on the box's own edges still falls inside it.
    const auto box = c.tickBox.expanded (1.5f);

    if (String (c.text).isEmpty())
        EXPECT_TRUE (box.contains (ink.toFloat())) << ink.toString();
    else
        EXPECT_GT ((float) ink.getRight(), c.tickBox.getRight() + 10.0f);
}

INSTANTIATE_TEST_SUITE_P (Sizes, CustomToggleButton, ::testing::Values (
    ToggleCase { 100, 20, "", { 41.0f, 1.0f, 18.0f, 18.0f } },
    ToggleCase { 100, 40, "", { 41.0f, 11.0f, 18.0f, 18.0f } },
    ToggleCase { 30, 10, "", { 10.5f, 0.5f, 9.0f, 9.0f } },
    ToggleCase { 200, 16, "Spring", { 4.0f, 0.8f, 14.4f, 14.4f } }));

//==============================================================================
/** A bubble shown over a window's content, as the interactive help would show it. */
struct BubbleFixture : public ::testing::Test
{
    BubbleFixture()
    {
        content.setSize (300, 200);
        content.addChildComponent (bubble);
        show (bubble);
    }

    // Sets the bubble's members directly: text layout, bounds, body rectangle, arrow tip, the
    // current click count and a 77 ms timer.
    void show (zenko::CustomBubbleMessageComponent& b)
    {
        AttributedString text;
        const auto body = LookAndFeel::getDefaultLookAndFeel().findColour (BubbleComponent::backgroundColourId);
        text.append ("Help text", Font (15.0f), body.contrasting());
        b.layout.createLayoutWithBalancedLineLengths (text, 256.0f);
        b.setBounds (20, 20, 200, 100);
        b.content = { 10, 10, 150, 50 };
        b.arrowTip = { 80, 90 };
        // The bubble keeps the desktop's click count from show time; a later click changes that
        // count, which the click test expects to hide it on the next tick.
        b.mouseClickCounter = Desktop::getInstance().getMouseButtonClickCounter();
        b.setVisible (true);
        b.startTimer (77);
    }

    Component content;
    zenko::CustomBubbleMessageComponent bubble;
    skelvane::test::OnScreen window { content };
};

TEST_F (BubbleFixture, AnyClickHidesItAtOnce)
{
    // A tick with no click since showing leaves the bubble visible.
    bubble.timerCallback();
    EXPECT_TRUE (bubble.isVisible());

    window.click (content, { 280, 180 });
    bubble.timerCallback();

    EXPECT_FALSE (bubble.isVisible());
    EXPECT_FALSE (bubble.isTimerRunning());
}

TEST_F (BubbleFixture, ExpiryFadesItOut)
{
    // An expiry a minute ahead keeps it showing; one already passed hides it, stops the timer and
    // starts a fade-out animation.
    bubble.expiryTime = (int64) Time::getMillisecondCounter() + 60000;
    bubble.timerCallback();
    EXPECT_TRUE (bubble.isVisible());

    bubble.expiryTime = (int64) Time::getMillisecondCounter() - 1;
    bubble.timerCallback();

    EXPECT_FALSE (bubble.isVisible());
    EXPECT_FALSE (bubble.isTimerRunning());
    EXPECT_TRUE (Desktop::getInstance().getAnimator().isAnimating());

    // Waits the fade length plus 200 ms for the animator to finish.
    skelvane::test::pumpMessages (bubble.fadeOutLength + 200);
    EXPECT_FALSE (Desktop::getInstance().getAnimator().isAnimating());
}

TEST_F (BubbleFixture, ABubbleForOneUseDeletesItself)
{
    auto* once = new zenko::CustomBubbleMessageComponent();
    Component::SafePointer<Component> watch (once);
    content.addChildComponent (once);
    show (*once);
    // Set after show, so this bubble deletes itself once the click hides it; the SafePointer turns
    // null when that happens.
    once->deleteAfterUse = true;

    window.click (content, { 280, 180 });
    once->timerCallback();

    EXPECT_EQ (watch.getComponent(), nullptr);
}

TEST_F (BubbleFixture, PaintsTheLookAndFeelsBubbleWithTheTextInside)
{
    const auto image = bubble.createComponentSnapshot (bubble.getLocalBounds(), false);
    const auto body = bubble.getLookAndFeel().findColour (BubbleComponent::backgroundColourId);

    // A corner of the body clear of the text shows the look-and-feel's bubble colour; the text
    // is drawn inside the body.
    EXPECT_EQ (image.getPixelAt (bubble.content.getX() + 8, bubble.content.getBottom() - 4).getARGB(), body.getARGB());
    // Shrunk by 4 px and compared against the body colour with tolerance 80, so only text pixels
    // count as ink.
    const auto ink = inkBounds (image.getClippedImage (bubble.content.reduced (4)), body, 80);
    EXPECT_FALSE (ink.isEmpty());
}

//==============================================================================
TEST (FontAwesomeIcons, OneTypefaceFromTheEmbeddedFontForEveryCaller)
{
    std::vector<std::future<Typeface::Ptr>> callers;
    // Four threads ask for the typeface at the same time as this thread; every caller must receive
    // the same pointer.
    for (int i = 0; i < 4; ++i)
        callers.push_back (std::async (std::launch::async, [] { return zenko::FontAwesomeIcons::getTypeface(); }));

    const auto typeface = zenko::FontAwesomeIcons::getTypeface();
    ASSERT_NE (typeface, nullptr);

    for (auto& caller : callers)
        EXPECT_EQ (caller.get(), typeface);

    EXPECT_EQ (typeface->getName(), "FontAwesome");
}

TEST (FontAwesomeIcons, DrawsTheMoonGlyph)
{
    const auto typeface = zenko::FontAwesomeIcons::getTypeface();
    // The moon character must map to exactly one real glyph, index above 0, with a non-empty
    // outline, and drawn at 32 px height it must leave ink wider than 15 px.
    const auto moon = String::charToString (zenko::FontAwesomeIcons::moon);

    Array<int> glyphs;
    Array<float> offsets;
    typeface->getGlyphPositions (moon, glyphs, offsets);
    ASSERT_EQ (glyphs.size(), 1);
    EXPECT_GT (glyphs[0], 0);

    Path outline;
    EXPECT_TRUE (typeface->getOutlineForGlyph (glyphs[0], outline));
    EXPECT_FALSE (outline.isEmpty());

    const auto image = skelvane::test::drawnImage (40, 40, Colours::white, [&] (Graphics& g)
    {
        g.setFont (Font (typeface).withHeight (32.0f));
        g.setColour (Colours::black);
        g.drawText (moon, Rectangle<int> (0, 0, 40, 40), Justification::centred);
    });

    EXPECT_GT (inkBounds (image, Colours::white).getWidth(), 15);
}

} // namespace
