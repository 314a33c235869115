/*
 * Makes repeatable audio renderings of the processor for a fixed list of settings, with WAV
 * helpers to store and reload them. renderReference gets a processor from makePreparedProcessor,
 * which applies the parameters, waits for the convolution loader and then prepares playback. It
 * then processes makeReferenceInput in place, block by block. The input is seeded noise plus two
 * decaying sines, so each run feeds identical samples.
 */
#include "ReferenceRendering.h"

#include "PluginProcessor.h"

namespace skelvane::test
{

const std::vector<RenderSettings>& referenceSettings()
{
    // Built once on first call. Values are normalised 0-1 by parameter ID, and IDs left out of an
    // entry keep a fresh processor's defaults.
    static const std::vector<RenderSettings> settings {
        { "reference-tremolo", 44100.0, 256, 16384,
          { { "SPEED", 0.7f }, { "DEPTH", 0.8f }, { "SYM", 0.35f }, { "VOL", 0.8f }, { "PLSP", 0.9f },
            { "PLDP", 0.3f }, { "THR", 0.7f }, { "LFOT", 0.0f } } },
        { "reference-spring", 44100.0, 256, 16384,
          { { "SPEED", 0.4f }, { "DEPTH", 0.6f }, { "LFOT", 0.5f }, { "SPRING", 1.0f }, { "MIX", 0.6f },
            { "TONE", 0.4f } } },
        // Small blocks, the sine, a strong push on rate and depth, a long release.
        { "reference-sine-48k", 48000.0, 32, 48000,
          { { "SPEED", 0.5f }, { "DEPTH", 1.0f }, { "SYM", 0.7f }, { "VOL", 0.6f }, { "PLSP", 0.15f },
            { "PLDP", 0.85f }, { "THR", 0.3f }, { "REL", 0.5f }, { "LFOT", 0.5f } } },
        // The square in tempo sync at a high rate, in blocks of no power of two.
        { "reference-square-96k", 96000.0, 1000, 48000,
          { { "DEPTH", 0.9f }, { "SYM", 0.2f }, { "VOL", 1.0f }, { "PLSP", 0.7f }, { "THR", 0.9f },
            { "LFOT", 0.0f }, { "SYNC", 1.0f }, { "SYNCSPEED", 0.4f } } },
    };
    return settings;
}

juce::AudioBuffer<float> makeReferenceInput (int numSamples, double sampleRate)
{
    juce::AudioBuffer<float> input (2, numSamples);
    // A fixed seed makes the noise sequence repeat exactly from run to run, so renders can be
    // compared with stored files.
    juce::Random random (2024);

    for (int i = 0; i < numSamples; ++i)
    {
        const auto t = (double) i / sampleRate;
        // The second tone starts 0.15 s in; secondNote counts time from that onset and stays 0
        // before it.
        const auto secondNote = juce::jmax (0.0, t - 0.15);
        const auto note = 0.5 * std::exp (-6.0 * t) * std::sin (juce::MathConstants<double>::twoPi * 196.0 * t)
                        + (t >= 0.15 ? 0.4 * std::exp (-5.0 * secondNote) * std::sin (juce::MathConstants<double>::twoPi * 293.66 * secondNote) : 0.0);
        // The noise spans ±0.001. It is added on the left and subtracted on the right, and the
        // right tone is scaled by 0.9, so the two channels differ.
        const auto noise = 0.002f * (random.nextFloat() - 0.5f);
        input.setSample (0, i, (float) note + noise);
        input.setSample (1, i, (float) (0.9 * note) - noise);
    }

    return input;
}

std::unique_ptr<SkelvaneAudioProcessor> makePreparedProcessor (const RenderSettings& settings)
{
    auto processor = std::make_unique<SkelvaneAudioProcessor>();

    for (const auto& [id, value] : settings.parameters)
        processor->getParameterForID (id, false)->setValueNotifyingHost (value);

    // The response is decoded on the loader thread; wait so the spring is the real one.
    while (processor->convolution.isLoading())
        juce::Thread::sleep (5);

    // The layout and rate are set before prepareToPlay, so preparation sees two inputs, two
    // outputs and the run's rate and block size.
    processor->setPlayConfigDetails (2, 2, settings.sampleRate, settings.blockSize);
    processor->prepareToPlay (settings.sampleRate, settings.blockSize);
    return processor;
}

juce::AudioBuffer<float> renderReference (const RenderSettings& settings)
{
    auto processor = makePreparedProcessor (settings);
    auto audio = makeReferenceInput (settings.numSamples, settings.sampleRate);
    juce::MidiBuffer midi;

    // Each block is a view into audio starting at start, so processing overwrites the input with
    // output. 16384 samples in blocks of 256 make 64 full blocks; n only shrinks for a final
    // partial block.
    for (int start = 0; start < settings.numSamples; start += settings.blockSize)
    {
        const auto n = juce::jmin (settings.blockSize, settings.numSamples - start);
        juce::AudioBuffer<float> block (audio.getArrayOfWritePointers(), 2, start, n);
        processor->processBlock (block, midi);
    }

    return audio;
}

bool writeFloatWav (const juce::File& file, const juce::AudioBuffer<float>& audio, double sampleRate)
{
    file.deleteFile();
    // Deleted first because an output stream on an existing file appends rather than replaces.
    auto stream = file.createOutputStream();

    if (stream == nullptr)
        return false;

    juce::WavAudioFormat wav;
    // 32 bits per sample, no metadata, quality index 0; the writer takes the released stream.
    std::unique_ptr<juce::AudioFormatWriter> writer (wav.createWriterFor (stream.release(), sampleRate,
                                                                          (unsigned int) audio.getNumChannels(), 32, {}, 0));
    return writer != nullptr && writer->writeFromAudioSampleBuffer (audio, 0, audio.getNumSamples());
}

juce::AudioBuffer<float> readWav (const juce::File& file)
{
    juce::WavAudioFormat wav;
    std::unique_ptr<juce::AudioFormatReader> reader (wav.createReaderFor (file.createInputStream().release(), true));

    // A missing or unreadable file gives an empty buffer with no channels.
    if (reader == nullptr)
        return {};

    juce::AudioBuffer<float> audio ((int) reader->numChannels, (int) reader->lengthInSamples);
    reader->read (&audio, 0, audio.getNumSamples(), 0, true, true);
    return audio;
}

} // namespace skelvane::test
