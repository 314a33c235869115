#include "ClapProcessorAdapter.h"

#include <skelvane_clap/clap_parameter_ids.h>

#include <algorithm>
#include <cmath>
#include <cstring>

// The plug-in's entry point. Called directly, so the processor's wrapper type stays undefined.
juce::AudioProcessor* JUCE_CALLTYPE createPluginFilter();

namespace
{
/** Set while the adapter itself pushes a host value or a host state into the processor, so that
    the resulting change notifications are not sent back to the host as edits. */
thread_local bool applyingHostChange = false;

/** Set on the thread that runs process(): the host must not be called from there. */
thread_local bool onAudioThread = false;

constexpr int numProcessedChannels = 2;
} // namespace

//==============================================================================
double ClapProcessorAdapter::ParameterEntry::toPlain (float normalised) const noexcept
{
    if (numSteps > 1)
        return (double) juce::roundToInt (juce::jlimit (0.0f, 1.0f, normalised) * (float) (numSteps - 1));

    return (double) normalised;
}

float ClapProcessorAdapter::ParameterEntry::toNormalised (double plain) const noexcept
{
    const auto clamped = juce::jlimit (0.0, maxPlain(), plain);

    if (numSteps > 1)
        return (float) (std::round (clamped) / (double) (numSteps - 1));

    return (float) clamped;
}

//==============================================================================
ClapProcessorAdapter::ClapProcessorAdapter (const clap_host_t& h, const clap_plugin_descriptor_t& descriptor, ClapMessageLoop loop)
    : messageLoop (loop), host (h), mainThreadId (std::this_thread::get_id())
{
    if (messageLoop == ClapMessageLoop::moduleThread)
        moduleMessageThread.emplace();

    plugin.desc = &descriptor;
    plugin.plugin_data = this;

    plugin.init = [] (const clap_plugin_t* p) { return from (p).init(); };
    plugin.destroy = [] (const clap_plugin_t* p) { delete &from (p); };
    plugin.activate = [] (const clap_plugin_t* p, double rate, uint32_t, uint32_t maxFrames)
    {
        return from (p).activate (rate, maxFrames);
    };
    plugin.deactivate = [] (const clap_plugin_t* p) { from (p).deactivate(); };
    plugin.start_processing = [] (const clap_plugin_t*) { return true; };
    plugin.stop_processing = [] (const clap_plugin_t*) {};
    plugin.reset = [] (const clap_plugin_t* p)
    {
        auto& self = from (p);

        if (self.processor != nullptr)
        {
            const juce::ScopedLock sl (self.processor->getCallbackLock());
            self.processor->reset();
        }
    };
    plugin.process = [] (const clap_plugin_t* p, const clap_process_t* data)
    {
        return data != nullptr ? from (p).process (*data) : CLAP_PROCESS_ERROR;
    };
    plugin.get_extension = getExtension;
    plugin.on_main_thread = [] (const clap_plugin_t* p) { from (p).onMainThread(); };
}

ClapProcessorAdapter::~ClapProcessorAdapter()
{
    // A well-behaved host destroys the editor first; a careless one must not crash us.
    destroyEditor();

    if (processor != nullptr)
    {
        processor->removeListener (this);
        processor->setPlayHead (nullptr);

        if (isActive)
            processor->releaseResources();

        processor.reset();
    }
}

//==============================================================================
template <typename Extension>
static const Extension* getHostExtension (const clap_host_t& host, const char* id)
{
    return host.get_extension != nullptr ? static_cast<const Extension*> (host.get_extension (&host, id)) : nullptr;
}

