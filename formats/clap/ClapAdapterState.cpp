/*
 * Saves and loads the processor's state through the host's streams, writing or reading the whole
 * block of data at once.
 */
#include "ClapProcessorAdapter.h"

#include "ClapStateStreams.h"

bool ClapProcessorAdapter::saveState (const clap_ostream_t& stream)
{
    if (processor == nullptr)
        return false;

    juce::MemoryBlock data;
    processor->getStateInformation (data);
    return writeWholeBlock (stream, data);
}

bool ClapProcessorAdapter::loadState (const clap_istream_t& stream)
{
    if (processor == nullptr)
        return false;

    juce::MemoryOutputStream data;

    if (! readWholeStream (stream, data))
        return false;

    {
        // The host set these values itself; it re-reads them all with the rescan below.
        const juce::ScopedValueSetter<bool> fromHost (applyingHostChange, true);
        processor->setStateInformation (data.getData(), (int) data.getDataSize());
    }

    // A load can change any parameter, so a rescan is flagged and onMainThread is called straight
    // away.
    rescanPending = true;
    onMainThread();
    return true;
}
