// The skelvane-render command as a person runs it.

#include <gtest/gtest.h>

#include "FormatTestSupport.h"
#include "support/TestEnvironment.h"

#include <hosting/DemoPhrase.h>
#include <hosting/OfflineRenderer.h>

using namespace skelvane::test;

namespace
{
// Runs the built renderer with the given arguments; the result's exit code and output are what the
// tests check.
ProgramRun runRenderer (const juce::StringArray& arguments)
{
    juce::StringArray command { SKELVANE_RENDER_TOOL };
    command.addArray (arguments);
    return runProgram (command);
}

/** One plucked note, 0.3 s, mono. */
juce::AudioBuffer<float> pluck()
{
    // The demo phrase at 44.1 kHz is the source; its first 0.3 s, 13230 samples, becomes the note.
    auto phrase = skelvane::hosting::makeDemoPhrase (44100.0);
    juce::AudioBuffer<float> note (1, (int) (0.3 * 44100.0));
    note.copyFrom (0, 0, phrase, 0, 0, note.getNumSamples());
    // The last 441 samples, 10 ms, fade to zero, so the note stops without a click and anything
    // after its end in a render is tail.
    note.applyGainRamp (note.getNumSamples() - 441, 441, 1.0f, 0.0f);
    return note;
}

// Largest absolute sample over every channel in the window from start for length samples.
float peakOf (const juce::AudioBuffer<float>& b, int start, int length)
{
    auto peak = 0.0f;

    for (int ch = 0; ch < b.getNumChannels(); ++ch)
        peak = juce::jmax (peak, b.getMagnitude (ch, start, length));

    return peak;
}

class RendererTool : public ::testing::Test
{
protected:
    void SetUp() override
    {
        // Every file the tests write goes into this folder under the scoped home.
        folder = home.home().getChildFile ("render");
        folder.createDirectory();
        input = folder.getChildFile ("input.wav");

        juce::WavAudioFormat wav;
        auto stream = input.createOutputStream();
        // A 1 s, 2-channel, 16-bit WAV at 44.1 kHz of the test signal, reused as the known input
        // by several tests.
        std::unique_ptr<juce::AudioFormatWriter> writer (wav.createWriterFor (stream.get(), 44100.0, 2, 16, {}, 0));
        ASSERT_NE (writer, nullptr);
        // The writer owns the stream once created, so the unique_ptr lets go only after the
        // assertion; if creation failed, the pointer still frees the stream.
        stream.release();
        const auto signal = testSignal (44100.0, 1.0);
        // The writer is destroyed at the end of SetUp, which completes the file before any test
        // reads it.
        writer->writeFromAudioSampleBuffer (signal, 0, signal.getNumSamples());
    }

    // Full path of a name in the render folder; the file need not exist, so it also names outputs
    // and files that must stay absent.
    juce::String path (const char* name) const { return folder.getChildFile (name).getFullPathName(); }

    const ScopedHome home { true };
    juce::File folder, input;
};

// Paths of the built modules, passed as the renderer's first argument.
juce::String vst3() { return builtModule (Format::vst3).getFullPathName(); }
juce::String clap() { return builtModule (Format::clap).getFullPathName(); }
juce::String lv2() { return builtModule (Format::lv2).getFullPathName(); }
} // namespace

TEST_F (RendererTool, RendersTheDemoPhraseThroughBothModulesWithAPicture)
{
    // Both modules write the same demo.wav and demo.png, so --force is needed; without it the
    // renderer refuses an existing output, as the refusal test shows.
    for (const auto& module : { vst3(), clap() })
    {
        SCOPED_TRACE (module);
        const auto wavPath = path ("demo.wav");
        const auto pngPath = path ("demo.png");

        // Values are texts in parameter units, a list entry by name and a volume with its unit;
        // block 300 is not a power of two.
        const auto run = runRenderer ({ module, "--demo", "-o", wavPath, "--plot", pngPath,
                                        "DEPTH=80", "LFOT=Sine", "VOL=-6 dB", "--tempo", "110", "--block", "300", "--force" });
        ASSERT_EQ (run.exitCode, 0) << run.output;
        EXPECT_TRUE (run.output.contains (wavPath)) << run.output;

        juce::WavAudioFormat wav;
        std::unique_ptr<juce::AudioFormatReader> reader (wav.createReaderFor (juce::File (wavPath).createInputStream().release(), true));
        ASSERT_NE (reader, nullptr);
        EXPECT_EQ (reader->numChannels, 2u);
        EXPECT_EQ (reader->sampleRate, 44100.0);
        // The demo phrase renders to more than 5 s of stereo, over 220500 samples.
        EXPECT_GT (reader->lengthInSamples, 44100 * 5);

        const auto picture = juce::ImageFileFormat::loadFrom (juce::File (pngPath));
        EXPECT_TRUE (picture.isValid());
        EXPECT_GT (picture.getWidth(), 800);
    }
}

