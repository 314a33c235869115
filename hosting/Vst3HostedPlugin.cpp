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
    juce::OwnedArray<juce::PluginDescription> types;
    format.findAllTypesForFile (types, bundle.getFullPathName());

    if (types.isEmpty())
    {
        error = bundle.getFullPathName() + " holds no VST3 plug-in";
        return {};
    }

    std::unique_ptr<Vst3HostedPlugin> plugin (new Vst3HostedPlugin());
    plugin->description = *types.getFirst();
    plugin->instance = format.createInstanceFromDescription (plugin->description, 44100.0, 512, error);

    if (plugin->instance == nullptr)
    {
        if (error.isEmpty())
            error = "cannot create " + plugin->description.name;

        return {};
    }

    plugin->instance->setPlayHead (plugin.get());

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
        void visitVST3Client (const VST3Client& client) override { component = client.getIComponentPtr(); }
        Steinberg::Vst::IComponent* component = nullptr;
    } visitor;

    instance->getExtensions (visitor);
    return visitor.component;
}

//==============================================================================
int Vst3HostedPlugin::getNumParameters() const
{
    return instance->getParameters().size();
}

HostedParameter Vst3HostedPlugin::getParameter (int index) const
{
    HostedParameter result;

    if (auto* p = instance->getParameters()[index])
    {
        result.name = p->getName (1024);
        result.label = p->getLabel();
        result.defaultNormalised = p->getDefaultValue();
        result.isBypass = p == instance->getBypassParameter();

        if (auto* withId = dynamic_cast<juce::HostedAudioProcessorParameter*> (p))
            result.numericId = (uint32_t) withId->getParameterID().getLargeIntValue();

        // A host sees steps, not kinds: a switch has two values, a list as many as it names.
        if (p->isDiscrete() && p->getNumSteps() > 1)
            result.numSteps = p->getNumSteps();
    }

    return result;
}

float Vst3HostedPlugin::getValue (int index) const
{
    auto* p = instance->getParameters()[index];
    return p != nullptr ? p->getValue() : 0.0f;
}

bool Vst3HostedPlugin::setValue (int index, float normalised)
{
    auto* p = instance->getParameters()[index];

    if (p == nullptr)
        return false;

    p->setValueNotifyingHost (normalised);
    return true;
}

juce::String Vst3HostedPlugin::getText (int index, float normalised) const
{
    auto* p = instance->getParameters()[index];
    return p != nullptr ? p->getText (normalised, 1024) : juce::String();
}

std::optional<float> Vst3HostedPlugin::getValueForText (int index, const juce::String& text) const
{
    if (auto* p = instance->getParameters()[index])
        return p->getValueForText (text);

    return {};
}

//==============================================================================
void Vst3HostedPlugin::setNonRealtime (bool isOffline)
{
    // The framework's host hands this to the module as the offline process mode.
    instance->setNonRealtime (isOffline);
}

bool Vst3HostedPlugin::prepare (double sampleRate, int maxBlockSize)
{
    release();

    auto layout = instance->getBusesLayout();

    for (auto& bus : layout.inputBuses)
        bus = juce::AudioChannelSet::stereo();

    for (auto& bus : layout.outputBuses)
        bus = juce::AudioChannelSet::stereo();

    if (! instance->setBusesLayout (layout))
        return false;

    instance->setRateAndBufferSizeDetails (sampleRate, maxBlockSize);
    instance->prepareToPlay (sampleRate, maxBlockSize);
    noMidi.ensureSize (256);
    prepared = true;
    return true;
}

void Vst3HostedPlugin::process (juce::AudioBuffer<float>& buffer, const HostTransport& transport)
{
    currentTransport = transport;
    noMidi.clear();
    instance->processBlock (buffer, noMidi);
}

void Vst3HostedPlugin::release()
{
    if (prepared)
        instance->releaseResources();

    prepared = false;
}

void Vst3HostedPlugin::serviceMainThread (int milliseconds)
{
    if (auto* mm = juce::MessageManager::getInstanceWithoutCreating(); mm != nullptr && mm->isThisTheMessageThread())
        mm->runDispatchLoopUntil (milliseconds);
    else
        juce::Thread::sleep (milliseconds);
}

juce::Optional<juce::AudioPlayHead::PositionInfo> Vst3HostedPlugin::getPosition() const
{
    if (! currentTransport.bpm.has_value())
        return {};

    const auto bpm = *currentTransport.bpm;
    const auto sampleRate = instance->getSampleRate();

    PositionInfo info;
    info.setBpm (bpm);
    info.setIsPlaying (true);
    info.setTimeSignature (juce::AudioPlayHead::TimeSignature { 4, 4 });
    info.setTimeInSamples (currentTransport.positionSamples);

    if (sampleRate > 0.0)
    {
        const auto seconds = (double) currentTransport.positionSamples / sampleRate;
        info.setTimeInSeconds (seconds);
        info.setPpqPosition (seconds * bpm / 60.0);
    }

    return info;
}

//==============================================================================
juce::MemoryBlock Vst3HostedPlugin::componentStateFromHostState (const juce::MemoryBlock& hostState)
{
    juce::MemoryBlock component;

    if (auto xml = juce::AudioProcessor::getXmlFromBinary (hostState.getData(), (int) hostState.getSize()))
        if (auto* element = xml->getChildByName ("IComponent"))
            component.fromBase64Encoding (element->getAllSubText());

    return component;
}

juce::MemoryBlock Vst3HostedPlugin::hostStateFromComponentState (const juce::MemoryBlock& componentState)
{
    juce::XmlElement xml ("VST3PluginState");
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
    return true;
}

} // namespace skelvane::hosting
