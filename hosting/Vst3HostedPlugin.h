#pragma once

#include "FrameworkHostedPlugin.h"
#include "Vst3ModuleProbe.h"

namespace skelvane::hosting
{

/** A VST3 module hosted through the framework's VST3 host. */
class Vst3HostedPlugin : public FrameworkHostedPlugin
{
public:
    static std::unique_ptr<Vst3HostedPlugin> load (const juce::File& bundle, juce::String& error);

    PluginIdentity getIdentity() const override;

    juce::MemoryBlock getState() override;
    bool setState (const juce::MemoryBlock& state) override;

    /** The processor component inside the module, or null. */
    Steinberg::Vst::IComponent* getComponent() const;

    /** The framework host wraps the component and controller states in its own envelope;
        these two convert between that envelope and the component state alone. */
    static juce::MemoryBlock componentStateFromHostState (const juce::MemoryBlock& hostState);
    static juce::MemoryBlock hostStateFromComponentState (const juce::MemoryBlock& componentState);

private:
    Vst3HostedPlugin() = default;

    /** The framework's VST3 host gives the numeric id itself, as text. */
    uint32_t numericIdFor (const juce::String& id) const override { return (uint32_t) id.getLargeIntValue(); }

    std::optional<Vst3ModuleInfo> moduleInfo;
};

} // namespace skelvane::hosting