bool ClapProcessorAdapter::init()
{
    hostParams = getHostExtension<clap_host_params_t> (host, CLAP_EXT_PARAMS);
    hostState = getHostExtension<clap_host_state_t> (host, CLAP_EXT_STATE);
    hostLatency = getHostExtension<clap_host_latency_t> (host, CLAP_EXT_LATENCY);
    hostGui = getHostExtension<clap_host_gui_t> (host, CLAP_EXT_GUI);
    hostTimers = getHostExtension<clap_host_timer_support_t> (host, CLAP_EXT_TIMER_SUPPORT);
    hostFds = getHostExtension<clap_host_posix_fd_support_t> (host, CLAP_EXT_POSIX_FD_SUPPORT);

    processor.reset (createPluginFilter());

    if (processor == nullptr)
        return false;

    // Every bus keeps its default layout: one stereo input, one stereo output.
    processor->enableAllBuses();

    if (processor->getTotalNumInputChannels() != numProcessedChannels
        || processor->getTotalNumOutputChannels() != numProcessedChannels)
        return false;

    const auto& processorParameters = processor->getParameters();
    parameters.reserve ((size_t) processorParameters.size());

    for (auto* p : processorParameters)
    {
        ParameterEntry entry;
        entry.parameter = p;

        if (auto* withId = dynamic_cast<juce::AudioProcessorParameterWithID*> (p))
            entry.id = clapParameterIdFor (withId->paramID.toRawUTF8());
        else
            entry.id = clapParameterIdFor (juce::String (p->getParameterIndex()).toRawUTF8());

        entry.numSteps = p->isDiscrete() ? juce::jmax (2, p->getNumSteps()) : 0;
        entry.label = p->getLabel();
        parameters.push_back (entry);
    }

    for (size_t i = 0; i < parameters.size(); ++i)
        parametersById.emplace_back (parameters[i].id, i);

    std::sort (parametersById.begin(), parametersById.end());

    // Two string IDs with one hash would make saved automation ambiguous.
    for (size_t i = 1; i < parametersById.size(); ++i)
        if (parametersById[i].first == parametersById[i - 1].first)
            return false;

    outgoing.resize ((size_t) outgoingCapacity);
    lastReportedLatency = processor->getLatencySamples();

    processor->setPlayHead (this);
    processor->addListener (this);
    return true;
}

bool ClapProcessorAdapter::activate (double sampleRate, uint32_t maxFrames)
{
    if (processor == nullptr || sampleRate <= 0.0 || maxFrames == 0)
        return false;

    maxFramesPerBlock = maxFrames;

    // Everything process() touches is sized here, so that process() never allocates.
    scratch.setSize (numProcessedChannels, (int) maxFrames, false, true, false);
    noMidi.ensureSize (256);
    transport = {};

    processor->setRateAndBufferSizeDetails (sampleRate, (int) maxFrames);
    processor->setNonRealtime (false);

    {
        const juce::ScopedLock sl (processor->getCallbackLock());
        processor->prepareToPlay (sampleRate, (int) maxFrames);
    }

    isActive = true;
    return true;
}

void ClapProcessorAdapter::deactivate()
{
    if (processor == nullptr || ! isActive)
        return;

    isActive = false;

    const juce::ScopedLock sl (processor->getCallbackLock());
    processor->releaseResources();
}

//==============================================================================
clap_process_status ClapProcessorAdapter::process (const clap_process_t& data)
{
    if (processor == nullptr || ! isActive)
        return CLAP_PROCESS_ERROR;

    const juce::ScopedValueSetter<bool> audioThread (onAudioThread, true);
    const auto numFrames = data.frames_count;

    // The processor works in place on two channels: the host's output when it has both,
    // our scratch channels otherwise.
    float* channels[numProcessedChannels] {};
    clap_audio_buffer_t* output = data.audio_outputs_count > 0 ? data.audio_outputs : nullptr;
    const clap_audio_buffer_t* input = data.audio_inputs_count > 0 ? data.audio_inputs : nullptr;
    const auto framesToCopy = (size_t) juce::jmin (numFrames, maxFramesPerBlock);
    const bool fitsScratch = numFrames <= maxFramesPerBlock;

    for (int ch = 0; ch < numProcessedChannels; ++ch)
    {
        const bool hostHasChannel = output != nullptr && output->data32 != nullptr
                                    && (uint32_t) ch < output->channel_count;

        if (hostHasChannel)
            channels[ch] = output->data32[ch];
        else if (fitsScratch)
            channels[ch] = scratch.getWritePointer (ch);
        else
            return CLAP_PROCESS_ERROR;

        const float* source = (input != nullptr && input->data32 != nullptr && (uint32_t) ch < input->channel_count)
                                ? input->data32[ch] : nullptr;

        if (source == nullptr)
            std::fill (channels[ch], channels[ch] + (hostHasChannel ? numFrames : framesToCopy), 0.0f);
        else if (source != channels[ch])
            std::copy (source, source + numFrames, channels[ch]);
    }

    if (output != nullptr)
        output->constant_mask = 0;

    // Parameter changes split the block where they happen, so the processor sees each one at
    // its own sample. Events are sorted by time, as the host must deliver them.
    const auto* in = data.in_events;
    const uint32_t numEvents = in != nullptr ? in->size (in) : 0;
    uint32_t eventIndex = 0;
    uint32_t position = 0;

    // The block's transport holds until an event in the list replaces it.
    if (data.transport != nullptr)
        setTransport (*data.transport, 0);
    else
        transport.valid = false;

    const juce::ScopedLock sl (processor->getCallbackLock());

    while (position < numFrames)
    {
        for (; eventIndex < numEvents; ++eventIndex)
        {
            const auto* event = in->get (in, eventIndex);

            if (event == nullptr)
                continue;

            if (event->time > position)
                break;

            applyInputEvent (*event);
        }

        auto end = numFrames;

        if (eventIndex < numEvents)
            if (const auto* next = in->get (in, eventIndex))
                end = juce::jlimit (position + 1, numFrames, next->time);

        end = juce::jmin (end, position + maxFramesPerBlock);
        processRange (channels, numProcessedChannels, position, end - position);
        position = end;
    }

    // Events stamped at or past the end of the block still count.
    for (; eventIndex < numEvents; ++eventIndex)
        if (const auto* event = in->get (in, eventIndex))
            applyInputEvent (*event);

    if (data.out_events != nullptr)
        writeOutgoingEvents (*data.out_events);

    return CLAP_PROCESS_CONTINUE;
}

