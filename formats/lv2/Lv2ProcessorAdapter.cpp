#include "Lv2ProcessorAdapter.h"

#include "Lv2Uris.h"

#include <lv2/atom/atom.h>
#include <lv2/buf-size/buf-size.h>
#include <lv2/options/options.h>

#include <cmath>
#include <cstring>
#include <limits>

// The plug-in's entry point. Called directly, so the processor's wrapper type stays undefined.
juce::AudioProcessor* JUCE_CALLTYPE createPluginFilter();

namespace
{
template <typename Data>
const Data* findFeature (const LV2_Feature* const* features, const char* uri)
{
    if (features != nullptr)
        for (auto* feature = features; *feature != nullptr; ++feature)
            if (std::strcmp ((*feature)->URI, uri) == 0)
                return static_cast<const Data*> ((*feature)->data);

    return nullptr;
}

/** The longest block the host promises, from its options; 0 when it gives none. */
uint32_t findMaxBlockLength (const LV2_Feature* const* features, const LV2_URID_Map* map)
{
    const auto* options = findFeature<LV2_Options_Option> (features, LV2_OPTIONS__options);

    if (options == nullptr || map == nullptr)
        return 0;

    const auto maxKey = map->map (map->handle, LV2_BUF_SIZE__maxBlockLength);
    const auto intType = map->map (map->handle, LV2_ATOM__Int);

    for (auto* option = options; option->key != 0 || option->value != nullptr; ++option)
        if (option->key == maxKey && option->type == intType && option->size >= sizeof (int32_t) && option->value != nullptr)
            return (uint32_t) juce::jmax (0, *static_cast<const int32_t*> (option->value));

    return 0;
}
} // namespace

std::unique_ptr<Lv2ProcessorAdapter> Lv2ProcessorAdapter::create (double sampleRate, int numChannels,
                                                                  const LV2_Feature* const* features)
{
    if (! (sampleRate > 0.0) || (numChannels != 1 && numChannels != 2))
        return nullptr;

    std::unique_ptr<Lv2ProcessorAdapter> adapter (new Lv2ProcessorAdapter (sampleRate, numChannels, features));
    return adapter->initialise() ? std::move (adapter) : nullptr;
}

Lv2ProcessorAdapter::Lv2ProcessorAdapter (double rate, int channels, const LV2_Feature* const* features)
    : sampleRate (rate), numChannels (channels)
{
    map = findFeature<LV2_URID_Map> (features, LV2_URID__map);
    maxBlockLength = findMaxBlockLength (features, map);

    if (map != nullptr)
    {
        stateKey = map->map (map->handle, Lv2Uris::stateKey().c_str());
        chunkType = map->map (map->handle, LV2_ATOM__Chunk);
    }

    playHead.initialise (map);
}

Lv2ProcessorAdapter::~Lv2ProcessorAdapter()
{
    if (processor != nullptr)
    {
        processor->removeListener (this);
        processor->setPlayHead (nullptr);

        if (isActive)
            processor->releaseResources();

        processor.reset();
    }
}

bool Lv2ProcessorAdapter::initialise()
{
    processor.reset (createPluginFilter());

    if (processor == nullptr)
        return false;

    const auto set = numChannels == 1 ? juce::AudioChannelSet::mono() : juce::AudioChannelSet::stereo();
    juce::AudioProcessor::BusesLayout layout;
    layout.inputBuses.add (set);
    layout.outputBuses.add (set);

    if (! processor->setBusesLayout (layout)
        || processor->getTotalNumInputChannels() != numChannels
        || processor->getTotalNumOutputChannels() != numChannels)
        return false;

    if (! ports.build (processor->getParameters(), numChannels))
        return false;

    const auto numControls = ports.getNumControls();
    controlInputs.assign (numControls, nullptr);

    // Whatever the ports hold when audio first runs is what the parameters take.
    lastPortValues.assign (numControls, std::numeric_limits<float>::quiet_NaN());
    audioInputs.assign ((size_t) numChannels, nullptr);
    audioOutputs.assign ((size_t) numChannels, nullptr);

    editorChanged = std::make_unique<std::atomic<bool>[]> (numControls);

    for (uint32_t i = 0; i < numControls; ++i)
        editorChanged[i] = false;

    processor->setPlayHead (&playHead);
    processor->addListener (this);
    return true;
}

void Lv2ProcessorAdapter::connectPort (uint32_t index, void* data) noexcept
{
    if (index < ports.getNumControls())
        controlInputs[index] = static_cast<const float*> (data);
    else if (index == ports.latencyOutput())
        latencyOutput = static_cast<float*> (data);
    else if (index == ports.transportInput())
        transportInput = static_cast<const LV2_Atom_Sequence*> (data);
    else
        for (int ch = 0; ch < numChannels; ++ch)
        {
            if (index == ports.audioInput (ch))
                audioInputs[(size_t) ch] = static_cast<const float*> (data);
            else if (index == ports.audioOutput (ch))
                audioOutputs[(size_t) ch] = static_cast<float*> (data);
        }
}

