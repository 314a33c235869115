/*
 * A stress test of the processor from four threads at once. An audio thread processes blocks and
 * counts non-finite samples, one thread automates random parameters, and another round-trips the
 * host state. Meanwhile the message thread drives a bound test editor and the pedal editor for
 * about two seconds, loading presets, moving knobs and clicking buttons. The test passes if more
 * than 100 blocks ran and no sample was NaN or infinite.
 */
#include <gtest/gtest.h>

#include <JuceHeader.h>

#include "PluginEditor.h"
#include "PluginProcessor.h"
#include "SettingsMenu.h"
#include "support/BoundTestEditor.h"
#include "support/FakeDesktopServices.h"
#include "support/TestEnvironment.h"

using namespace juce;

namespace
{
/** Runs fn repeatedly on its own thread until stopped. */
class LoopingThread : public Thread
{
public:
    // The body gets a Random seeded from the thread's name, so each named thread repeats its
    // sequence from run to run.
    LoopingThread (const String& name, std::function<void (Random&)> body)
        : Thread (name), fn (std::move (body)) {}

    // Each LoopingThread is declared after everything its body captures, so it is stopped before
    // those objects are destroyed.
    ~LoopingThread() override { stopThread (5000); }

    void run() override
    {
        Random random ((int64) getThreadName().hashCode());
        // Exit is checked only between calls, so each call to fn must return soon after a stop is
        // requested.
        while (! threadShouldExit())
            fn (random);
    }

private:
    std::function<void (Random&)> fn;
};
} // namespace

