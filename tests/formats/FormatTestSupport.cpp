/*
 * Gives the format tests a shared toolkit. It finds and loads each built module, holds the
 * parameter IDs, and makes a processor through the plug-in's own entry point. Other helpers turn
 * settings into a saved state, build a test signal, render it directly in blocks, compare buffers,
 * run external programs and read or write WAV files. The usual path is nonDefaultSettings into
 * stateWithSettings, then a hosted module given that state, whose output is checked with
 * maxDifference against renderDirectly on a makeProcessor instance. Helpers that can fail report
 * it through non-fatal expectations or empty results, so callers still check what they get.
 */
#include "FormatTestSupport.h"

#include <gtest/gtest.h>

#include <hosting/DemoPhrase.h>

// Entry point defined by the plug-in code; makeProcessor casts what it returns to
// SkelvaneAudioProcessor and takes ownership of it.
juce::AudioProcessor* JUCE_CALLTYPE createPluginFilter();

namespace skelvane::test
{

juce::String toString (Format f)
{
    switch (f)
    {
        case Format::vst3: return "VST3";
        case Format::clap: return "CLAP";
        case Format::lv2:  return "LV2";
    }

    // A value outside the three enumerators falls out of the switch and yields an empty string.
    return {};
}

void PrintTo (Format f, std::ostream* os)
{
    *os << toString (f);
}

juce::File builtModule (Format f)
{
    switch (f)
    {
        // The paths come from preprocessor definitions, so they point at the modules the current
        // build produced.
        case Format::vst3: return juce::File (SKELVANE_VST3_BUNDLE);
        case Format::clap: return juce::File (SKELVANE_CLAP_FILE);
        case Format::lv2:  return juce::File (SKELVANE_LV2_BUNDLE);
    }

    return {};
}

std::unique_ptr<hosting::HostedPlugin> loadModule (Format f)
{
    juce::String error;
    auto plugin = hosting::loadHostedPlugin (builtModule (f), error);
    // EXPECT rather than ASSERT: the test is marked failed with the loader's error text but keeps
    // running, so callers must still check for null.
    EXPECT_NE (plugin, nullptr) << error;
    return plugin;
}

// Position matters: index i here is host parameter i, and other tests compare by that position.
const juce::StringArray hostParameterIds { "SPEED", "DEPTH", "SYM", "VOL", "PLSP", "PLDP", "REL", "THR", "LFOT", "BYPASS", "SYNCSPEED" };
const juce::StringArray internalParameterIds { "SYNC", "SPRING", "TONE", "MIX" };

juce::StringArray allParameterIds()
{
    // Host IDs first, then the four internal ones, fifteen in all.
    auto ids = hostParameterIds;
    ids.addArray (internalParameterIds);
    return ids;
}

std::unique_ptr<SkelvaneAudioProcessor> makeProcessor()
{
    return std::unique_ptr<SkelvaneAudioProcessor> (static_cast<SkelvaneAudioProcessor*> (createPluginFilter()));
}

std::map<juce::String, float> nonDefaultSettings()
{
    return {
        { "SPEED", 0.62f }, { "DEPTH", 0.83f }, { "SYM", 0.31f }, { "VOL", 0.71f },
        { "PLSP", 0.77f }, { "PLDP", 0.24f }, { "REL", 0.55f }, { "THR", 0.18f },
        { "LFOT", 0.5f },                // Sine
        { "BYPASS", 0.0f },              // the tremolo must work, not pass through
        { "SYNCSPEED", 13.0f / 32.0f },  // "1/7"
        { "SYNC", 1.0f }, { "SPRING", 0.0f }, { "TONE", 0.66f }, { "MIX", 0.37f },
    };
}

juce::MemoryBlock stateWithSettings (const std::map<juce::String, float>& values)
{
    auto processor = makeProcessor();

    for (const auto& [id, normalised] : values)
    {
        auto* p = processor->getParameterForID (id, false);
        // An unknown ID fails the test, but the remaining values are still applied and the state
        // is saved anyway.
        EXPECT_NE (p, nullptr) << id;

        if (p != nullptr)
            p->setValueNotifyingHost (normalised);
    }

    juce::MemoryBlock state;
    // The state comes from a temporary processor destroyed on return; only these bytes survive.
    processor->getStateInformation (state);
    return state;
}

std::unique_ptr<juce::XmlElement> parameterXmlFromState (const juce::MemoryBlock& state)
{
    // The framework's envelope carries its own size, so a trailer after it is ignored.
    return juce::AudioProcessor::getXmlFromBinary (state.getData(), (int) state.getSize());
}

juce::AudioBuffer<float> testSignal (double sampleRate, double seconds)
{
    auto phrase = hosting::makeDemoPhrase (sampleRate);
    // The length is truncated to whole samples, e.g. 0.75 s at 48000 Hz gives 36000 frames, and
    // the buffer is cleared so anything past the phrase starts silent.
    juce::AudioBuffer<float> signal (2, (int) (seconds * sampleRate));
    signal.clear();

    for (int ch = 0; ch < 2; ++ch)
    {
        // Copies only as much of the phrase as fits: a longer phrase is cut, a shorter one leaves
        // the rest silent until the sine is added.
        signal.copyFrom (ch, 0, phrase, ch, 0, juce::jmin (phrase.getNumSamples(), signal.getNumSamples()));

        for (int i = 0; i < signal.getNumSamples(); ++i)
            signal.addSample (ch, i, 0.2f * std::sin (juce::MathConstants<float>::twoPi * 82.4f * (float) i / (float) sampleRate));
    }

    return signal;
}

namespace
{
struct FixedTempoPlayHead : juce::AudioPlayHead
{
    juce::Optional<PositionInfo> getPosition() const override
    {
        // Without a tempo the play head reports no position at all, not a position lacking a
        // tempo.
        if (! bpm.has_value())
            return {};

        PositionInfo info;
        info.setBpm (*bpm);
        info.setIsPlaying (true);
        info.setTimeInSamples (position);
        return info;
    }

