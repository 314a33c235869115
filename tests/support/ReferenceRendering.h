#pragma once

#include <JuceHeader.h>

#include <utility>
#include <vector>

class SkelvaneAudioProcessor;

namespace skelvane::test
{

/** One fixed way of running the plug-in: settings by parameter ID, in normalised values. */
struct RenderSettings
{
    const char* name;
    double sampleRate;
    int blockSize;
    int numSamples;
    std::vector<std::pair<const char*, float>> parameters;
};

/** The settings the committed reference renderings were made with. */
const std::vector<RenderSettings>& referenceSettings();

/** Two plucked notes and a little noise, the same on every machine. */
juce::AudioBuffer<float> makeReferenceInput (int numSamples, double sampleRate);

/** A prepared processor with the settings applied and its spring response in place. */
std::unique_ptr<SkelvaneAudioProcessor> makePreparedProcessor (const RenderSettings& settings);

/** The processor's output for makeReferenceInput, block by block. */
juce::AudioBuffer<float> renderReference (const RenderSettings& settings);

bool writeFloatWav (const juce::File& file, const juce::AudioBuffer<float>& audio, double sampleRate);
juce::AudioBuffer<float> readWav (const juce::File& file);

} // namespace skelvane::test