TEST_F (RendererTool, TheDemoPhraseIsTheSameThroughAllThreeModules)
{
    // Settings in each parameter's own units, an internal one among them, and a tempo.
    const juce::StringArray settings { "DEPTH=70", "SPEED=6", "LFOT=Sine", "SYM=15", "VOL=-6", "TONE=40", "--tempo", "100" };
    // One render per module, read back before the next run overwrites the shared output file.
    std::vector<WavFile> renders;

    for (const auto& module : { vst3(), clap(), lv2() })
    {
        SCOPED_TRACE (module);
        const auto out = path ("demo-three.wav");
        juce::StringArray arguments { module, "--demo", "-o", out, "--force" };
        arguments.addArray (settings);

        const auto run = runRenderer (arguments);
        ASSERT_EQ (run.exitCode, 0) << run.output;
        renders.push_back (readWavFile (juce::File (out)));
        ASSERT_TRUE (renders.back().isValid());
    }

    // Exact equality with no tolerance: the three formats must give identical samples from the
    // same settings and tempo, internal TONE included.
    EXPECT_EQ (maxDifference (renders[0].samples, renders[1].samples), 0.0f);
    EXPECT_EQ (maxDifference (renders[0].samples, renders[2].samples), 0.0f);
}

TEST_F (RendererTool, RendersAWavFileWithAPresetAsTheProcessorWould)
{
    const auto preset = home.presetsFolder().getChildFile ("Chop.pst");
    {
        auto processor = makeProcessor();

        // The processor only writes the preset and is destroyed at the end of this block.
        for (const auto& [id, normalised] : nonDefaultSettings())
            processor->getParameterForID (id, false)->setValueNotifyingHost (normalised);

        ASSERT_TRUE (processor->savePresetFile (preset));
    }

    // THR=40 follows --preset and is expected to override the preset's threshold; --tail 0 keeps
    // the output at the input's 44100 samples.
    const auto run = runRenderer ({ clap(), input.getFullPathName(), "-o", path ("out.wav"), "--preset", preset.getFullPathName(),
                                    "THR=40", "-q", "--tail", "0", "--format", "24" });
    ASSERT_EQ (run.exitCode, 0) << run.output;

    // The same through the processor itself.
    auto reference = makeProcessor();
    ASSERT_TRUE (reference->loadPresetFile (preset));
    // THR spans 0 to 100, so 40 is normalised 0.4, set after the preset load as in the command.
    reference->prmThreshold->setValueNotifyingHost (0.4f);

    juce::AudioBuffer<float> original (2, 44100);
    {
        juce::WavAudioFormat wav;
        std::unique_ptr<juce::AudioFormatReader> reader (wav.createReaderFor (input.createInputStream().release(), true));
        // The 16-bit input read as float, the same samples the renderer was given.
        reader->read (&original, 0, 44100, 0, true, true);
    }

    const auto expected = renderDirectly (*reference, original, 44100.0, 512, {});

    juce::AudioBuffer<float> rendered (2, 44100);
    juce::WavAudioFormat wav;
    std::unique_ptr<juce::AudioFormatReader> reader (wav.createReaderFor (juce::File (path ("out.wav")).createInputStream().release(), true));
    ASSERT_NE (reader, nullptr);
    // With --tail 0 the length must equal the input's exactly, not just be close.
    ASSERT_EQ (reader->lengthInSamples, 44100);
    // One 24-bit step is 1/8388608 of full scale; the bound of 1.5 steps leaves room for the
    // file's rounding plus float error.
    reader->read (&rendered, 0, 44100, 0, true, true);

    // 24-bit output: equal to the processor within one step of the file's resolution.
    EXPECT_LT (maxDifference (rendered, expected), 1.5f / 8388608.0f);
}