TEST (ThreadStress, AudioKeepsRunningFiniteWhileEverythingElseMoves)
{
    skelvane::test::ScopedHome home (true);
    SkelvaneAudioProcessor processor;

    // Some presets to load while the rest runs.
    Array<File> presets;
    // Four presets with seeded random values. The spring alternates on, off, on, off, so loading
    // presets switches the spring path both ways.
    Random presetRandom (11);
    for (int i = 0; i < 4; ++i)
    {
        for (auto* p : processor.getParameters())
            p->setValueNotifyingHost (presetRandom.nextFloat());
        processor.prmSpring->setValueNotifyingHost (i % 2 == 0 ? 1.0f : 0.0f);
        presets.add (home.presetsFolder().getChildFile ("Stress " + String (i) + ".pst"));
        ASSERT_TRUE (processor.savePresetFile (presets.getLast()));
    }

    // A small block size means more processBlock calls, and more chances to interleave with the
    // other threads.
    constexpr int blockSize = 64;
    processor.setPlayConfigDetails (2, 2, 48000.0, blockSize);
    processor.prepareToPlay (48000.0, blockSize);

    // Atomic because the audio thread writes these while the test thread reads them.
    std::atomic<int64> blocks { 0 };
    std::atomic<int64> nonFinite { 0 };

    LoopingThread audio ("audio", [&] (Random&)
    {
        AudioBuffer<float> buffer (2, blockSize);
        MidiBuffer midi;
        // Restarts at 0 for each 2000-block run, so each run begins at the same phase.
        int64 position = 0;

        // One long run per call, so the buffer is allocated once.
        for (int n = 0; n < 2000 && ! Thread::currentThreadShouldExit(); ++n)
        {
            for (int i = 0; i < blockSize; ++i, ++position)
                for (int ch = 0; ch < 2; ++ch)
                    buffer.setSample (ch, i, 0.4f * std::sin (0.03f * (float) position));

            processor.processBlock (buffer, midi);

            for (int ch = 0; ch < 2; ++ch)
                for (int i = 0; i < blockSize; ++i)
                    if (! std::isfinite (buffer.getSample (ch, i)))
                        ++nonFinite;

            ++blocks;
        }
    });

    LoopingThread automation ("automation", [&] (Random& random)
    {
        const auto& parameters = processor.getParameters();
        // A random parameter gets a random normalised value, from this thread's own Random.
        parameters[random.nextInt (parameters.size())]->setValueNotifyingHost (random.nextFloat());
        Thread::yield();
    });

    LoopingThread hostState ("state", [&] (Random&)
    {
        MemoryBlock state;
        processor.getStateInformation (state);
        // The state just saved is loaded straight back while audio and automation keep changing
        // it.
        processor.setStateInformation (state.getData(), (int) state.getSize());
        Thread::sleep (1);
    });

    // High priority, so audio keeps running while the other threads contend with it.
    audio.startThread (Thread::Priority::high);
    automation.startThread();
    hostState.startThread();

    // The message thread meanwhile runs an editor bound to the processor: its timer polls every
    // bound parameter and the preset star, the user moves knobs with gestures, clicks toggles,
    // types into a caption and picks presets from the drop-down.
    skelvane::test::BoundTestEditor editor (processor, true);

    // And the pedal window beside it: its knobs and footswitch, page switches and the SYNC item
    // of its settings menu, with the LEDs and the waveform display fed by the audio thread.
    skelvane::test::FakeDesktopServices desktop;
    // Set before the pedal editor is constructed.
    processor.currentPage = 0;
    SkelvaneAudioProcessorEditor pedal (processor);

    const auto presetIds = editor.getListedPresetIds();
    // The editor must list exactly the four presets saved above.
    ASSERT_EQ (presetIds.size(), presets.size());

    Random gestures (7);
    const auto end = Time::getMillisecondCounter() + 2000;

    for (int round = 0; Time::getMillisecondCounter() < end; ++round)
    {
        // Cycles through the saved presets, loading each synchronously on the message thread.
        editor.presets.setSelectedId (presetIds[round % presetIds.size()], sendNotificationSync);

        for (int poll = 0; poll < 10; ++poll)
        {
            auto& knob = poll % 2 == 0 ? editor.tone : editor.depth;
            // Each value change is wrapped in drag start and end, the way a user's knob gesture
            // arrives.
            editor.sliderDragStarted (&knob);
            knob.setValue (gestures.nextDouble(), sendNotificationSync);
            editor.sliderDragEnded (&knob);

            // Clicks the spring toggle on even rounds and bypass on odd ones.
            if (poll == 5)
                (round % 2 == 0 ? editor.spring : editor.bypass).triggerClick();

            auto& pedalKnob = poll % 2 == 0 ? pedal.volKnob : pedal.thrKnob;
            pedal.sliderDragStarted (&pedalKnob);
            pedalKnob.setValue (gestures.nextDouble(), sendNotificationSync);
            pedal.sliderDragEnded (&pedalKnob);

            if (poll == 3)
                pedal.buttonClicked (&pedal.footswitch);

            if (poll == 9)
                pedal.handleSettingsMenuResult (SettingsMenu::syncWithHostTempo);

            if (poll == 7)
            {
                auto& caption = *editor.getAudioComponentForComponent (&editor.speed)->labelPrm;
                caption.showEditor();
                caption.getCurrentTextEditor()->setText (String (1 + gestures.nextInt (20)));
                // Passing false keeps the typed text, so it is committed as a new speed between 1
                // and 20.
                caption.hideEditor (false);
            }

            // Lets timers and asynchronous callbacks run on the message thread between gestures.
            skelvane::test::pumpMessages (2);
        }

        pedal.buttonClicked (&pedal.waveformsButton);

        // Every fifth round also loads the default preset.
        if (round % 5 == 0)
            editor.presets.setSelectedId (zenko::SuperAudioProcessorEditor::defaultPresetId, sendNotificationSync);
    }

    // All three threads are stopped before the counters are read, so no block is still being
    // counted.
    hostState.stopThread (5000);
    automation.stopThread (5000);
    audio.stopThread (5000);

    // More than 100 blocks shows the audio thread kept getting through despite the contention.
    EXPECT_GT (blocks.load(), 100);
    EXPECT_EQ (nonFinite.load(), 0);
}
