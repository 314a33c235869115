#pragma once

#include "HostedPlugin.h"

#include <functional>

namespace skelvane::hosting
{

struct RenderSettings
{
    double sampleRate = 44100.0;
    int blockSize = 512;
    std::optional<double> bpm;   // none: the host has no transport
};

/** Runs a whole signal through a prepared-on-demand plug-in, block by block, on a separate
    audio thread while the calling (main) thread services the plug-in's main-thread work and
    reports progress. Mono input is played into both channels; the result is stereo and as long
    as the input. The plug-in is prepared for the settings first and released afterwards.
    Returns false when the plug-in refused to prepare. */
bool renderThroughPlugin (HostedPlugin& plugin,
                          const juce::AudioBuffer<float>& input,
                          juce::AudioBuffer<float>& output,
                          const RenderSettings& settings,
                          const std::function<void (double fractionDone)>& progress = {});

} // namespace skelvane::hosting
