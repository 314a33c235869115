/*
 * Runs one host process call. It routes the host's buffers to two in-place channels and sets the
 * transport. It then cuts the block at each input event that changes a parameter or the transport,
 * and runs the processor on every range while holding the processor's callback lock. Edits the
 * processor made during the call are written to the host's output events at the end.
 * inputEventChangesSomething and applyInputEvent use the same tests of event kind, size and value,
 * so an event the splitter treats as changing nothing would have no effect when applied.
 */
#include "ClapProcessorAdapter.h"

#include "ClapAudioPorts.h"
#include "ClapBlockSplitter.h"

clap_process_status ClapProcessorAdapter::process (const clap_process_t& data)
{
    // Processing before activation, or without a processor, is reported as an error rather than as
    // silence.
    if (processor == nullptr || ! isActive)
        return CLAP_PROCESS_ERROR;

    // Marks the call as on the audio thread, so pushOutgoingEvent leaves edits for the write at
    // the end instead of asking the host for a flush.
    const juce::ScopedValueSetter<bool> audioThread (onAudioThread, true);

    // The processor works in place on two channels: the host's output when it has both,
    // our scratch channels otherwise.
    float* channels[ClapAudioPorts::numChannels] {};

    if (! ClapAudioPorts::routeChannels (data, scratch, maxFramesPerBlock, channels))
        return CLAP_PROCESS_ERROR;

    // The block's transport holds until an event in the list replaces it.
    if (data.transport != nullptr)
        playHead.setTransport (*data.transport, 0);
    else
        playHead.clearTransport();

    // Held across all ranges, so no other holder of this lock runs in the middle of the block.
    const juce::ScopedLock sl (processor->getCallbackLock());

    // Changes cut the block where they happen, so the processor sees each one at its own sample.
    splitBlockAtEvents (data.in_events, data.frames_count, maxFramesPerBlock,
                        [this] (const clap_event_header_t& event) { return inputEventChangesSomething (event); },
                        [this] (const clap_event_header_t& event) { applyInputEvent (event); },
                        [this, &channels] (uint32_t start, uint32_t length) { processRange (channels, start, length); });

    if (data.out_events != nullptr)
        writeOutgoingEvents (*data.out_events);

    return CLAP_PROCESS_CONTINUE;
}

void ClapProcessorAdapter::processRange (float* const* channels, uint32_t start, uint32_t length)
{
    float* range[ClapAudioPorts::numChannels] {};

    // Offsets each channel so that the range's first sample is at index 0 for the processor.
    for (int ch = 0; ch < ClapAudioPorts::numChannels; ++ch)
        range[ch] = channels[ch] + start;

    blockView.setDataToReferTo (range, ClapAudioPorts::numChannels, (int) length);
    noMidi.clear();
    // Tells the play head the sample at which this range starts within the block.
    playHead.setRangeStart (start);

    // A suspended processor gives silence for the range instead of being called.
    if (processor->isSuspended())
        blockView.clear();
    else
        processor->processBlock (blockView, noMidi);
}

bool ClapProcessorAdapter::inputEventChangesSomething (const clap_event_header_t& event) const noexcept
{
    if (event.space_id != CLAP_CORE_EVENT_SPACE_ID)
        return false;

    // The size test keeps an event that is too short from being read as a full parameter event.
    if (event.type == CLAP_EVENT_PARAM_VALUE && event.size >= sizeof (clap_event_param_value_t))
    {
        const auto& change = reinterpret_cast<const clap_event_param_value_t&> (event);
        const auto* entry = parameters.find (change.param_id, change.cookie);
        // A value the parameter already has changes nothing, so repeated automation, such as 0.5
        // normalised sent again while the parameter is at 0.5, does not cut the block.
        return entry != nullptr && entry->parameter->getValue() != entry->toNormalised (change.value);
    }

    return event.type == CLAP_EVENT_TRANSPORT && event.size >= sizeof (clap_event_transport_t);
}

void ClapProcessorAdapter::applyInputEvent (const clap_event_header_t& event)
{
    if (event.space_id != CLAP_CORE_EVENT_SPACE_ID)
        return;

    if (event.type == CLAP_EVENT_PARAM_VALUE && event.size >= sizeof (clap_event_param_value_t))
    {
        const auto& change = reinterpret_cast<const clap_event_param_value_t&> (event);

        if (const auto* entry = parameters.find (change.param_id, change.cookie))
        {
            const auto normalised = entry->toNormalised (change.value);

            if (entry->parameter->getValue() != normalised)
            {
                // Flags the change as the host's, so the listener callbacks do not queue it as an
                // outgoing event.
                const juce::ScopedValueSetter<bool> fromHost (applyingHostChange, true);
                entry->parameter->setValueNotifyingHost (normalised);
            }
        }
    }
    else if (event.type == CLAP_EVENT_TRANSPORT && event.size >= sizeof (clap_event_transport_t))
    {
        // A transport event in the list replaces the block's transport from that event's own time
        // onward.
        playHead.setTransport (reinterpret_cast<const clap_event_transport_t&> (event), event.time);
    }
}
