/*
 * Loads a VST3 bundle through the framework's VST3 format and presents it as a hosted plug-in.
 * getState unwraps the component state from the framework's envelope, and setState wraps a
 * component state back into one before loading it. A separate probe of the module supplies the URL
 * and class id that getIdentity reports.
 */
#include "Vst3HostedPlugin.h"

namespace skelvane::hosting
{

std::unique_ptr<Vst3HostedPlugin> Vst3HostedPlugin::load (const juce::File& bundle, juce::String& error)
{
    if (! bundle.isDirectory())
    {
        error = "no such VST3 bundle: " + bundle.getFullPathName();
        return {};
    }

    juce::VST3PluginFormat format;
    std::unique_ptr<Vst3HostedPlugin> plugin (new Vst3HostedPlugin());

    // The probe runs only after a successful create. Its failure is not reported and leaves
    // moduleInfo empty, so getIdentity then has no id or URL.
    if (! plugin->create (format, bundle.getFullPathName(), error))
        return {};

    juce::String probeError;
    plugin->moduleInfo = probeVst3Module (bundle, probeError);
    return plugin;
}

PluginIdentity Vst3HostedPlugin::getIdentity() const
{
    PluginIdentity identity;
    identity.format = "VST3";
    identity.name = description.name;
    identity.vendor = description.manufacturerName;
    identity.version = description.version;
    identity.features = juce::StringArray::fromTokens (description.category, "|", {});
    identity.numInputChannels = description.numInputChannels;
    identity.numOutputChannels = description.numOutputChannels;

    if (moduleInfo.has_value())
    {
        identity.url = moduleInfo->url;

        for (const auto& c : moduleInfo->classes)
            if (c.category == "Audio Module Class")
                identity.id = c.classId;
    }

    return identity;
}

Steinberg::Vst::IComponent* Vst3HostedPlugin::getComponent() const
{
    struct Visitor : juce::ExtensionsVisitor
    {
        // Only a VST3 client sets the pointer, so any other instance leaves it null.
        void visitVST3Client (const VST3Client& client) override { component = client.getIComponentPtr(); }
        Steinberg::Vst::IComponent* component = nullptr;
    } visitor;

    instance->getExtensions (visitor);
    return visitor.component;
}

//==============================================================================
juce::MemoryBlock Vst3HostedPlugin::componentStateFromHostState (const juce::MemoryBlock& hostState)
{
    juce::MemoryBlock component;

    // Data that is not this XML, or lacks an IComponent child, gives an empty block.
    if (auto xml = juce::AudioProcessor::getXmlFromBinary (hostState.getData(), (int) hostState.getSize()))
        if (auto* element = xml->getChildByName ("IComponent"))
            component.fromBase64Encoding (element->getAllSubText());

    return component;
}

juce::MemoryBlock Vst3HostedPlugin::hostStateFromComponentState (const juce::MemoryBlock& componentState)
{
    juce::XmlElement xml ("VST3PluginState");
    // Only the component state goes into the envelope; no controller state is added.
    xml.createNewChildElement ("IComponent")->addTextElement (componentState.toBase64Encoding());

    juce::MemoryBlock result;
    juce::AudioProcessor::copyXmlToBinary (xml, result);
    return result;
}

juce::MemoryBlock Vst3HostedPlugin::getState()
{
    juce::MemoryBlock hostState;
    instance->getStateInformation (hostState);
    return componentStateFromHostState (hostState);
}

bool Vst3HostedPlugin::setState (const juce::MemoryBlock& state)
{
    const auto hostState = hostStateFromComponentState (state);
    instance->setStateInformation (hostState.getData(), (int) hostState.getSize());
    // Always true, since setStateInformation gives back no result to check.
    return true;
}

} // namespace skelvane::hosting
