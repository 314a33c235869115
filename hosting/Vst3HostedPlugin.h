#pragma once

#include "HostedPlugin.h"
#include "Vst3ModuleProbe.h"

namespace skelvane::hosting
{

/** A VST3 module hosted through the framework's VST3 host. */
class Vst3HostedPlugin : public HostedPlugin,
                         private juce::AudioPlayHead
{
public:
    static std::unique_ptr<Vst3HostedPlugin> load (const juce::File& bundle, juce::String& error);

    PluginIdentity getIdentity() const override;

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

    juce::MemoryBlock getState() override;
    bool setState (const juce::MemoryBlock& state) override;

    /** The framework's instance, for checks that go beyond what every format offers. */
    juce::AudioPluginInstance& getInstance() const noexcept { return *instance; }

    /** The processor component inside the module, or null. */
    Steinberg::Vst::IComponent* getComponent() const;

    /** The framework host wraps the component and controller states in its own envelope;
        these two convert between that envelope and the component state alone. */
    static juce::MemoryBlock componentStateFromHostState (const juce::MemoryBlock& hostState);
    static juce::MemoryBlock hostStateFromComponentState (const juce::MemoryBlock& componentState);

private:
    Vst3HostedPlugin() = default;

    juce::Optional<PositionInfo> getPosition() const override;

    juce::PluginDescription description;
    std::optional<Vst3ModuleInfo> moduleInfo;
    std::unique_ptr<juce::AudioPluginInstance> instance;
    juce::MidiBuffer noMidi;
    HostTransport currentTransport;
    bool prepared = false;
};

} // namespace skelvane::hosting
