#include <gtest/gtest.h>

#include <JuceHeader.h>

#include "PluginProcessor.h"
#include "support/BoundTestEditor.h"
#include "support/OnScreen.h"
#include "support/TestEnvironment.h"

using namespace juce;

namespace
{
const String speedHelp = "Speed: Allows to set the speed of the tremolo, with a wide control range. ";

/** The editor in a window with the help laid over it: SPEED and DEPTH by parameter, the presets
    drop-down by key, TONE limited to its top-left corner. Records the current text at every
    change message. */
struct HelpFixture : public ::testing::Test, public ChangeListener
{
    HelpFixture()
    {
        editor.addAndMakeVisible (help);
        help.setBounds (editor.getLocalBounds());

        help.registerComponent (&editor.speed, processor.prmSpeed, true, true);
        help.registerComponent (&editor.depth, processor.prmDepth, true, true);
        help.registerComponent (&editor.presets, "PRESETS", {}, true);
        help.registerComponent (&editor.tone, processor.prmTone, false, true, { 0, 0, 20, 20 });
        help.addChangeListener (this);
    }

    ~HelpFixture() override { help.removeChangeListener (this); }

    void changeListenerCallback (ChangeBroadcaster*) override { texts.add (help.getCurrentText()); }

    String document() const { return String::fromUTF8 (BinaryData::SkelvaneHelp_xml, BinaryData::SkelvaneHelp_xmlSize); }

    /** Runs the message loop until the help shows some text, at most `limit` ms; the time it took. */
    int waitForText (int limit = 2000)
    {
        const auto start = Time::getMillisecondCounter();

        while (help.getCurrentText().isEmpty() && (int) (Time::getMillisecondCounter() - start) < limit)
            skelvane::test::pumpMessages (5);

        return (int) (Time::getMillisecondCounter() - start);
    }

    /** Moves onto the centre of a control and waits until a text shows. */
    void restOn (Component& control)
    {
        window.moveTo (control, control.getLocalBounds().getCentre());
        waitForText();
    }

    skelvane::test::ScopedHome home { true };
    SkelvaneAudioProcessor processor;
    skelvane::test::BoundTestEditor editor { processor };
    zenko::InteractiveHelpComponent help { processor, editor, document(), false, false };
    skelvane::test::OnScreen window { editor };
    StringArray texts;
};

TEST_F (HelpFixture, RestingOnAControlShowsItsTextAfterTheSettleDelay)
{
    window.moveTo (editor.speed, { 30, 40 });
    EXPECT_TRUE (help.getCurrentText().isEmpty());
    EXPECT_EQ (help.getTimerInterval (zenko::InteractiveHelpComponent::settleTimer), 250);

    const auto waited = waitForText();
    EXPECT_EQ (help.getCurrentText(), speedHelp);
    EXPECT_GE (waited, 200);

    skelvane::test::pumpMessages (20);
    EXPECT_EQ (texts, StringArray { speedHelp });
}

TEST_F (HelpFixture, AQuickMoveShowsOnlyTheSecondControlsText)
{
    window.moveTo (editor.speed, { 30, 40 });
    skelvane::test::pumpMessages (100);
    window.moveTo (editor.depth, { 30, 40 });

    StringArray seen;
    for (int i = 0; i < 80; ++i)
    {
        skelvane::test::pumpMessages (5);
        seen.addIfNotAlreadyThere (help.getCurrentText());
    }

    seen.removeEmptyStrings();
    EXPECT_EQ (seen, StringArray { "Depth: " + zenko::HelpDocument::getText (document(), "DEPTH") });
}

TEST_F (HelpFixture, MovingOffAControlClearsAtOnceWithOneChangeMessage)
{
    restOn (editor.speed);
    skelvane::test::pumpMessages (20);
    texts.clear();

    window.moveTo (editor, { 395, 195 });
    EXPECT_TRUE (help.getCurrentText().isEmpty());

    skelvane::test::pumpMessages (300);
    EXPECT_EQ (texts, StringArray { "" });
}

TEST_F (HelpFixture, AreasKeysAndSharedKeys)
{
    // A combo box's events arrive at its inner label; a key registered without title shows the
    // bare text.
    restOn (editor.presets);
    EXPECT_EQ (help.getCurrentText(), zenko::HelpDocument::getText (document(), "PRESETS"));

    // The area (0, 0, 0, 0) covers the whole control, corners included.
    window.moveTo (editor, { 395, 195 });
    restOn (editor.depth);
    window.moveTo (editor, { 395, 195 });
    window.moveTo (editor.speed, { 59, 79 });
    waitForText();
    EXPECT_EQ (help.getCurrentText(), speedHelp);

    // Any other area covers only itself.
    window.moveTo (editor.tone, { 40, 60 });
    skelvane::test::pumpMessages (400);
    EXPECT_TRUE (help.getCurrentText().isEmpty());
    window.moveTo (editor.tone, { 10, 10 });
    waitForText();
    EXPECT_EQ (help.getCurrentText(), zenko::HelpDocument::getText (document(), "TONE"));

    // A second control under a known key shares its text and title.
    help.registerComponent (&editor.bypass, "SPEED", "ignored title", true);
    window.moveTo (editor, { 395, 195 });
    restOn (editor.bypass);
    EXPECT_EQ (help.getCurrentText(), speedHelp);
}

TEST_F (HelpFixture, AKeyTheDocumentLacksRegistersNothing)
{
    const auto registrations = help.getNumRegistrations();
    help.registerComponent (&editor.lfoType, "NO_SUCH_KEY", "Title", true);

    EXPECT_EQ (help.getNumRegistrations(), registrations);
    EXPECT_FALSE (help.getKeys().contains ("NO_SUCH_KEY"));

    window.moveTo (editor.lfoType, { 30, 40 });
    skelvane::test::pumpMessages (400);
    EXPECT_TRUE (help.getCurrentText().isEmpty());
}

TEST_F (HelpFixture, DisabledHelpNeverShowsText)
{
    restOn (editor.speed);
    skelvane::test::pumpMessages (20);
    texts.clear();

    help.setInteractiveHelpEnabled (false);
    EXPECT_TRUE (help.getCurrentText().isEmpty());
    skelvane::test::pumpMessages (20);
    EXPECT_EQ (texts.size(), 1);

    window.moveTo (editor.depth, { 30, 40 });
    window.moveTo (editor.speed, { 30, 40 });
    skelvane::test::pumpMessages (400);
    EXPECT_TRUE (help.getCurrentText().isEmpty());

    help.setInteractiveHelpEnabled (true);
    window.moveTo (editor.depth, { 30, 40 });
    waitForText();
    EXPECT_FALSE (help.getCurrentText().isEmpty());
}

TEST_F (HelpFixture, AHiddenEditorDropsItsTextWithinTheVisibilityCheck)
{
    restOn (editor.speed);
    ASSERT_EQ (help.getCurrentText(), speedHelp);

    editor.setVisible (false);
    skelvane::test::pumpMessages (300);
    EXPECT_TRUE (help.getCurrentText().isEmpty());
    EXPECT_EQ (texts[texts.size() - 1], "");
}

} // namespace
