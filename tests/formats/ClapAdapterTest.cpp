// The CLAP adapter driven inside the test process, where the test can act as the editor does:
// the processor is at hand, so its gestures and values can be followed out to the host.

#include <gtest/gtest.h>

#include "FormatTestSupport.h"
#include "support/TestEnvironment.h"

#include <SkelvaneClapFactory.h>

using namespace skelvane::test;
using namespace skelvane::hosting;

namespace
{
// Fixture that hosts the CLAP factory in this process. The test reaches the wrapped processor
// through plugin_data, edits its parameters as an editor would, and then inspects what is sent to
// the host. SetUp fails the test if the host is invalid or no processor is found.
class InProcessClapPlugin : public ::testing::Test
{
protected:
    void SetUp() override
    {
        host = std::make_unique<ClapPluginHost> (nullptr, getSkelvaneClapFactory (ClapMessageLoop::hostThread),
                                                 getSkelvaneClapDescriptor().id);
        ASSERT_TRUE (host->isValid());
        // plugin_data is read as the ClapProcessorAdapter, and its processor is the object the
        // tests drive.
        processor = static_cast<ClapProcessorAdapter*> (host->getPlugin().plugin_data)->getProcessor();
        ASSERT_NE (processor, nullptr);
    }

    // Looks the parameter up by its string ID on the processor; the host side names the same
    // parameter through numericParameterIdFor.
    juce::AudioProcessorParameter& parameter (const char* id)
    {
        return *static_cast<SkelvaneAudioProcessor*> (processor)->getParameterForID (id, true);
    }

    // Each call clears the shared 2×64 buffer and processes one 64-frame block with no input
    // events; a given transport becomes that block's play head.
    clap_process_status processSilence (const clap_event_transport_t* transport = nullptr)
    {
        buffer.clear();
        float* channels[] { buffer.getWritePointer (0), buffer.getWritePointer (1) };
        return host->process (channels, 2, 64, noEvents, transport);
    }

    // Declared before host, so it is constructed first and destroyed last.
    const ScopedHome home { true };
    std::unique_ptr<ClapPluginHost> host;
    juce::AudioProcessor* processor = nullptr;
    juce::AudioBuffer<float> buffer { 2, 64 };
    ClapEventList noEvents;
};

// Reduces output events to type, ID and value so a whole sequence can be compared in one
// expectation.
std::vector<std::tuple<uint16_t, clap_id, double>> summary (const std::vector<ClapOutputEvent>& events)
{
    std::vector<std::tuple<uint16_t, clap_id, double>> result;

    for (const auto& e : events)
        result.emplace_back (e.type, e.paramId, e.value);

    return result;
}
} // namespace

TEST_F (InProcessClapPlugin, EditorGesturesReachTheHostThroughFlushWhenIdle)
{
    auto& lfo = parameter ("LFOT");
    const auto id = numericParameterIdFor ("LFOT");

    // These edits happen outside processing, so they wait for a flush; the flush request count
    // shows the plug-in asked the host for one.
    lfo.beginChangeGesture();
    lfo.setValueNotifyingHost (0.0f);
    lfo.setValueNotifyingHost (0.5f);
    lfo.endChangeGesture();

    EXPECT_GE (host->getNumFlushRequests(), 1);
    host->flush (noEvents);

    using E = std::tuple<uint16_t, clap_id, double>;
    EXPECT_EQ (summary (host->takeOutputEvents()),
               (std::vector<E> { { CLAP_EVENT_PARAM_GESTURE_BEGIN, id, 0.0 },
                                 { CLAP_EVENT_PARAM_VALUE, id, 0.0 },
                                 { CLAP_EVENT_PARAM_VALUE, id, 1.0 },   // plain values: the step index
                                 { CLAP_EVENT_PARAM_GESTURE_END, id, 0.0 } }));

    // Pumping the main thread lets the edit mark the state dirty on the host.
    host->pumpMainThread (0);
    EXPECT_GE (host->getNumStateMarkedDirty(), 1);
}

TEST_F (InProcessClapPlugin, EditsMadeWhileProcessingLeaveWithTheNextBlock)
{
    // While processing, an edit made between blocks is sent in the output of the next process
    // call. The first block shows nothing is pending beforehand.
    ASSERT_TRUE (host->activate (48000.0, 64));
    ASSERT_TRUE (host->startProcessing());
    ASSERT_EQ (processSilence(), CLAP_PROCESS_CONTINUE);
    EXPECT_TRUE (host->takeOutputEvents().empty());

    parameter ("DEPTH").setValueNotifyingHost (0.25f);
    ASSERT_EQ (processSilence(), CLAP_PROCESS_CONTINUE);

    const auto events = host->takeOutputEvents();
    ASSERT_EQ (events.size(), 1u);
    EXPECT_EQ (events[0].type, CLAP_EVENT_PARAM_VALUE);
    EXPECT_EQ (events[0].paramId, numericParameterIdFor ("DEPTH"));
    // The value sent equals the normalized 0.25 set above.
    EXPECT_NEAR (events[0].value, 0.25, 1.0e-7);
}