void ClapProcessorAdapter::processRange (float* const* channels, int numChannels, uint32_t start, uint32_t length)
{
    float* range[numProcessedChannels] {};

    for (int ch = 0; ch < numChannels; ++ch)
        range[ch] = channels[ch] + start;

    blockView.setDataToReferTo (range, numChannels, (int) length);
    noMidi.clear();
    rangeStartSample = start;

    if (processor->isSuspended())
        blockView.clear();
    else
        processor->processBlock (blockView, noMidi);
}

void ClapProcessorAdapter::applyInputEvent (const clap_event_header_t& event)
{
    if (event.space_id != CLAP_CORE_EVENT_SPACE_ID)
        return;

    if (event.type == CLAP_EVENT_PARAM_VALUE && event.size >= sizeof (clap_event_param_value_t))
    {
        const auto& change = reinterpret_cast<const clap_event_param_value_t&> (event);

        if (const auto* entry = findParameter (change.param_id, change.cookie))
        {
            const auto normalised = entry->toNormalised (change.value);

            if (entry->parameter->getValue() != normalised)
            {
                const juce::ScopedValueSetter<bool> fromHost (applyingHostChange, true);
                entry->parameter->setValueNotifyingHost (normalised);
            }
        }
    }
    else if (event.type == CLAP_EVENT_TRANSPORT && event.size >= sizeof (clap_event_transport_t))
    {
        setTransport (reinterpret_cast<const clap_event_transport_t&> (event), event.time);
    }
}

void ClapProcessorAdapter::setTransport (const clap_event_transport_t& t, uint32_t atSample)
{
    transport.valid = true;
    transport.flags = t.flags;
    transport.tempo = t.tempo;
    transport.beats = (double) t.song_pos_beats / (double) CLAP_BEATTIME_FACTOR;
    transport.seconds = (double) t.song_pos_seconds / (double) CLAP_SECTIME_FACTOR;
    transport.barStartBeats = (double) t.bar_start / (double) CLAP_BEATTIME_FACTOR;
    transport.barNumber = t.bar_number;
    transport.numerator = t.tsig_num;
    transport.denominator = t.tsig_denom;
    transport.loopStartBeats = (double) t.loop_start_beats / (double) CLAP_BEATTIME_FACTOR;
    transport.loopEndBeats = (double) t.loop_end_beats / (double) CLAP_BEATTIME_FACTOR;
    transport.anchorSample = atSample;
}

const ClapProcessorAdapter::ParameterEntry* ClapProcessorAdapter::findParameter (clap_id id, void* cookie) const noexcept
{
    // The cookie is the entry we handed out in get_info; trust it only when it says the same id.
    if (cookie != nullptr)
    {
        const auto* entry = static_cast<const ParameterEntry*> (cookie);

        if (entry >= parameters.data() && entry < parameters.data() + parameters.size() && entry->id == id)
            return entry;
    }

    const auto it = std::lower_bound (parametersById.begin(), parametersById.end(), std::make_pair (id, (size_t) 0));

    if (it != parametersById.end() && it->first == id)
        return &parameters[it->second];

    return nullptr;
}