TEST_F (RendererTool, RefusesWithAReasonAndANonZeroExit)
{
    // Kept so the end of the test can show no refused run touched the input.
    const auto inputBytesBefore = input.loadFileAsString();
    const auto notAWav = folder.getChildFile ("notes.wav");
    notAWav.replaceWithText ("these are not samples");
    // A valid WAV with zero samples, which must be refused rather than rendered as nothing.
    const auto empty = folder.getChildFile ("empty.wav");
    writeWavFile (empty, juce::AudioBuffer<float> (2, 0));
    // Outputs that already exist; runs without --force must leave them as they are.
    folder.getChildFile ("kept.wav").replaceWithText ("mine");
    folder.getChildFile ("kept.png").replaceWithText ("mine too");

    struct Case { juce::StringArray arguments; const char* reason; };
    // Each case must exit non-zero and print text containing its reason; WOBBLE appears twice,
    // once for the message and once to check that the known IDs are listed with it, and MIX and
    // SPRING are accepted by name though internal.
    const Case cases[] {
        { { clap(), path ("missing.wav"), "-o", path ("out.wav") }, "no such input file" },
        { { clap(), notAWav.getFullPathName(), "-o", path ("out.wav") }, "cannot read" },
        { { path ("Nothing.clap"), "--demo", "-o", path ("out.wav") }, "no such module" },
        { { clap(), "--demo", "-o", path ("out.wav"), "WOBBLE=2" }, "unknown parameter ID \"WOBBLE\"" },
        { { vst3(), "--demo", "-o", path ("out.wav"), "MIX=120" }, "out of range: MIX=120; it takes 0 % to 100 %" },
        { { clap(), "--demo", "-o", path ("out.wav"), "SPRING=maybe" }, "not a value of SPRING (Spring); it takes one of: OFF, ON" },
        { { clap(), "--demo", "-o", path ("out.wav"), "WOBBLE=2" }, "SPEED, DEPTH, SYM" },
        { { clap(), "--demo", "-o", path ("out.wav"), "DEPTH" }, "DEPTH=value" },
        { { clap(), empty.getFullPathName(), "-o", path ("out.wav") }, "without any samples" },
        { { clap(), "--demo", "-o", path ("out.wav"), "--plot", path ("p.txt") }, "ending in .png" },
        { { clap(), "--demo", "-o", path ("kept.wav") }, "exists; --force replaces it" },
        { { clap(), "--demo", "-o", path ("out.wav"), "--plot", path ("kept.png") }, "exists; --force replaces it" },
        { { clap(), "--demo", "-o", path ("out.wav"), "--plot", path ("no/such/folder/p.png") }, "cannot write into" },
        { { clap(), "--demo", "-o", path ("out.wav"), "--format", "8" }, "--format takes float, 24 or 16" },
        { { clap(), "--demo", "-o", path ("out.wav"), "--normalize", "3" }, "--normalize" },
        { { clap(), input.getFullPathName(), input.getFullPathName(), "-o", path ("out.wav") }, "several inputs go into a folder" },
        { { vst3(), "--demo", "-o", path ("out.wav"), "DEPTH=140" }, "out of range" },
        { { clap(), "--demo", "-o", path ("out.wav"), "SPEED=0.2" }, "out of range" },
        { { clap(), "--demo", "-o", path ("out.wav"), "LFOT=Saw" }, "\"Saw\" is not a value of LFOT (LFO Type); it takes one of: Square, Sine, Tri" },
        { { clap(), input.getFullPathName(), "-o", input.getFullPathName() }, "refusing to overwrite the input" },
        { { clap(), input.getFullPathName(), "-o", path ("same.png"), "--plot", path ("same.png") }, "must be different files" },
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

    // A file name in another encoding than UTF-8 (here Latin-1, and bytes no encoding has) is
    // refused by name before it becomes a text. The shell passes the bytes as they are.
    for (const auto* bytes : { "caf\\xe9.wav", "\\xf0\\xf0\\xf0\\xf0\\xff\\xff" })
    {
        // The C++ strings hold backslash escapes that bash's $'...' quoting turns into raw bytes;
        // "$0" is the renderer and "$1" the CLAP module, so the bad name is argument 2.
        const auto run = runProgram ({ "/bin/bash", "-c", "\"$0\" \"$1\" $'" + juce::String (bytes) + "' -o out.wav",
                                       SKELVANE_RENDER_TOOL, clap() });
        // This refusal must exit with exactly 2.
        EXPECT_EQ (run.exitCode, 2) << bytes;
        EXPECT_TRUE (run.output.contains ("argument 2 is not UTF-8 text")) << run.output;
    }

    // No refused run may write anything: the input and kept files are unchanged and the named
    // outputs never appear.
    EXPECT_EQ (input.loadFileAsString(), inputBytesBefore);
    EXPECT_EQ (folder.getChildFile ("kept.wav").loadFileAsString(), "mine");
    EXPECT_EQ (folder.getChildFile ("kept.png").loadFileAsString(), "mine too");
    EXPECT_FALSE (folder.getChildFile ("out.wav").exists());
    EXPECT_FALSE (folder.getChildFile ("p.txt").exists());
}

TEST_F (RendererTool, InfoAndHelpListEveryIdWithItsUnitAndRange)
{
    struct Case { juce::StringArray arguments; const char* identity; };
    const Case cases[] {
        { { clap(), "--info" }, "com.Calvorin.Skelvane" },
        { { vst3(), "--info" }, "VST3 plug-in" },
        { { vst3(), "--help" }, "Usage:" },
    };

    for (const auto& c : cases)
    {
        SCOPED_TRACE (c.arguments.joinIntoString (" "));
        const auto run = runRenderer (c.arguments);
        ASSERT_EQ (run.exitCode, 0) << run.output;
        EXPECT_TRUE (run.output.contains (c.identity)) << run.output;

        auto lines = juce::StringArray::fromLines (run.output);
        // Trimmed so indentation does not matter; each ID must start a line and be followed by a
        // space.
        lines.trim();

        // allParameterIds includes the internal ones, whose entries show "(internal)".
        for (const auto& id : allParameterIds())
            EXPECT_TRUE (std::any_of (lines.begin(), lines.end(), [&] (const auto& l) { return l.startsWith (id + " "); }))
                << id << " missing in\n" << run.output;

        // Units and ranges, and the texts a switch takes.
        for (const auto* text : { "1.00 Hz .. 22.00 Hz", "-24.0 dB .. 0.0 dB", "0 % .. 100 %", "OFF, ON", "Free, Sync.", "Square, Sine, Tri", "(internal)" })
            EXPECT_TRUE (run.output.contains (text)) << text << " missing in\n" << run.output;
    }
}

TEST_F (RendererTool, ReportsProgressOnLongFiles)
{
    // 30 s of silent mono at 22050 Hz, 661500 samples, long enough for the progress line; no -q is
    // passed.
    const auto longInput = folder.getChildFile ("long.wav");
    {
        juce::WavAudioFormat wav;
        auto stream = longInput.createOutputStream();
        // Same stream ownership handover as in SetUp.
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

TEST_F (RendererTool, RendersTheTailAfterTheInput)
{
    const auto note = folder.getChildFile ("pluck.wav");
    writeWavFile (note, pluck());
    // 0.3 s at 44.1 kHz, 13230 samples.
    const auto inputLength = pluck().getNumSamples();
    const auto rate = 44100.0;
    // -90 dB is a gain of about 3.2e-5.
    const auto quiet = juce::Decibels::decibelsToGain (-90.0f);
    // Upper bound of the automatic tail in samples: the spring's response time plus 1 s.
    const auto maximumTail = (int) ((skelvane::hosting::springResponseSeconds() + 1.0) * rate);

    struct Case { juce::StringArray settings; int shortest, longest; bool endsQuiet; };
    // shortest and longest bound the output length; with --tail 1.5 both are 13230 + 66150 =
    // 79380, an exact length, and endsQuiet asks for the last 0.1 s, 4410 samples, below -90 dB.
    const Case cases[] {
        { { "SPRING=ON", "MIX=50" }, inputLength + (int) (0.5 * rate), inputLength + maximumTail, true },
        { { "SPRING=ON", "MIX=50", "--tail", "0" }, inputLength, inputLength, false },
        { { "SPRING=ON", "MIX=50", "--tail", "1.5" }, inputLength + (int) (1.5 * rate), inputLength + (int) (1.5 * rate), false },
        // Without the spring only the tremolo's own short ringing follows the input.
        { {}, inputLength, inputLength + (int) (0.4 * rate), true },
    };

    for (const auto& c : cases)
    {
        SCOPED_TRACE (c.settings.joinIntoString (" "));
        // Every case writes the same file, hence --force in the arguments.
        const auto out = folder.getChildFile ("tail.wav");
        juce::StringArray arguments { clap(), note.getFullPathName(), "-o", out.getFullPathName(), "--force" };
        arguments.addArray (c.settings);
        const auto run = runRenderer (arguments);
        ASSERT_EQ (run.exitCode, 0) << run.output;

        const auto wav = readWavFile (out);
        ASSERT_TRUE (wav.isValid());
        const auto length = wav.samples.getNumSamples();
        EXPECT_GE (length, c.shortest);
        EXPECT_LE (length, c.longest);

        if (c.endsQuiet)
        {
            EXPECT_LT (peakOf (wav.samples, length - (int) (0.1 * rate), (int) (0.1 * rate)), quiet);
        }
    }

    // The spring's tail is heard after the note, then dies away.
    const auto wet = readWavFile ([&] {
        const auto out = folder.getChildFile ("wet.wav");
        runRenderer ({ clap(), note.getFullPathName(), "-o", out.getFullPathName(), "SPRING=ON", "MIX=50" });
        return out;
    }());
    // The window from 0.2 s to 0.4 s after the note, 8820 samples starting at 13230 + 8820, must
    // peak above -60 dB, a gain of 0.001.
    EXPECT_GT (peakOf (wet.samples, inputLength + (int) (0.2 * rate), (int) (0.2 * rate)), juce::Decibels::decibelsToGain (-60.0f));
}

TEST_F (RendererTool, ReportsClippingInIntegerFormatsAndNormalizes)
{
    // A full-scale square at the loudest volume: far over full scale after the triode.
    juce::AudioBuffer<float> hot (2, 22050);

    // Alternates 1 and -1 every 50 samples, a full-scale square with a period of 100 samples.
    for (int ch = 0; ch < 2; ++ch)
        for (int i = 0; i < hot.getNumSamples(); ++i)
            hot.setSample (ch, i, (i / 50) % 2 == 0 ? 1.0f : -1.0f);

    const auto hotFile = folder.getChildFile ("hot.wav");
    writeWavFile (hotFile, hot);

    // bits is the expected sample size of the file; peakDb, when set, is the peak --normalize must
    // reach.
    struct Case { juce::StringArray options; unsigned int bits; bool reportsClipping; std::optional<float> peakDb; };
    const Case cases[] {
        { { "--format", "24" }, 24, true, {} },
        { { "--format", "16" }, 16, true, {} },
        { {}, 32, false, {} },
        { { "--format", "24", "--normalize", "-1" }, 24, false, -1.0f },
        { { "--normalize", "-12.5" }, 32, false, -12.5f },
    };

    for (const auto& c : cases)
    {
        SCOPED_TRACE (c.options.joinIntoString (" "));
        const auto out = folder.getChildFile ("hot-out.wav");
        // VOL=0 is the top of its -24..0 dB range; --tail 0 keeps only the input's length.
        juce::StringArray arguments { clap(), hotFile.getFullPathName(), "-o", out.getFullPathName(), "--force", "VOL=0", "--tail", "0" };
        arguments.addArray (c.options);
        const auto run = runRenderer (arguments);
        ASSERT_EQ (run.exitCode, 0) << run.output;
        // Only integer formats report clipping, since float keeps values above 1.0; every run
        // prints its peak in dBFS.
        EXPECT_EQ (run.output.contains ("clipped"), c.reportsClipping) << run.output;
        EXPECT_TRUE (run.output.contains ("dBFS")) << run.output;

        const auto wav = readWavFile (out);
        ASSERT_TRUE (wav.isValid());
        EXPECT_EQ (wav.bits, c.bits);
        const auto peak = peakOf (wav.samples, 0, wav.samples.getNumSamples());

        if (c.reportsClipping)
        {
            // The clipping report names each channel.
            EXPECT_TRUE (run.output.contains ("left") && run.output.contains ("right")) << run.output;
        }

        if (c.peakDb.has_value())
        {
            EXPECT_NEAR (juce::Decibels::gainToDecibels (peak), *c.peakDb, 0.01f);
        }
        else if (c.bits == 32)
        {
            EXPECT_GT (peak, 1.0f) << "float keeps what is over full scale";
        }
    }
}

TEST_F (RendererTool, RendersABatchIntoAFolderTheSameAsOneByOne)
{
    juce::StringArray inputs;

    // Three copies of the same input, each later rendered alone to compare with its batch result.
    for (const auto* name : { "a.wav", "b.wav", "c.wav" })
    {
        const auto file = folder.getChildFile (name);
        input.copyFileTo (file);
        inputs.add (file.getFullPathName());
    }

    // The trailing slash makes -o a folder; --jobs 2 renders in parallel, and the outputs keep the
    // input names.
    juce::StringArray batch { clap(), "-o", path ("batch") + "/", "--jobs", "2", "DEPTH=70", "SPRING=ON", "MIX=30" };
    batch.addArray (inputs);
    const auto run = runRenderer (batch);
    ASSERT_EQ (run.exitCode, 0) << run.output;
    EXPECT_TRUE (run.output.contains ("[3/3]")) << run.output;
    EXPECT_TRUE (run.output.contains ("Rendered 3 of 3 files")) << run.output;

    for (const auto& file : inputs)
    {
        const auto name = juce::File (file).getFileName();
        const auto single = folder.getChildFile ("single-" + name);
        const auto one = runRenderer ({ clap(), file, "-o", single.getFullPathName(), "DEPTH=70", "SPRING=ON", "MIX=30", "-q" });
        ASSERT_EQ (one.exitCode, 0) << one.output;

        juce::MemoryBlock fromBatch, alone;
        ASSERT_TRUE (folder.getChildFile ("batch").getChildFile (name).loadFileAsData (fromBatch)) << name;
        single.loadFileAsData (alone);
        // Byte-for-byte equality: rendering in a batch and in parallel must not change any output.
        EXPECT_TRUE (fromBatch == alone) << name;
    }
}

TEST_F (RendererTool, SpringRendersAreByteIdenticalAtAnyBlockSize)
{
    struct Case { juce::String module; juce::StringArray blockSizes; };

    // CLAP repeats 512 to check that two identical runs match, then tries 64 and 1000; each
    // module's renders are compared only with that module's first.
    for (const auto& c : { Case { clap(), { "512", "512", "64", "1000" } }, Case { vst3(), { "512", "1000" } } })
    {
        juce::MemoryBlock first;

        for (const auto& block : c.blockSizes)
        {
            SCOPED_TRACE (c.module + " --block " + block);
            const auto out = folder.getChildFile ("spring-" + block + ".wav");
            const auto run = runRenderer ({ c.module, input.getFullPathName(), "-o", out.getFullPathName(), "--force", "--block", block,
                                            "SPRING=ON", "MIX=60", "TONE=70" });
            ASSERT_EQ (run.exitCode, 0) << run.output;

            juce::MemoryBlock bytes;
            out.loadFileAsData (bytes);

            // The first render of a module becomes the reference for its other block sizes.
            if (first.isEmpty())
            {
                first = bytes;
            }
            else
            {
                EXPECT_TRUE (bytes == first);
            }
        }
    }
}

TEST_F (RendererTool, TheReadmeExamplesRunAsWritten)
{
    // A folder laid out as after the install: the release build's renderer, the installed
    // modules in the home folder, the demo's dry phrase, the factory presets.
    const auto root = folder.getChildFile ("checkout");
    // The tool sits where a release build puts it so README paths find it; it and the resources
    // folder are symbolic links to the real ones.
    const auto tool = root.getChildFile ("build-release/tools/skelvane-render/skelvane-render");
    ASSERT_TRUE (tool.getParentDirectory().createDirectory());
    ASSERT_TRUE (juce::File (SKELVANE_RENDER_TOOL).createSymbolicLink (tool, true));
    ASSERT_TRUE (juce::File (SKELVANE_SOURCE_DIR "/resources").createSymbolicLink (root.getChildFile ("resources"), true));

    for (const auto format : { Format::clap, Format::vst3, Format::lv2 })
    {
        // Each format's module is linked into the install folder under the scoped home that the
        // README commands expect.
        const auto installed = home.home().getChildFile (format == Format::clap ? ".clap/Skelvane.clap"
                                                         : format == Format::vst3 ? ".vst3/Skelvane.vst3"
                                                                                  : ".lv2/Skelvane.lv2");
        ASSERT_TRUE (installed.getParentDirectory().createDirectory());
        ASSERT_TRUE (builtModule (format).createSymbolicLink (installed, true));
    }

    const auto demoDry = root.getChildFile ("build-release/demo/demo-dry.wav");
    ASSERT_TRUE (demoDry.getParentDirectory().createDirectory());
    // --write-demo writes the dry demo phrase that README commands take as input.
    const auto dry = runRenderer ({ "--write-demo", demoDry.getFullPathName() });
    ASSERT_EQ (dry.exitCode, 0) << dry.output;

    // Every command in the README's shell blocks that runs the renderer, continuation lines joined.
    const auto readme = juce::File (SKELVANE_SOURCE_DIR "/README.md").loadFileAsString();
    juce::StringArray commands;
    auto inShellBlock = false;
    juce::String command;

    for (const auto& line : juce::StringArray::fromLines (readme))
    {
        if (line.startsWith ("```"))
        {
            // Only a fence that is exactly ```sh opens a block; any fence closes an open one, and
            // fences of other languages open nothing.
            inShellBlock = ! inShellBlock && line == "```sh";
            continue;
        }

        if (! inShellBlock)
            continue;

        // A trailing backslash is stripped and the line joined with a space, so a continued
        // command builds up until a line without one.
        command << line.trimEnd().trimCharactersAtEnd ("\\") << " ";

        if (! line.trimEnd().endsWith ("\\"))
        {
            // Only commands that run the renderer are kept; other shell lines are dropped.
            if (command.contains ("skelvane-render"))
                commands.add (command.trim());

            command.clear();
        }
    }

    // At least four renderer commands must be found, so a parse that finds none fails instead of
    // passing with nothing to run.
    ASSERT_GE (commands.size(), 4) << readme;

    for (const auto& c : commands)
    {
        SCOPED_TRACE (c);
        juce::ChildProcess process;
        // Each command runs through bash from the checkout root, as a person would after
        // installing.
        ASSERT_TRUE (process.start (juce::StringArray { "/bin/bash", "-c", "cd \"" + root.getFullPathName() + "\" && " + c },
                                    juce::ChildProcess::wantStdOut | juce::ChildProcess::wantStdErr));
        const auto output = process.readAllProcessOutput();
        // Each README command gets at most 60 s.
        process.waitForProcessToFinish (60000);
        EXPECT_EQ (process.getExitCode(), 0u) << output;

        // Each file the command names after -o or --plot is there now.
        const auto words = juce::StringArray::fromTokens (c, " ", "\"");

        // The token after each -o or --plot is resolved from the checkout root, the folder the
        // command ran in.
        for (int i = 0; i + 1 < words.size(); ++i)
            if (words[i] == "-o" || words[i] == "--plot")
            {
                EXPECT_TRUE (root.getChildFile (words[i + 1]).exists()) << words[i + 1];
            }
    }
}
