// Every page of the main editor at the five UI sizes, drawn as a host window shows it and
// compared with the committed references (tools/update-references.sh rewrites them on purpose).

#include "EditorTestSupport.h"

#include <hosting/DemoPhrase.h>

#include "support/OnScreen.h"
#include "support/ReferenceImages.h"

using namespace skelvane::test;

namespace
{
struct SizeCase
{
    const char* name;
    int uiSize;
};

void PrintTo (const SizeCase& c, std::ostream* os) { *os << c.name; }
std::string sizeName (const ::testing::TestParamInfo<SizeCase>& info) { return info.param.name; }

const SizeCase sizes[] { { "VerySmall", 0 }, { "Small", 1 }, { "Normal", 2 }, { "Large", 3 }, { "VeryLarge", 4 } };

class EditorScreenshot : public MainEditorTest,
                         public ::testing::WithParamInterface<SizeCase>
{
protected:
    juce::String nameFor (const char* page) const { return juce::String ("editor-") + page + "-" + GetParam().name; }

    /** Runs a plucked phrase through the processor on this thread, so that the displays hold the
        same samples at every run, then lets them catch up. Last: the LEDs stay lit afterwards. */
    void playSomeAudio()
    {
        constexpr double rate = 44100.0;
        constexpr int blockSize = 512;
        // As a host does: the chain processes the channels of the layout it was given.
        processor.setPlayConfigDetails (2, 2, rate, blockSize);
        processor.prepareToPlay (rate, blockSize);

        const auto phrase = skelvane::hosting::makeDemoPhrase (rate);
        juce::AudioBuffer<float> block (2, blockSize);
        juce::MidiBuffer midi;

        for (int start = 0; start + blockSize <= (int) (4.0 * rate); start += blockSize)
        {
            for (int ch = 0; ch < 2; ++ch)
                block.copyFrom (ch, 0, phrase, ch % phrase.getNumChannels(), start, blockSize);
            processor.processBlock (block, midi);
        }

        pumpMessages (300);
    }
};

TEST_P (EditorScreenshot, EveryPage)
{
    const auto& c = GetParam();
    processor.prmDepth->setValueNotifyingHost (0.7f);
    processor.prmLFOType->setValueNotifyingHost (0.5f);
    open (c.uiSize);
    auto& e = *editor;
    const auto s = e.getScaleFactor();

    EXPECT_TRUE (matchesReference (snapshotOf (e), nameFor ("controls")));

    {
        // Inside the window, so that the snapshot holds it.
        OnScreen screen (e);
        screen.focus();
        e.createSettingsMenu().showMenuAsync (juce::PopupMenu::Options().withTargetComponent (&e.settingsButton).withParentComponent (&e));
        pumpMessages (400);
        EXPECT_TRUE (matchesReference (snapshotOf (e), nameFor ("settings-menu")));
        juce::PopupMenu::dismissAllActiveMenus();
        pumpMessages (50);
    }

    e.displayAboutComponent();
    pumpMessages (600);   // the fade-in
    EXPECT_TRUE (matchesReference (snapshotOf (e), nameFor ("about")));

    {
        const FixedHome fixed ("/home/guitarist");
        e.changeListenerCallback (&e.aboutPage);
        processor.currentPage = 6;
        e.errorPage.setVisible (true);
        e.updateVisibility();
        EXPECT_TRUE (matchesReference (snapshotOf (e), nameFor ("error")));
        e.changeListenerCallback (&e.errorPage);
    }

    // A tutorial page with four controls beside its text, in the light theme.
    processor.tutorialPage = 12;
    e.displayTutorialComponent();
    pumpMessages (60);
    EXPECT_TRUE (matchesReference (snapshotOf (e), nameFor ("tutorial")));

    e.displayManualComponent();
    EXPECT_TRUE (matchesReference (snapshotOf (e), nameFor ("manual")));

    {
        OnScreen screen (e);
        screen.moveTo (e.manualPage, { juce::roundToInt (400 * s), juce::roundToInt (210 * s) });
        pumpMessages (50);
        EXPECT_TRUE (e.manualPage.isMagnified());
        EXPECT_TRUE (matchesReference (snapshotOf (e), nameFor ("manual-magnified")));
    }

    {
        // The displays only take in what the audio thread pushed while they are on screen.
        OnScreen screen (e);
        e.displayWaveformComponent();
        playSomeAudio();
        EXPECT_TRUE (matchesReference (snapshotOf (e), nameFor ("waveforms")));
    }
}

INSTANTIATE_TEST_SUITE_P (UISizes, EditorScreenshot, ::testing::ValuesIn (sizes), sizeName);

} // namespace
