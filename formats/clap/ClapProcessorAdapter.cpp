#include "ClapProcessorAdapter.h"

#include "ClapAudioPorts.h"

// The plug-in's entry point. Called directly, so the processor's wrapper type stays undefined.
juce::AudioProcessor* JUCE_CALLTYPE createPluginFilter();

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
    plugin.reset = [] (const clap_plugin_t* p) { from (p).reset(); };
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

    if (processor->getTotalNumInputChannels() != ClapAudioPorts::numChannels
        || processor->getTotalNumOutputChannels() != ClapAudioPorts::numChannels)
        return false;

    if (! parameters.build (processor->getParameters()))
        return false;

    lastReportedLatency = processor->getLatencySamples();

    processor->setPlayHead (&playHead);
    processor->addListener (this);
    return true;
}

bool ClapProcessorAdapter::activate (double sampleRate, uint32_t maxFrames)
{
    if (processor == nullptr || sampleRate <= 0.0 || maxFrames == 0)
        return false;

    maxFramesPerBlock = maxFrames;

    // Everything process() touches is sized here, so that process() never allocates.
    scratch.setSize (ClapAudioPorts::numChannels, (int) maxFrames, false, true, false);
    noMidi.ensureSize (256);
    playHead.prepare (sampleRate);

    processor->setRateAndBufferSizeDetails (sampleRate, (int) maxFrames);
    processor->setNonRealtime (renderOffline);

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

void ClapProcessorAdapter::reset()
{
    if (processor != nullptr)
    {
        const juce::ScopedLock sl (processor->getCallbackLock());
        processor->reset();
    }
}

//==============================================================================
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
