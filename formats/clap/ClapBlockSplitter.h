#pragma once

#include <skelvane_clap/clap_abi.h>

#include <algorithm>
#include <cstdint>

/** Cuts a block into ranges at the input events that change something, so that the processor
    sees every change at its own sample.

    The host delivers events sorted by time. All events due at a range's first sample are applied
    before that range is processed, so any number of them on one sample cost a single cut. An
    event that changes nothing (another event space, a kind the plug-in does not take, a value a
    parameter already has) does not cut at all: dense automation that repeats a value keeps the
    block whole, and only real changes shorten it. Ranges are at most maxRangeLength long. Events
    stamped at or past the end of the block are applied after the last range.

    changesSomething (const clap_event_header_t&) -> bool, asked before an event is due;
    apply (const clap_event_header_t&), once per event, in the list's order;
    processRange (uint32_t start, uint32_t length), in order, covering the block exactly.
*/
template <typename ChangesSomething, typename Apply, typename ProcessRange>
void splitBlockAtEvents (const clap_input_events_t* in, uint32_t numFrames, uint32_t maxRangeLength,
                         ChangesSomething&& changesSomething, Apply&& apply, ProcessRange&& processRange)
{
    const uint32_t numEvents = in != nullptr ? in->size (in) : 0;
    const auto longestRange = std::max (maxRangeLength, (uint32_t) 1);
    uint32_t index = 0;
    uint32_t position = 0;

    while (position < numFrames)
    {
        for (; index < numEvents; ++index)
        {
            const auto* event = in->get (in, index);

            if (event == nullptr)
                continue;

            if (event->time > position)
                break;

            apply (*event);
        }

        // The range runs up to the next event that changes something. Those before it change
        // nothing now, and nothing changes before it, so they may be applied at once.
        auto end = numFrames;

        for (; index < numEvents; ++index)
        {
            const auto* event = in->get (in, index);

            if (event == nullptr)
                continue;

            if (changesSomething (*event))
            {
                end = std::clamp (event->time, position + 1, numFrames);
                break;
            }

            apply (*event);
        }

        end = position + std::min (end - position, longestRange);
        processRange (position, end - position);
        position = end;
    }

    for (; index < numEvents; ++index)
        if (const auto* event = in->get (in, index))
            apply (*event);
}
