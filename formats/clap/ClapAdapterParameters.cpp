/*
 * Carries parameter changes both ways between the host and the processor. Host events are applied
 * through applyInputEvent. Changes the processor reports through its listener callbacks become
 * value and gesture events in the outgoing queue, which writeOutgoingEvents later drains into the
 * host's output list. applyingHostChange keeps an edit the host made from being sent back to it,
 * and onAudioThread decides whether the host must be asked to collect the queued edits.
 */
#include "ClapProcessorAdapter.h"

void ClapProcessorAdapter::flushParameters (const clap_input_events_t* in, const clap_output_events_t* out)
{
    // Without a processor nothing is applied, and the queued edits stay for a later flush.
    if (processor == nullptr)
        return;

    if (in != nullptr)
    {
        const auto numEvents = in->size (in);

        for (uint32_t i = 0; i < numEvents; ++i)
            if (const auto* event = in->get (in, i))
                applyInputEvent (*event);
    }

    if (out != nullptr)
        writeOutgoingEvents (*out);
}

//==============================================================================
void ClapProcessorAdapter::audioProcessorParameterChanged (juce::AudioProcessor*, int index, float newValue)
{
    // Changes made while a host event is being applied are not echoed back, and indices outside
    // the table are ignored.
    if (applyingHostChange || ! juce::isPositiveAndBelow (index, (int) parameters.size()))
        return;

    const auto& entry = parameters[(size_t) index];
    // The processor reports a normalised value; the host receives it in the parameter's plain
    // range.
    pushOutgoingEvent (CLAP_EVENT_PARAM_VALUE, entry.id, entry.toPlain (newValue));
}

void ClapProcessorAdapter::audioProcessorParameterChangeGestureBegin (juce::AudioProcessor*, int index)
{
    if (! applyingHostChange && juce::isPositiveAndBelow (index, (int) parameters.size()))
        pushOutgoingEvent (CLAP_EVENT_PARAM_GESTURE_BEGIN, parameters[(size_t) index].id, 0.0);
}

void ClapProcessorAdapter::audioProcessorParameterChangeGestureEnd (juce::AudioProcessor*, int index)
{
    if (! applyingHostChange && juce::isPositiveAndBelow (index, (int) parameters.size()))
        pushOutgoingEvent (CLAP_EVENT_PARAM_GESTURE_END, parameters[(size_t) index].id, 0.0);
}

void ClapProcessorAdapter::pushOutgoingEvent (uint16_t type, clap_id id, double value)
{
    // A full queue drops the edit; the host learns the final value at its next rescan.
    if (! outgoing.push ({ type, id, value }))
        rescanPending = true;

    // Set even when the edit was dropped, because the processor's state changed either way.
    markDirtyPending = true;

    // From the audio thread the edit goes out with this very block; elsewhere the host is asked
    // for a flush (or a process call) to collect it.
    if (! onAudioThread)
    {
        if (hostParams != nullptr && hostParams->request_flush != nullptr)
            hostParams->request_flush (&host);

        if (host.request_callback != nullptr)
            host.request_callback (&host);
    }
}

void ClapProcessorAdapter::writeOutgoingEvents (const clap_output_events_t& out)
{
    outgoing.takeAll ([&] (const ClapOutgoingEventQueue::Event& e)
    {
        if (e.type == CLAP_EVENT_PARAM_VALUE)
        {
            clap_event_param_value_t event {};
            event.header = { (uint32_t) sizeof (event), 0, CLAP_CORE_EVENT_SPACE_ID, CLAP_EVENT_PARAM_VALUE, 0 };
            event.param_id = e.id;
            event.note_id = -1;
            event.port_index = -1;
            event.channel = -1;
            event.key = -1;
            event.value = e.value;

            // The cookie carries the table entry to the host, and parameters.find takes it back
            // together with the id on later input events.
            if (const auto* entry = parameters.find (e.id))
                event.cookie = const_cast<ClapParameterTable::Entry*> (entry);

            out.try_push (&out, &event.header);
        }
        else
        {
            // Gesture begin and end events carry only the id; the queued value of 0.0 is not sent.
            clap_event_param_gesture_t event {};
            event.header = { (uint32_t) sizeof (event), 0, CLAP_CORE_EVENT_SPACE_ID, e.type, 0 };
            event.param_id = e.id;
            out.try_push (&out, &event.header);
        }
    });
}
