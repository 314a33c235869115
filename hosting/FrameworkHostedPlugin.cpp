/*
 * Adapts a framework plug-in instance to the HostedPlugin interface. create() builds the instance
 * from the first plug-in type the format reports and makes this object its play head. The
 * parameter calls index into the instance's parameter list and fall back to defaults when the
 * index has no parameter. prepare() forces every bus to stereo before preparing, process() stores
 * the block's transport for getPosition() and sends an empty MIDI buffer, and release() only
 * releases resources after a successful prepare.
 */
#include "FrameworkHostedPlugin.h"

namespace skelvane::hosting
{

bool FrameworkHostedPlugin::create (juce::AudioPluginFormat& format, const juce::String& fileOrIdentifier, juce::String& error)
{
    juce::OwnedArray<juce::PluginDescription> types;
    format.findAllTypesForFile (types, fileOrIdentifier);

    if (types.isEmpty())
    {
        error = fileOrIdentifier + " holds no " + format.getName() + " plug-in";
        return false;
    }

    // Only the first type is used when the file holds several plug-ins.
    description = *types.getFirst();
    // These rate and block size only serve creation; prepare() later sets the real ones through
    // setRateAndBufferSizeDetails and prepareToPlay.
    instance = format.createInstanceFromDescription (description, 44100.0, 512, error);

    if (instance == nullptr)
    {
        // A format can fail without filling in the error, so a generic message keeps the caller
        // from getting an empty reason.
        if (error.isEmpty())
            error = "cannot create " + description.name;

        return false;
    }

    // From here on the instance asks getPosition() for the transport during processBlock.
    instance->setPlayHead (this);
    return true;
}

//==============================================================================
int FrameworkHostedPlugin::getNumParameters() const
{
    return instance->getParameters().size();
}

HostedParameter FrameworkHostedPlugin::getParameter (int index) const
{
    HostedParameter result;

    // The framework's parameter array returns null for an index out of range, so a bad index
    // yields a default HostedParameter.
    if (auto* p = instance->getParameters()[index])
    {
        result.name = p->getName (1024);
        result.label = p->getLabel();
        result.defaultNormalised = p->getDefaultValue();
        // Identity comparison: the parameter counts as bypass only when it is the very object the
        // instance reports.
        result.isBypass = p == instance->getBypassParameter();

        // Parameters without a string ID keep numericId 0.
        if (auto* withId = dynamic_cast<juce::HostedAudioProcessorParameter*> (p))
            result.numericId = numericIdFor (withId->getParameterID());

        // A host sees steps, not kinds: a switch has two values, a list as many as it names.
        if (p->isDiscrete() && p->getNumSteps() > 1)
            result.numSteps = p->getNumSteps();
    }

    return result;
}

float FrameworkHostedPlugin::getValue (int index) const
{
    auto* p = instance->getParameters()[index];
    return p != nullptr ? p->getValue() : 0.0f;
}

bool FrameworkHostedPlugin::setValue (int index, float normalised)
{
    auto* p = instance->getParameters()[index];

    if (p == nullptr)
        return false;

    p->setValueNotifyingHost (normalised);
    return true;
}

juce::String FrameworkHostedPlugin::getText (int index, float normalised) const
{
    auto* p = instance->getParameters()[index];
    return p != nullptr ? p->getText (normalised, 1024) : juce::String();
}

std::optional<float> FrameworkHostedPlugin::getValueForText (int index, const juce::String& text) const
{
    if (auto* p = instance->getParameters()[index])
        return p->getValueForText (text);

    return {};
}

//==============================================================================
void FrameworkHostedPlugin::setNonRealtime (bool isOffline)
{
    // The framework's hosts hand this to the module as the offline process mode.
    instance->setNonRealtime (isOffline);
}

bool FrameworkHostedPlugin::prepare (double sampleRate, int maxBlockSize)
{
    // Releasing first means a second prepare() always pairs releaseResources with the previous
    // prepareToPlay.
    release();

    auto layout = instance->getBusesLayout();

    for (auto& bus : layout.inputBuses)
        bus = juce::AudioChannelSet::stereo();

    for (auto& bus : layout.outputBuses)
        bus = juce::AudioChannelSet::stereo();

    // When the plug-in refuses the all-stereo layout, prepared stays false, so a later release()
    // does nothing.
    if (! instance->setBusesLayout (layout))
        return false;

    instance->setRateAndBufferSizeDetails (sampleRate, maxBlockSize);
    instance->prepareToPlay (sampleRate, maxBlockSize);
    // Reserves space so the buffer cleared in each process() call already has room.
    noMidi.ensureSize (256);
    prepared = true;
    return true;
}

void FrameworkHostedPlugin::process (juce::AudioBuffer<float>& buffer, const HostTransport& transport)
{
    // getPosition() reads this copy while processBlock runs on the same thread, so it always
    // describes the current block.
    currentTransport = transport;
    noMidi.clear();
    instance->processBlock (buffer, noMidi);
}

void FrameworkHostedPlugin::release()
{
    if (prepared)
        instance->releaseResources();

    prepared = false;
}

void FrameworkHostedPlugin::serviceMainThread (int milliseconds)
{
    // The message loop may only run on the message thread; any other thread just sleeps for the
    // same time.
    if (auto* mm = juce::MessageManager::getInstanceWithoutCreating(); mm != nullptr && mm->isThisTheMessageThread())
        mm->runDispatchLoopUntil (milliseconds);
    else
        juce::Thread::sleep (milliseconds);
}

juce::Optional<juce::AudioPlayHead::PositionInfo> FrameworkHostedPlugin::getPosition() const
{
    // With no tempo the play head reports nothing, which tells the plug-in there is no transport.
    if (! currentTransport.bpm.has_value())
        return {};

    const auto bpm = *currentTransport.bpm;
    const auto sampleRate = instance->getSampleRate();

    PositionInfo info;
    info.setBpm (bpm);
    info.setIsPlaying (true);
    info.setTimeSignature (juce::AudioPlayHead::TimeSignature { 4, 4 });
    info.setTimeInSamples (currentTransport.positionSamples);

    // Guards against division by zero before preparation; for example 88200 samples at 44100 Hz
    // and 120 bpm give 2 s and a ppq position of 4.
    if (sampleRate > 0.0)
    {
        const auto seconds = (double) currentTransport.positionSamples / sampleRate;
        info.setTimeInSeconds (seconds);
        info.setPpqPosition (seconds * bpm / 60.0);
    }

    return info;
}

} // namespace skelvane::hosting
