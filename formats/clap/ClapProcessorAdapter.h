#pragma once

#include <JuceHeader.h>

#include <skelvane_clap/clap_abi.h>

#include "ClapEditorEventLoop.h"

#include <atomic>
#include <memory>
#include <optional>
#include <thread>
#include <vector>

/** One CLAP plug-in instance around a framework processor made by createPluginFilter().

    Threads, as the CLAP interface assigns them: the life cycle, the parameter information and
    texts, the state, the editor and the timer and descriptor callbacks come from the host's
    main thread; process(), reset(), start/stop_processing come from its audio thread; flush()
    from the audio thread while processing runs and from the main thread otherwise. The
    framework's message thread is the module's own thread, or the host's main thread while the
    editor is open (see ClapEditorEventLoop).

    Host parameter values are plain values: continuous parameters use their normalised value
    0..1, switches and lists the step index 0..n-1.
*/
/** Who runs the framework's message loop. */
enum class ClapMessageLoop
{
    /** A plug-in module: the module's own thread, handed to the host's main thread while an
        editor is open (the host's timers and descriptors then drive it). */
    moduleThread,

    /** The adapter is linked into a program whose main thread already runs the framework's
        message loop and is the host's main thread; nothing needs to move. */
    hostThread
};

class ClapProcessorAdapter : private juce::AudioProcessorListener,
                             private juce::AudioPlayHead,
                             private juce::ComponentListener
{
public:
    ClapProcessorAdapter (const clap_host_t& host, const clap_plugin_descriptor_t& descriptor, ClapMessageLoop);
    ~ClapProcessorAdapter() override;

    const clap_plugin_t* getClapPlugin() const noexcept { return &plugin; }

    /** The processor, after a successful init(); for a program that links the adapter directly
        and wants to act as the editor would. */
    juce::AudioProcessor* getProcessor() const noexcept { return processor.get(); }

private:
    //==============================================================================
    struct ParameterEntry
    {
        juce::AudioProcessorParameter* parameter = nullptr;
        clap_id id = CLAP_INVALID_ID;
        int numSteps = 0; // 0: continuous
        juce::String label;

        double toPlain (float normalised) const noexcept;
        float toNormalised (double plain) const noexcept;
        double maxPlain() const noexcept { return numSteps > 1 ? (double) (numSteps - 1) : 1.0; }
    };

    /** An edit made on the plug-in's side, waiting for the next process() or flush(). */
    struct OutgoingEvent
    {
        uint16_t type = 0;
        clap_id id = CLAP_INVALID_ID;
        double value = 0.0;
    };

    struct Transport
    {
        bool valid = false;
        uint32_t flags = 0;
        double tempo = 120.0;
        double beats = 0.0, seconds = 0.0, barStartBeats = 0.0;
        int32_t barNumber = 0;
        int numerator = 4, denominator = 4;
        double loopStartBeats = 0.0, loopEndBeats = 0.0;
        uint32_t anchorSample = 0; // the sample inside the block that the snapshot describes
    };

    //==============================================================================
    bool init();
    bool activate (double sampleRate, uint32_t maxFrames);
    void deactivate();
    clap_process_status process (const clap_process_t& process);
    void onMainThread();

    void processRange (float* const* channels, int numChannels, uint32_t start, uint32_t length);
    void applyInputEvent (const clap_event_header_t& event);
    void setTransport (const clap_event_transport_t& t, uint32_t atSample);
    void writeOutgoingEvents (const clap_output_events_t& out);
    void pushOutgoingEvent (uint16_t type, clap_id id, double value);
    const ParameterEntry* findParameter (clap_id id, void* cookie) const noexcept;

    // Parameters
    bool getParameterInfo (uint32_t index, clap_param_info_t& info) const;
    bool getParameterValue (clap_id id, double& value) const;
    bool parameterValueToText (clap_id id, double value, char* buffer, uint32_t capacity) const;
    bool parameterTextToValue (clap_id id, const char* text, double& value) const;
    void flushParameters (const clap_input_events_t* in, const clap_output_events_t* out);

    // State
    bool saveState (const clap_ostream_t& stream);
    bool loadState (const clap_istream_t& stream);

    // Editor
    bool createEditor (const char* api, bool isFloating);
    void destroyEditor();
    bool setEditorParent (const clap_window_t& window);
    bool getEditorSize (uint32_t& width, uint32_t& height) const;
    bool editorCanResize() const;
    bool setEditorSize (uint32_t width, uint32_t height);
    bool showEditor (bool shouldBeVisible);
    bool hostCanRunEditorEventLoop() const noexcept;

    bool isMainThread() const noexcept { return std::this_thread::get_id() == mainThreadId; }

    // juce::AudioProcessorListener
    void audioProcessorParameterChanged (juce::AudioProcessor*, int index, float newValue) override;
    void audioProcessorChanged (juce::AudioProcessor*, const ChangeDetails&) override;
    void audioProcessorParameterChangeGestureBegin (juce::AudioProcessor*, int index) override;
    void audioProcessorParameterChangeGestureEnd (juce::AudioProcessor*, int index) override;

    // juce::AudioPlayHead
    juce::Optional<PositionInfo> getPosition() const override;

    // juce::ComponentListener
    void componentMovedOrResized (juce::Component&, bool wasMoved, bool wasResized) override;

    //==============================================================================
    // The interface tables handed to the host; plain functions that find the instance again.
    static ClapProcessorAdapter& from (const clap_plugin_t* p) { return *static_cast<ClapProcessorAdapter*> (p->plugin_data); }
    static const void* getExtension (const clap_plugin_t*, const char* id);

    static const clap_plugin_audio_ports_t audioPortsExtension;
    static const clap_plugin_params_t paramsExtension;
    static const clap_plugin_state_t stateExtension;
    static const clap_plugin_latency_t latencyExtension;
    static const clap_plugin_tail_t tailExtension;
    static const clap_plugin_gui_t guiExtension;
    static const clap_plugin_timer_support_t timerSupportExtension;
    static const clap_plugin_posix_fd_support_t posixFdSupportExtension;

    //==============================================================================
    // Declared first, destroyed last: the framework must outlive everything below.
    juce::ScopedJuceInitialiser_GUI frameworkInitialiser;
    const ClapMessageLoop messageLoop;
    std::optional<ClapModuleMessageThread> moduleMessageThread;

    const clap_host_t& host;
    clap_plugin_t plugin {};
    const std::thread::id mainThreadId;

    const clap_host_params_t* hostParams = nullptr;
    const clap_host_state_t* hostState = nullptr;
    const clap_host_latency_t* hostLatency = nullptr;
    const clap_host_gui_t* hostGui = nullptr;
    const clap_host_timer_support_t* hostTimers = nullptr;
    const clap_host_posix_fd_support_t* hostFds = nullptr;

    std::unique_ptr<juce::AudioProcessor> processor;
    std::vector<ParameterEntry> parameters;               // host order
    std::vector<std::pair<clap_id, size_t>> parametersById; // sorted by id, for the audio thread

    // Audio thread, sized in activate()
    juce::AudioBuffer<float> scratch;
    juce::AudioBuffer<float> blockView;
    juce::MidiBuffer noMidi;
    Transport transport;
    uint32_t rangeStartSample = 0; // where the range being processed starts inside the block
    uint32_t maxFramesPerBlock = 0;
    bool isActive = false;
    int lastReportedLatency = 0;

    // Edits from the editor and the framework, for the host; many writers, one reader.
    static constexpr int outgoingCapacity = 4096;
    std::vector<OutgoingEvent> outgoing;
    juce::AbstractFifo outgoingFifo { outgoingCapacity };
    juce::SpinLock outgoingWriteLock;

    // Work that must wait for the host's main thread
    std::atomic<bool> rescanPending { false };
    std::atomic<bool> markDirtyPending { false };
    std::atomic<bool> restartPending { false };

    std::unique_ptr<ClapEditorEventLoop> editorEventLoop;
    std::unique_ptr<juce::AudioProcessorEditor> editor;
    bool resizingFromHost = false;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (ClapProcessorAdapter)
};