//==============================================================================
juce::Optional<juce::AudioPlayHead::PositionInfo> ClapProcessorAdapter::getPosition() const
{
    if (! transport.valid)
        return {};

    PositionInfo info;
    const auto sampleRate = processor != nullptr ? processor->getSampleRate() : 0.0;
    // The snapshot describes the sample it arrived at; the range being processed may start later.
    const auto offsetSamples = rangeStartSample > transport.anchorSample ? rangeStartSample - transport.anchorSample : 0u;
    const auto offsetSeconds = sampleRate > 0.0 ? (double) offsetSamples / sampleRate : 0.0;

    info.setIsPlaying ((transport.flags & CLAP_TRANSPORT_IS_PLAYING) != 0);
    info.setIsRecording ((transport.flags & CLAP_TRANSPORT_IS_RECORDING) != 0);
    info.setIsLooping ((transport.flags & CLAP_TRANSPORT_IS_LOOP_ACTIVE) != 0);

    const bool hasTempo = (transport.flags & CLAP_TRANSPORT_HAS_TEMPO) != 0;

    if (hasTempo)
        info.setBpm (transport.tempo);

    if ((transport.flags & CLAP_TRANSPORT_HAS_BEATS_TIMELINE) != 0)
    {
        const auto advance = info.getIsPlaying() && hasTempo ? offsetSeconds * transport.tempo / 60.0 : 0.0;
        info.setPpqPosition (transport.beats + advance);
        info.setPpqPositionOfLastBarStart (transport.barStartBeats);
        info.setBarCount (transport.barNumber);

        if ((transport.flags & CLAP_TRANSPORT_IS_LOOP_ACTIVE) != 0)
            info.setLoopPoints (juce::AudioPlayHead::LoopPoints { transport.loopStartBeats, transport.loopEndBeats });
    }

    if ((transport.flags & CLAP_TRANSPORT_HAS_SECONDS_TIMELINE) != 0)
    {
        const auto seconds = transport.seconds + (info.getIsPlaying() ? offsetSeconds : 0.0);
        info.setTimeInSeconds (seconds);

        if (sampleRate > 0.0)
            info.setTimeInSamples ((int64_t) std::llround (seconds * sampleRate));
    }

    if ((transport.flags & CLAP_TRANSPORT_HAS_TIME_SIGNATURE) != 0 && transport.numerator > 0 && transport.denominator > 0)
        info.setTimeSignature (juce::AudioPlayHead::TimeSignature { transport.numerator, transport.denominator });

    return info;
}

//==============================================================================
void ClapProcessorAdapter::pushOutgoingEvent (uint16_t type, clap_id id, double value)
{
    {
        const juce::SpinLock::ScopedLockType writers (outgoingWriteLock);
        const auto scope = outgoingFifo.write (1);

        // A full queue drops the edit; the host learns the final value at its next rescan.
        if (scope.blockSize1 > 0)
            outgoing[(size_t) scope.startIndex1] = { type, id, value };
        else if (scope.blockSize2 > 0)
            outgoing[(size_t) scope.startIndex2] = { type, id, value };
        else
            rescanPending = true;
    }

    markDirtyPending = true;

    // From the audio thread the edit goes out with this very block; elsewhere the host is asked
    // for a flush (or a process call) to collect it.
    if (! onAudioThread)
    {
        if (hostParams != nullptr && hostParams->request_flush != nullptr)
            hostParams->request_flush (&host);

        if (host.request_callback != nullptr)
            host.request_callback (&host);
    }
}

void ClapProcessorAdapter::writeOutgoingEvents (const clap_output_events_t& out)
{
    const auto numReady = outgoingFifo.getNumReady();

    if (numReady == 0)
        return;

    const auto scope = outgoingFifo.read (numReady);

    auto send = [&] (const OutgoingEvent& e)
    {
        if (e.type == CLAP_EVENT_PARAM_VALUE)
        {
            clap_event_param_value_t event {};
            event.header = { (uint32_t) sizeof (event), 0, CLAP_CORE_EVENT_SPACE_ID, CLAP_EVENT_PARAM_VALUE, 0 };
            event.param_id = e.id;
            event.note_id = -1;
            event.port_index = -1;
            event.channel = -1;
            event.key = -1;
            event.value = e.value;

            if (const auto* entry = findParameter (e.id, nullptr))
                event.cookie = const_cast<ParameterEntry*> (entry);

            out.try_push (&out, &event.header);
        }
        else
        {
            clap_event_param_gesture_t event {};
            event.header = { (uint32_t) sizeof (event), 0, CLAP_CORE_EVENT_SPACE_ID, e.type, 0 };
            event.param_id = e.id;
            out.try_push (&out, &event.header);
        }
    };

    for (int i = 0; i < scope.blockSize1; ++i)
        send (outgoing[(size_t) (scope.startIndex1 + i)]);

    for (int i = 0; i < scope.blockSize2; ++i)
        send (outgoing[(size_t) (scope.startIndex2 + i)]);
}

