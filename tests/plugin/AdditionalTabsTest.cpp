/*
 * Tests the editor's side pages (About, Error and the original-manual page) at several UI scales.
 * It covers panel, text and button geometry against fixed rectangles, the About and Error texts,
 * clicks that ask to close a page by change message, the manual's magnifier and its coalesced
 * repaints, and screenshots matched against reference images. Pages are put on screen with
 * OnScreen, and queued messages are pumped before anything is counted, because change messages and
 * updates arrive asynchronously.
 */
#include <gtest/gtest.h>

#include <JuceHeader.h>

#include "AdditionalTabs.h"
#include "PedalComponent.h"
#include "PluginProcessor.h"
#include "support/FakeDesktopServices.h"
#include "support/OnScreen.h"
#include "support/ReferenceImages.h"
#include "support/TestEnvironment.h"

using namespace skelvane::test;

namespace
{

/** The pages cover the editor's middle area: the window round(800 s) x round(500 s) less its two
    bars of round(40 s). */
struct SizeCase
{
    const char* name;
    // The UI scale is 0.75, 1.0, 1.125 or 1.25 in the cases below.
    double s;
    // The expected rectangles are in page coordinates, and page is the size handed to the page
    // itself.
    juce::Rectangle<int> page, panel, text, button;
};

// Each page follows the rule above: Normal is 500 less 2 × 40, giving 420, and VerySmall is 375
// less 2 × 30, giving 315. Panel and text insets scale too, so 20 and 40 at 1.0 become 15 and 30
// at 0.75 and 25 and 50 at 1.25.
const SizeCase sizeCases[] {
    { "VerySmall", 0.75, { 600, 315 }, { 115, 15, 369, 285 }, { 145, 45, 301, 225 }, { 145, 246, 298, 16 } },
    { "Normal", 1.0, { 800, 420 }, { 154, 20, 491, 380 }, { 194, 60, 401, 300 }, { 193, 328, 398, 22 } },
    { "Large", 1.125, { 900, 472 }, { 173, 22, 553, 428 }, { 217, 66, 454, 340 }, { 217, 369, 448, 25 } },
    { "VeryLarge", 1.25, { 1000, 525 }, { 193, 25, 614, 475 }, { 243, 75, 502, 375 }, { 241, 410, 498, 28 } },
};

// Names each instantiated case after its size, and PrintTo lets failure messages show the name and
// scale instead of raw bytes.
std::string sizeName (const ::testing::TestParamInfo<SizeCase>& info) { return info.param.name; }
void PrintTo (const SizeCase& c, std::ostream* os) { *os << c.name << " (s = " << c.s << ")"; }

class PanelGeometry : public ::testing::TestWithParam<SizeCase> {};

TEST_P (PanelGeometry, PanelTextAndButtonFollowTheScale)
{
    const auto& c = GetParam();
    const auto panel = SidePagePanel::getPanelBounds (c.page, c.s);
    EXPECT_EQ (panel, c.panel);
    // The text area is derived from the panel, not from the page, so a wrong panel also shows up
    // in the text check.
    EXPECT_EQ (SidePagePanel::getTextBounds (panel, c.s), c.text);

    SkelvaneAudioProcessor processor;
    ErrorComponent error (processor);
    // The scale is set before setBounds because the layout done when the bounds change places the
    // button, and the expected button rectangle depends on the scale.
    error.sizeRatio = c.s;
    error.setBounds (c.page);
    EXPECT_EQ (error.openFolderButton.getBounds(), c.button);
}

INSTANTIATE_TEST_SUITE_P (UISizes, PanelGeometry, ::testing::ValuesIn (sizeCases), sizeName);

TEST (PanelGeometryLimits, PagesTooSmallForAPanelGiveEmptyRectanglesNeverNegativeOnes)
{
    for (const auto s : { 0.75, 1.0, 1.25 })
    {
        SCOPED_TRACE (s);
        // A 10 × 30 page, an empty one and a wide flat one are tried at each scale. Sizes may
        // collapse to zero but never go negative.
        for (const auto page : { juce::Rectangle<int> (10, 30), juce::Rectangle<int> (0, 0), juce::Rectangle<int> (200, 60) })
        {
            const auto panel = SidePagePanel::getPanelBounds (page, s);
            const auto text = SidePagePanel::getTextBounds (panel, s);
            EXPECT_GE (panel.getWidth(), 0);
            EXPECT_GE (panel.getHeight(), 0);
            EXPECT_GE (text.getWidth(), 0);
            EXPECT_GE (text.getHeight(), 0);
        }
    }
}

//==============================================================================
TEST (SidePageTexts, AboutHasTenLinesAndErrorNamesThePresetsFolderOfTheCurrentHome)
{
    const auto about = juce::StringArray::fromLines (AboutComponent::getAboutText());
    ASSERT_EQ (about.size(), 10);
    EXPECT_EQ (about[0], "Skelvane version 1.2.0");
    EXPECT_EQ (about[2], "");
    EXPECT_EQ (about[3], "Skelvane is a calvorin plug-in");
    EXPECT_TRUE (about[4].startsWith ("Developed by ") && about[4].endsWith (" in collaboration with Voltgrove")) << about[4];
    EXPECT_EQ (about[6], "Based on original Voltgrove \"Skelvane\" dynamic tremolo hardware pedal");
    EXPECT_EQ (about[8], "Presets by Ambrel and calvorin");
    EXPECT_FALSE (about[9].isEmpty());

    SkelvaneAudioProcessor processor;
    ErrorComponent error (processor);

    // Built at every paint: a new home shows at once, whether or not the folder exists.
    const ScopedHome home (false);
    // The expected Error text is the first seven About lines, then the install paragraph with the
    // current home's presets folder path.
    auto expected = about[0];
    for (int i = 1; i < 7; ++i)
        expected << "\n" << about[i];
    expected << "\n\nTo install the data of Skelvane, copy and paste the folder you got with the plug-in archive "
                "so that the presets are in that specific folder:  "
             << home.home().getFullPathName() << "/.Calvorin/Skelvane/Presets.\n\n";
    EXPECT_EQ (error.getErrorText(), expected);
}

//==============================================================================
struct ChangeCounter : public juce::ChangeListener
{
    void changeListenerCallback (juce::ChangeBroadcaster*) override { ++count; }
    int count = 0;
};

/** Puts a page on screen at the normal size, clicks it once and counts its change messages. */
template <typename Page>
int changeMessagesAfterClick (Page& page, juce::Point<int> where)
{
    ChangeCounter counter;
    page.addChangeListener (&counter);
    page.setSize (800, 420);
    {
        // The page is on screen only inside this block. The pump lets the asynchronous change
        // messages arrive before the count is read.
        OnScreen screen (page);
        screen.click (where);
        pumpMessages (50);
    }
    // The local counter is detached before it is destroyed, or the page would keep a dangling
    // listener.
    page.removeChangeListener (&counter);
    return counter.count;
}

TEST (SidePageClicks, AClickAnywhereAsksOnceToCloseThePage)
{
    FakeDesktopServices desktop;
    SkelvaneAudioProcessor processor;

    // These are the centre and two near-corner points of the 800 × 420 page. Fresh pages are made
    // each round, so every count comes from one click.
    for (const auto where : { juce::Point<int> (400, 210), juce::Point<int> (3, 3), juce::Point<int> (790, 410) })
    {
        SCOPED_TRACE (where.toString());
        AboutComponent about (0);
        ErrorComponent error (processor);
        OriginalManualComponent manual;
        EXPECT_EQ (changeMessagesAfterClick (about, where), 1);
        EXPECT_EQ (changeMessagesAfterClick (error, where), 1);
        EXPECT_EQ (changeMessagesAfterClick (manual, where), 1);
    }

    // Clicking a page never reveals anything on the desktop.
    EXPECT_TRUE (desktop.revealed.empty());
}

TEST (SidePageClicks, TheErrorPageButtonRevealsTheHomeFolderAndKeepsThePageOpen)
{
    FakeDesktopServices desktop;
    const ScopedHome home (false);
    SkelvaneAudioProcessor processor;
    ErrorComponent error (processor);
    error.setSize (800, 420);

    // The page is sized first so the button has its normal-scale bounds. Its centre gets a click
    // that sends no close message and reveals the home folder exactly once.
    EXPECT_EQ (changeMessagesAfterClick (error, error.openFolderButton.getBounds().getCentre()), 0);
    ASSERT_EQ (desktop.revealed.size(), 1u);
    EXPECT_EQ (desktop.revealed[0], home.home());
}

//==============================================================================
struct MagnifierCase
{
    const char* name;
    juce::Rectangle<int> page;
    juce::Rectangle<float> overview;
    juce::Rectangle<int> zone;
    // The hover position is the pointer's place in the zone as a fraction, for example at Normal
    // (400 − 68) / 664 = 0.5 across and 210 / 420 = 0.5 down.
    juce::Point<double> hoverAt400x210;
    // This is where the large scan's top-left is drawn for the pointer at 400, 210.
    juce::Point<int> scanAt400x210;
};

// The overview is centred across the page and overhangs it by 10 px above and below at every size.
// For example, Normal gives 158 + 484 + 158 = 800 across and −10 + 440 = 430 down, and VerySmall's
// hover is (400 − 26) / 548 across.
const MagnifierCase magnifierCases[] {
    { "VerySmall", { 600, 315 }, { 116.0f, -10.0f, 368.0f, 335.0f }, { 26, 0, 548, 315 }, { 374.0 / 548.0, 210.0 / 315.0 }, { -334, -447 } },
    // (-289 x 0.5, -565 x 0.5) = (-144.5, -282.5): both halves round to the even neighbour.
    { "Normal", { 800, 420 }, { 158.0f, -10.0f, 484.0f, 440.0f }, { 68, 0, 664, 420 }, { 0.5, 0.5 }, { -144, -282 } },
    { "VeryLarge", { 1000, 525 }, { 200.0f, -10.0f, 600.0f, 545.0f }, { 110, 0, 780, 525 }, { 290.0 / 780.0, 0.4 }, { -33, -184 } },
};

std::string magnifierName (const ::testing::TestParamInfo<MagnifierCase>& info) { return info.param.name; }
void PrintTo (const MagnifierCase& c, std::ostream* os) { *os << c.name; }

class Magnifier : public ::testing::TestWithParam<MagnifierCase> {};

TEST_P (Magnifier, ThePointerInTheZoneMovesTheLargeScanAndLeavingItShowsTheOverview)
{
    const auto& c = GetParam();
    OriginalManualComponent manual;
    manual.setSize (c.page.getWidth(), c.page.getHeight());

    EXPECT_EQ (manual.getOverviewBounds(), c.overview);
    EXPECT_EQ (manual.getMagnifyingZone(), c.zone);
    // Nothing is magnified before the pointer has been over the zone.
    EXPECT_FALSE (manual.isMagnified());

    OnScreen screen (manual);
    screen.moveTo ({ 400, 210 });
    EXPECT_DOUBLE_EQ (manual.getHoverPosition().x, c.hoverAt400x210.x);
    EXPECT_DOUBLE_EQ (manual.getHoverPosition().y, c.hoverAt400x210.y);
    EXPECT_EQ (manual.getMagnifiedImagePosition(), c.scanAt400x210);

    // The zone's left edge is inside and its right edge outside, so moves just either side of both
    // edges test the boundaries.
    const auto left = c.zone.getX(), right = c.zone.getRight();

    struct Move { int x, y; bool magnified; };
    for (const auto [x, y, magnified] : { Move { left - 1, 100, false },        // just left of the zone
                                          Move { left, 100, true },
                                          Move { right - 1, c.page.getBottom() - 1, true },
                                          Move { right, 100, false },           // just right of it
                                          Move { 400, 210, true },
                                          Move { 400, c.page.getBottom() + 5, false } }) // off the page
    {
        SCOPED_TRACE (juce::String (x) + ", " + juce::String (y));
        screen.moveTo ({ x, y });
        EXPECT_EQ (manual.isMagnified(), magnified);

        // While magnified, the hover fraction stays in [0, 1); outside the zone it is reset to
        // (−1, −1).
        if (magnified)
        {
            EXPECT_GE (manual.getHoverPosition().x, 0.0);
            EXPECT_LT (manual.getHoverPosition().x, 1.0);
        }
        else
        {
            EXPECT_EQ (manual.getHoverPosition(), juce::Point<double> (-1.0, -1.0));
        }
    }
}

INSTANTIATE_TEST_SUITE_P (UISizes, Magnifier, ::testing::ValuesIn (magnifierCases), magnifierName);

TEST (MagnifierUpdates, ABurstOfMovesGivesOneRepaint)
{
    struct CountingManual : public OriginalManualComponent
    {
        void handleAsyncUpdate() override { ++updates; OriginalManualComponent::handleAsyncUpdate(); }
        int updates = 0;
    };

    CountingManual manual;
    manual.setSize (800, 420);

    // Straight to the handler: a real window would also receive the display's own motion
    // events, at times of the display's choosing.
    auto moveTo = [&manual] (float x, float y)
    {
        const auto now = juce::Time::getCurrentTime();
        manual.mouseMove (juce::MouseEvent (juce::Desktop::getInstance().getMainMouseSource(), { x, y }, {},
                                            juce::MouseInputSource::defaultPressure, juce::MouseInputSource::defaultOrientation,
                                            0.0f, 0.0f, 0.0f, &manual, &manual, now, { x, y }, now, 0, false));
    };

    // Forty moves cross the zone, all before any message is handled.
    for (int x = 300; x < 500; x += 5)
        moveTo ((float) x, 210.0f);

    EXPECT_TRUE (manual.isMagnified());
    // Moves only schedule an update, and none runs until the message loop does; the forty moves
    // then collapse into one.
    EXPECT_EQ (manual.updates, 0);
    pumpMessages (50);
    EXPECT_EQ (manual.updates, 1);
}

//==============================================================================
/** The middle area of the editor as it shows the About and Error pages: the pedal with its
    About picture underneath, the page on top. */
class PageOverPedal : public juce::Component
{
public:
    // Loads the images the pedal paints and sets the processor's current page before the pedal is
    // shown; 2 is passed for About and 6 for Error.
    PageOverPedal (SkelvaneAudioProcessor& processor, juce::Component& p, int pageNumber, double s)
        : pedal (processor), page (p)
    {
        processor.imagesManager.loadImages();
        processor.currentPage = pageNumber;
        pedal.setScaleFactor (s);
        addAndMakeVisible (pedal);
        // The page is added after the pedal, so it is painted on top.
        addAndMakeVisible (page);
    }

