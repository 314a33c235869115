/*
 * Drives a TutorialComponent built on a real SkelvaneAudioProcessor and checks navigation by
 * buttons, typed numbers and the pages menu, which controls each page shows and where, the spring
 * reverb tied to the reverb page and to visibility, the change message sent by Back, the light and
 * dark themes and their saving, and screenshots against reference images. The current page lives
 * in processor.tutorialPage, so tests set it there and call updateCurrentContent, and a newly
 * built component opens on the page the last one left. Each test gets a fresh home folder and fake
 * desktop services, and sizes are applied in the order the editor uses.
 */
#include <gtest/gtest.h>

#include <JuceHeader.h>

#include "PluginProcessor.h"
#include "TutorialComponent.h"
#include "support/FakeDesktopServices.h"
#include "support/OnScreen.h"
#include "support/ReferenceImages.h"
#include "support/TestEnvironment.h"

using namespace juce;
using namespace skelvane::test;

namespace
{
/** The page covers the editor's middle area: the window round(800 s) x round(500 s) less its two
    bars of round(40 s). */
struct SizeCase
{
    const char* name;
    double s;
    int width, height;
};

// Heights follow the rule above: at s = 0.75 the window is 600 x 375 less two bars of 30, giving
// 315; at 1.25 it is 625 less 100, giving 525.
const SizeCase sizeCases[] { { "075", 0.75, 600, 315 }, { "100", 1.0, 800, 420 }, { "125", 1.25, 1000, 525 } };

// Lets gtest print a case by its scale instead of as raw bytes.
void PrintTo (const SizeCase& c, std::ostream* os) { *os << "s = " << c.s; }

/** What the main editor does when its size changes: the shared filmstrips, then the page. */
void applySize (SkelvaneAudioProcessor& processor, TutorialComponent& tutorial, const SizeCase& size)
{
    // setSize comes last, so the layout it triggers sees the new filmstrip scale and size ratio.
    processor.imagesManager.setUIScaleFactor ((float) size.s);
    tutorial.setSizeRatio (size.s);
    tutorial.setSize (size.width, size.height);
}

/** Page indices of the shipped tutorial. */
enum ShippedPage
{
    // Indices are zero-based; the page label shows index + 1 over 21, so lastPage 20 reads "21 /
    // 21".
    welcomePage = 0,
    basicsPage = 7,        // SPEED, DEPTH
    shapesPage = 8,        // SPEED, DEPTH, SYM, LFOT
    volumePage = 9,        // SPEED, DEPTH, VOL
    dynamicSpeedPage = 12, // SPEED, PLSP, THR, REL
    reverbPage = 19,       // MIX, TONE
    lastPage = 20
};

/** A fresh home with its presets folder (so settings are written there) and a processor. */
class TutorialFixture : public ::testing::Test
{
protected:
    ScopedHome home { true };
    FakeDesktopServices desktop;
    SkelvaneAudioProcessor processor;

    // Defaults to the 1.0 size, at which the page is 800 x 420.
    std::unique_ptr<TutorialComponent> makeTutorial (const SizeCase& size = sizeCases[1])
    {
        auto tutorial = std::make_unique<TutorialComponent> (processor);
        applySize (processor, *tutorial, size);
        return tutorial;
    }

    void goTo (TutorialComponent& tutorial, int page)
    {
        // Setting the index directly and asking for an update bypasses the buttons, so a test can
        // start on any page.
        processor.tutorialPage = page;
        tutorial.updateCurrentContent();
    }

    int page() const { return processor.tutorialPage.load(); }