void ClapProcessorAdapter::audioProcessorParameterChanged (juce::AudioProcessor*, int index, float newValue)
{
    if (applyingHostChange || ! juce::isPositiveAndBelow (index, (int) parameters.size()))
        return;

    const auto& entry = parameters[(size_t) index];
    pushOutgoingEvent (CLAP_EVENT_PARAM_VALUE, entry.id, entry.toPlain (newValue));
}

void ClapProcessorAdapter::audioProcessorParameterChangeGestureBegin (juce::AudioProcessor*, int index)
{
    if (! applyingHostChange && juce::isPositiveAndBelow (index, (int) parameters.size()))
        pushOutgoingEvent (CLAP_EVENT_PARAM_GESTURE_BEGIN, parameters[(size_t) index].id, 0.0);
}

void ClapProcessorAdapter::audioProcessorParameterChangeGestureEnd (juce::AudioProcessor*, int index)
{
    if (! applyingHostChange && juce::isPositiveAndBelow (index, (int) parameters.size()))
        pushOutgoingEvent (CLAP_EVENT_PARAM_GESTURE_END, parameters[(size_t) index].id, 0.0);
}

void ClapProcessorAdapter::audioProcessorChanged (juce::AudioProcessor*, const ChangeDetails& details)
{
    // Names and values may have changed (a preset or a state was loaded): the host reads them
    // again. The parameter list itself never changes, so no full rescan is needed.
    if (details.parameterInfoChanged || details.programChanged)
        rescanPending = true;

    if (details.programChanged && ! applyingHostChange)
        markDirtyPending = true;

    if (details.latencyChanged && processor != nullptr && processor->getLatencySamples() != lastReportedLatency)
        restartPending = true;

    // Inside a state load the load itself finishes the work on the main thread.
    if (! isMainThread())
        host.request_callback (&host);
    else if (! applyingHostChange)
        onMainThread();
}

void ClapProcessorAdapter::onMainThread()
{
    if (editorEventLoop != nullptr && editorEventLoop->needsSynchronising())
        editorEventLoop->synchroniseDescriptors();

    if (rescanPending.exchange (false) && hostParams != nullptr)
        hostParams->rescan (&host, CLAP_PARAM_RESCAN_VALUES | CLAP_PARAM_RESCAN_TEXT);

    if (markDirtyPending.exchange (false) && hostState != nullptr)
        hostState->mark_dirty (&host);

    if (restartPending.exchange (false) && processor != nullptr)
    {
        lastReportedLatency = processor->getLatencySamples();

        // A new latency is only taken while deactivated: an active plug-in asks for a restart.
        if (isActive)
            host.request_restart (&host);
        else if (hostLatency != nullptr)
            hostLatency->changed (&host);
    }
}

//==============================================================================
bool ClapProcessorAdapter::getParameterInfo (uint32_t index, clap_param_info_t& info) const
{
    if (index >= parameters.size())
        return false;

    const auto& entry = parameters[index];
    const auto* p = entry.parameter;

    info = {};
    info.id = entry.id;
    info.cookie = const_cast<ParameterEntry*> (&entry);
    info.flags = p->isAutomatable() ? CLAP_PARAM_IS_AUTOMATABLE : 0u;

    if (entry.numSteps > 1)
    {
        info.flags |= CLAP_PARAM_IS_STEPPED;

        if (! p->isBoolean())
            info.flags |= CLAP_PARAM_IS_ENUM;
    }

    p->getName ((int) CLAP_NAME_SIZE - 1).copyToUTF8 (info.name, CLAP_NAME_SIZE);
    info.module[0] = 0;
    info.min_value = 0.0;
    info.max_value = entry.maxPlain();
    info.default_value = entry.toPlain (p->getDefaultValue());
    return true;
}

bool ClapProcessorAdapter::getParameterValue (clap_id id, double& value) const
{
    if (const auto* entry = findParameter (id, nullptr))
    {
        value = entry->toPlain (entry->parameter->getValue());
        return true;
    }

    return false;
}

