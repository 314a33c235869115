#pragma once

#include <JuceHeader.h>

#include <skelvane_clap/clap_abi.h>

#include <vector>

/** Edits made on the plug-in's side (values and gestures), waiting for the host's next process()
    or flush(). Any thread may push; one reader at a time takes them. Sized once; neither side
    allocates. */
class ClapOutgoingEventQueue
{
public:
    struct Event
    {
        uint16_t type = 0;
        clap_id id = CLAP_INVALID_ID;
        double value = 0.0;
    };

    explicit ClapOutgoingEventQueue (int capacity = 4096);

    /** False when the queue is full and the edit was dropped. */
    bool push (const Event&) noexcept;

    /** Hands every waiting edit to send, oldest first. */
    template <typename Send>
    void takeAll (Send&& send) noexcept
    {
        const auto numReady = fifo.getNumReady();

        if (numReady == 0)
            return;

        const auto scope = fifo.read (numReady);

        for (int i = 0; i < scope.blockSize1; ++i)
            send (events[(size_t) (scope.startIndex1 + i)]);

        for (int i = 0; i < scope.blockSize2; ++i)
            send (events[(size_t) (scope.startIndex2 + i)]);
    }

private:
    std::vector<Event> events;
    juce::AbstractFifo fifo;
    juce::SpinLock writeLock;
};
