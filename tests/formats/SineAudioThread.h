#pragma once

#include <JuceHeader.h>

#include <atomic>
#include <functional>
#include <thread>

namespace skelvane::test
{

/** A host's audio thread for the editor checks: it plays a 220 Hz sine at 44.1 kHz through a
    module in 256-sample stereo blocks, about one every 5 ms, until stopped, and notes whether every
    output sample stayed finite. */
class SineAudioThread
{
public:
    using ProcessBlock = std::function<void (juce::AudioBuffer<float>&)>;

    /** `begin` and `end` run on the audio thread before the first and after the last block. */
    explicit SineAudioThread (ProcessBlock process, std::function<void()> begin = {}, std::function<void()> end = {});
    ~SineAudioThread();

    /** Ends the thread after its current block; safe to call more than once. */
    void stop();

    int getNumBlocks() const noexcept { return blocks.load(); }
    bool outputStayedFinite() const noexcept { return allFinite.load(); }

private:
    std::atomic<bool> playing { true };
    std::atomic<int> blocks { 0 };
    std::atomic<bool> allFinite { true };
    std::thread thread;
};

} // namespace skelvane::test