bool ClapProcessorAdapter::parameterValueToText (clap_id id, double value, char* buffer, uint32_t capacity) const
{
    const auto* entry = findParameter (id, nullptr);

    if (entry == nullptr || buffer == nullptr || capacity == 0)
        return false;

    // Hosts have no separate unit field for CLAP, so the unit goes into the text.
    auto text = entry->parameter->getText (entry->toNormalised (value), (int) capacity - 1);

    if (entry->label.isNotEmpty())
        text << " " << entry->label;

    text.copyToUTF8 (buffer, capacity);
    return true;
}

bool ClapProcessorAdapter::parameterTextToValue (clap_id id, const char* text, double& value) const
{
    const auto* entry = findParameter (id, nullptr);

    if (entry == nullptr || text == nullptr)
        return false;

    const auto trimmed = juce::String::fromUTF8 (text).trim();

    // Switches and lists answer to any of their own texts, with or without the unit, so that
    // every text we produce reads back as the value it came from.
    if (entry->numSteps > 1)
    {
        for (int step = 0; step < entry->numSteps; ++step)
        {
            const auto stepText = entry->parameter->getText (entry->toNormalised (step), 0);

            if (trimmed.equalsIgnoreCase (stepText)
                || (entry->label.isNotEmpty() && trimmed.equalsIgnoreCase (stepText + " " + entry->label)))
            {
                value = (double) step;
                return true;
            }
        }
    }
    else if (! trimmed.containsAnyOf ("0123456789"))
    {
        return false;
    }

    value = entry->toPlain (entry->parameter->getValueForText (trimmed));
    return true;
}

void ClapProcessorAdapter::flushParameters (const clap_input_events_t* in, const clap_output_events_t* out)
{
    if (processor == nullptr)
        return;

    if (in != nullptr)
    {
        const auto numEvents = in->size (in);

        for (uint32_t i = 0; i < numEvents; ++i)
            if (const auto* event = in->get (in, i))
                applyInputEvent (*event);
    }

    if (out != nullptr)
        writeOutgoingEvents (*out);
}

//==============================================================================
bool ClapProcessorAdapter::saveState (const clap_ostream_t& stream)
{
    if (processor == nullptr)
        return false;

    juce::MemoryBlock data;
    processor->getStateInformation (data);

    const auto* bytes = static_cast<const char*> (data.getData());
    uint64_t written = 0;

    while (written < data.getSize())
    {
        const auto n = stream.write (&stream, bytes + written, data.getSize() - written);

        if (n <= 0)
            return false;

        written += (uint64_t) n;
    }

    return true;
}

bool ClapProcessorAdapter::loadState (const clap_istream_t& stream)
{
    if (processor == nullptr)
        return false;

    juce::MemoryOutputStream data;
    char chunk[4096];

    for (;;)
    {
        const auto n = stream.read (&stream, chunk, sizeof (chunk));

        if (n < 0)
            return false;

        if (n == 0)
            break;

        data.write (chunk, (size_t) n);
    }

    {
        // The host set these values itself; it re-reads them all with the rescan below.
        const juce::ScopedValueSetter<bool> fromHost (applyingHostChange, true);
        processor->setStateInformation (data.getData(), (int) data.getDataSize());
    }

    rescanPending = true;
    onMainThread();
    return true;
}

//==============================================================================
bool ClapProcessorAdapter::hostCanRunEditorEventLoop() const noexcept
{
    return hostTimers != nullptr && hostFds != nullptr
        && hostTimers->register_timer != nullptr && hostTimers->unregister_timer != nullptr
        && hostFds->register_fd != nullptr && hostFds->unregister_fd != nullptr;
}

bool ClapProcessorAdapter::createEditor (const char* api, bool isFloating)
{
    if (processor == nullptr || editor != nullptr || isFloating
        || api == nullptr || std::strcmp (api, CLAP_WINDOW_API_X11) != 0
        || ! processor->hasEditor())
        return false;

    if (messageLoop == ClapMessageLoop::moduleThread)
    {
        // Without host timers and descriptors nobody would run the framework's message loop in
        // the thread that owns the window.
        if (! hostCanRunEditorEventLoop())
            return false;

        editorEventLoop = std::make_unique<ClapEditorEventLoop> (host, *hostTimers, *hostFds);
    }
    editor.reset (processor->createEditorIfNeeded());

    if (editor == nullptr)
    {
        editorEventLoop.reset();
        return false;
    }

    editor->addComponentListener (this);
    return true;
}

