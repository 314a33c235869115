#pragma once

#include "HostedPlugin.h"

#include <atomic>
#include <functional>
#include <thread>

namespace skelvane::hosting
{

struct RenderSettings
{
    double sampleRate = 44100.0;
    int blockSize = 512;
    std::optional<double> bpm;   // none: the host has no transport

    /** Silence fed after the input, in seconds. None: until the output has stayed below
        quietLevelDb for quietSeconds, but at most maximumTailSeconds. */
    std::optional<double> tailSeconds;
    double maximumTailSeconds = 10.0;

    static constexpr double quietLevelDb = -90.0;
    static constexpr double quietSeconds = 0.1;
};

/** One render in progress: prepares the plug-in on the calling (main) thread, then runs the
    signal through it block by block on an audio thread of its own. The main thread keeps
    serving the plug-in (serviceMainThread) until isFinished(), then takes the result with
    finish(), which also releases the plug-in. */
class OfflineRender
{
public:
    /** The input must outlive the render. */
    OfflineRender (HostedPlugin& plugin, const juce::AudioBuffer<float>& input, const RenderSettings& settings);
    ~OfflineRender();

    /** False when the plug-in refused to prepare; nothing runs then. */
    bool isRunning() const noexcept { return audioThread.joinable(); }
    bool isFinished() const noexcept { return ! isRunning() || finished.load(); }
    double getProgress() const noexcept;

    /** Waits for the audio thread, releases the plug-in and hands over the output. */
    juce::AudioBuffer<float> finish();

private:
    void renderBlocks();

    HostedPlugin& plugin;
    const juce::AudioBuffer<float>& input;
    const RenderSettings settings;
    juce::AudioBuffer<float> output;
    int end = 0;
    double expectedSamples = 1.0;
    bool tailIsFixed = false;
    std::atomic<int> samplesDone { 0 };
    std::atomic<bool> finished { false };
    std::thread audioThread;
};

/** Runs a whole signal through a prepared-on-demand plug-in, block by block, on a separate
    audio thread while the calling (main) thread services the plug-in's main-thread work and
    reports progress. Mono input is played into both channels; the result is stereo, the input's
    length plus the tail. The plug-in is prepared for the settings first and released afterwards.
    Returns false when the plug-in refused to prepare. */
bool renderThroughPlugin (HostedPlugin& plugin,
                          const juce::AudioBuffer<float>& input,
                          juce::AudioBuffer<float>& output,
                          const RenderSettings& settings,
                          const std::function<void (double fractionDone)>& progress = {});

/** The length of the spring's impulse response, in seconds. */
double springResponseSeconds();

} // namespace skelvane::hosting
