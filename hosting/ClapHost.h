#pragma once

#include <JuceHeader.h>

#include <skelvane_clap/clap_abi.h>

#include <atomic>
#include <memory>
#include <optional>
#include <thread>
#include <vector>

namespace skelvane::hosting
{

/** An opened .clap file with its entry initialised; closed when the last user lets go. */
class ClapModule
{
public:
    static std::shared_ptr<ClapModule> open (const juce::File& file, juce::String& error);
    ~ClapModule();

    const clap_plugin_entry_t& getEntry() const noexcept { return *entry; }
    /** Null when the module has no plug-in factory. */
    const clap_plugin_factory_t* getFactory() const;
    std::vector<const clap_plugin_descriptor_t*> getDescriptors() const;

private:
    ClapModule() = default;

    void* handle = nullptr;
    const clap_plugin_entry_t* entry = nullptr;
};

//==============================================================================
/** Events for one process or flush call, stored ahead so that handing them over allocates
    nothing. Keep them sorted by time, as a host must. */
class ClapEventList
{
public:
    ClapEventList();

    void clear() noexcept { events.clear(); }
    void addParameterValue (uint32_t time, clap_id id, double value);
    void addGesture (uint32_t time, clap_id id, bool begin);
    void addTransport (uint32_t time, const clap_event_transport_t& transport);

    const clap_input_events_t* get() const noexcept { return &list; }

private:
    union Event
    {
        clap_event_header_t header;
        clap_event_param_value_t value;
        clap_event_param_gesture_t gesture;
        clap_event_transport_t transport;
    };

    std::vector<Event> events;
    clap_input_events_t list {};
};

/** An event the plug-in sent to the host. */
struct ClapOutputEvent
{
    uint16_t type = 0;
    uint32_t time = 0;
    clap_id paramId = CLAP_INVALID_ID;
    double value = 0.0;
};

//==============================================================================
/** Our host for one CLAP plug-in instance.

    The thread that constructs it is the host's main thread; every main-thread call of the
    interface is made from there. The thread that calls startProcessing() becomes the audio
    thread until stopProcessing(). Also implements the host side of timers and file
    descriptors, which pumpMainThread() services the way a host's event loop would.
*/
class ClapPluginHost
{
public:
    ClapPluginHost (std::shared_ptr<ClapModule> module, const clap_plugin_factory_t& factory, const char* pluginId);
    ~ClapPluginHost();

    /** False when the factory refused the id or the plug-in's init failed. */
    bool isValid() const noexcept { return plugin != nullptr; }

    const clap_plugin_t& getPlugin() const noexcept { return *plugin; }

    template <typename Extension>
    const Extension* getExtension (const char* id) const
    {
        return static_cast<const Extension*> (plugin->get_extension (plugin, id));
    }

    //==============================================================================
    // Main thread
    std::vector<clap_param_info_t> getParameterInfos() const;
    std::optional<double> getParameterValue (clap_id id) const;
    std::optional<juce::String> valueToText (clap_id id, double value) const;
    std::optional<double> textToValue (clap_id id, const juce::String& text) const;

    /** Hands the events to the plug-in outside processing, through the params flush. */
    void flush (const ClapEventList& events);

    std::optional<juce::MemoryBlock> saveState() const;
    bool loadState (const juce::MemoryBlock& state);

    bool activate (double sampleRate, uint32_t maxFrames);
    void deactivate();
    bool isActive() const noexcept { return active; }

    //==============================================================================
    // Audio thread
    bool startProcessing();
    void stopProcessing();

    /** One block in place on the given channels (stereo port in and out share the buffers).
        Allocates nothing: events arrive prepared, sent events land in reserved storage. */
    clap_process_status process (float* const* channels, uint32_t numChannels, uint32_t numFrames,
                                 const ClapEventList& events, const clap_event_transport_t* transport);

    /** The events the plug-in sent since the last call, oldest first. */
    std::vector<ClapOutputEvent> takeOutputEvents();

    //==============================================================================
    // What the plug-in asked of the host (any thread may ask; read on the main thread)
    int getNumRescans() const noexcept { return numRescans.load(); }
    int getNumFlushRequests() const noexcept { return numFlushRequests.load(); }
    int getNumRestartRequests() const noexcept { return numRestartRequests.load(); }
    int getNumStateMarkedDirty() const noexcept { return numMarkedDirty.load(); }
    std::vector<std::pair<uint32_t, uint32_t>> getResizeRequests() const;

    /** Main thread: runs what a host's event loop runs for this plug-in for the given time:
        ready descriptors, due timers and requested main-thread callbacks. */
    void pumpMainThread (int milliseconds);

    size_t getNumRegisteredTimers() const noexcept { return timers.size(); }
    size_t getNumRegisteredDescriptors() const noexcept { return descriptors.size(); }

    bool isMainThread() const noexcept { return std::this_thread::get_id() == mainThread; }

private:
    struct Timer
    {
        clap_id id;
        uint32_t periodMs;
        juce::uint32 due;
    };

    struct Descriptor
    {
        int fd;
        clap_posix_fd_flags_t flags;
    };

    static ClapPluginHost& from (const clap_host_t* h) { return *static_cast<ClapPluginHost*> (h->host_data); }
    static const void* getHostExtension (const clap_host_t*, const char* id);
    void runRequestedCallback();

    std::shared_ptr<ClapModule> module;
    clap_host_t host {};
    const clap_plugin_t* plugin = nullptr;
    const std::thread::id mainThread;
    std::atomic<std::thread::id> audioThread {};

    bool active = false;

    std::vector<ClapOutputEvent> outputEvents;
    juce::SpinLock outputLock;
    clap_output_events_t outputList {};

    std::vector<Timer> timers;
    std::vector<Descriptor> descriptors;
    clap_id nextTimerId = 1;

    std::atomic<bool> callbackRequested { false };
    std::atomic<int> numRescans { 0 }, numFlushRequests { 0 }, numRestartRequests { 0 }, numMarkedDirty { 0 };
    std::vector<std::pair<uint32_t, uint32_t>> resizeRequests;

    JUCE_DECLARE_NON_COPYABLE (ClapPluginHost)
};

} // namespace skelvane::hosting
