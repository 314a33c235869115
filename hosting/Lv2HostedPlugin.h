#pragma once

#include "FrameworkHostedPlugin.h"

#include <lv2/Lv2PortTable.h>

namespace skelvane::hosting
{

/** An LV2 bundle's first plug-in, hosted through the framework's LV2 host.

    Its parameters are the plug-in's control ports; the framework's host normalises their plain
    values linearly over each port's range. Its state, as a host keeps it, is a Turtle document
    holding the port values and the plug-in's own state; getState() and setState() deal in the
    plug-in's own state alone, as for the other formats.
*/
class Lv2HostedPlugin : public FrameworkHostedPlugin
{
public:
    static std::unique_ptr<Lv2HostedPlugin> load (const juce::File& bundle, juce::String& error);

    PluginIdentity getIdentity() const override;

    juce::MemoryBlock getState() override;
    bool setState (const juce::MemoryBlock& state) override;

    bool prepare (double sampleRate, int maxBlockSize) override;

    /** The plug-in URIs a bundle's manifest declares, in its order. */
    static juce::StringArray pluginUrisInBundle (const juce::File& bundle);

    /** The plug-in's own state inside a host state document, or empty. */
    static juce::MemoryBlock pluginStateFromHostState (const juce::String& hostState);

    /** The host state document with the plug-in's own state replaced; empty when it holds none. */
    static juce::String replacePluginState (const juce::String& hostState, const juce::MemoryBlock& pluginState);

private:
    Lv2HostedPlugin() = default;

    /** The plug-in's own processor and its port table, made once at loading: they turn a state
        into port values, and tell each port's symbol and range. */
    std::unique_ptr<juce::AudioProcessor> portModel;
    Lv2PortTable ports;

    /** The framework's LV2 host names a control port's parameter "sym:" and the port's symbol,
        which is our string ID. */
    uint32_t numericIdFor (const juce::String& id) const override
    {
        return numericParameterIdFor (id.startsWith ("sym:") ? id.substring (4) : id);
    }
};

} // namespace skelvane::hosting
