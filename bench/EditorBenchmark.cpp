#include <benchmark/benchmark.h>

#include <JuceHeader.h>

#include "PluginEditor.h"
#include "PluginProcessor.h"

namespace
{
/** The framework's message thread and a home of its own, so that the processor's settings file
    goes nowhere near the user's. The editors are never shown: without a display the framework
    keeps even the value bubble's window off any server (a bare virtual display, lacking a window
    manager's atoms, would refuse it). */
struct EditorBench
{
    EditorBench()
    {
        ::unsetenv ("DISPLAY");
        home = juce::File::createTempFile ("skelvane-bench-home");
        home.getChildFile (".Calvorin/Skelvane/Presets").createDirectory();
        ::setenv ("HOME", home.getFullPathName().toRawUTF8(), 1);
        gui = std::make_unique<juce::ScopedJuceInitialiser_GUI>();
    }

    juce::File home;
    std::unique_ptr<juce::ScopedJuceInitialiser_GUI> gui;
};

EditorBench& bench()
{
    // Never destroyed: at exit the framework's own statics may already be gone when ours would
    // shut it down. Only the temporary home is removed.
    static auto* b = []
    {
        auto* made = new EditorBench();
        std::atexit ([] { bench().home.deleteRecursively(); });
        return made;
    }();
    return *b;
}

/** The texture under the middle area, rebuilt for a new size (the window of UI size
    state.range(0)), as the settings menu's size items do it. */
void BM_EditorNoiseTexture (benchmark::State& state)
{
    bench();
    SkelvaneAudioProcessor processor;
    processor.currentPage = 0;
    processor.uiSize = (int) state.range (0);
    SkelvaneAudioProcessorEditor editor (processor);
    const auto window = EditorLayout::getWindowBounds (editor.getScaleFactor());

    int rebuilt = 0;
    for (auto _ : state)
    {
        // One pixel narrower every other time, so that each call builds a texture.
        editor.generateImageNoise (window.getWidth() - (rebuilt++ % 2), window.getHeight());
        benchmark::DoNotOptimize (editor.getNoiseImage());
    }

    state.counters["pixels"] = (double) editor.getNoiseImage().getWidth() * editor.getNoiseImage().getHeight();
}

/** The peer: the same texture drawn with one 1 x 1 fill per pixel through the renderer. */
void BM_EditorNoiseTexturePerPixelFills (benchmark::State& state)
{
    bench();
    const auto s = EditorLayout::getScaleFactor ((int) state.range (0));
    const auto window = EditorLayout::getWindowBounds (s);
    const auto width = window.getWidth(), height = window.getHeight() - 2 * juce::roundToInt (40.0 * s);
    const auto background = juce::Colours::black.brighter (0.2f);

    for (auto _ : state)
    {
        juce::Image image (juce::Image::RGB, width, height, false);
        juce::Graphics g (image);
        g.setGradientFill (juce::ColourGradient (background, 0.0f, 0.0f, background.brighter (0.3f), (float) width, (float) window.getHeight(), false));
        g.fillAll();

        juce::Random random (145);
        for (int x = 0; x < width; ++x)
        {
            for (int y = 0; y < height; ++y)
            {
                const auto grey = (juce::uint8) juce::roundToInt (random.nextFloat() * 255.0f);
                g.setColour (juce::Colour (grey, grey, grey).withAlpha (0.04f));
                g.fillRect (x, y, 1, 1);
            }
        }

        benchmark::DoNotOptimize (image);
    }
}

/** What the host waits for when it opens the window: the editor built, laid out and painted
    once, then closed. */
void BM_EditorOpenPaintClose (benchmark::State& state)
{
    bench();
    SkelvaneAudioProcessor processor;
    processor.currentPage = 0;
    processor.uiSize = (int) state.range (0);

    for (auto _ : state)
    {
        SkelvaneAudioProcessorEditor editor (processor);
        auto picture = editor.createComponentSnapshot (editor.getLocalBounds(), true, 1.0f);
        benchmark::DoNotOptimize (picture);
    }
}
} // namespace

BENCHMARK (BM_EditorNoiseTexture)->DenseRange (0, 4)->Unit (benchmark::kMillisecond);
BENCHMARK (BM_EditorNoiseTexturePerPixelFills)->Arg (0)->Arg (2)->Arg (4)->Unit (benchmark::kMillisecond);
BENCHMARK (BM_EditorOpenPaintClose)->Arg (0)->Arg (2)->Arg (4)->Unit (benchmark::kMillisecond);
