/*
 * Builds the module's single plug-in descriptor and two factory tables that differ only in which
 * message-loop mode their adapters get. The id, the descriptor and the tables are function-local
 * statics, built on first use and kept for the module's lifetime, so the pointers handed to hosts
 * stay valid, including the descriptor's id taken from the static string's c_str.
 */
#include "SkelvaneClapFactory.h"

#include <cstring>
#include <string>

namespace
{
/** "com", the maker and the product run together, joined by points. */
const std::string& pluginId()
{
    // Spaces and tabs are removed from both parts, so a maker "Acme Audio" and a product "Big
    // Trem" give "com.AcmeAudio.BigTrem".
    static const std::string id = [] {
        auto runTogether = [] (const char* text) { return juce::String (text).removeCharacters (" \t").toStdString(); };
        return "com." + runTogether (JucePlugin_Manufacturer) + "." + runTogether (JucePlugin_Name);
    }();

    return id;
}

const char* const features[] { CLAP_PLUGIN_FEATURE_AUDIO_EFFECT, CLAP_PLUGIN_FEATURE_TREMOLO, nullptr };

template <ClapMessageLoop loop>
const clap_plugin_t* createPlugin (const clap_plugin_factory_t*, const clap_host_t* host, const char* id)
{
    // A null host, a null or foreign id, or a host whose major version is below 1 gets null rather
    // than an instance.
    if (host == nullptr || id == nullptr || pluginId() != id || ! clap_version_is_compatible (host->clap_version))
        return nullptr;

    // The adapter lives on the heap and only its clap_plugin_t pointer is returned; this function
    // keeps no other pointer to it.
    return (new ClapProcessorAdapter (*host, getSkelvaneClapDescriptor(), loop))->getClapPlugin();
}

uint32_t getPluginCount (const clap_plugin_factory_t*) { return 1; }

const clap_plugin_descriptor_t* getPluginDescriptor (const clap_plugin_factory_t*, uint32_t index)
{
    // Only index 0 exists, matching getPluginCount.
    return index == 0 ? &getSkelvaneClapDescriptor() : nullptr;
}
} // namespace

const clap_plugin_descriptor_t& getSkelvaneClapDescriptor()
{
    static const clap_plugin_descriptor_t descriptor {
        CLAP_VERSION_INIT,
        pluginId().c_str(),
        JucePlugin_Name,
        JucePlugin_Manufacturer,
        "",                             // url
        JucePlugin_ManufacturerWebsite, // manual
        JucePlugin_ManufacturerWebsite, // support
        JucePlugin_VersionString,
        "",                             // description
        features
    };

    return descriptor;
}

const clap_plugin_factory_t& getSkelvaneClapFactory (ClapMessageLoop loop)
{
    static const clap_plugin_factory_t moduleFactory { getPluginCount, getPluginDescriptor, createPlugin<ClapMessageLoop::moduleThread> };
    static const clap_plugin_factory_t hostFactory { getPluginCount, getPluginDescriptor, createPlugin<ClapMessageLoop::hostThread> };

    // Both tables share the count and descriptor functions; only the create function's template
    // argument differs.
    return loop == ClapMessageLoop::moduleThread ? moduleFactory : hostFactory;
}