void ClapProcessorAdapter::destroyEditor()
{
    if (editor != nullptr)
    {
        editor->removeComponentListener (this);

        if (editor->isOnDesktop())
            editor->removeFromDesktop();

        editor.reset();
    }

    editorEventLoop.reset();
}

bool ClapProcessorAdapter::setEditorParent (const clap_window_t& window)
{
    if (editor == nullptr || window.api == nullptr || std::strcmp (window.api, CLAP_WINDOW_API_X11) != 0 || window.x11 == 0)
        return false;

    editor->setOpaque (true);
    editor->addToDesktop (0, reinterpret_cast<void*> ((juce::pointer_sized_uint) window.x11));
    editor->setVisible (true);
    return true;
}

bool ClapProcessorAdapter::getEditorSize (uint32_t& width, uint32_t& height) const
{
    if (editor == nullptr)
        return false;

    width = (uint32_t) editor->getWidth();
    height = (uint32_t) editor->getHeight();
    return true;
}

bool ClapProcessorAdapter::editorCanResize() const
{
    return editor != nullptr && editor->isResizable();
}

bool ClapProcessorAdapter::setEditorSize (uint32_t width, uint32_t height)
{
    if (editor == nullptr)
        return false;

    if (! editor->isResizable())
        return (int) width == editor->getWidth() && (int) height == editor->getHeight();

    const juce::ScopedValueSetter<bool> fromHost (resizingFromHost, true);
    editor->setSize ((int) width, (int) height);
    return true;
}

bool ClapProcessorAdapter::showEditor (bool shouldBeVisible)
{
    if (editor == nullptr)
        return false;

    editor->setVisible (shouldBeVisible);
    return true;
}

void ClapProcessorAdapter::componentMovedOrResized (juce::Component& component, bool, bool wasResized)
{
    // The editor picked another size itself: the host resizes the window that holds it.
    if (wasResized && ! resizingFromHost && hostGui != nullptr && hostGui->request_resize != nullptr)
        hostGui->request_resize (&host, (uint32_t) component.getWidth(), (uint32_t) component.getHeight());
}

//==============================================================================
const clap_plugin_audio_ports_t ClapProcessorAdapter::audioPortsExtension
{
    [] (const clap_plugin_t*, bool) -> uint32_t { return 1; },
    [] (const clap_plugin_t*, uint32_t index, bool isInput, clap_audio_port_info_t* info)
    {
        if (index != 0 || info == nullptr)
            return false;

        *info = {};
        info->id = 0;
        std::strncpy (info->name, isInput ? "Input" : "Output", CLAP_NAME_SIZE - 1);
        info->flags = CLAP_AUDIO_PORT_IS_MAIN;
        info->channel_count = (uint32_t) numProcessedChannels;
        info->port_type = CLAP_PORT_STEREO;
        info->in_place_pair = 0;
        return true;
    }
};

const clap_plugin_params_t ClapProcessorAdapter::paramsExtension
{
    [] (const clap_plugin_t* p) { return (uint32_t) from (p).parameters.size(); },
    [] (const clap_plugin_t* p, uint32_t index, clap_param_info_t* info)
    {
        return info != nullptr && from (p).getParameterInfo (index, *info);
    },
    [] (const clap_plugin_t* p, clap_id id, double* value)
    {
        return value != nullptr && from (p).getParameterValue (id, *value);
    },
    [] (const clap_plugin_t* p, clap_id id, double value, char* buffer, uint32_t capacity)
    {
        return from (p).parameterValueToText (id, value, buffer, capacity);
    },
    [] (const clap_plugin_t* p, clap_id id, const char* text, double* value)
    {
        return value != nullptr && from (p).parameterTextToValue (id, text, *value);
    },
    [] (const clap_plugin_t* p, const clap_input_events_t* in, const clap_output_events_t* out)
    {
        from (p).flushParameters (in, out);
    }
};

const clap_plugin_state_t ClapProcessorAdapter::stateExtension
{
    [] (const clap_plugin_t* p, const clap_ostream_t* stream) { return stream != nullptr && from (p).saveState (*stream); },
    [] (const clap_plugin_t* p, const clap_istream_t* stream) { return stream != nullptr && from (p).loadState (*stream); }
};

