/*
 * Checks the main editor: its layout at each of the five UI sizes, and which pages and controls
 * each page shows. It covers how the editor reacts to clicks, keys, menu choices and host
 * automation, and what it writes to the settings file. It also covers how the processor-owned
 * displays and LEDs move between editors as they open and close. Most tests use the MainEditorTest
 * fixture and call open, with an optional UI size, before touching the editor. Others build their
 * own processor and editor under a ScopedHome and a FakeDesktopServices. Page numbers used below:
 * 0 pedal controls, 1 waveforms, 2 about, 3 manual, 4 tutorial, 6 error.
 */
#include "EditorTestSupport.h"

#include <thread>

#include "SettingsMenu.h"
#include "support/OnScreen.h"

using namespace skelvane::test;
using juce::Rectangle;

namespace
{
//==============================================================================
struct SizeCase
{
    const char* name;
    int uiSize;
    // Editor size at this UI size; every other rectangle is in editor coordinates.
    Rectangle<int> window;
    // Height of the top bar and of the bottom bar alike; the pages fill what lies between.
    int bars;
    Rectangle<int> waveforms, helpLine, bypassLED, settings, tutorial, presets;
    Rectangle<int> plspKnob, volKnob, envelopeLED, lfoLED, lfoTypeSwitch, footswitch;
};

void PrintTo (const SizeCase& c, std::ostream* os) { *os << c.name; }
std::string sizeName (const ::testing::TestParamInfo<SizeCase>& info) { return info.param.name; }

// Sizes scale the normal 800 x 500 window: 600 / 800 = 0.75, 660 / 800 = 0.825, 900 / 800 = 1.125,
// 1000 / 800 = 1.25. At Normal the middle area is (0, 40, 800, 420), and the waveform display is
// that area inset by 20 on each side: (20, 60, 760, 380).
const SizeCase sizeCases[] {
    { "VerySmall", 0, { 600, 375 }, 30, { 15, 45, 570, 285 }, { 8, 345, 404, 30 }, { 574, 4, 21, 21 }, { 521, 6, 49, 18 },
      { 423, 6, 49, 18 }, { 202, 6, 195, 18 },
      { 124, 50, 75, 75 }, { 398, 142, 75, 75 }, { 290, 127, 21, 21 }, { 290, 218, 21, 21 }, { 120, 221, 69, 69 }, { 400, 252, 72, 72 } },
    { "Small", 1, { 660, 412 }, 33, { 16, 49, 628, 314 }, { 8, 379, 446, 33 }, { 631, 5, 23, 23 }, { 573, 6, 54, 20 },
      { 465, 6, 54, 20 }, { 223, 6, 214, 20 },
      { 137, 55, 82, 82 }, { 437, 156, 82, 82 }, { 320, 139, 23, 23 }, { 320, 240, 23, 23 }, { 133, 242, 76, 76 }, { 441, 277, 79, 79 } },
    { "Normal", 2, { 800, 500 }, 40, { 20, 60, 760, 380 }, { 10, 460, 540, 40 }, { 765, 6, 28, 28 }, { 695, 8, 65, 24 },
      { 565, 8, 65, 24 }, { 270, 8, 260, 24 },
      { 166, 67, 100, 100 }, { 529, 189, 100, 100 }, { 386, 168, 28, 28 }, { 386, 291, 28, 28 }, { 160, 294, 92, 92 }, { 533, 336, 96, 96 } },
    { "Large", 3, { 900, 562 }, 45, { 22, 67, 856, 428 }, { 11, 517, 608, 45 }, { 861, 6, 32, 32 }, { 782, 9, 73, 27 },
      { 636, 9, 73, 27 }, { 304, 9, 292, 27 },
      { 186, 75, 112, 112 }, { 596, 213, 112, 112 }, { 434, 189, 32, 32 }, { 434, 327, 32, 32 }, { 180, 330, 104, 104 }, { 600, 377, 108, 108 } },
    { "VeryLarge", 4, { 1000, 625 }, 50, { 25, 75, 950, 475 }, { 12, 575, 676, 50 }, { 956, 7, 35, 35 }, { 869, 10, 81, 30 },
      { 707, 10, 81, 30 }, { 337, 10, 325, 30 },
      { 208, 84, 125, 125 }, { 663, 237, 125, 125 }, { 484, 211, 35, 35 }, { 484, 364, 35, 35 }, { 202, 368, 115, 115 }, { 667, 419, 120, 120 } },
};

class EditorGeometry : public MainEditorTest,
                       public ::testing::WithParamInterface<SizeCase> {};

TEST_P (EditorGeometry, WindowBarsAndControlsFollowTheUISize)
{
    const auto& c = GetParam();
    open (c.uiSize);
    auto& e = *editor;

    EXPECT_EQ (e.getLocalBounds(), c.window);
    // The size only changes through the settings menu, so the host must not resize the window.
    EXPECT_FALSE (e.isResizable());

    // The area between the bars: at Normal, y from 40 to 460.
    const Rectangle<int> middle (0, c.bars, c.window.getWidth(), c.window.getHeight() - 2 * c.bars);
    // All six pages, the game included, take exactly the middle area.
    for (auto* page : { (juce::Component*) &e.pedal, (juce::Component*) &e.aboutPage, (juce::Component*) &e.errorPage,
                        (juce::Component*) &e.manualPage, (juce::Component*) e.tutorialPage.get(), (juce::Component*) &e.game })
        EXPECT_EQ (page->getBounds(), middle);

    // The interactive help overlay covers the whole window, bars included.
    EXPECT_EQ (e.interactiveHelp.getBounds(), c.window);
    EXPECT_EQ (processor.waveformDisplay->getBounds(), c.waveforms);
    EXPECT_EQ (e.helpLine.getBounds(), c.helpLine);
    EXPECT_EQ (processor.ledBypass->getBounds(), c.bypassLED);
    EXPECT_EQ (e.settingsButton.getBounds(), c.settings);
    // The waveforms button sits just left of the settings button with the same size: at Normal 695
    // - 65 = 630.
    EXPECT_EQ (e.waveformsButton.getBounds(), c.settings.translated (-c.settings.getWidth(), 0));
    EXPECT_EQ (e.tutorialButton.getBounds(), c.tutorial);
    EXPECT_EQ (e.presetsBox.getBounds(), c.presets);

    EXPECT_EQ (e.plspKnob.getBounds(), c.plspKnob);
    EXPECT_EQ (e.volKnob.getBounds(), c.volKnob);
    EXPECT_EQ (processor.ledEnvelope->getBounds(), c.envelopeLED);
    EXPECT_EQ (processor.ledLFO->getBounds(), c.lfoLED);
    EXPECT_EQ (e.lfoTypeSwitch.getBounds(), c.lfoTypeSwitch);
    EXPECT_EQ (e.footswitch.getBounds(), c.footswitch);

    // Pages and look-and-feels follow the size too.
    const auto s = e.getScaleFactor();
    // Each page and look-and-feel must carry the same scale the editor reports; the two-way switch
    // and the small knob keep their own 0.66 and 0.75 ratios on top of it.
    EXPECT_DOUBLE_EQ (e.aboutPage.sizeRatio, s);
    EXPECT_DOUBLE_EQ (e.errorPage.sizeRatio, s);
    EXPECT_DOUBLE_EQ (e.pedal.getScaleFactor(), s);
    EXPECT_DOUBLE_EQ (e.game.sizeRatio, s);
    EXPECT_FLOAT_EQ (e.lookAndFeel.getUIScaleFactor(), (float) s);
    // At Normal the help line font is 16 pixels high, and 12 at VerySmall.
    EXPECT_FLOAT_EQ (e.helpLine.getFont().getHeight(), (float) (16.0 * s));
    EXPECT_FLOAT_EQ (processor.imagesManager.whiteKnobLookAndFeel->getScale(), (float) s);
    EXPECT_FLOAT_EQ (processor.imagesManager.switch2LookAndFeel->getScale(), (float) (0.66 * s));
    EXPECT_FLOAT_EQ (processor.imagesManager.smallBlackKnobLookAndFeel->getScale(), (float) (0.75 * s));
}

INSTANTIATE_TEST_SUITE_P (UISizes, EditorGeometry, ::testing::ValuesIn (sizeCases), sizeName);

TEST_F (MainEditorTest, EveryPedalControlAtTheNormalSize)
{
    open();
    auto& e = *editor;

    // The pedal's face at (162, 28) in its own coordinates, moved down by the 40-pixel top bar.
    EXPECT_EQ (e.getLayout().face, Rectangle<int> (162, 68, 475, 364));

    // The speed and sync-speed knobs share one place because only one of them is visible at a
    // time.
    const std::pair<juce::Component*, Rectangle<int>> expected[] {
        { &e.plspKnob, { 166, 67, 100, 100 } },  { &e.pldpKnob, { 287, 67, 100, 100 } },
        { &e.relKnob, { 410, 67, 100, 100 } },   { &e.thrKnob, { 529, 67, 100, 100 } },
        { &e.speedKnob, { 166, 189, 100, 100 } }, { &e.syncSpeedKnob, { 166, 189, 100, 100 } },
        { &e.depthKnob, { 287, 189, 100, 100 } }, { &e.symKnob, { 410, 189, 100, 100 } },
        { &e.volKnob, { 529, 189, 100, 100 } },
        { processor.ledEnvelope.get(), { 386, 168, 28, 28 } }, { processor.ledLFO.get(), { 386, 291, 28, 28 } },
        { &e.lfoTypeSwitch, { 160, 294, 92, 92 } }, { &e.footswitch, { 533, 336, 96, 96 } },
        { processor.ledBypass.get(), { 765, 6, 28, 28 } },
        { &e.tutorialButton, { 565, 8, 65, 24 } }, { &e.waveformsButton, { 630, 8, 65, 24 } },
        { &e.settingsButton, { 695, 8, 65, 24 } }, { &e.presetsBox, { 270, 8, 260, 24 } },
        { &e.helpLine, { 10, 460, 540, 40 } }, { processor.waveformDisplay.get(), { 20, 60, 760, 380 } },
    };

    for (const auto& [component, bounds] : expected)
    {
        // Every control is a direct child of the editor, including the LEDs and the waveform
        // display owned by the processor.
        EXPECT_EQ (component->getParentComponent(), &e);
        EXPECT_EQ (component->getBounds(), bounds) << component->getName() << " " << component->getBounds().toString();
    }
}

TEST (EditorLayoutLimits, ASizeIndexOutOfRangeIsTheVeryLargeSizeAndTinyWindowsGiveNoNegativeSizes)
{
    // Any index outside 0 to 4, below or above, falls back to the very large factor 1.25.
    for (const auto index : { -1, 5, 99 })
        EXPECT_DOUBLE_EQ (EditorLayout::getScaleFactor (index), 1.25);

    for (const auto& [w, h] : { std::pair { 0, 0 }, { 10, 30 }, { 100, 60 } })
    {
        // Windows smaller than the layout's fixed parts, computed at scale 1.0.
        const auto l = EditorLayout::compute (w, h, 1.0);
        SCOPED_TRACE (juce::String (w) + " x " + juce::String (h));
        // The two bars together never ask for more than the window's height, and no rectangle goes
        // negative.
        EXPECT_LE (l.topBarHeight + l.bottomBarHeight, h);
        for (const auto& r : { l.middleArea, l.waveformDisplay, l.helpLine, l.face })
        {
            EXPECT_GE (r.getWidth(), 0);
            EXPECT_GE (r.getHeight(), 0);
        }
    }
}

//==============================================================================
/** What updateVisibility shows for one page. */
struct Shown
{
    // The three visibility flags and the two button captions that updateVisibility sets for a
    // page.
    bool pedal, pedalControls, waveforms;
    const char* waveformsButton;
    const char* tutorialButton;
};

// Also checks what must hold on every page while SYNC is off: the sync-speed knob and the hidden
// sync slider and bypass button stay off, and the bypass LED stays on.
void expectShown (SkelvaneAudioProcessorEditor& e, SkelvaneAudioProcessor& p, Shown expected)
{
    EXPECT_EQ (e.pedal.isVisible(), expected.pedal);
    EXPECT_EQ (p.waveformDisplay->isVisible(), expected.waveforms);

    // These twelve controls all show or hide together with expected.pedalControls.
    for (auto* c : { (juce::Component*) &e.depthKnob, (juce::Component*) &e.symKnob, (juce::Component*) &e.volKnob,
                     (juce::Component*) &e.plspKnob, (juce::Component*) &e.pldpKnob, (juce::Component*) &e.relKnob,
                     (juce::Component*) &e.thrKnob, (juce::Component*) &e.lfoTypeSwitch, (juce::Component*) &e.footswitch,
                     (juce::Component*) &e.speedKnob, (juce::Component*) p.ledEnvelope.get(), (juce::Component*) p.ledLFO.get() })
        EXPECT_EQ (c->isVisible(), expected.pedalControls);

    // SYNC is off: the SYNCSPEED knob hides on every page, the bypass LED shows on every page.
    EXPECT_FALSE (e.syncSpeedKnob.isVisible());
    EXPECT_FALSE (e.syncSlider.isVisible());
    EXPECT_FALSE (e.bypassButton.isVisible());
    EXPECT_TRUE (p.ledBypass->isVisible());
    EXPECT_EQ (e.waveformsButton.getButtonText(), expected.waveformsButton);
    EXPECT_EQ (e.tutorialButton.getButtonText(), expected.tutorialButton);
}

TEST_F (MainEditorTest, EachPageShowsItselfAloneAndWhatItNeedsOfThePedal)
{
    open();
    auto& e = *editor;

    // Each case pairs a display call with the page number it must set and the one page component
    // that must be visible, or nullptr when none of the four is.
    struct Case
    {
        const char* name;
        std::function<void()> display;
        int page;
        juce::Component* shownPage;
        Shown shown;
    };

    const Case cases[] {
        { "waveforms", [&] { e.displayWaveformComponent(); }, 1, nullptr, { false, false, true, "Controls", "Tutorial" } },
        { "about", [&] { e.displayAboutComponent(); }, 2, &e.aboutPage, { true, false, false, "Waveforms", "Tutorial" } },
        { "manual", [&] { e.displayManualComponent(); }, 3, &e.manualPage, { false, false, false, "Waveforms", "Tutorial" } },
        { "tutorial", [&] { e.displayTutorialComponent(); }, 4, e.tutorialPage.get(), { false, false, false, "Waveforms", "Controls" } },
    };

    // State right after open: the pedal with all its controls.
    expectShown (e, processor, { true, true, false, "Waveforms", "Tutorial" });

    for (const auto& c : cases)
    {
        SCOPED_TRACE (c.name);
        // Shown before every display call, so that each case also checks that switching page hides
        // the game.
        e.game.setVisible (true);
        c.display();
        // The about page keeps the pedal visible behind it but hides its controls; the manual and
        // tutorial hide the pedal entirely.
        EXPECT_EQ (processor.currentPage.load(), c.page);
        expectShown (e, processor, c.shown);
        EXPECT_FALSE (e.game.isVisible());

        for (auto* page : { (juce::Component*) &e.aboutPage, (juce::Component*) &e.errorPage,
                            (juce::Component*) &e.manualPage, (juce::Component*) e.tutorialPage.get() })
            EXPECT_EQ (page->isVisible(), page == c.shownPage);
    }

    // The Waveforms and Tutorial buttons are toggles between their page and the pedal.
    for (auto* button : { &e.waveformsButton, &e.tutorialButton })
    {
        SCOPED_TRACE (button->getButtonText());
        e.buttonClicked (button);
        EXPECT_NE (processor.currentPage.load(), 0);
        e.buttonClicked (button);
        EXPECT_EQ (processor.currentPage.load(), 0);
        expectShown (e, processor, { true, true, false, "Waveforms", "Tutorial" });
        EXPECT_FALSE (e.tutorialPage->isVisible());
    }
}

TEST_F (MainEditorTest, ClosingTheAboutPageOpenedAtConstructionReturnsToThePedal)
{
    // With this call the editor starts on the about page, shown at once without its fade.
    open (2, 2);
    auto& e = *editor;
    EXPECT_TRUE (e.aboutPage.isVisible());
    EXPECT_EQ (e.aboutPage.getAlpha(), 1.0f) << "shown at once, without the fade";
    expectShown (e, processor, { true, false, false, "Waveforms", "Tutorial" });

    OnScreen screen (e);
    // A click anywhere on the about page closes it; the close is asynchronous, hence waitFor.
    screen.click (e.aboutPage, { 300, 200 });
    EXPECT_TRUE (waitFor ([&] { return ! e.aboutPage.isVisible(); }));
    EXPECT_EQ (processor.currentPage.load(), 0);
    expectShown (e, processor, { true, true, false, "Waveforms", "Tutorial" });
}

TEST_F (MainEditorTest, EveryClosablePageClosesOnAClickAndTheNameLogoOpensAbout)
{
    open();
    auto& e = *editor;
    OnScreen screen (e);

    // Opened from the name logo's corner; a click beside it does nothing.
    screen.click ({ 260, 20 });
    EXPECT_EQ (processor.currentPage.load(), 0);
    screen.click ({ 40, 20 });
    EXPECT_EQ (processor.currentPage.load(), 2);
    EXPECT_TRUE (waitFor ([&] { return e.aboutPage.getAlpha() == 1.0f; })) << "faded in";

    // Member function pointers let the same open, click and check steps run for each page.
    for (auto [display, page] : { std::pair<void (SkelvaneAudioProcessorEditor::*)(), juce::Component*> { &SkelvaneAudioProcessorEditor::displayAboutComponent, &e.aboutPage },
                                  { &SkelvaneAudioProcessorEditor::displayManualComponent, &e.manualPage },
                                  { &SkelvaneAudioProcessorEditor::displayTutorialComponent, e.tutorialPage.get() } })
    {
        (e.*display)();
        pumpMessages (20);
        ASSERT_TRUE (page->isVisible());
        // The tutorial takes clicks for its own controls; its Back button closes it.
        auto& target = page == e.tutorialPage.get() ? (juce::Component&) e.tutorialPage->backButton : *page;
        screen.click (target, { 5, 5 });
        EXPECT_TRUE (waitFor ([&] { return ! page->isVisible(); }));
        EXPECT_EQ (processor.currentPage.load(), 0);
    }
}

TEST (MainEditorFirstStart, WithoutAPresetsFolderTheEditorOpensOnTheErrorPage)
{
    // The home has no presets folder, so the new editor opens on page 6. The pedal is visible
    // behind it, but its controls are hidden.
    const ScopedHome home (false);
    FakeDesktopServices desktop;
    SkelvaneAudioProcessor processor;
    SkelvaneAudioProcessorEditor editor (processor);

    EXPECT_EQ (processor.currentPage.load(), 6);
    EXPECT_TRUE (editor.errorPage.isVisible());
    EXPECT_TRUE (editor.pedal.isVisible());
    EXPECT_FALSE (editor.depthKnob.isVisible());

    // Sending the change from the error page closes it, as if the user had dismissed it.
    editor.changeListenerCallback (&editor.errorPage);
    EXPECT_FALSE (editor.errorPage.isVisible());
    EXPECT_EQ (processor.currentPage.load(), 0);
    EXPECT_TRUE (editor.depthKnob.isVisible());
}

TEST_F (MainEditorTest, ARecreatedEditorReopensOnTheSamePageAndSize)
{
    open();
    // firstUISize + 3 selects the Large size, 900 x 562.
    editor->handleSettingsMenuResult (SettingsMenu::firstUISize + 3);
    editor->displayManualComponent();
    editor.reset();

    // The new editor reads the page and size back from the processor, which outlives the editors.
    editor = std::make_unique<SkelvaneAudioProcessorEditor> (processor);
    EXPECT_EQ (editor->getBounds(), Rectangle<int> (900, 562));
    EXPECT_TRUE (editor->manualPage.isVisible());
    EXPECT_FALSE (editor->pedal.isVisible());

    editor->displayWaveformComponent();
    editor.reset();
    editor = std::make_unique<SkelvaneAudioProcessorEditor> (processor);
    EXPECT_TRUE (processor.waveformDisplay->isVisible());
    // The waveform display belongs to the processor and is moved into whichever editor is created.
    EXPECT_EQ (processor.waveformDisplay->getParentComponent(), editor.get());
    EXPECT_TRUE (processor.waveformDisplay->isRenderingInitialised());

    // An editor that closes after a newer one opened leaves the displays to the newer one.
    auto newer = std::make_unique<SkelvaneAudioProcessorEditor> (processor);
    editor.reset();
    EXPECT_EQ (processor.waveformDisplay->getParentComponent(), newer.get());
    EXPECT_TRUE (processor.waveformDisplay->isRenderingInitialised());
    EXPECT_TRUE (processor.ledBypass->isRefreshInitialised());

    // Closing the last editor leaves the displays to the processor, not drawing.
    newer.reset();
    // With no editor left, the displays have no parent and stop drawing.
    EXPECT_EQ (processor.waveformDisplay->getParentComponent(), nullptr);
    EXPECT_EQ (processor.ledBypass->getParentComponent(), nullptr);
    EXPECT_FALSE (processor.waveformDisplay->isRenderingInitialised());
    EXPECT_FALSE (processor.ledBypass->isRefreshInitialised());
}

//==============================================================================
TEST_F (MainEditorTest, SyncSwapsTheSpeedKnobsThroughTheMenuAndThroughAutomation)
{
    open();
    auto& e = *editor;
    // Scans the described menu for the line that starts with item id 80 and reports whether it
    // carries the tick mark. A missing item fails the test rather than counting as unticked.
    const auto syncTicked = [&e]
    {
        for (const auto& line : describeMenu (e.createSettingsMenu()))
            if (line.rfind ("80 ", 0) == 0)
                return line.find ("[x]") != std::string::npos;
        ADD_FAILURE() << "no item 80";
        return false;
    };

    EXPECT_TRUE (e.speedKnob.isVisible());
    EXPECT_FALSE (e.syncSpeedKnob.isVisible());
    EXPECT_FALSE (syncTicked());

    // The menu item flips the SYNC parameter itself, and the knobs swap at once.
    e.handleSettingsMenuResult (SettingsMenu::syncWithHostTempo);
    EXPECT_TRUE (processor.prmSync->get());
    EXPECT_FALSE (e.speedKnob.isVisible());
    EXPECT_TRUE (e.syncSpeedKnob.isVisible());
    EXPECT_TRUE (syncTicked());

    // The host turns it off again: the editor's timer follows.
    processor.prmSync->setValueNotifyingHost (0.0f);
    // A host change reaches the knobs only on the editor's timer, so the test waits.
    EXPECT_TRUE (waitFor ([&] { return e.speedKnob.isVisible(); }));
    EXPECT_FALSE (e.syncSpeedKnob.isVisible());
    EXPECT_FALSE (syncTicked());

    // Never shown on another page, whatever SYNC says.
    processor.prmSync->setValueNotifyingHost (1.0f);
    e.displayWaveformComponent();
    // Waits until the hidden sync slider has taken the host value. The timer is then called once
    // more directly, so that the visibility check follows the new value.
    ASSERT_TRUE (waitFor ([&] { return e.syncSlider.getValue() > 0.5; }));
    e.timerCallback();
    EXPECT_FALSE (e.syncSpeedKnob.isVisible());
    EXPECT_FALSE (e.speedKnob.isVisible());
}

TEST_F (MainEditorTest, TheFootswitchTogglesBypassOnEveryClickWhateverItsPicture)
{
    open();
    auto& e = *editor;
    OnScreen screen (e);

    // Three clicks flip bypass on, off and on, while the footswitch's own toggle state stays false
    // every time. The hidden bypass button follows the parameter instead.
    for (const auto expected : { true, false, true })
    {
        screen.click (e.footswitch, e.footswitch.getLocalBounds().getCentre());
        EXPECT_EQ (processor.prmBypass->get(), expected);
        EXPECT_FALSE (e.footswitch.getToggleState());
        EXPECT_EQ (e.bypassButton.getToggleState(), expected);
    }

    // The host moves it back: the next click still flips what the parameter says.
    processor.prmBypass->setValueNotifyingHost (0.0f);
    // Waits until the bypass button has followed the host change before clicking again.
    ASSERT_TRUE (waitFor ([&] { return ! e.bypassButton.getToggleState(); }));
    screen.click (e.footswitch, e.footswitch.getLocalBounds().getCentre());
    EXPECT_TRUE (processor.prmBypass->get());
}

TEST_F (MainEditorTest, TheLFOTypeSwitchWritesItsParameterWithoutAValueBubble)
{
    open();
    auto& e = *editor;

    // The top of the switch's slider range stores choice index 2 in the LFO type parameter.
    e.lfoTypeSwitch.setValue (1.0, juce::sendNotificationSync);
    EXPECT_EQ (processor.prmLFOType->getIndex(), 2);
    EXPECT_FALSE (e.getValueBubble().isVisible());

    // Knobs write their parameter's normalised value, 0.3 here.
    e.depthKnob.setValue (0.3, juce::sendNotificationSync);
    EXPECT_NEAR (processor.prmDepth->getValue(), 0.3f, 1.0e-6f);
}

//==============================================================================
/** Presses plain letter keys the way the framework describes them. */
void type (SkelvaneAudioProcessorEditor& e, const char* letters, std::vector<bool>* used = nullptr)
{
    // Each character becomes a KeyPress with that character as its key code. When used is given,
    // keyPressed's return value for each key is appended to it.
    for (auto* c = letters; *c != 0; ++c)
    {
        const auto wasUsed = e.keyPressed (juce::KeyPress (*c));
        if (used != nullptr)
            used->push_back (wasUsed);
    }
}

TEST_F (MainEditorTest, TheCodeWordOpensTheGameAndAnythingElseStartsItAgain)
{
    open();
    auto& e = *editor;

    struct Case { const char* name; const char* typed; std::function<void()> between; bool opens; };
    // A second P restarts the count at one, so PLU, P, LUMBQUIRK still completes the word. After
    // an X the count is zero, and MBQUIRK cannot start the word again. A page switch after PLUMB
    // also resets the count, so QUIRK alone does not open the game.
    const Case cases[] {
        { "the word", "PLUMBQUIRK", nullptr, true },
        { "a second P restarts at one", "PLUPLUMBQUIRK", nullptr, true },
        { "a wrong letter restarts at zero", "PLUXMBQUIRK", nullptr, false },
        { "lower-case keys are the same keys", "plumbquirk", nullptr, true },
        { "a page switch in between", "PLUMB", [&] { e.displayWaveformComponent(); }, false },
    };

    for (const auto& c : cases)
    {
        SCOPED_TRACE (c.name);
        // Opening the waveforms page and clicking its button again returns to the pedal, so every
        // case starts on page 0 with a fresh count.
        e.displayWaveformComponent();
        e.buttonClicked (&e.waveformsButton);
        ASSERT_EQ (processor.currentPage.load(), 0);

        type (e, c.typed);
        if (c.between != nullptr)
        {
            c.between();
            type (e, "QUIRK");
        }

        // Called directly so that whatever the timer applies is done before the check.
        e.timerCallback();
        EXPECT_EQ (e.game.isVisible(), c.opens);

        e.game.setVisible (false);
    }

    // Matching keys are used, others go on to the host; with the game open every key is the game's.
    e.buttonClicked (&e.waveformsButton);
    ASSERT_EQ (processor.currentPage.load(), 0);
    std::vector<bool> used;
    type (e, "PLX", &used);
    // P and L advance the word and are used; X resets it and is left to the host, leaving the
    // count at 0.
    EXPECT_EQ (used, (std::vector<bool> { true, true, false }));
    EXPECT_EQ (e.getSecretWordCount(), 0);

    type (e, "PLUMBQUIRK");
    e.timerCallback();
    ASSERT_TRUE (e.game.isVisible());
    // The open game takes the middle area and every key, even one outside the word.
    EXPECT_EQ (e.game.getBounds(), e.getLayout().middleArea);
    used.clear();
    type (e, "Z", &used);
    EXPECT_EQ (used, std::vector<bool> { true });

    // Quitting the game hides it and forgets what was typed.
    type (e, "PLU");
    // A change message from the game closes it and clears the count built up by PLU.
    e.game.sendSynchronousChangeMessage();
    EXPECT_FALSE (e.game.isVisible());
    EXPECT_EQ (e.getSecretWordCount(), 0);
    EXPECT_EQ (processor.currentPage.load(), 0);
}

//==============================================================================
TEST_F (MainEditorTest, TheSettingsMenuListsEveryItemWithTheTicksOfTheMoment)
{
    // Size 1 makes Small the ticked size, and help is turned off before the menu is built.
    open (1);
    processor.helpEnabled = false;

    // The framework drops a separator at the very top of a menu.
    const std::vector<std::string> expected {
        "30 Open the presets folder...",
        "31 Display interactive help",
        "---",
        "40 Original manual",
        "41 Tutorial",
        "---",
        "> User interface size... {60 Very small UI size, 61 Small UI size [x], 62 Normal UI size, 63 Large UI size, 64 Very large UI size}",
        "---",
        "80 Sync. LFO with host tempo",
        "---",
        "70 Visit calvorin website",
        "71 Visit Voltgrove website",
        "72 Visit Ambrel website",
        "---",
        "99 About Skelvane...",
    };
    EXPECT_EQ (describeMenu (editor->createSettingsMenu()), expected);

    processor.helpEnabled = true;
    // Index 1 is item 31 because the separator the framework drops would otherwise have come
    // first.
    EXPECT_EQ (describeMenu (editor->createSettingsMenu())[1], "31 Display interactive help [x]");
}

TEST_F (MainEditorTest, ChoosingAUISizeSavesItAndRebuildsTheNoiseOnlyForANewSize)
{
    open();
    auto& e = *editor;
    // Reads UI_SIZE from the settings file; -1 when the file is missing, unreadable or lacks the
    // attribute.
    const auto settingsUISize = [this]
    {
        auto xml = juce::XmlDocument::parse (home.settingsFile());
        return xml != nullptr ? xml->getIntAttribute ("UI_SIZE", -1) : -1;
    };

    // The noise texture covers the middle area, 800 x 420 at Normal, with no alpha channel.
    const auto normalNoise = e.getNoiseImage();
    EXPECT_EQ (normalNoise.getBounds(), Rectangle<int> (800, 420));
    EXPECT_EQ (normalNoise.getFormat(), juce::Image::RGB);

    // The size already ticked: saved again, same texture.
    ASSERT_TRUE (home.settingsFile().deleteFile());
    e.handleSettingsMenuResult (SettingsMenu::firstUISize + 2);
    EXPECT_EQ (settingsUISize(), 2);
    EXPECT_EQ (e.getNoiseImage(), normalNoise);

    e.handleSettingsMenuResult (SettingsMenu::firstUISize);
    EXPECT_EQ (processor.uiSize.load(), 0);
    EXPECT_EQ (settingsUISize(), 0);
    EXPECT_EQ (e.getBounds(), Rectangle<int> (600, 375));
    // At VerySmall the middle area is 600 x (375 - 2 x 30) = 600 x 315.
    EXPECT_EQ (e.getNoiseImage().getBounds(), Rectangle<int> (600, 315));

    // The texture is the same for the same size, every time.
    e.handleSettingsMenuResult (SettingsMenu::firstUISize + 2);
    const auto rebuilt = e.getNoiseImage();
    // Returning to Normal builds a new image object, yet the sampled pixels equal the first
    // texture's, so the texture depends only on the size.
    EXPECT_NE (rebuilt, normalNoise);
    juce::Image::BitmapData a (rebuilt, juce::Image::BitmapData::readOnly), b (normalNoise, juce::Image::BitmapData::readOnly);
    for (const auto& [x, y] : { std::pair { 0, 0 }, { 1, 0 }, { 0, 1 }, { 399, 210 }, { 799, 419 } })
        EXPECT_EQ (a.getPixelColour (x, y), b.getPixelColour (x, y)) << x << ", " << y;

    // A texture: neighbours differ by a few levels, not more.
    EXPECT_NE (a.getPixelColour (10, 10), a.getPixelColour (10, 11));
    // Neighbouring pixels differ, but by fewer than 12 red levels.
    EXPECT_LT (std::abs (a.getPixelColour (10, 10).getRed() - a.getPixelColour (10, 11).getRed()), 12);
}

TEST_F (MainEditorTest, TheHelpSwitchIsSavedAndApplied)
{
    // Set before open, so the editor starts with help on.
    processor.helpEnabled = true;
    open();
    auto& e = *editor;
    EXPECT_TRUE (e.helpLine.isVisible());
    EXPECT_TRUE (e.interactiveHelp.isInteractiveHelpEnabled());

    e.handleSettingsMenuResult (SettingsMenu::displayInteractiveHelp);
    EXPECT_FALSE (processor.helpEnabled.load());
    EXPECT_FALSE (e.helpLine.isVisible());
    EXPECT_FALSE (e.interactiveHelp.isInteractiveHelpEnabled());
    // The default of true makes a missing attribute fail the check.
    EXPECT_FALSE (juce::XmlDocument::parse (home.settingsFile())->getBoolAttribute ("HELP_ENABLED", true));

    // A new editor starts with it off.
    editor = std::make_unique<SkelvaneAudioProcessorEditor> (processor);
    EXPECT_FALSE (editor->helpLine.isVisible());
    EXPECT_FALSE (editor->interactiveHelp.isInteractiveHelpEnabled());

    editor->handleSettingsMenuResult (SettingsMenu::displayInteractiveHelp);
    EXPECT_TRUE (editor->helpLine.isVisible());
    EXPECT_TRUE (juce::XmlDocument::parse (home.settingsFile())->getBoolAttribute ("HELP_ENABLED", false));
}

TEST_F (MainEditorTest, TheHelpLineShowsTheTextOfTheControlUnderThePointer)
{
    open();
    auto& e = *editor;
    OnScreen screen (e);

    screen.moveTo (e.depthKnob, { 50, 50 });
    // The text for a parameter control starts with the parameter's name, at up to 100 characters,
    // followed by ": ".
    EXPECT_TRUE (waitFor ([&] { return e.helpLine.getText().startsWith (processor.prmDepth->getName (100) + ": "); }))
        << e.helpLine.getText();

    // The bare text of a key without a parameter.
    screen.moveTo (e.settingsButton, { 10, 10 });
    EXPECT_TRUE (waitFor ([&] { return e.helpLine.getText().startsWith ("Provides additional functions"); })) << e.helpLine.getText();
}

TEST_F (MainEditorTest, PagesWebSitesAndThePresetsFolderFromTheMenu)
{
    open();
    auto& e = *editor;

    // Menu items that switch page, with the page number each sets.
    const std::pair<int, int> pages[] { { SettingsMenu::originalManual, 3 }, { SettingsMenu::tutorial, 4 }, { SettingsMenu::about, 2 } };
    for (const auto& [item, page] : pages)
    {
        e.handleSettingsMenuResult (item);
        EXPECT_EQ (processor.currentPage.load(), page);
    }

    // Result 0, a dismissed menu, leaves the current page as it was.
    e.handleSettingsMenuResult (0);
    EXPECT_EQ (processor.currentPage.load(), 2);

    for (const auto item : { SettingsMenu::visitMakerWebsite, SettingsMenu::visitPedalMakerWebsite, SettingsMenu::visitPartnerWebsite })
        e.handleSettingsMenuResult (item);
    ASSERT_EQ (desktop.webPages.size(), 3u);
    // The first site is the manufacturer's; the other two differ from each other, and all three
    // use https.
    EXPECT_EQ (desktop.webPages[0], JucePlugin_ManufacturerWebsite);
    EXPECT_NE (desktop.webPages[1], desktop.webPages[2]);
    for (const auto& page : desktop.webPages)
        EXPECT_TRUE (page.startsWith ("https://")) << page;

    // The ScopedHome here already holds the presets folder, so it is revealed with no question
    // asked.
    e.handleSettingsMenuResult (SettingsMenu::openPresetsFolder);
    EXPECT_TRUE (desktop.messageBoxes.empty());
    ASSERT_EQ (desktop.revealed.size(), 1u);
    EXPECT_EQ (desktop.revealed[0], home.presetsFolder());
}

TEST (SettingsMenuPresetsFolder, AMissingFolderIsOfferedForCreationFirst)
{
    struct Case
    {
        const char* name;
        int answer;              // Yes 1, No 2, Cancel 0
        bool blockCreation;      // a file stands where the data folder would go
        bool created, revealed, failureBox;
    };

    // Yes creates and reveals the folder, No reveals without creating, and Cancel does neither.
    // When creation fails, no folder is revealed and a second box reports it.
    const Case cases[] {
        { "yes", 1, false, true, true, false },
        { "no", 2, false, false, true, false },
        { "cancel", 0, false, false, false, false },
        { "yes, but creation fails", 1, true, false, false, true },
    };

    for (const auto& c : cases)
    {
        SCOPED_TRACE (c.name);
        const ScopedHome home (false);
        FakeDesktopServices desktop;
        // The fake desktop answers the question box with this button.
        desktop.messageBoxAnswers.push_back (c.answer);
        SkelvaneAudioProcessor processor;
        SkelvaneAudioProcessorEditor editor (processor);

        if (c.blockCreation)
        {
            // A plain file named .Calvorin in the home stops the folder from being created.
            ASSERT_TRUE (home.home().getChildFile (".Calvorin").replaceWithText ("in the way"));
        }

        editor.handleSettingsMenuResult (SettingsMenu::openPresetsFolder);

        const auto folder = home.presetsFolder();
        // The question box comes first in every case, so its title, icon, buttons and text are
        // checked before the outcome.
        ASSERT_GE (desktop.messageBoxes.size(), 1u);
        const auto& question = desktop.messageBoxes[0];
        EXPECT_EQ (question.title, "Presets folder");
        EXPECT_EQ (question.icon, juce::MessageBoxIconType::WarningIcon);
        EXPECT_EQ (question.buttons, (juce::StringArray { "Yes", "No", "Cancel" }));
        EXPECT_EQ (question.message, "The presets folder for this plug-in doesn't exist. Its path should be " + folder.getFullPathName()
                                         + ".\r\n\r\nWould you like to create automatically a folder there to save your presets ?");

        EXPECT_EQ (folder.isDirectory(), c.created);
        EXPECT_EQ (desktop.revealed.size(), c.revealed ? 1u : 0u);
        if (c.revealed)
        {
            EXPECT_EQ (desktop.revealed[0], folder);
        }

        // Only a failure adds the second, OK-only box and copies the folder's path to the
        // clipboard.
        EXPECT_EQ (desktop.messageBoxes.size(), c.failureBox ? 2u : 1u);
        if (c.failureBox)
        {
            EXPECT_EQ (desktop.messageBoxes[1].title, "Presets folder");
            EXPECT_EQ (desktop.messageBoxes[1].buttons, juce::StringArray { "OK" });
            EXPECT_EQ (desktop.clipboard, std::vector<juce::String> { folder.getFullPathName() });
        }
        else
        {
            EXPECT_TRUE (desktop.clipboard.empty());
        }
    }
}

//==============================================================================
TEST_F (MainEditorTest, TheLEDsGetTheirColoursAndTheWaveformDisplayItsTrace)
{
    open();

    struct Case { CrushLEDComponent* led; juce::Colour base; };
    // The off colour is the base at alpha 0.2, and the colour ramp runs from off at 0.0 to full at
    // 1.0.
    for (const auto& [led, base] : { Case { processor.ledEnvelope.get(), { 64, 128, 255 } },
                                     Case { processor.ledLFO.get(), { 64, 255, 64 } },
                                     Case { processor.ledBypass.get(), { 255, 64, 64 } } })
    {
        EXPECT_EQ (led->onColour, base);
        EXPECT_EQ (led->offColour, base.withAlpha (0.2f));
        EXPECT_EQ (led->colourRamp.getColourAtPosition (0.0), base.withAlpha (0.2f));
        EXPECT_EQ (led->colourRamp.getColourAtPosition (1.0), base);
        EXPECT_FLOAT_EQ (led->bezelSize, 0.55f);
        EXPECT_FLOAT_EQ (led->lensSize, 0.45f);
        EXPECT_TRUE (led->isRenderingInitialised());
    }

    EXPECT_EQ (processor.waveformDisplay->traceColour, juce::Colours::lightblue);
    // One pixel of the waveform trace stands for 200 input samples.
    EXPECT_FLOAT_EQ (processor.waveformDisplay->getInputSamplesPerPixel(), 200.0f);
}

// Painting must not block on the noise lock while another thread holds it; it skips the noise and
// still draws the bars.
TEST_F (MainEditorTest, PaintingSkipsTheNoiseRatherThanWaitForItsLock)
{
    open();
    auto& e = *editor;

    // The editor's own drawing only, on a transparent image: the noise is all that covers the
    // middle area.
    const auto render = [&e]
    {
        // Only the editor's own paint is called, not its children, so a cleared image shows
        // exactly what the editor draws.
        juce::Image image (juce::Image::ARGB, e.getWidth(), e.getHeight(), true);
        juce::Graphics g (image);
        e.paint (g);
        return image;
    };

    // With the lock free, the noise makes the middle of the window opaque.
    EXPECT_EQ (render().getPixelAt (400, 200).getAlpha(), 255);

    juce::WaitableEvent locked, release;
    // Holds the lock until released or for up to 10 seconds, and signals once it holds it.
    std::thread rebuilding ([&]
    {
        const juce::ScopedLock lock (e.getNoiseLock());
        locked.signal();
        release.wait (10000);
    });
    ASSERT_TRUE (locked.wait (5000));

    const auto started = juce::Time::getMillisecondCounterHiRes();
    const auto frame = render();
    const auto elapsed = juce::Time::getMillisecondCounterHiRes() - started;
    release.signal();
    rebuilding.join();

    // A frame that waited for the lock would take close to the 10-second hold, so under 1 second
    // shows it did not wait.
    EXPECT_LT (elapsed, 1000.0);
    EXPECT_EQ (frame.getPixelAt (400, 200).getAlpha(), 0);
    EXPECT_EQ (frame.getPixelAt (400, 20).getAlpha(), 255) << "the bars are still drawn";
}

} // namespace
