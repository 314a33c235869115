#pragma once

#include <JuceHeader.h>

#include <skelvane_clap/clap_abi.h>

#include "ClapEditorEventLoop.h"
#include "ClapOutgoingEventQueue.h"
#include "ClapParameterTable.h"
#include "ClapPlayHead.h"

#include <atomic>
#include <memory>
#include <optional>
#include <thread>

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

/** One CLAP plug-in instance around a framework processor made by createPluginFilter().

    Threads, as the CLAP interface assigns them: the life cycle, the parameter information and
    texts, the state, the editor and the timer and descriptor callbacks come from the host's
    main thread; process(), reset(), start/stop_processing come from its audio thread; flush()
    from the audio thread while processing runs and from the main thread otherwise. The
    framework's message thread is the module's own thread, or the host's main thread while the
    editor is open (see ClapEditorEventLoop).

    The adapter's work is spread over files by role: the life cycle (ClapProcessorAdapter.cpp),
    audio processing (ClapAdapterProcess.cpp, cutting blocks with ClapBlockSplitter.h, buffers
    from ClapAudioPorts), parameters (ClapAdapterParameters.cpp on ClapParameterTable and
    ClapOutgoingEventQueue), the state (ClapAdapterState.cpp), the editor
    (ClapAdapterEditor.cpp), the play head (ClapPlayHead) and the extension tables handed to the
    host (ClapAdapterExtensions.cpp).
*/
class ClapProcessorAdapter : private juce::AudioProcessorListener,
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
    // Life cycle
    bool init();
    bool activate (double sampleRate, uint32_t maxFrames);
    void deactivate();
    void reset();
    void onMainThread();

    // Audio
    clap_process_status process (const clap_process_t& process);
    void processRange (float* const* channels, uint32_t start, uint32_t length);
    bool inputEventChangesSomething (const clap_event_header_t& event) const noexcept;
    void applyInputEvent (const clap_event_header_t& event);

    // Parameters
    void flushParameters (const clap_input_events_t* in, const clap_output_events_t* out);
    void pushOutgoingEvent (uint16_t type, clap_id id, double value);
    void writeOutgoingEvents (const clap_output_events_t& out);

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
    static const clap_plugin_render_t renderExtension;
    static const clap_plugin_gui_t guiExtension;
    static const clap_plugin_timer_support_t timerSupportExtension;
    static const clap_plugin_posix_fd_support_t posixFdSupportExtension;

    /** Set while the adapter itself pushes a host value or a host state into the processor, so
        that the resulting change notifications are not sent back to the host as edits. */
    static inline thread_local bool applyingHostChange = false;

    /** Set on the thread that runs process(): the host must not be called from there. */
    static inline thread_local bool onAudioThread = false;

    //==============================================================================
    // Declared first, destroyed last: the framework must outlive everything below.
    juce::ScopedJuceInitialiser_GUI frameworkInitialiser;
    const ClapMessageLoop messageLoop;
    std::optional<ModuleMessageThread> moduleMessageThread;

    const clap_host_t& host;
    clap_plugin_t plugin {};
    const std::thread::id mainThreadId;

    const clap_host_params_t* hostParams = nullptr;
    const clap_host_state_t* hostState = nullptr;
    const clap_host_latency_t* hostLatency = nullptr;
    const clap_host_gui_t* hostGui = nullptr;
    const clap_host_timer_support_t* hostTimers = nullptr;
    const clap_host_posix_fd_support_t* hostFds = nullptr;

    ClapPlayHead playHead;
    std::unique_ptr<juce::AudioProcessor> processor;
    ClapParameterTable parameters;

    // Audio thread, sized in activate()
    juce::AudioBuffer<float> scratch;
    juce::AudioBuffer<float> blockView;
    juce::MidiBuffer noMidi;
    uint32_t maxFramesPerBlock = 0;
    bool isActive = false;
    bool renderOffline = false;   // the host's render mode; reaches the processor at activation
    int lastReportedLatency = 0;

    // Edits from the editor and the framework, for the host
    ClapOutgoingEventQueue outgoing;

    // Work that must wait for the host's main thread
    std::atomic<bool> rescanPending { false };
    std::atomic<bool> markDirtyPending { false };
    std::atomic<bool> restartPending { false };

    std::unique_ptr<ClapEditorEventLoop> editorEventLoop;
    std::unique_ptr<juce::AudioProcessorEditor> editor;
    bool resizingFromHost = false;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (ClapProcessorAdapter)
};
