#include "OfflineRenderer.h"

#include <atomic>
#include <thread>

namespace skelvane::hosting
{

bool renderThroughPlugin (HostedPlugin& plugin,
                          const juce::AudioBuffer<float>& input,
                          juce::AudioBuffer<float>& output,
                          const RenderSettings& settings,
                          const std::function<void (double)>& progress)
{
    if (settings.blockSize <= 0 || input.getNumChannels() == 0 || ! plugin.prepare (settings.sampleRate, settings.blockSize))
        return false;

    const auto numSamples = input.getNumSamples();
    output.setSize (2, numSamples, false, false, true);

    std::atomic<int> samplesDone { 0 };

    std::thread audioThread ([&]
    {
        juce::AudioBuffer<float> block (2, settings.blockSize);

        for (int start = 0; start < numSamples; start += settings.blockSize)
        {
            const auto length = juce::jmin (settings.blockSize, numSamples - start);
            block.setSize (2, length, false, false, true);

            for (int ch = 0; ch < 2; ++ch)
                block.copyFrom (ch, 0, input, juce::jmin (ch, input.getNumChannels() - 1), start, length);

            HostTransport transport;
            transport.bpm = settings.bpm;
            transport.positionSamples = start;
            plugin.process (block, transport);

            for (int ch = 0; ch < 2; ++ch)
                output.copyFrom (ch, start, block, ch, 0, length);

            samplesDone = start + length;
        }
    });

    while (samplesDone.load() < numSamples)
    {
        plugin.serviceMainThread (20);

        if (progress)
            progress (numSamples > 0 ? (double) samplesDone.load() / numSamples : 1.0);
    }

    audioThread.join();

    if (progress)
        progress (1.0);

    plugin.release();
    return true;
}

} // namespace skelvane::hosting
