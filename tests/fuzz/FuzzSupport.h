#pragma once

#include <JuceHeader.h>

#include <climits>
#include <cstdio>
#include <cstdlib>

#include "PluginProcessor.h"

/** A broken promise ends the run, so the fuzzer keeps the input that broke it. */
#define FUZZ_CHECK(condition)                                                              \
    do {                                                                                   \
        if (! (condition))                                                                 \
        {                                                                                  \
            std::fprintf (stderr, "FUZZ_CHECK failed: %s (%s:%d)\n", #condition,            \
                          __FILE__, __LINE__);                                             \
            std::abort();                                                                  \
        }                                                                                  \
    } while (false)

namespace skelvane::fuzz
{

/** The framework set up once, with a private home folder that has a presets folder. */
juce::File setUpEnvironment();

/** One processor for all inputs of a run, made after the environment is set up. */
SkelvaneAudioProcessor& sharedProcessor();

/** Everything a load may change: every parameter's normalised value, the current preset file
    and its star. */
struct ProcessorSnapshot
{
    explicit ProcessorSnapshot (const SkelvaneAudioProcessor& processor);
    bool operator== (const ProcessorSnapshot& other) const;

    std::vector<float> values;
    juce::File presetFile;
    bool star;
};

/** Every parameter's value within its range after any load. */
bool allParametersInRange (const SkelvaneAudioProcessor& processor);

} // namespace skelvane::fuzz
