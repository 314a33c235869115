#include <gtest/gtest.h>

#include <JuceHeader.h>

#include "support/ImageProbes.h"

using namespace juce;
using skelvane::test::drawnImage;
using skelvane::test::inkBounds;

namespace
{
const auto paper = Colours::white;
Font testFont() { return Font (20.0f); }
const String manyWords = "one two three four five six seven eight nine ten eleven twelve thirteen fourteen fifteen";

/** What the routine draws of `text` into `area` of a 300 x 200 image, as ink bounds. */
Rectangle<int> inkOf (const String& text, Rectangle<int> area, Justification justification)
{
    const auto image = drawnImage (300, 200, paper, [&] (Graphics& g)
    {
        g.setFont (testFont());
        g.setColour (Colours::black);
        zenko::GraphicsFunctions::drawMultiLineTextIntoRectangle (g, text, area, justification);
    });

    return inkBounds (image, paper);
}

TEST (DrawMultiLineText, DrawsNothingWithoutTextRoomOrVisibleArea)
{
    EXPECT_TRUE (inkOf ({}, { 10, 10, 200, 100 }, Justification::topLeft).isEmpty());
    EXPECT_TRUE (inkOf ("text", { 10, 10, 0, 100 }, Justification::topLeft).isEmpty());
    EXPECT_TRUE (inkOf ("text", { 10, 10, 200, 0 }, Justification::topLeft).isEmpty());
    EXPECT_TRUE (inkOf ("text", { 400, 10, 200, 100 }, Justification::topLeft).isEmpty());
}

TEST (DrawMultiLineText, TopLeftStartsAtTheAreasTopAndWrapsInsideItsWidth)
{
    const Rectangle<int> area (10, 30, 150, 160);
    const auto ink = inkOf (manyWords, area, Justification::topLeft);

    // The first line's tallest letters sit just under the top; no ink above it.
    EXPECT_GE (ink.getY(), area.getY());
    EXPECT_LE (ink.getY(), area.getY() + 6);
    EXPECT_LE (ink.getX(), area.getX() + 3);
    EXPECT_LE (ink.getRight(), area.getRight() + 1);
    EXPECT_GT (ink.getHeight(), 3 * (int) testFont().getHeight());
}

/** Lines that would start below the area go; the last kept one may overhang by less than a line. */
struct ClippingCase
{
    int areaHeight;
    int linesKept;
};

class DrawMultiLineTextClipping : public ::testing::TestWithParam<ClippingCase> {};

TEST_P (DrawMultiLineTextClipping, DropsTheLinesStartingBelowTheArea)
{
    const Rectangle<int> area (10, 10, 150, GetParam().areaHeight);
    const auto ink = inkOf (manyWords, area, Justification::topLeft);
    const auto lineHeight = testFont().getHeight();

    // The last line drawn ends between its own baseline area and the next line's start.
    const auto lastLineTop = (float) area.getY() + (float) (GetParam().linesKept - 1) * lineHeight;
    EXPECT_GT ((float) ink.getBottom(), lastLineTop + 0.5f * lineHeight);
    EXPECT_LE ((float) ink.getBottom(), lastLineTop + lineHeight + 1.0f);
}

INSTANTIATE_TEST_SUITE_P (AreaHeights, DrawMultiLineTextClipping, ::testing::Values (
    ClippingCase { 15, 1 }, ClippingCase { 39, 2 }, ClippingCase { 41, 3 }, ClippingCase { 59, 3 }));

/** A short line placed by each justification. */
struct JustificationCase
{
    const char* name;
    int flags;
    int horizontal;   // -1 left, 0 centred, 1 right
    int vertical;     // -1 top, 0 centred, 1 bottom
};

void PrintTo (const JustificationCase& c, std::ostream* os) { *os << c.name; }

class DrawMultiLineTextJustification : public ::testing::TestWithParam<JustificationCase> {};

TEST_P (DrawMultiLineTextJustification, PlacesTheLineAndTheBlock)
{
    const auto& c = GetParam();
    const Rectangle<int> area (20, 20, 240, 150);
    const auto ink = inkOf ("Hello", area, Justification (c.flags));

    if (c.horizontal < 0)
        EXPECT_NEAR (ink.getX(), area.getX(), 3);
    else if (c.horizontal == 0)
        EXPECT_NEAR (ink.getCentreX(), area.getCentreX(), 2);
    else
        EXPECT_NEAR (ink.getRight(), area.getRight(), 3);

    // "Hello" has no descenders: its ink ends on the baseline, a descent above the line's bottom.
    if (c.vertical < 0)
        EXPECT_NEAR (ink.getY(), area.getY() + 4, 4);
    else if (c.vertical == 0)
        EXPECT_NEAR (ink.getCentreY(), area.getCentreY(), 4);
    else
        EXPECT_NEAR (ink.getBottom(), area.getBottom() - testFont().getDescent(), 2);
}

INSTANTIATE_TEST_SUITE_P (Justifications, DrawMultiLineTextJustification, ::testing::Values (
    JustificationCase { "TopLeft", Justification::topLeft, -1, -1 },
    JustificationCase { "TopRight", Justification::topRight, 1, -1 },
    JustificationCase { "Centred", Justification::centred, 0, 0 },
    JustificationCase { "CentredLeft", Justification::centredLeft, -1, 0 },
    JustificationCase { "BottomRight", Justification::bottomRight, 1, 1 },
    JustificationCase { "CentredBottom", Justification::centredBottom, 0, 1 }),
    [] (const auto& info) { return std::string (info.param.name); });

} // namespace