    StringArray visibleKeys (TutorialComponent& tutorial) const
    {
        // Keys come in the order of getControlKeys, not of a page's panel line, so the expected
        // lists are written in that order.
        StringArray keys;
        for (const auto& key : TutorialContent::getControlKeys())
            if (tutorial.getWrapper (key)->isVisible())
                keys.add (key);
        return keys;
    }
};

//==============================================================================
TEST_F (TutorialFixture, PreviousAndNextStepOnePageAndStopAtBothEnds)
{
    auto tutorial = makeTutorial();
    OnScreen screen (*tutorial);

    auto click = [&] (Button& button) { screen.click (button, button.getLocalBounds().getCentre()); };

    // Previous on the first page leaves the index at 0.
    click (tutorial->previousButton);
    EXPECT_EQ (page(), 0);
    EXPECT_EQ (tutorial->pageLabel.getText(), "1 / 21");

    for (int i = 0; i < 3; ++i)
        click (tutorial->nextButton);
    EXPECT_EQ (page(), 3);

    // Next on the last page leaves the index at 20, and Previous still works from there.
    goTo (*tutorial, lastPage);
    click (tutorial->nextButton);
    EXPECT_EQ (page(), lastPage);
    EXPECT_EQ (tutorial->pageLabel.getText(), "21 / 21");

    click (tutorial->previousButton);
    EXPECT_EQ (page(), lastPage - 1);
    EXPECT_EQ (tutorial->pageLabel.getText(), "20 / 21");
}

TEST_F (TutorialFixture, TypedPageNumbersAreClampedToTheTutorial)
{
    auto tutorial = makeTutorial();

    struct Entry { const char* text; int page; };
    // Each entry starts from index 9, which none expects, so every entry must show a change.
    // Numbers are one-based and clamped to 1..21: "22" and the huge value give 20, "0" and "-3"
    // give 0, the leading number of "  12 / 21" is used, and text starting with a word, or none,
    // gives 0.
    for (const auto [text, expected] : { Entry { "7", 6 }, Entry { "  12 / 21", 11 }, Entry { "21", 20 },
                                         Entry { "22", 20 }, Entry { "999999999999999999999", 20 },
                                         Entry { "1", 0 }, Entry { "0", 0 }, Entry { "-3", 0 },
                                         Entry { "page 5", 0 }, Entry { "", 0 } })
    {
        SCOPED_TRACE (text);
        goTo (*tutorial, 9);
        tutorial->pageLabel.setText (text, sendNotificationSync);
        EXPECT_EQ (page(), expected);
        // The label is rewritten as "n / 21" whatever was typed.
        EXPECT_EQ (tutorial->pageLabel.getText(), String (expected + 1) + " / 21");
    }

    // The way a user does it: double-click, type, Return.
    OnScreen screen (*tutorial);
    screen.focus();
    tutorial->pageLabel.showEditor();
    ASSERT_NE (tutorial->pageLabel.getCurrentTextEditor(), nullptr);
    tutorial->pageLabel.getCurrentTextEditor()->setText ("15");
    // false keeps the typed text, which the label then handles like any typed page number.
    tutorial->pageLabel.hideEditor (false);
    EXPECT_EQ (page(), 14);
    EXPECT_EQ (tutorial->pageLabel.getText(), "15 / 21");
}

//==============================================================================
/** One line per entry: "## section", or "id title" with " [x]" when ticked. */
StringArray describe (const PopupMenu& menu)
{
    StringArray lines;

    // false keeps the walk to the top level; chapter headers come as section-header items between
    // the pages.
    for (PopupMenu::MenuItemIterator it (menu, false); it.next();)
    {
        const auto& item = it.getItem();

        if (item.isSectionHeader)
            lines.add ("## " + item.text);
        else
            lines.add (String (item.itemID) + " " + item.text + (item.isTicked ? " [x]" : "") + (item.isEnabled ? "" : " (disabled)"));
    }

    return lines;
}

TEST_F (TutorialFixture, PagesMenuGroupsThePagesByChapterWithTheCurrentOneTicked)
{
    auto tutorial = makeTutorial();
    goTo (*tutorial, 13);

    const auto lines = describe (tutorial->createPagesMenu());
    // 21 pages plus 5 chapter headers make 26 lines.
    ASSERT_EQ (lines.size(), 26);

    StringArray sections;
    for (const auto& line : lines)
        if (line.startsWith ("## "))
            sections.add (line);

    EXPECT_EQ (sections, (StringArray { "##  Introduction", "##  What is tremolo?", "##  Basics", "##  Dynamic tremolos", "##  Tricks" }));
    EXPECT_EQ (lines[0], "##  Introduction");
    EXPECT_EQ (lines[1], "1 Skelvane Tutorial");
    EXPECT_EQ (lines[5], "##  What is tremolo?");
    EXPECT_EQ (lines[6], "5 The tremolo audio effect");
    // Item IDs are page numbers counted from 1, so the current index 13 ticks item 14.
    EXPECT_EQ (lines[17], "14 Dynamic tremolo - Speed (2) [x]");
    EXPECT_EQ (lines[25], "21 Final words");

    // A dismissed menu changes nothing; an item opens its page.
    tutorial->pageChosenFromMenu (0);
    EXPECT_EQ (page(), 13);
    tutorial->pageChosenFromMenu (5);
    EXPECT_EQ (page(), 4);
    EXPECT_EQ (tutorial->pageLabel.getText(), "5 / 21");
}

TEST_F (TutorialFixture, ThePagesButtonOpensTheMenuAndTheChosenPageIsShown)
{
    auto tutorial = makeTutorial();
    OnScreen screen (*tutorial);
    screen.focus();

    screen.click (tutorial->pagesButton, tutorial->pagesButton.getLocalBounds().getCentre());
    // Messages are pumped so the menu window exists before it is looked up.
    pumpMessages (100);

    auto* menu = findOpenMenuWindow();
    ASSERT_NE (menu, nullptr);

    // Down three times from nothing highlighted reaches the third page; Return chooses it.
    for (int i = 0; i < 3; ++i)
        menu->keyPressed (KeyPress (KeyPress::downKey));
    menu->keyPressed (KeyPress (KeyPress::returnKey));
    pumpMessages (100);

    // Return closes the menu as well as choosing the page.
    EXPECT_EQ (findOpenMenuWindow(), nullptr);
    EXPECT_EQ (page(), 2);
    EXPECT_EQ (tutorial->pageLabel.getText(), "3 / 21");
}

//==============================================================================
TEST_F (TutorialFixture, EachPageShowsItsOwnControlsAndNoOthers)
{
    auto tutorial = makeTutorial();
    const auto& content = tutorial->getContent();

    for (int p = 0; p < tutorial->getNumPages(); ++p)
    {
        SCOPED_TRACE (p);
        goTo (*tutorial, p);
        // panelKeys holds each page's keys in getControlKeys order, so the lists compare equal
        // only when exactly those controls are visible.
        EXPECT_EQ (visibleKeys (*tutorial), content.panelKeys[p]);
    }

    EXPECT_EQ (content.panelKeys[shapesPage], (StringArray { "SPEED", "DEPTH", "SYM", "LFOT" }));
    EXPECT_EQ (content.panelKeys[reverbPage], (StringArray { "MIX", "TONE" }));
}

TEST_F (TutorialFixture, OpeningAWindowLeavesTheReverbAsItWasUntilAPageIsShown)
{
    // A session saved beside the reverb page comes back with the reverb on.
    processor.prmSpring->setValueNotifyingHost (1.0f);
    auto tutorial = makeTutorial();
    pumpMessages (60);
    // Building the component and pumping messages leaves the parameter on, and the SPRING toggle
    // shows it.
    EXPECT_TRUE (processor.prmSpring->get());
    EXPECT_TRUE (static_cast<Button*> (tutorial->getControl ("SPRING"))->getToggleState());

    tutorial->setVisible (true);
    // Becoming visible applies the rule of page 0, which has no reverb controls, so the parameter
    // goes off.
    EXPECT_FALSE (processor.prmSpring->get()) << "the first page has no reverb controls";
}

TEST_F (TutorialFixture, SpringReverbPlaysOnlyWhileItsPageIsShown)
{
    // Set on the processor before construction, so the component opens on the reverb page.
    processor.tutorialPage = reverbPage;
    auto tutorial = makeTutorial();

    // Built on the reverb page but still hidden (as the editor keeps it until asked).
    EXPECT_FALSE (processor.prmSpring->get());

    tutorial->setVisible (true);
    EXPECT_TRUE (processor.prmSpring->get());

    struct Step { std::function<void()> action; bool springOn; const char* what; };
    // The reverb is on only while the reverb page is current and the component visible: "20" typed
    // is index 19, the reverb page, and hiding the component turns it off even there.
    const Step steps[] {
        { [&] { tutorial->buttonClicked (&tutorial->nextButton); }, false, "next page" },
        { [&] { tutorial->buttonClicked (&tutorial->previousButton); }, true, "back on the reverb page" },
        { [&] { tutorial->pageChosenFromMenu (1); }, false, "first page from the menu" },
        { [&] { tutorial->pageLabel.setText ("20", sendNotificationSync); }, true, "typed reverb page" },
        { [&] { tutorial->setVisible (false); }, false, "page hidden by Back" },
        { [&] { tutorial->setVisible (true); }, true, "page shown again" },
    };

    for (const auto& step : steps)
    {
        SCOPED_TRACE (step.what);
        step.action();
        EXPECT_EQ (processor.prmSpring->get(), step.springOn);
        EXPECT_EQ (tutorial->getWrapper ("MIX")->isVisible(), page() == reverbPage);
        // SPRING is never shown as a panel control, not even on the reverb page.
        EXPECT_FALSE (tutorial->getWrapper ("SPRING")->isVisible());
    }

    // A preset that switched the reverb on since the last tick is switched off by the next page
    // change as well: the switch starts from the parameter, not from what the page last showed.
    tutorial->buttonClicked (&tutorial->previousButton);
    // From the reverb page Previous lands on 18 with the reverb off; the host then turns it on,
    // and the next page change must still turn it off.
    ASSERT_FALSE (processor.prmSpring->get());
    processor.prmSpring->setValueNotifyingHost (1.0f);
    tutorial->buttonClicked (&tutorial->previousButton);
    EXPECT_FALSE (processor.prmSpring->get());
}

TEST_F (TutorialFixture, BackAsksTheOwnerToCloseThePageAndKeepsThePage)
{
    struct Counter : public ChangeListener
    {
        // Counts change messages from the component; exactly one is expected per Back click.
        void changeListenerCallback (ChangeBroadcaster*) override { ++count; }
        int count = 0;
    } counter;

    auto tutorial = makeTutorial();
    goTo (*tutorial, 4);
    tutorial->addChangeListener (&counter);

    {
        // The OnScreen is scoped so it is gone before the listener is removed; messages are pumped
        // because JUCE delivers change messages asynchronously.
        OnScreen screen (*tutorial);
        screen.click (tutorial->backButton, tutorial->backButton.getLocalBounds().getCentre());
        pumpMessages (50);
    }

    tutorial->removeChangeListener (&counter);
    EXPECT_EQ (counter.count, 1);
    // Back only asks the owner to close; the index stays at 4 for the next opening.
    EXPECT_EQ (page(), 4);
}

//==============================================================================
/** Panel cells at each size, top to bottom: the strip of round(160 s) on the right, less
    round(20 s) all round, four rows with gaps of round(20 s). */
struct PanelCase
{
    SizeCase size;
    Rectangle<int> firstCell;
    int rowPitch;
    Rectangle<int> previous, next, label, back;
};

// Worked at s = 1: the strip starts at 800 - 160 = 640, plus 20 gives x 660 and width 120; the
// height 420 less 40 of margin and three gaps of 20 leaves 320, four cells of 80 at a pitch of
// 100. At 0.75 the same gives x 495, width 90, cells of 60 and a pitch of 75.
const PanelCase panelCases[] {
    { sizeCases[0], { 495, 15, 90, 60 }, 75, { 154, 283, 57, 18 }, { 268, 283, 57, 18 }, { 12, 283, 52, 18 }, { 408, 283, 57, 18 } },
    { sizeCases[1], { 660, 20, 120, 80 }, 100, { 206, 378, 76, 24 }, { 358, 378, 76, 24 }, { 16, 378, 70, 24 }, { 544, 378, 76, 24 } },
    { sizeCases[2], { 825, 25, 150, 100 }, 125, { 257, 472, 95, 30 }, { 447, 472, 95, 30 }, { 20, 472, 88, 30 }, { 680, 472, 95, 30 } },
};

std::string panelName (const ::testing::TestParamInfo<PanelCase>& info) { return info.param.size.name; }
void PrintTo (const PanelCase& c, std::ostream* os) { PrintTo (c.size, os); }

class TutorialLayout : public TutorialFixture, public ::testing::WithParamInterface<PanelCase> {};

TEST_P (TutorialLayout, FourControlsFillThePanelAndTheFooterSitsUnderTheText)
{
    const auto& c = GetParam();
    auto tutorial = makeTutorial (c.size);
    // The dynamic-speed page has four controls, one per row, top to bottom in the order listed
    // below.
    goTo (*tutorial, dynamicSpeedPage);

    int row = 0;
    for (const auto* key : { "SPEED", "PLSP", "THR", "REL" })
    {
        SCOPED_TRACE (key);
        EXPECT_EQ (tutorial->getWrapper (key)->getBounds(), c.firstCell.translated (0, row++ * c.rowPitch));
    }

    EXPECT_EQ (tutorial->previousButton.getBounds(), c.previous);
    EXPECT_EQ (tutorial->nextButton.getBounds(), c.next);
    // The pages button fills the gap between Previous and Next exactly.
    EXPECT_EQ (tutorial->pagesButton.getBounds(), c.previous.withX (c.previous.getRight()).withRight (c.next.getX()));
    EXPECT_EQ (tutorial->pageLabel.getBounds(), c.label);
    EXPECT_EQ (tutorial->backButton.getBounds(), c.back);

    // Scaled captions and page number.
    EXPECT_FLOAT_EQ (tutorial->pageLabel.getFont().getHeight(), (float) (16.0 * c.size.s));
    for (const auto* key : { "SPEED", "THR" })
    {
        SCOPED_TRACE (key);
        const auto& caption = *tutorial->getWrapper (key)->labelName;
        EXPECT_FLOAT_EQ (caption.getFont().getHeight(), (float) (16.0 * c.size.s));
        // Caption bounds are relative to the wrapper, so a bottom equal to the cell height puts
        // the caption at the cell's lower edge.
        EXPECT_EQ (caption.getBounds().getBottom(), c.firstCell.getHeight());
        // The area inside the label's border must be at least one font height tall.
        EXPECT_GE ((float) caption.getBorderSize().subtractedFrom (caption.getLocalBounds()).getHeight(), caption.getFont().getHeight())
            << "descenders would be cut";
    }
}

TEST_P (TutorialLayout, WithSyncTheTempoSpeedTakesTheSpeedCellAlsoAfterAResize)
{
    const auto& c = GetParam();
    // Built at size 1.0 and then resized to the case's size, so the layout is checked after a
    // resize and not only at construction.
    auto tutorial = makeTutorial (sizeCases[1]);
    processor.prmSync->setValueNotifyingHost (1.0f);
    goTo (*tutorial, volumePage);

    // With SYNC on, SYNCSPEED replaces SPEED; it lists last in getControlKeys order yet takes the
    // first cell.
    EXPECT_EQ (visibleKeys (*tutorial), (StringArray { "DEPTH", "VOL", "SYNCSPEED" }));

    applySize (processor, *tutorial, c.size);
    EXPECT_EQ (tutorial->getWrapper ("SYNCSPEED")->getBounds(), c.firstCell);
    EXPECT_EQ (tutorial->getWrapper ("DEPTH")->getBounds(), c.firstCell.translated (0, c.rowPitch));

    // SYNC switched off from the pedal's menu while the page is shown: the free knob is back
    // within a tick.
    processor.prmSync->setValueNotifyingHost (0.0f);
    pumpMessages (120);
    EXPECT_EQ (visibleKeys (*tutorial), (StringArray { "SPEED", "DEPTH", "VOL" }));
    EXPECT_EQ (tutorial->getWrapper ("SPEED")->getBounds(), c.firstCell);
}

INSTANTIATE_TEST_SUITE_P (UISizes, TutorialLayout, ::testing::ValuesIn (panelCases), panelName);

TEST_F (TutorialFixture, APanelNamingOnlyTheTempoSpeedShowsItOnce)
{
    // "SYNCSPEED" also names SPEED: without SYNC both knobs show, with it only the tempo one, in
    // the first cell.
    auto tutorial = makeTutorial();
    // A one-page text whose only panel entry is SYNCSPEED.
    tutorial->loadContent ("# Tempo\n## Panel SYNCSPEED\nText\n");

    for (const auto sync : { false, true })
    {
        SCOPED_TRACE (sync);
        processor.prmSync->setValueNotifyingHost (sync ? 1.0f : 0.0f);
        goTo (*tutorial, 0);

        // The first cell at the default 1.0 size, as in panelCases.
        const Rectangle<int> firstCell (660, 20, 120, 80);
        EXPECT_EQ (visibleKeys (*tutorial), (sync ? StringArray { "SYNCSPEED" } : StringArray { "SPEED", "SYNCSPEED" }));
        EXPECT_EQ (tutorial->getWrapper (sync ? "SYNCSPEED" : "SPEED")->getBounds(), firstCell);
    }
}

TEST_F (TutorialFixture, EveryPageAtEverySizeKeepsControlsOffTheTextAndEachOther)
{
    auto tutorial = makeTutorial();

    for (const auto& size : sizeCases)
    {
        // One component is resized through every size, and all pages are walked at each size.
        applySize (processor, *tutorial, size);

        for (int p = 0; p < tutorial->getNumPages(); ++p)
        {
            SCOPED_TRACE (String (size.name) + " page " + String (p + 1));
            goTo (*tutorial, p);

            const auto textWidth = tutorial->getTextAreaWidth();
            const auto body = tutorial->getBodyBounds();
            const auto footer = tutorial->getFooterBounds();
            EXPECT_GT (body.getHeight(), 0);
            EXPECT_LE (body.getRight(), textWidth);
            EXPECT_GT (body.getY(), tutorial->getHeaderBounds().getBottom());
            EXPECT_LT (body.getBottom(), footer.getY());

            // The theme icon's area in the footer, which must stay clear like the other footer
            // items: at s = 1 it spans x 105 to 155.
            const Rectangle<int> icon (roundToInt (105 * size.s), footer.getY(), roundToInt (50 * size.s), footer.getHeight());
            Array<Rectangle<int>> placed { icon };

            // Each footer item must lie inside the footer and left of the text width.
            for (auto* c : { (Component*) &tutorial->pageLabel, (Component*) &tutorial->previousButton,
                             (Component*) &tutorial->pagesButton, (Component*) &tutorial->nextButton, (Component*) &tutorial->backButton })
            {
                EXPECT_TRUE (footer.contains (c->getBounds())) << c->getBounds().toString();
                EXPECT_LE (c->getRight(), textWidth);
                placed.add (c->getBounds());
            }

            // Each visible control must sit right of the text, inside the component, and be taller
            // than two label heights.
            for (const auto& key : TutorialContent::getControlKeys())
                if (auto* wrapper = tutorial->getWrapper (key); wrapper->isVisible())
                {
                    EXPECT_GE (wrapper->getX(), textWidth) << key;
                    EXPECT_TRUE (tutorial->getLocalBounds().contains (wrapper->getBounds())) << key;
                    EXPECT_GT (wrapper->getHeight(), 2 * wrapper->labelsSize) << key;
                    placed.add (wrapper->getBounds());
                }

            // Every pair among the icon, the footer items and the visible controls is checked for
            // overlap.
            for (int i = 0; i < placed.size(); ++i)
                for (int j = i + 1; j < placed.size(); ++j)
                    EXPECT_FALSE (placed[i].intersects (placed[j])) << placed[i].toString() << " and " << placed[j].toString();
        }
    }
}

//==============================================================================
TEST_F (TutorialFixture, TheMoonSwitchesTheThemeSavesItAndTheNextPageOpensInIt)
{
    auto tutorial = makeTutorial();
    ASSERT_FALSE (processor.tutorialDark.load());
    EXPECT_NE (dynamic_cast<SkelvaneLookAndFeelLight*> (&tutorial->getLookAndFeel()), nullptr);

    const auto box = tutorial->getThemeIconHitBox();
    // The hit box at size 1.0; the probes below are placed from it.
    EXPECT_EQ (box, Rectangle<int> (115, 380, 30, 20));

    {
        OnScreen screen (*tutorial);

        // Around the box: hovering follows it, a click outside does nothing.
        struct Probe { Point<int> at; bool inside; };
        // The top-left corner and the pixel before the bottom-right corner are inside; the pixel
        // left of the box and the bottom-right corner itself are outside, because a Rectangle
        // excludes its right and bottom edges.
        for (const auto [at, inside] : { Probe { box.getCentre(), true }, Probe { box.getTopLeft(), true },
                                         Probe { box.getBottomRight() - Point<int> (1, 1), true },
                                         Probe { box.getTopLeft() - Point<int> (1, 0), false },
                                         Probe { box.getBottomRight(), false }, Probe { { 130, 370 }, false } })
        {
            SCOPED_TRACE (at.toString());
            screen.moveTo (at);
            EXPECT_EQ (tutorial->isThemeIconHovered(), inside);

            if (! inside)
            {
                screen.click (at);
                EXPECT_FALSE (processor.tutorialDark.load());
            }
        }

        // A point below the component's 420-pixel height clears the hover.
        screen.moveTo ({ 400, 500 });
        EXPECT_FALSE (tutorial->isThemeIconHovered());

        // One click at the centre switches to dark.
        screen.click (box.getCentre());
    }

    EXPECT_TRUE (processor.tutorialDark.load());
    EXPECT_FALSE (tutorial->isThemeIconPressed());
    EXPECT_NE (dynamic_cast<SkelvaneLookAndFeel*> (&tutorial->getLookAndFeel()), nullptr);
    // In dark, DEPTH and THR take different knob looks from the images manager; back in light they
    // share one.
    EXPECT_EQ (&tutorial->getControl ("DEPTH")->getLookAndFeel(), processor.imagesManager.smallWhiteKnobLookAndFeel.get());
    EXPECT_EQ (&tutorial->getControl ("THR")->getLookAndFeel(), processor.imagesManager.smallBlackKnobLookAndFeel.get());
    auto* lever = dynamic_cast<zenko::StripSliderLookAndFeel*> (&tutorial->getControl ("LFOT")->getLookAndFeel());
    ASSERT_NE (lever, nullptr);
    EXPECT_EQ (lever->numFrames, 3);
    EXPECT_FLOAT_EQ (lever->getScale(), 0.75f);
    EXPECT_EQ (tutorial->getValueBubble().findColour (BubbleComponent::backgroundColourId), Colours::black);

    // The choice is written to the settings file in the fresh home as TUT_DARK.
    const auto settings = parseXML (home.settingsFile());
    ASSERT_NE (settings, nullptr);
    EXPECT_EQ (settings->getStringAttribute ("TUT_DARK"), "1");

    // A window opened later on this instance, and a new instance reading the settings file.
    tutorial.reset();
    TutorialComponent reopened (processor);
    EXPECT_NE (dynamic_cast<SkelvaneLookAndFeel*> (&reopened.getLookAndFeel()), nullptr);

    // A new processor reads TUT_DARK from the settings file and starts dark.
    SkelvaneAudioProcessor another;
    EXPECT_TRUE (another.tutorialDark.load());
    TutorialComponent onAnother (another);
    EXPECT_NE (dynamic_cast<SkelvaneLookAndFeel*> (&onAnother.getLookAndFeel()), nullptr);

    // And back to light.
    {
        // reopened was never sized, so it gets the 1.0 size before the same hit box is clicked.
        applySize (processor, reopened, sizeCases[1]);
        OnScreen screen (reopened);
        screen.click (box.getCentre());
    }

    EXPECT_FALSE (processor.tutorialDark.load());
    EXPECT_EQ (parseXML (home.settingsFile())->getStringAttribute ("TUT_DARK"), "0");
    EXPECT_EQ (&reopened.getControl ("DEPTH")->getLookAndFeel(), &reopened.getControl ("THR")->getLookAndFeel());
    EXPECT_EQ (reopened.getValueBubble().findColour (BubbleComponent::backgroundColourId), Colours::white);
}

TEST_F (TutorialFixture, AReopenedPageComesBackWhereTheLastOneWasLeft)
{
    {
        auto tutorial = makeTutorial();
        tutorial->buttonClicked (&tutorial->nextButton);
        tutorial->pageLabel.setText ("14", sendNotificationSync);
        tutorial->buttonClicked (&tutorial->nextButton);
    }

    auto reopened = makeTutorial();
    // Next to index 1, typed 14 to index 13, Next to 14: the new component shows "15 / 21" because
    // the index is kept on the processor.
    EXPECT_EQ (reopened->pageLabel.getText(), "15 / 21");
    EXPECT_EQ (visibleKeys (*reopened), (StringArray { "DEPTH", "PLDP", "THR", "REL" }));
}

//==============================================================================
TEST_F (TutorialFixture, PanelControlsMoveTheirParametersAndFollowTheHost)
{
    auto tutorial = makeTutorial();
    goTo (*tutorial, shapesPage);

    auto& depth = *tutorial->getControl ("DEPTH");
    // DEPTH is host parameter 1; MIX is internal and has index -1.
    EXPECT_EQ (tutorial->getControlParameterIndex (depth), 1);
    EXPECT_EQ (tutorial->getControlParameterIndex (*tutorial->getControl ("MIX")), -1) << "internal";

    const auto before = processor.prmDepth->getValue();
    {
        OnScreen screen (*tutorial);
        const auto centre = depth.getLocalBounds().getCentre();
        // Dragging 30 pixels up from the centre must raise DEPTH by more than 0.05.
        screen.press (depth, centre);
        screen.moveTo (depth, centre - Point<int> (0, 30));
        screen.release (depth, centre - Point<int> (0, 30));
    }
    EXPECT_GT (processor.prmDepth->getValue(), before + 0.05f);

    // The host moves LFOT and SYM; the controls follow within a tick.
    processor.prmLFOType->setValueNotifyingHost (0.0f);
    processor.prmSymmetry->setValueNotifyingHost (0.8f);
    // Messages are pumped so the controls can pick up the host's changes.
    pumpMessages (120);
    EXPECT_DOUBLE_EQ (static_cast<Slider*> (tutorial->getControl ("LFOT"))->getValue(), 0.0);
    EXPECT_NEAR (static_cast<Slider*> (tutorial->getControl ("SYM"))->getValue(), 0.8, 1e-6);
}

TEST_F (TutorialFixture, ATextWithoutPagesShowsAnEmptyPageAndNavigationDoesNothing)
{
    auto tutorial = makeTutorial();
    // A text with no "# " title line yields no pages, so the panel line belongs to none and the
    // page count is 0.
    tutorial->loadContent ("no page line here\n## Panel SPEED DEPTH\n");
    tutorial->updateCurrentContent();

    EXPECT_EQ (tutorial->pageLabel.getText(), "1 / 0");
    EXPECT_TRUE (visibleKeys (*tutorial).isEmpty());
    EXPECT_EQ (tutorial->createPagesMenu().getNumItems(), 0);

    tutorial->buttonClicked (&tutorial->nextButton);
    tutorial->buttonClicked (&tutorial->previousButton);
    tutorial->pageLabel.setText ("4", sendNotificationSync);
    tutorial->pageChosenFromMenu (3);
    // Every kind of navigation leaves the index at 0 when there are no pages.
    EXPECT_EQ (page(), 0);

    // Painting an empty page still gives an 800-pixel-wide image.
    const auto image = snapshotOf (*tutorial);
    EXPECT_EQ (image.getWidth(), 800);
}

//==============================================================================
/** The middle area of the editor under the page: the window's colour, which the dark theme's
    translucent background lets through. */
class EditorBackdrop : public Component
{
public:
    explicit EditorBackdrop (TutorialComponent& t) : tutorial (t) { addAndMakeVisible (tutorial); }