    void resized() override
    {
        pedal.setBounds (getLocalBounds());
        page.setBounds (getLocalBounds());
    }

private:
    PedalComponent pedal;
    juce::Component& page;
};

class SidePagesScreenshot : public ::testing::TestWithParam<SizeCase> {};

TEST_P (SidePagesScreenshot, AboutAndErrorOverThePedal)
{
    const auto& c = GetParam();
    // A fixed home path keeps the folder shown on the Error page the same on every machine, so the
    // picture can match its reference.
    const FixedHome home ("/home/guitarist");
    SkelvaneAudioProcessor processor;

    AboutComponent about (0);
    about.sizeRatio = c.s;
    // The page's scale is set before the view is sized, so the page lays out at the case's scale
    // when the view gives it its bounds.
    PageOverPedal aboutView (processor, about, 2, c.s);
    aboutView.setSize (c.page.getWidth(), c.page.getHeight());
    EXPECT_TRUE (matchesReference (snapshotOf (aboutView), juce::String ("side-page-about-") + c.name));

    ErrorComponent error (processor);
    error.sizeRatio = c.s;
    PageOverPedal errorView (processor, error, 6, c.s);
    errorView.setSize (c.page.getWidth(), c.page.getHeight());
    EXPECT_TRUE (matchesReference (snapshotOf (errorView), juce::String ("side-page-error-") + c.name));
}

TEST_P (SidePagesScreenshot, ManualOverviewAndMagnified)
{
    const auto& c = GetParam();
    OriginalManualComponent manual;
    manual.setSize (c.page.getWidth(), c.page.getHeight());
    EXPECT_TRUE (matchesReference (snapshotOf (manual), juce::String ("side-page-manual-") + c.name));

    OnScreen screen (manual);
    // The point 400, 210 is inside the zone at every size shown, so the second picture is always
    // magnified.
    screen.moveTo ({ 400, 210 });
    EXPECT_TRUE (matchesReference (snapshotOf (manual), juce::String ("side-page-manual-magnified-") + c.name));
}

// The very small, normal and very large sizes; the main editor's pictures show all five.
INSTANTIATE_TEST_SUITE_P (UISizes, SidePagesScreenshot, ::testing::Values (sizeCases[0], sizeCases[1], sizeCases[3]), sizeName);

} // namespace
