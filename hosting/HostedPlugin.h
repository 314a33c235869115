#pragma once

#include <JuceHeader.h>

#include <memory>
#include <optional>

namespace skelvane::hosting
{

/** What a module says about itself, in either format. */
struct PluginIdentity
{
    juce::String format;        // "VST3", "CLAP" or "LV2"
    juce::String name, vendor, version;
    juce::String id;            // CLAP plug-in id, the VST3 processor class id in hex, or the LV2 URI
    juce::StringArray features; // CLAP features, or the VST3 subcategories
    juce::String url, manualUrl, supportUrl, description;
    int numInputChannels = 0, numOutputChannels = 0;
};

/** A parameter as the host lists it. */
struct HostedParameter
{
    juce::String name;
    juce::String label;         // the unit, when the format tells it apart from the text
    uint32_t numericId = 0;     // what a host stores in its projects
    int numSteps = 0;           // 0 for a continuous parameter, else the number of values
    float defaultNormalised = 0.0f;
    bool isBypass = false;
};

/** Host transport handed to a block; no tempo means the host has no transport at all. */
struct HostTransport
{
    std::optional<double> bpm;
    int64_t positionSamples = 0;
};

/** One plug-in instance loaded from a built module, driven the way a host drives it.

    The thread that loads it is the host's main thread (for the VST3 module: also the
    framework's message thread); everything but process() is called from there. process() may
    run on another thread, which then acts as the audio thread, but never at the same time as
    another call. Values are normalised 0..1 as the format's host sees them (for LV2: linear
    over each control port's range).
*/
class HostedPlugin
{
public:
    virtual ~HostedPlugin() = default;

    virtual PluginIdentity getIdentity() const = 0;

    virtual int getNumParameters() const = 0;
    virtual HostedParameter getParameter (int index) const = 0;
    virtual float getValue (int index) const = 0;
    /** Outside processing only. */
    virtual bool setValue (int index, float normalised) = 0;
    virtual juce::String getText (int index, float normalised) const = 0;
    virtual std::optional<float> getValueForText (int index, const juce::String& text) const = 0;

    /** Offline processing (a bounce, the renderer) rather than live playback; the plug-in learns
        it at the next prepare, as a host tells it before activating. */
    virtual void setNonRealtime (bool isOffline) = 0;

    /** Stereo in, stereo out. */
    virtual bool prepare (double sampleRate, int maxBlockSize) = 0;
    /** In place on a two-channel buffer, normally of at most the prepared block size; careless
        hosts send longer ones, and the modules cope with those too. */
    virtual void process (juce::AudioBuffer<float>& buffer, const HostTransport& transport) = 0;
    virtual void release() = 0;

    /** The state as the format hands it to a host (for VST3: the processor component's state). */
    virtual juce::MemoryBlock getState() = 0;
    virtual bool setState (const juce::MemoryBlock& state) = 0;

    /** Main thread: runs the host's share of the plug-in's main-thread work for a while (message
        loop, timers, callbacks it asked for). */
    virtual void serviceMainThread (int milliseconds) = 0;

    /** The index of a parameter by its string ID (through the numeric id that both formats
        derive from it) or, failing that, by its name; -1 when there is none. */
    int findParameter (const juce::String& idOrName) const;
};

/** Loads "X.vst3" bundles, "X.clap" files and "X.lv2" bundles (their first plug-in); on failure
    returns null and says why. */
std::unique_ptr<HostedPlugin> loadHostedPlugin (const juce::File& module, juce::String& error);

/** The numeric parameter id both formats derive from a string ID. */
uint32_t numericParameterIdFor (const juce::String& parameterId);

} // namespace skelvane::hosting
