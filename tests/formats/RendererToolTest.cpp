// The skelvane-render command as a person runs it.

#include <gtest/gtest.h>

#include "FormatTestSupport.h"
#include "support/TestEnvironment.h"

using namespace skelvane::test;

namespace
{
struct Run
{
    int exitCode = -1;
    juce::String output;
};

Run runRenderer (const juce::StringArray& arguments)
{
    juce::StringArray command { SKELVANE_RENDER_TOOL };
    command.addArray (arguments);

    juce::ChildProcess process;
    Run run;

    if (! process.start (command, juce::ChildProcess::wantStdOut | juce::ChildProcess::wantStdErr))
        return run;

    run.output = process.readAllProcessOutput();
    process.waitForProcessToFinish (60000);
    run.exitCode = (int) process.getExitCode();
    return run;
}

class RendererTool : public ::testing::Test
{
protected:
    void SetUp() override
    {
        folder = home.home().getChildFile ("render");
        folder.createDirectory();
        input = folder.getChildFile ("input.wav");

        juce::WavAudioFormat wav;
        auto stream = input.createOutputStream();
        std::unique_ptr<juce::AudioFormatWriter> writer (wav.createWriterFor (stream.get(), 44100.0, 2, 16, {}, 0));
        ASSERT_NE (writer, nullptr);
        stream.release();
        const auto signal = testSignal (44100.0, 1.0);
        writer->writeFromAudioSampleBuffer (signal, 0, signal.getNumSamples());
    }

    juce::String path (const char* name) const { return folder.getChildFile (name).getFullPathName(); }

    const ScopedHome home { true };
    juce::File folder, input;
};

juce::String vst3() { return builtModule (Format::vst3).getFullPathName(); }
juce::String clap() { return builtModule (Format::clap).getFullPathName(); }
} // namespace

TEST_F (RendererTool, RendersTheDemoPhraseThroughBothModulesWithAPicture)
{
    for (const auto& module : { vst3(), clap() })
    {
        SCOPED_TRACE (module);
        const auto wavPath = path ("demo.wav");
        const auto pngPath = path ("demo.png");

        const auto run = runRenderer ({ module, "--demo", "-o", wavPath, "--plot", pngPath,
                                        "DEPTH=80", "LFOT=Sine", "VOL=-6 dB", "--tempo", "110", "--block", "300" });
        ASSERT_EQ (run.exitCode, 0) << run.output;
        EXPECT_TRUE (run.output.contains (wavPath)) << run.output;

        juce::WavAudioFormat wav;
        std::unique_ptr<juce::AudioFormatReader> reader (wav.createReaderFor (juce::File (wavPath).createInputStream().release(), true));
        ASSERT_NE (reader, nullptr);
        EXPECT_EQ (reader->numChannels, 2u);
        EXPECT_EQ (reader->sampleRate, 44100.0);
        EXPECT_GT (reader->lengthInSamples, 44100 * 5);

        const auto picture = juce::ImageFileFormat::loadFrom (juce::File (pngPath));
        EXPECT_TRUE (picture.isValid());
        EXPECT_GT (picture.getWidth(), 800);
    }
}

TEST_F (RendererTool, RendersAWavFileWithAPresetAsTheProcessorWould)
{
    const auto preset = home.presetsFolder().getChildFile ("Chop.pst");
    {
        auto processor = makeProcessor();

        for (const auto& [id, normalised] : nonDefaultSettings())
            processor->getParameterForID (id, false)->setValueNotifyingHost (normalised);

        ASSERT_TRUE (processor->savePresetFile (preset));
    }

    const auto run = runRenderer ({ clap(), input.getFullPathName(), "-o", path ("out.wav"), "--preset", preset.getFullPathName(),
                                    "THR=40", "-q" });
    ASSERT_EQ (run.exitCode, 0) << run.output;

    // The same through the processor itself.
    auto reference = makeProcessor();
    ASSERT_TRUE (reference->loadPresetFile (preset));
    reference->prmThreshold->setValueNotifyingHost (0.4f);

    juce::AudioBuffer<float> original (2, 44100);
    {
        juce::WavAudioFormat wav;
        std::unique_ptr<juce::AudioFormatReader> reader (wav.createReaderFor (input.createInputStream().release(), true));
        reader->read (&original, 0, 44100, 0, true, true);
    }

    const auto expected = renderDirectly (*reference, original, 44100.0, 512, {});

    juce::AudioBuffer<float> rendered (2, 44100);
    juce::WavAudioFormat wav;
    std::unique_ptr<juce::AudioFormatReader> reader (wav.createReaderFor (juce::File (path ("out.wav")).createInputStream().release(), true));
    ASSERT_NE (reader, nullptr);
    ASSERT_EQ (reader->lengthInSamples, 44100);
    reader->read (&rendered, 0, 44100, 0, true, true);

    // 24-bit output: equal to the processor within one step of the file's resolution.
    EXPECT_LT (maxDifference (rendered, expected), 1.5f / 8388608.0f);
}