    // Always the dark look and feel's window colour, whichever theme the page uses.
    void paint (Graphics& g) override { g.fillAll (SkelvaneLookAndFeel().findColour (ResizableWindow::backgroundColourId)); }
    void resized() override { tutorial.setBounds (getLocalBounds()); }

private:
    TutorialComponent& tutorial;
};

struct ThemeCase
{
    SizeCase size;
    bool dark;
};

std::string themeName (const ::testing::TestParamInfo<ThemeCase>& info)
{
    // Gives test names such as light075 and dark125.
    return std::string (info.param.dark ? "dark" : "light") + info.param.size.name;
}

void PrintTo (const ThemeCase& c, std::ostream* os) { *os << (c.dark ? "dark, " : "light, "); PrintTo (c.size, os); }

class TutorialScreenshot : public TutorialFixture, public ::testing::WithParamInterface<ThemeCase> {};

TEST_P (TutorialScreenshot, TextOnlyAndOneTwoAndFourControls)
{
    const auto& c = GetParam();
    // Set before construction, because a component takes its theme when it is built, as the
    // reopened windows of the theme test show.
    processor.tutorialDark = c.dark;
    // The references are recorded with DEPTH at 0.7 and PLSP at 0.25; other values would change
    // every image.
    processor.prmDepth->setValueNotifyingHost (0.7f);
    processor.prmPolaritySpeed->setValueNotifyingHost (0.25f);

    auto tutorial = makeTutorial (c.size);
    EditorBackdrop backdrop (*tutorial);
    backdrop.setSize (c.size.width, c.size.height);

    // Reference names come out as, for example, tutorial-four-dark-100.
    const auto suffix = String ("-") + (c.dark ? "dark-" : "light-") + c.size.name;

    struct Shot { int page; const char* name; };
    for (const auto [p, name] : { Shot { welcomePage, "text" }, Shot { basicsPage, "two" }, Shot { dynamicSpeedPage, "four" } })
    {
        goTo (*tutorial, p);
        // Messages are pumped so that whatever the page change posts is handled before the
        // snapshot.
        pumpMessages (60);
        EXPECT_TRUE (matchesReference (snapshotOf (backdrop), String ("tutorial-") + name + suffix));
    }

    // No shipped page has a single control: the LFO-shape switch alone beside the shapes text.
    const auto shapes = tutorial->getContent();
    // The shapes page's title and text with a panel of LFOT alone, loaded as a one-page text, so
    // index 0 is that page.
    tutorial->loadContent ("# " + shapes.titles[shapesPage] + "\n## Panel LFOT\n" + shapes.texts[shapesPage]);
    goTo (*tutorial, 0);
    pumpMessages (60);
    EXPECT_TRUE (matchesReference (snapshotOf (backdrop), "tutorial-one" + suffix));
}

INSTANTIATE_TEST_SUITE_P (Themes, TutorialScreenshot,
                          ::testing::Values (ThemeCase { sizeCases[0], false }, ThemeCase { sizeCases[1], false }, ThemeCase { sizeCases[2], false },
                                             ThemeCase { sizeCases[0], true }, ThemeCase { sizeCases[1], true }, ThemeCase { sizeCases[2], true }),
                          themeName);

} // namespace
