#pragma once

#include "HostedPlugin.h"

namespace skelvane::hosting
{

/** A module hosted through one of the framework's plug-in hosts (VST3, LV2): parameters,
    processing and the transport go through the framework's plug-in instance the same way for
    every format; loading, the identity and the state are the format's own. */
class FrameworkHostedPlugin : public HostedPlugin,
                              private juce::AudioPlayHead
{
public:
    int getNumParameters() const override;
    HostedParameter getParameter (int index) const override;
    float getValue (int index) const override;
    bool setValue (int index, float normalised) override;
    juce::String getText (int index, float normalised) const override;
    std::optional<float> getValueForText (int index, const juce::String& text) const override;

    void setNonRealtime (bool isOffline) override;
    bool prepare (double sampleRate, int maxBlockSize) override;
    void process (juce::AudioBuffer<float>& buffer, const HostTransport& transport) override;
    void release() override;

    void serviceMainThread (int milliseconds) override;

    /** The framework's instance, for checks that go beyond what every format offers. */
    juce::AudioPluginInstance& getInstance() const noexcept { return *instance; }

protected:
    FrameworkHostedPlugin() = default;

    /** Creates the instance of the first plug-in the format finds for the module: a path for
        VST3, a plug-in URI for LV2. */
    bool create (juce::AudioPluginFormat& format, const juce::String& fileOrIdentifier, juce::String& error);

    /** The id a host stores for the parameter, from the framework's parameter ID. */
    virtual uint32_t numericIdFor (const juce::String& frameworkParameterId) const = 0;

    juce::PluginDescription description;
    std::unique_ptr<juce::AudioPluginInstance> instance;

private:
    juce::Optional<PositionInfo> getPosition() const override;

    juce::MidiBuffer noMidi;
    HostTransport currentTransport;
    bool prepared = false;
};

} // namespace skelvane::hosting
