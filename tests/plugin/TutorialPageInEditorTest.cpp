/*
 * Drives the main editor through its tutorial page with simulated clicks and menu keys. Opening
 * the page swaps the pedal's knobs for it in the middle area, and the processor's tutorialPage and
 * currentPage follow what is shown. Back and the toggle button both return to the pedal. The
 * settings menu opens the page and its sizes rescale it.
 */
#include <gtest/gtest.h>

#include <JuceHeader.h>

#include "EditorTestSupport.h"
#include "SettingsMenu.h"
#include "support/OnScreen.h"

using namespace juce;
using namespace skelvane::test;

namespace
{
void clickCentre (OnScreen& screen, Component& c)
{
    // Pumping messages after the click lets work the click posted to the message loop run before
    // the caller checks any state.
    screen.click (c, c.getLocalBounds().getCentre());
    pumpMessages (30);
}

TEST_F (MainEditorTest, TheTutorialButtonOpensThePageWhereItWasLeftAndBackClosesIt)
{
    // tutorialPage is zero-based: a stored 7 shows as "8 / 21" once the page opens.
    processor.tutorialPage = 7;
    open();
    auto& e = *editor;
    auto& tutorial = *e.tutorialPage;
    OnScreen screen (e);

    clickCentre (screen, e.tutorialButton);
    ASSERT_TRUE (tutorial.isVisible());
    EXPECT_EQ (processor.currentPage.load(), 4);
    EXPECT_EQ (e.tutorialButton.getButtonText(), "Controls");
    EXPECT_EQ (tutorial.getBounds(), Rectangle<int> (0, 40, 800, 420)) << "the middle area";
    EXPECT_EQ (tutorial.pageLabel.getText(), "8 / 21");
    EXPECT_TRUE (tutorial.getWrapper ("DEPTH")->isShowing());
    EXPECT_FALSE (e.depthKnob.isVisible()) << "the pedal's knobs make way";

    // The page's own buttons work inside the window.
    clickCentre (screen, tutorial.nextButton);
    EXPECT_EQ (processor.tutorialPage.load(), 8);

    clickCentre (screen, tutorial.backButton);
    EXPECT_FALSE (tutorial.isVisible());
    EXPECT_EQ (processor.currentPage.load(), 0);
    EXPECT_TRUE (e.depthKnob.isVisible());
    EXPECT_EQ (processor.tutorialPage.load(), 8) << "Back keeps the page";

    // The button toggles: open again, then back to the pedal with it.
    clickCentre (screen, e.tutorialButton);
    EXPECT_TRUE (tutorial.isVisible());
    EXPECT_EQ (tutorial.pageLabel.getText(), "9 / 21");
    clickCentre (screen, e.tutorialButton);
    EXPECT_FALSE (tutorial.isVisible());
    EXPECT_EQ (processor.currentPage.load(), 0);
}

TEST_F (MainEditorTest, TheSettingsMenuOpensTheTutorialAndItsSizesReachThePage)
{
    open();
    auto& e = *editor;
    auto& tutorial = *e.tutorialPage;
    OnScreen screen (e);
    screen.focus();

    clickCentre (screen, e.settingsButton);
    ASSERT_TRUE (waitFor ([] { return findOpenMenuWindow() != nullptr; }));

    // Open the presets folder, interactive help, original manual, then the tutorial.
    auto* menu = findOpenMenuWindow();
    // The menu is driven through keyPressed on its window, so no mouse position inside the menu is
    // needed.
    for (int i = 0; i < 4; ++i)
        menu->keyPressed (KeyPress (KeyPress::downKey));
    menu->keyPressed (KeyPress (KeyPress::returnKey));

    ASSERT_TRUE (waitFor ([&] { return tutorial.isVisible(); }));
    EXPECT_EQ (processor.currentPage.load(), 4);

    // The very large size from the same menu: the page follows the window.
    e.handleSettingsMenuResult (SettingsMenu::firstUISize + 4);
    // Both results are 1.25 times the default size checked in the first test: 0, 40, 800, 420
    // times 1.25 gives 0, 50, 1000, 525, matching getSizeRatio.
    EXPECT_EQ (tutorial.getBounds(), Rectangle<int> (0, 50, 1000, 525));
    EXPECT_DOUBLE_EQ (tutorial.getSizeRatio(), 1.25);
    EXPECT_FLOAT_EQ (tutorial.pageLabel.getFont().getHeight(), 20.0f);
    EXPECT_EQ (tutorial.nextButton.getBounds().getHeight(), 30);
}

TEST_F (MainEditorTest, TheTutorialsControlsExplainThemselvesInTheHelpLine)
{
    // Opening with tutorialPage 19 must show the tutorial at once, with no click, and switch
    // prmSpring on.
    processor.tutorialPage = 19;
    open (2, 4);
    auto& e = *editor;
    auto& tutorial = *e.tutorialPage;
    ASSERT_TRUE (tutorial.isVisible());
    EXPECT_TRUE (processor.prmSpring->get()) << "reopened on the reverb page";

    OnScreen screen (e);
    auto& mix = *tutorial.getControl ("MIX");
    screen.moveTo (mix, mix.getLocalBounds().getCentre());
    // waitFor retries until the help line starts with the MIX parameter's name (up to 100
    // characters) and ": ", printing the actual text if it never does.
    EXPECT_TRUE (waitFor ([&] { return e.helpLine.getText().startsWith (processor.prmMix->getName (100) + ": "); }))
        << e.helpLine.getText();

    clickCentre (screen, tutorial.backButton);
    EXPECT_FALSE (processor.prmSpring->get()) << "the pedal has no reverb controls";
}

} // namespace
