/*
 * Renders a signal through a HostedPlugin on a thread of its own. The constructor prepares the
 * plug-in, sizes the output for the input plus the longest tail and starts renderBlocks().
 * renderBlocks() feeds the blocks, copies their results and, when the tail is not fixed, cuts the
 * end once the output stays quiet. The main thread reads the atomics samplesDone and finished for
 * progress; finish() joins the thread, releases the plug-in and trims the output to the end
 * reached.
 */
#include "OfflineRenderer.h"

#include <BinaryData.h>

namespace skelvane::hosting
{

double springResponseSeconds()
{
    juce::WavAudioFormat wav;
    std::unique_ptr<juce::AudioFormatReader> reader (wav.createReaderFor (
        new juce::MemoryInputStream (BinaryData::Reverb10_wav, (size_t) BinaryData::Reverb10_wavSize, false), true));

    // Yields 0 when the embedded file cannot be read or reports no rate.
    return reader != nullptr && reader->sampleRate > 0.0 ? (double) reader->lengthInSamples / reader->sampleRate : 0.0;
}

OfflineRender::OfflineRender (HostedPlugin& p, const juce::AudioBuffer<float>& in, const RenderSettings& s)
    : plugin (p), input (in), settings (s)
{
    // With no block size or no channels nothing starts, and isRunning() stays false.
    if (settings.blockSize <= 0 || input.getNumChannels() == 0)
        return;

    // Offline, the plug-in may take the slower way that gives the same bits on every run.
    plugin.setNonRealtime (true);

    if (! plugin.prepare (settings.sampleRate, settings.blockSize))
        return;

    tailIsFixed = settings.tailSeconds.has_value();
    // The tail is clamped to 0..3600 s; for example, 10 s at 44100 Hz gives 441000 samples.
    const auto tailSamples = (int) std::llround (juce::jlimit (0.0, 3600.0, tailIsFixed ? *settings.tailSeconds : settings.maximumTailSeconds)
                                                 * settings.sampleRate);
    output.setSize (2, input.getNumSamples() + tailSamples, false, false, true);
    end = output.getNumSamples();
    // With a fixed tail progress counts the whole output; otherwise it counts only the input,
    // since the tail's length is unknown. The floor of 1 avoids division by zero.
    expectedSamples = (double) juce::jmax (1, tailIsFixed ? end : input.getNumSamples());
    // The thread starts last, so every field it reads is already set.
    audioThread = std::thread ([this] { renderBlocks(); });
}

OfflineRender::~OfflineRender()
{
    // Joining here keeps the thread from outliving the object it uses.
    if (audioThread.joinable())
        finish();
}

double OfflineRender::getProgress() const noexcept
{
    return isFinished() ? 1.0 : juce::jmin (1.0, samplesDone.load() / expectedSamples);
}

void OfflineRender::renderBlocks()
{
    const auto inputSamples = input.getNumSamples();
    // For example, 0.1 s at 44100 Hz needs 4410 quiet samples in a row.
    const auto quietSamplesNeeded = juce::jmax (1, (int) std::llround (RenderSettings::quietSeconds * settings.sampleRate));
    const auto quietLevel = juce::Decibels::decibelsToGain ((float) RenderSettings::quietLevelDb);
    juce::AudioBuffer<float> block (2, settings.blockSize);
    int quietRun = 0;

    for (int start = 0; start < end; start += settings.blockSize)
    {
        const auto length = juce::jmin (settings.blockSize, end - start);
        block.setSize (2, length, false, false, true);
        block.clear();

        // Past the input's end the plug-in hears silence.
        const auto fromInput = juce::jlimit (0, length, inputSamples - start);

        for (int ch = 0; ch < 2 && fromInput > 0; ++ch)
            block.copyFrom (ch, 0, input, juce::jmin (ch, input.getNumChannels() - 1), start, fromInput);

        HostTransport transport;
        transport.bpm = settings.bpm;
        transport.positionSamples = start;
        plugin.process (block, transport);

        for (int ch = 0; ch < 2; ++ch)
            output.copyFrom (ch, start, block, ch, 0, length);

        if (! tailIsFixed)
        {
            // Only samples past the input's end count, and quietRun carries over between blocks.
            for (int i = juce::jmax (0, inputSamples - start); i < length; ++i)
            {
                const auto level = juce::jmax (std::abs (block.getSample (0, i)), std::abs (block.getSample (1, i)));
                quietRun = level < quietLevel ? quietRun + 1 : 0;

                if (quietRun >= quietSamplesNeeded)
                {
                    // Shrinking end stops the outer loop, and finish() trims the output to it.
                    end = start + i + 1;
                    break;
                }
            }
        }

        samplesDone = juce::jmin (start + length, end);
    }

    finished = true;
}

juce::AudioBuffer<float> OfflineRender::finish()
{
    if (! audioThread.joinable())
        return {};

    audioThread.join();
    plugin.release();
    // Keeps the existing samples while shrinking to the end reached.
    output.setSize (2, end, true, false, true);
    return std::move (output);
}

bool renderThroughPlugin (HostedPlugin& plugin,
                          const juce::AudioBuffer<float>& input,
                          juce::AudioBuffer<float>& output,
                          const RenderSettings& settings,
                          const std::function<void (double)>& progress)
{
    OfflineRender render (plugin, input, settings);

    if (! render.isRunning())
        return false;

    while (! render.isFinished())
    {
        // The main thread keeps serving the plug-in in 20 ms slices until the audio thread sets
        // finished.
        plugin.serviceMainThread (20);

        if (progress)
            progress (render.getProgress());
    }

    output = render.finish();

    if (progress)
        progress (1.0);

    return true;
}

} // namespace skelvane::hosting
