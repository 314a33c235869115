/*
 * Writers take a spin lock and each claims one fifo slot, so any thread may push; the single
 * reader in takeAll() uses the fifo alone, without the lock.
 */
#include "ClapOutgoingEventQueue.h"

ClapOutgoingEventQueue::ClapOutgoingEventQueue (int capacity)
    : events ((size_t) capacity), fifo (capacity)
{
}

bool ClapOutgoingEventQueue::push (const Event& event) noexcept
{
    const juce::SpinLock::ScopedLockType writers (writeLock);
    const auto scope = fifo.write (1);

    if (scope.blockSize1 > 0)
        events[(size_t) scope.startIndex1] = event;
    else if (scope.blockSize2 > 0)
        events[(size_t) scope.startIndex2] = event;
    else
        return false;

    return true;
}
