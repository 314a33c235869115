/*
 * Declares the CLAP implementation of HostedPlugin. Instances come only from load, since the
 * constructor is private, and each owns its ClapPluginHost, a share of the module, the cached
 * parameter infos and the events queued for the next flush or block.
 */
#pragma once

#include "ClapHost.h"
#include "HostedPlugin.h"

namespace skelvane::hosting
{

/** A CLAP module hosted through our own CLAP host: the module's first plug-in. */
class ClapHostedPlugin : public HostedPlugin
{
public:
    static std::unique_ptr<ClapHostedPlugin> load (const juce::File& file, juce::String& error);

    PluginIdentity getIdentity() const override;

    int getNumParameters() const override { return (int) parameters.size(); }
    HostedParameter getParameter (int index) const override;
    float getValue (int index) const override;
    bool setValue (int index, float normalised) override;
    juce::String getText (int index, float normalised) const override;
    std::optional<float> getValueForText (int index, const juce::String& text) const override;

    void setNonRealtime (bool isOffline) override;
    bool prepare (double sampleRate, int maxBlockSize) override;
    void process (juce::AudioBuffer<float>& buffer, const HostTransport& transport) override;
    void release() override;

    // Runs due timers, ready descriptors and requested callbacks for the given time; call it on
    // the main thread.
    void serviceMainThread (int milliseconds) override { host->pumpMainThread (milliseconds); }

    juce::MemoryBlock getState() override;
    bool setState (const juce::MemoryBlock& state) override;

    /** Our host of the instance, for checks that go beyond what every format offers. */
    ClapPluginHost& getHost() const noexcept { return *host; }
    const std::vector<clap_param_info_t>& getParameterInfos() const noexcept { return parameters; }

private:
    ClapHostedPlugin() = default;

    double toPlain (int index, float normalised) const;
    float toNormalised (int index, double plain) const;

    // Declared before host, so it is destroyed after the host.
    std::shared_ptr<ClapModule> module;
    const clap_plugin_descriptor_t* descriptor = nullptr;
    std::unique_ptr<ClapPluginHost> host;
    std::vector<clap_param_info_t> parameters;
    // Filled by setValue and emptied by the immediate flush or by process.
    ClapEventList pendingEvents;
    // Stays 0 until prepare, and process then reports the song position as 0 seconds.
    double sampleRate = 0.0;
};

} // namespace skelvane::hosting