TEST_F (RendererTool, RefusesWithAReasonAndANonZeroExit)
{
    const auto inputBytesBefore = input.loadFileAsString();
    const auto notAWav = folder.getChildFile ("notes.wav");
    notAWav.replaceWithText ("these are not samples");

    struct Case { juce::StringArray arguments; const char* reason; };
    const Case cases[] {
        { { clap(), path ("missing.wav"), "-o", path ("out.wav") }, "no such input file" },
        { { clap(), notAWav.getFullPathName(), "-o", path ("out.wav") }, "cannot read" },
        { { path ("Nothing.clap"), "--demo", "-o", path ("out.wav") }, "no such module" },
        { { clap(), "--demo", "-o", path ("out.wav"), "WOBBLE=2" }, "unknown parameter ID \"WOBBLE\"" },
        { { vst3(), "--demo", "-o", path ("out.wav"), "MIX=20" }, "unknown parameter ID \"MIX\"" },
        { { vst3(), "--demo", "-o", path ("out.wav"), "DEPTH=140" }, "out of range" },
        { { clap(), "--demo", "-o", path ("out.wav"), "SPEED=0.2" }, "out of range" },
        { { clap(), "--demo", "-o", path ("out.wav"), "LFOT=Saw" }, "not a value of LFO Type" },
        { { clap(), input.getFullPathName(), "-o", input.getFullPathName() }, "refusing to overwrite the input" },
        { { clap(), input.getFullPathName(), "-o", path ("out.wav"), "--plot", input.getFullPathName() }, "refusing to overwrite the input" },
        { { clap(), "--demo", "-o", path ("out.wav"), "--preset", notAWav.getFullPathName() }, "is not a preset" },
        { { clap(), "--demo" }, "no output file" },
        { { clap(), "-o", path ("out.wav") }, "no input WAV file" },
        { { clap(), "--demo", "-o", path ("out.wav"), "--tempo", "fast" }, "--tempo" },
        { { clap(), "--demo", "-o", path ("out.wav"), "--louder" }, "unknown option" },
    };

    for (const auto& c : cases)
    {
        const auto run = runRenderer (c.arguments);
        SCOPED_TRACE (c.arguments.joinIntoString (" "));
        EXPECT_NE (run.exitCode, 0);
        EXPECT_TRUE (run.output.contains (c.reason)) << run.output;
    }

    EXPECT_EQ (input.loadFileAsString(), inputBytesBefore);
    EXPECT_FALSE (folder.getChildFile ("out.wav").exists());
}

TEST_F (RendererTool, InfoNamesTheModuleAndItsParameters)
{
    const auto run = runRenderer ({ clap(), "--info" });
    ASSERT_EQ (run.exitCode, 0) << run.output;
    EXPECT_TRUE (run.output.contains ("com.Calvorin.Skelvane"));
    EXPECT_TRUE (run.output.contains ("Sync Speed"));
}

TEST_F (RendererTool, ReportsProgressOnLongFiles)
{
    const auto longInput = folder.getChildFile ("long.wav");
    {
        juce::WavAudioFormat wav;
        auto stream = longInput.createOutputStream();
        std::unique_ptr<juce::AudioFormatWriter> writer (wav.createWriterFor (stream.get(), 22050.0, 1, 16, {}, 0));
        ASSERT_NE (writer, nullptr);
        stream.release();
        juce::AudioBuffer<float> silence (1, 22050 * 30);
        silence.clear();
        writer->writeFromAudioSampleBuffer (silence, 0, silence.getNumSamples());
    }

    const auto run = runRenderer ({ clap(), longInput.getFullPathName(), "-o", path ("long-out.wav") });
    ASSERT_EQ (run.exitCode, 0) << run.output;
    EXPECT_TRUE (run.output.contains ("Rendering 100 %")) << run.output;
}