    std::optional<double> bpm;
    int64_t position = 0;
};
} // namespace

juce::AudioBuffer<float> renderDirectly (juce::AudioProcessor& processor, const juce::AudioBuffer<float>& input,
                                         double sampleRate, int blockSize, std::optional<double> bpm)
{
    FixedTempoPlayHead playHead;
    playHead.bpm = bpm;

    processor.enableAllBuses();
    processor.setPlayHead (&playHead);
    processor.setRateAndBufferSizeDetails (sampleRate, blockSize);
    // Rate and block size are set before prepareToPlay so the processor already sees them while
    // preparing.
    processor.prepareToPlay (sampleRate, blockSize);

    juce::AudioBuffer<float> output (input);
    juce::MidiBuffer midi;

    for (int start = 0; start < output.getNumSamples(); start += blockSize)
    {
        const auto length = juce::jmin (blockSize, output.getNumSamples() - start);
        // This buffer refers to output's own memory, so processBlock writes straight into output;
        // 1000 samples in blocks of 256 end with a block of 232.
        juce::AudioBuffer<float> block (output.getArrayOfWritePointers(), output.getNumChannels(), start, length);
        playHead.position = start;
        processor.processBlock (block, midi);
    }

    processor.releaseResources();
    // The play head lives on this stack frame, so the processor must stop pointing at it before
    // return.
    processor.setPlayHead (nullptr);
    return output;
}

float maxDifference (const juce::AudioBuffer<float>& a, const juce::AudioBuffer<float>& b)
{
    // A shape mismatch gives infinity, so any tolerance check fails.
    if (a.getNumChannels() != b.getNumChannels() || a.getNumSamples() != b.getNumSamples())
        return std::numeric_limits<float>::infinity();

    float worst = 0.0f;

    for (int ch = 0; ch < a.getNumChannels(); ++ch)
        for (int i = 0; i < a.getNumSamples(); ++i)
            worst = juce::jmax (worst, std::abs (a.getSample (ch, i) - b.getSample (ch, i)));

    return worst;
}

ProgramRun runProgram (const juce::StringArray& command, int timeoutMs)
{
    juce::ChildProcess process;
    ProgramRun run;

    if (! process.start (command, juce::ChildProcess::wantStdOut | juce::ChildProcess::wantStdErr))
        return run;

    // All output is collected first; the wait for exit begins only after that.
    run.output = process.readAllProcessOutput();

    if (process.waitForProcessToFinish (timeoutMs))
        run.exitCode = (int) process.getExitCode();
    else
        process.kill();

    return run;
}

WavFile readWavFile (const juce::File& file)
{
    WavFile result;
    juce::WavAudioFormat wav;
    std::unique_ptr<juce::AudioFormatReader> reader (wav.createReaderFor (file.createInputStream().release(), true));

    if (reader == nullptr)
        return result;

    result.samples.setSize ((int) reader->numChannels, (int) reader->lengthInSamples);
    reader->read (&result.samples, 0, (int) reader->lengthInSamples, 0, true, true);
    result.sampleRate = reader->sampleRate;
    result.bits = reader->bitsPerSample;
    return result;
}

void writeWavFile (const juce::File& file, const juce::AudioBuffer<float>& samples, double sampleRate, int bits)
{
    juce::WavAudioFormat wav;
    // createOutputStream would append to an existing file, so the old file is removed first.
    file.deleteFile();
    auto stream = file.createOutputStream();
    std::unique_ptr<juce::AudioFormatWriter> writer (wav.createWriterFor (stream.get(), sampleRate, (unsigned int) samples.getNumChannels(), bits, {}, 0));
    ASSERT_NE (writer, nullptr);
    // Once made, the writer owns the stream, so it is released here; if creation failed, the
    // assertion returns first and the unique_ptr still deletes the stream.
    stream.release();
    writer->writeFromAudioSampleBuffer (samples, 0, samples.getNumSamples());
}

} // namespace skelvane::test
