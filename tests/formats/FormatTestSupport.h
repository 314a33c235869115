#pragma once

#include <JuceHeader.h>

#include <hosting/ClapHostedPlugin.h>
#include <hosting/HostedPlugin.h>
#include <hosting/Vst3HostedPlugin.h>

#include "PluginProcessor.h"

#include <map>

namespace skelvane::test
{

enum class Format { vst3, clap, lv2 };

juce::String toString (Format);
void PrintTo (Format, std::ostream*);

juce::File builtModule (Format);

/** Loads the built module of that format; fails the current test when it cannot. */
std::unique_ptr<hosting::HostedPlugin> loadModule (Format);

/** Eleven host parameters in host order, as the string IDs hosts never see but derive from. */
extern const juce::StringArray hostParameterIds;
extern const juce::StringArray internalParameterIds;
juce::StringArray allParameterIds();

/** A fresh processor made the way both modules make it. */
std::unique_ptr<SkelvaneAudioProcessor> makeProcessor();

/** Normalised values far from the defaults for all fifteen parameters. The spring stays off: its
    impulse response loads on a background thread, so output with the spring on depends on
    timing, not only on input and settings. */
std::map<juce::String, float> nonDefaultSettings();

/** The processor's host state holding exactly these values. */
juce::MemoryBlock stateWithSettings (const std::map<juce::String, float>& normalisedValues);

/** Reads the processor's parameter-state element out of a host state (VST3 trailer or not). */
std::unique_ptr<juce::XmlElement> parameterXmlFromState (const juce::MemoryBlock& state);

/** A real signal: the demo phrase with a low sine under it, so both level and spectrum move. */
juce::AudioBuffer<float> testSignal (double sampleRate, double seconds);

/** Runs the signal through the processor itself in blocks of the given size, with a play head
    that reports the tempo when there is one. */
juce::AudioBuffer<float> renderDirectly (juce::AudioProcessor& processor, const juce::AudioBuffer<float>& input,
                                         double sampleRate, int blockSize, std::optional<double> bpm);

/** A program run to its end: its exit code (-1 when it could not start or did not end within
    the time) and everything it wrote to standard output and error. */
struct ProgramRun
{
    int exitCode = -1;
    juce::String output;
};

ProgramRun runProgram (const juce::StringArray& command, int timeoutMs = 60000);

struct WavFile
{
    juce::AudioBuffer<float> samples;
    double sampleRate = 0.0;
    unsigned int bits = 0;
    bool isValid() const { return sampleRate > 0.0; }
};

/** Invalid (sample rate 0) when the file cannot be read as WAV. */
WavFile readWavFile (const juce::File& file);

/** bits 32 writes floating point. */
void writeWavFile (const juce::File& file, const juce::AudioBuffer<float>& samples, double sampleRate = 44100.0, int bits = 24);

/** Largest absolute difference between two buffers of one shape; infinity when they differ
    in shape. */
float maxDifference (const juce::AudioBuffer<float>& a, const juce::AudioBuffer<float>& b);

} // namespace skelvane::test