void Lv2ProcessorAdapter::activate()
{
    // Without a promise from the host the processor is prepared for a generous block; a longer
    // one is cut into pieces by the processor itself.
    const auto blockLength = maxBlockLength > 0 ? (int) juce::jmin (maxBlockLength, (uint32_t) 65536) : 4096;

    noMidi.ensureSize (256);
    playHead.prepare (sampleRate);

    // The ports the host has set by now are the values audio starts from, not a change the
    // processor would glide into.
    applyControlPorts();

    processor->setRateAndBufferSizeDetails (sampleRate, blockLength);

    {
        const juce::ScopedLock sl (processor->getCallbackLock());
        processor->prepareToPlay (sampleRate, blockLength);
    }

    isActive = true;
}

void Lv2ProcessorAdapter::deactivate()
{
    if (! isActive)
        return;

    isActive = false;

    const juce::ScopedLock sl (processor->getCallbackLock());
    processor->releaseResources();
}

//==============================================================================
void Lv2ProcessorAdapter::applyControlPorts() noexcept
{
    // After a restore every port is looked at again: one that disagrees with the restored state
    // was set by the host on purpose (hosts restore the ports with the state, or hold a change
    // the state has not seen) and wins; one that agrees, up to the rounding of a plain value
    // held in a float, leaves the state's own value alone.
    const bool afterRestore = reapplyPorts.exchange (false);

    if (afterRestore)
        std::fill (lastPortValues.begin(), lastPortValues.end(), std::numeric_limits<float>::quiet_NaN());

    for (uint32_t i = 0; i < ports.getNumControls(); ++i)
    {
        const auto* port = controlInputs[i];

        if (port == nullptr)
            continue;

        const auto value = *port;

        if (value == lastPortValues[i] || (std::isnan (value) && std::isnan (lastPortValues[i])))
            continue;

        lastPortValues[i] = value;

        const auto& control = ports.getControl (i);
        const auto normalised = control.toNormalised ((double) value);
        const auto current = control.parameter->getValue();

        if (afterRestore && std::abs (normalised - current) <= agreementAfterRestore)
            continue;

        if (current != normalised)
        {
            const juce::ScopedValueSetter<bool> fromHost (applyingHostChange, true);
            control.parameter->setValueNotifyingHost (normalised);
        }
    }
}

void Lv2ProcessorAdapter::run (uint32_t numFrames) noexcept
{
    if (latencyOutput != nullptr)
        *latencyOutput = (float) processor->getLatencySamples();

    if (! isActive)
        return;

    float* channels[2] {};

    for (int ch = 0; ch < numChannels; ++ch)
    {
        const auto* in = audioInputs[(size_t) ch];
        auto* out = audioOutputs[(size_t) ch];

        if (in == nullptr || out == nullptr)
            return;

        // The processor works in place, on the output; the host may hand the same buffer for both.
        if (in != out)
            std::memcpy (out, in, sizeof (float) * numFrames);

        channels[ch] = out;
    }

    if (transportInput != nullptr)
        playHead.readEvents (*transportInput);

    const juce::ScopedLock sl (processor->getCallbackLock());

    applyControlPorts();

    blockView.setDataToReferTo (channels, numChannels, (int) numFrames);
    noMidi.clear();

    if (processor->isSuspended())
        blockView.clear();
    else
        processor->processBlock (blockView, noMidi);

    playHead.advance (numFrames);
}

//==============================================================================
void Lv2ProcessorAdapter::audioProcessorParameterChanged (juce::AudioProcessor*, int index, float)
{
    if (applyingHostChange || index < 0 || (uint32_t) index >= ports.getNumControls())
        return;

    editorChanged[(size_t) index] = true;
}

bool Lv2ProcessorAdapter::takeEditorChange (uint32_t& portIndex, float& plainValue) noexcept
{
    for (uint32_t i = 0; i < ports.getNumControls(); ++i)
    {
        if (editorChanged[i].exchange (false))
        {
            const auto& control = ports.getControl (i);
            portIndex = i;
            plainValue = (float) control.toPlain (control.parameter->getValue());
            return true;
        }
    }

    return false;
}

//==============================================================================
LV2_State_Status Lv2ProcessorAdapter::saveState (LV2_State_Store_Function store, LV2_State_Handle handle)
{
    if (map == nullptr || store == nullptr)
        return LV2_STATE_ERR_NO_FEATURE;

    {
        // A value the host has written but no block has taken yet belongs in the state.
        const juce::ScopedLock sl (processor->getCallbackLock());
        applyControlPorts();
    }

    juce::MemoryBlock data;
    processor->getStateInformation (data);

    return store (handle, stateKey, data.getData(), data.getSize(), chunkType,
                  LV2_STATE_IS_POD | LV2_STATE_IS_PORTABLE);
}

LV2_State_Status Lv2ProcessorAdapter::restoreState (LV2_State_Retrieve_Function retrieve, LV2_State_Handle handle)
{
    if (map == nullptr || retrieve == nullptr)
        return LV2_STATE_ERR_NO_FEATURE;

    size_t size = 0;
    uint32_t type = 0, flags = 0;
    const auto* data = retrieve (handle, stateKey, &size, &type, &flags);

    // A state that is not ours changes nothing, as in the other formats.
    if (data == nullptr || type != chunkType || size == 0 || size > (size_t) std::numeric_limits<int>::max())
        return LV2_STATE_SUCCESS;

    {
        const juce::ScopedValueSetter<bool> fromHost (applyingHostChange, true);
        processor->setStateInformation (data, (int) size);
    }

    reapplyPorts = true;
    return LV2_STATE_SUCCESS;
}