const clap_plugin_latency_t ClapProcessorAdapter::latencyExtension
{
    [] (const clap_plugin_t* p)
    {
        auto& self = from (p);
        return self.processor != nullptr ? (uint32_t) juce::jmax (0, self.processor->getLatencySamples()) : 0u;
    }
};

const clap_plugin_tail_t ClapProcessorAdapter::tailExtension
{
    [] (const clap_plugin_t* p)
    {
        auto& self = from (p);

        if (self.processor == nullptr)
            return 0u;

        const auto seconds = self.processor->getTailLengthSeconds();

        if (std::isinf (seconds))
            return UINT32_MAX;

        return (uint32_t) juce::jlimit (0.0, (double) (UINT32_MAX - 1), std::ceil (seconds * self.processor->getSampleRate()));
    }
};

const clap_plugin_gui_t ClapProcessorAdapter::guiExtension
{
    [] (const clap_plugin_t*, const char* api, bool isFloating)
    {
        return ! isFloating && api != nullptr && std::strcmp (api, CLAP_WINDOW_API_X11) == 0;
    },
    [] (const clap_plugin_t*, const char** api, bool* isFloating)
    {
        if (api == nullptr || isFloating == nullptr)
            return false;

        *api = CLAP_WINDOW_API_X11;
        *isFloating = false;
        return true;
    },
    [] (const clap_plugin_t* p, const char* api, bool isFloating) { return from (p).createEditor (api, isFloating); },
    [] (const clap_plugin_t* p) { from (p).destroyEditor(); },
    [] (const clap_plugin_t*, double) { return false; },
    [] (const clap_plugin_t* p, uint32_t* width, uint32_t* height)
    {
        return width != nullptr && height != nullptr && from (p).getEditorSize (*width, *height);
    },
    [] (const clap_plugin_t* p) { return from (p).editorCanResize(); },
    [] (const clap_plugin_t* p, clap_gui_resize_hints_t* hints)
    {
        if (hints == nullptr)
            return false;

        const auto resizable = from (p).editorCanResize();
        *hints = { resizable, resizable, false, 0, 0 };
        return true;
    },
    [] (const clap_plugin_t* p, uint32_t* width, uint32_t* height)
    {
        // A fixed-size editor has exactly one size to offer.
        auto& self = from (p);

        if (width == nullptr || height == nullptr || self.editorCanResize())
            return self.editorCanResize();

        return self.getEditorSize (*width, *height);
    },
    [] (const clap_plugin_t* p, uint32_t width, uint32_t height) { return from (p).setEditorSize (width, height); },
    [] (const clap_plugin_t* p, const clap_window_t* window) { return window != nullptr && from (p).setEditorParent (*window); },
    [] (const clap_plugin_t*, const clap_window_t*) { return false; },
    [] (const clap_plugin_t*, const char*) {},
    [] (const clap_plugin_t* p) { return from (p).showEditor (true); },
    [] (const clap_plugin_t* p) { return from (p).showEditor (false); }
};

const clap_plugin_timer_support_t ClapProcessorAdapter::timerSupportExtension
{
    [] (const clap_plugin_t* p, clap_id timerId)
    {
        auto& self = from (p);

        if (self.editorEventLoop != nullptr)
            self.editorEventLoop->onTimer (timerId);
    }
};

const clap_plugin_posix_fd_support_t ClapProcessorAdapter::posixFdSupportExtension
{
    [] (const clap_plugin_t* p, int fd, clap_posix_fd_flags_t)
    {
        auto& self = from (p);

        if (self.editorEventLoop != nullptr)
            self.editorEventLoop->onFd (fd);
    }
};

const void* ClapProcessorAdapter::getExtension (const clap_plugin_t*, const char* id)
{
    if (id == nullptr)
        return nullptr;

    const std::pair<const char*, const void*> extensions[] {
        { CLAP_EXT_AUDIO_PORTS, &audioPortsExtension },
        { CLAP_EXT_PARAMS, &paramsExtension },
        { CLAP_EXT_STATE, &stateExtension },
        { CLAP_EXT_LATENCY, &latencyExtension },
        { CLAP_EXT_TAIL, &tailExtension },
        { CLAP_EXT_GUI, &guiExtension },
        { CLAP_EXT_TIMER_SUPPORT, &timerSupportExtension },
        { CLAP_EXT_POSIX_FD_SUPPORT, &posixFdSupportExtension },
    };

    for (const auto& [name, extension] : extensions)
        if (std::strcmp (id, name) == 0)
            return extension;

    return nullptr;
}