TEST_F (InProcessClapPlugin, HostValuesAndStatesAreNotEchoedButRescanned)
{
    // A value that comes from the host is applied to the parameter but, unlike an editor edit, is
    // not sent back as an output event.
    ClapEventList events;
    events.addParameterValue (0, numericParameterIdFor ("SYM"), 0.8);
    host->flush (events);
    EXPECT_NEAR (parameter ("SYM").getValue(), 0.8f, 1.0e-7f);

    const auto rescansBefore = host->getNumRescans();
    // Loading a state makes the plug-in ask for a rescan instead of sending a value per parameter,
    // and it does not mark the state dirty.
    ASSERT_TRUE (host->loadState (stateWithSettings (nonDefaultSettings())));
    host->pumpMainThread (0);

    EXPECT_TRUE (host->takeOutputEvents().empty());
    EXPECT_GT (host->getNumRescans(), rescansBefore);
    EXPECT_EQ (host->getNumStateMarkedDirty(), 0);
    // The DEPTH value checked here is the one carried by the loaded state.
    EXPECT_NEAR (parameter ("DEPTH").getValue(), 0.83f, 1.0e-6f);
}

TEST_F (InProcessClapPlugin, TheHostTransportIsThePlayHeadOfTheBlock)
{
    ASSERT_TRUE (host->activate (48000.0, 64));
    ASSERT_TRUE (host->startProcessing());

    clap_event_transport_t transport {};
    // The header gives the struct size, time 0, the core event space, the transport type and no
    // flags.
    transport.header = { (uint32_t) sizeof (transport), 0, CLAP_CORE_EVENT_SPACE_ID, CLAP_EVENT_TRANSPORT, 0 };
    transport.flags = CLAP_TRANSPORT_HAS_TEMPO | CLAP_TRANSPORT_IS_PLAYING | CLAP_TRANSPORT_HAS_BEATS_TIMELINE
                    | CLAP_TRANSPORT_HAS_TIME_SIGNATURE;
    transport.tempo = 137.0;
    // Beat positions are fixed-point values scaled by CLAP_BEATTIME_FACTOR, so this means 6 beats,
    // read back as a PPQ position of 6.0.
    transport.song_pos_beats = 6 * CLAP_BEATTIME_FACTOR;
    transport.tsig_num = 7;
    transport.tsig_denom = 8;

    ASSERT_EQ (processSilence (&transport), CLAP_PROCESS_CONTINUE);

    // The adapter keeps the block's snapshot until the next block.
    const auto position = processor->getPlayHead()->getPosition();
    ASSERT_TRUE (position.hasValue());
    EXPECT_EQ (position->getBpm().orFallback (0.0), 137.0);
    EXPECT_TRUE (position->getIsPlaying());
    EXPECT_EQ (position->getPpqPosition().orFallback (0.0), 6.0);
    ASSERT_TRUE (position->getTimeSignature().hasValue());
    EXPECT_EQ (position->getTimeSignature()->numerator, 7);

    // A block without a transport clears the previous snapshot, so the play head reports no
    // position.
    ASSERT_EQ (processSilence (nullptr), CLAP_PROCESS_CONTINUE);
    EXPECT_FALSE (processor->getPlayHead()->getPosition().hasValue()) << "no transport, no tempo: the processor assumes its own";
}

TEST_F (InProcessClapPlugin, OnlyChangesCutTheBlockUnderDenseAutomation)
{
    // The play head shows where the block's last range starts: a playing transport is advanced
    // to it, 1/24000 beat a sample at 120 BPM and 48 kHz.
    constexpr uint32_t frames = 1024;
    ASSERT_TRUE (host->activate (48000.0, frames));
    ASSERT_TRUE (host->startProcessing());

    clap_event_transport_t transport {};
    transport.header = { (uint32_t) sizeof (transport), 0, CLAP_CORE_EVENT_SPACE_ID, CLAP_EVENT_TRANSPORT, 0 };
    transport.flags = CLAP_TRANSPORT_HAS_TEMPO | CLAP_TRANSPORT_IS_PLAYING | CLAP_TRANSPORT_HAS_BEATS_TIMELINE;
    transport.tempo = 120.0;

    // An event for two parameters on every sample; the depth changes at 768 only (where three
    // events share the sample), every other event repeats the value the parameter has.
    const auto depth = numericParameterIdFor ("DEPTH"), symmetry = numericParameterIdFor ("SYM");
    ClapEventList events;

    for (uint32_t t = 0; t < frames; ++t)
    {
        if (t == 768)
            for (auto burst : { 0.1, 0.9 })
                events.addParameterValue (t, depth, burst);

        events.addParameterValue (t, depth, t < 768 ? 0.25 : 0.5);
        events.addParameterValue (t, symmetry, 0.75);
    }

    juce::AudioBuffer<float> block (2, (int) frames);
    block.clear();
    float* channels[] { block.getWritePointer (0), block.getWritePointer (1) };
    ASSERT_EQ (host->process (channels, 2, frames, events, &transport), CLAP_PROCESS_CONTINUE);

    const auto position = processor->getPlayHead()->getPosition();
    ASSERT_TRUE (position.hasValue());
    // At 120 BPM (2 beats a second) and 48 kHz, one beat spans 24000 samples, so the last range
    // starting at 768 sits at 768/24000 = 0.032 beats.
    EXPECT_DOUBLE_EQ (position->getPpqPosition().orFallback (-1.0), 768.0 / 24000.0);
    // The burst at 768 ends with 0.5, and the last event on a sample wins, so DEPTH ends at 0.5,
    // not 0.9.
    EXPECT_EQ (parameter ("DEPTH").getValue(), 0.5f);
    EXPECT_EQ (parameter ("SYM").getValue(), 0.75f);
}

// Without a layout request, the in-process adapter runs with two inputs and two outputs and leaves
// wrapperType Undefined.
TEST_F (InProcessClapPlugin, ProcessesInTheDefaultStereoLayout)
{
    EXPECT_EQ (processor->getTotalNumInputChannels(), 2);
    EXPECT_EQ (processor->getTotalNumOutputChannels(), 2);
    EXPECT_EQ (processor->wrapperType, juce::AudioProcessor::wrapperType_Undefined);
}
