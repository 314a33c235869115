/*
 * Loads a CLAP shared library and hosts one plug-in from it, with only the host callbacks that
 * this code records or answers. ClapModule owns the library handle and its initialised entry; each
 * ClapPluginHost keeps a shared pointer to it, so the library stays loaded while any plug-in made
 * from its factory lives. ClapPluginHost gives the plug-in a host table whose callbacks become
 * counters, flags and lists for the caller to read, and it forwards parameters, state, activation
 * and processing. Calls go construct, activate, startProcessing, then process per block;
 * pumpMainThread serves requested callbacks, timers and descriptors between blocks.
 */
#include "ClapHost.h"

#include <dlfcn.h>
#include <poll.h>

#include <algorithm>
#include <cstring>

namespace skelvane::hosting
{

//==============================================================================
std::shared_ptr<ClapModule> ClapModule::open (const juce::File& file, juce::String& error)
{
    if (! file.existsAsFile())
    {
        error = "no such CLAP file: " + file.getFullPathName();
        return {};
    }

    // Owned from here on, so each early return below still runs the destructor, which closes the
    // handle once it is set.
    std::shared_ptr<ClapModule> module (new ClapModule());
    const auto path = file.getFullPathName();

    // Local symbols: the module keeps its own copy of everything it links.
    module->handle = ::dlopen (path.toRawUTF8(), RTLD_NOW | RTLD_LOCAL);

    if (module->handle == nullptr)
    {
        error = "cannot load " + path + ": " + juce::String (::dlerror());
        return {};
    }

    module->entry = static_cast<const clap_plugin_entry_t*> (::dlsym (module->handle, "clap_entry"));

    if (module->entry == nullptr)
    {
        error = path + " exports no clap_entry";
        return {};
    }

    // Clearing entry before returning keeps the destructor from calling deinit on an entry that
    // was never initialised; the library itself is still closed.
    if (! clap_version_is_compatible (module->entry->clap_version))
    {
        error = path + " speaks an incompatible CLAP version";
        module->entry = nullptr;
        return {};
    }

    // init gets the library's own full path, the same text given to dlopen.
    if (! module->entry->init (path.toRawUTF8()))
    {
        error = path + ": the module's entry refused to initialise";
        module->entry = nullptr;
        return {};
    }

    return module;
}

// deinit must run while the library is still mapped, so it comes before dlclose.
ClapModule::~ClapModule()
{
    if (entry != nullptr)
        entry->deinit();

    if (handle != nullptr)
        ::dlclose (handle);
}

const clap_plugin_factory_t* ClapModule::getFactory() const
{
    return static_cast<const clap_plugin_factory_t*> (entry->get_factory (CLAP_PLUGIN_FACTORY_ID));
}

// Descriptors the factory reports as null are skipped, so a position in the result need not match
// the factory's index.
std::vector<const clap_plugin_descriptor_t*> ClapModule::getDescriptors() const
{
    std::vector<const clap_plugin_descriptor_t*> result;

    if (const auto* factory = getFactory())
        for (uint32_t i = 0, n = factory->get_plugin_count (factory); i < n; ++i)
            if (const auto* d = factory->get_plugin_descriptor (factory, i))
                result.push_back (d);

    return result;
}

//==============================================================================
ClapEventList::ClapEventList()
{
    // Room for 1024 events; beyond that push_back may reallocate.
    events.reserve (1024);
    // ctx is this object's address, so the size and get callbacks always read this object's
    // events.
    list.ctx = this;
    list.size = [] (const clap_input_events_t* l) { return (uint32_t) static_cast<const ClapEventList*> (l->ctx)->events.size(); };
    list.get = [] (const clap_input_events_t* l, uint32_t index) -> const clap_event_header_t*
    {
        const auto& events = static_cast<const ClapEventList*> (l->ctx)->events;
        // An index past the end gets null rather than reading out of range.
        return index < events.size() ? &events[index].header : nullptr;
    };
}

void ClapEventList::addParameterValue (uint32_t time, clap_id id, double value)
{
    Event e {};
    // Header fields in order: size, time in frames from the block's start, event space, type, and
    // no flags.
    e.value.header = { (uint32_t) sizeof (clap_event_param_value_t), time, CLAP_CORE_EVENT_SPACE_ID, CLAP_EVENT_PARAM_VALUE, 0 };
    e.value.param_id = id;
    // Under CLAP, -1 for note, port, channel and key means the value is not tied to any note, so
    // it sets the parameter as a whole.
    e.value.note_id = -1;
    e.value.port_index = -1;
    e.value.channel = -1;
    e.value.key = -1;
    e.value.value = value;
    events.push_back (e);
}

void ClapEventList::addGesture (uint32_t time, clap_id id, bool begin)
{
    Event e {};
    e.gesture.header = { (uint32_t) sizeof (clap_event_param_gesture_t), time, CLAP_CORE_EVENT_SPACE_ID,
                         begin ? CLAP_EVENT_PARAM_GESTURE_BEGIN : CLAP_EVENT_PARAM_GESTURE_END, 0 };
    e.gesture.param_id = id;
    events.push_back (e);
}

void ClapEventList::addTransport (uint32_t time, const clap_event_transport_t& transport)
{
    Event e {};
    // The caller's transport is copied whole, then its header is replaced, so whatever header it
    // carried is ignored.
    e.transport = transport;
    e.transport.header = { (uint32_t) sizeof (clap_event_transport_t), time, CLAP_CORE_EVENT_SPACE_ID, CLAP_EVENT_TRANSPORT, 0 };
    events.push_back (e);
}

//==============================================================================
ClapPluginHost::ClapPluginHost (std::shared_ptr<ClapModule> m, const clap_plugin_factory_t& factory, const char* pluginId)
    : module (std::move (m)), mainThread (std::this_thread::get_id())
{
    // host_data points at this object; every callback in the tables below uses it to find the host
    // it belongs to.
    host.clap_version = CLAP_VERSION_INIT;
    host.host_data = this;
    host.name = "skelvane-render";
    host.vendor = "Calvorin";
    host.url = "";
    host.version = "1.2.0";
    host.get_extension = getHostExtension;
    // Restart requests are only counted for the caller; the plug-in is not restarted here.
    host.request_restart = [] (const clap_host_t* h) { ++from (h).numRestartRequests; };
    host.request_process = [] (const clap_host_t*) {};
    // Only a flag is set; the plug-in's on_main_thread runs later in runRequestedCallback.
    host.request_callback = [] (const clap_host_t* h) { from (h).callbackRequested = true; };

    outputEvents.reserve (4096);
    outputList.ctx = this;
    outputList.try_push = [] (const clap_output_events_t* list, const clap_event_header_t* event)
    {
        auto& self = *static_cast<ClapPluginHost*> (list->ctx);

        // Events from other spaces are refused; core events other than parameter values and
        // gestures are kept with only their type and time.
        if (event == nullptr || event->space_id != CLAP_CORE_EVENT_SPACE_ID)
            return false;

        ClapOutputEvent e;
        e.type = event->type;
        e.time = event->time;

        // The size check keeps a short event from being read as a full parameter event.
        if (event->type == CLAP_EVENT_PARAM_VALUE && event->size >= sizeof (clap_event_param_value_t))
        {
            const auto& v = reinterpret_cast<const clap_event_param_value_t&> (*event);
            e.paramId = v.param_id;
            e.value = v.value;
        }
        else if ((event->type == CLAP_EVENT_PARAM_GESTURE_BEGIN || event->type == CLAP_EVENT_PARAM_GESTURE_END)
                 && event->size >= sizeof (clap_event_param_gesture_t))
        {
            e.paramId = reinterpret_cast<const clap_event_param_gesture_t&> (*event).param_id;
        }

        // The lock shares the list between the plug-in's output callback and takeOutputEvents.
        const juce::SpinLock::ScopedLockType sl (self.outputLock);

        // Never grow on the audio thread: a full list refuses the event, as the interface allows.
        if (self.outputEvents.size() == self.outputEvents.capacity())
            return false;

        self.outputEvents.push_back (e);
        return true;
    };

    // If creation or init fails, plugin stays null, which the destructor checks before doing
    // anything.
    plugin = factory.create_plugin (&factory, &host, pluginId);

    if (plugin != nullptr && ! plugin->init (plugin))
    {
        // A plug-in whose init failed is destroyed at once and never activated.
        plugin->destroy (plugin);
        plugin = nullptr;
    }
}

ClapPluginHost::~ClapPluginHost()
{
    if (plugin == nullptr)
        return;

    // Teardown order: editor, then deactivate, which also stops processing, then destroy.
    if (const auto* gui = getExtension<clap_plugin_gui_t> (CLAP_EXT_GUI))
        gui->destroy (plugin);

    deactivate();
    plugin->destroy (plugin);
}

//==============================================================================
const void* ClapPluginHost::getHostExtension (const clap_host_t*, const char* id)
{
    // Every host's tables are these same statics; only the host pointer passed in tells them
    // apart.
    static const clap_host_params_t params {
        [] (const clap_host_t* h, clap_param_rescan_flags) { ++from (h).numRescans; },
        [] (const clap_host_t*, clap_id, clap_param_clear_flags) {},
        [] (const clap_host_t* h) { ++from (h).numFlushRequests; }
    };

    static const clap_host_state_t state {
        [] (const clap_host_t* h) { ++from (h).numMarkedDirty; }
    };

    static const clap_host_latency_t latency { [] (const clap_host_t*) {} };
    static const clap_host_tail_t tail { [] (const clap_host_t*) {} };

    // request_resize records the size and accepts it; requests to show or hide the editor are
    // refused.
    static const clap_host_gui_t gui {
        [] (const clap_host_t*) {},
        [] (const clap_host_t* h, uint32_t width, uint32_t height)
        {
            from (h).resizeRequests.emplace_back (width, height);
            return true;
        },
        [] (const clap_host_t*) { return false; },
        [] (const clap_host_t*) { return false; },
        [] (const clap_host_t*, bool) {}
    };

    static const clap_host_timer_support_t timerSupport {
        [] (const clap_host_t* h, uint32_t periodMs, clap_id* timerId)
        {
            auto& self = from (h);

            // Registration is refused off the constructing thread or without an id to fill in.
            if (timerId == nullptr || ! self.isMainThread())
                return false;

            *timerId = self.nextTimerId++;
            // Ids count up from nextTimerId; the period is at least 1 ms, though the first due
            // time uses the raw period, so registering at counter 5000 with 20 ms makes it due at
            // 5020.
            self.timers.push_back ({ *timerId, std::max<uint32_t> (periodMs, 1), juce::Time::getMillisecondCounter() + periodMs });
            return true;
        },
        [] (const clap_host_t* h, clap_id timerId)
        {
            auto& timers = from (h).timers;
            const auto it = std::find_if (timers.begin(), timers.end(), [timerId] (const Timer& t) { return t.id == timerId; });

            // Unknown ids are refused, so a second unregister of the same timer returns false.
            if (it == timers.end())
                return false;

            timers.erase (it);
            return true;
        }
    };

    static const clap_host_posix_fd_support_t fdSupport {
        [] (const clap_host_t* h, int fd, clap_posix_fd_flags_t flags)
        {
            auto& self = from (h);

            if (! self.isMainThread())
                return false;

            // A descriptor already registered is refused rather than listed twice.
            for (const auto& d : self.descriptors)
                if (d.fd == fd)
                    return false;

            self.descriptors.push_back ({ fd, flags });
            return true;
        },
        [] (const clap_host_t* h, int fd, clap_posix_fd_flags_t flags)
        {
            for (auto& d : from (h).descriptors)
                if (d.fd == fd)
                {
                    d.flags = flags;
                    return true;
                }

            return false;
        },
        [] (const clap_host_t* h, int fd)
        {
            auto& descriptors = from (h).descriptors;
            const auto it = std::find_if (descriptors.begin(), descriptors.end(), [fd] (const Descriptor& d) { return d.fd == fd; });

            if (it == descriptors.end())
                return false;

            descriptors.erase (it);
            return true;
        }
    };

    static const clap_host_thread_check_t threadCheck {
        [] (const clap_host_t* h) { return from (h).isMainThread(); },
        [] (const clap_host_t* h) { return from (h).audioThread.load() == std::this_thread::get_id(); }
    };

    const std::pair<const char*, const void*> extensions[] {
        { CLAP_EXT_PARAMS, &params },
        { CLAP_EXT_STATE, &state },
        { CLAP_EXT_LATENCY, &latency },
        { CLAP_EXT_TAIL, &tail },
        { CLAP_EXT_GUI, &gui },
        { CLAP_EXT_TIMER_SUPPORT, &timerSupport },
        { CLAP_EXT_POSIX_FD_SUPPORT, &fdSupport },
        { CLAP_EXT_THREAD_CHECK, &threadCheck },
    };

    // A null or unknown id gets null, telling the plug-in this host lacks that extension.
    if (id != nullptr)
        for (const auto& [name, extension] : extensions)
            if (std::strcmp (id, name) == 0)
                return extension;

    return nullptr;
}

//==============================================================================
std::vector<clap_param_info_t> ClapPluginHost::getParameterInfos() const
{
    std::vector<clap_param_info_t> result;

    if (const auto* params = getExtension<clap_plugin_params_t> (CLAP_EXT_PARAMS))
    {
        for (uint32_t i = 0, n = params->count (plugin); i < n; ++i)
        {
            clap_param_info_t info {};

            // A parameter whose get_info fails is left out, so the result can be shorter than
            // count.
            if (params->get_info (plugin, i, &info))
                result.push_back (info);
        }
    }

    return result;
}

std::optional<double> ClapPluginHost::getParameterValue (clap_id id) const
{
    double value = 0.0;

    if (const auto* params = getExtension<clap_plugin_params_t> (CLAP_EXT_PARAMS))
        if (params->get_value (plugin, id, &value))
            return value;

    return {};
}

std::optional<juce::String> ClapPluginHost::valueToText (clap_id id, double value) const
{
    // Zeroed, so text that fits in the 256 bytes the plug-in is told of stays terminated.
    char text[256] {};

    if (const auto* params = getExtension<clap_plugin_params_t> (CLAP_EXT_PARAMS))
        if (params->value_to_text (plugin, id, value, text, sizeof (text)))
            return juce::String::fromUTF8 (text);

    return {};
}

std::optional<double> ClapPluginHost::textToValue (clap_id id, const juce::String& text) const
{
    double value = 0.0;

    if (const auto* params = getExtension<clap_plugin_params_t> (CLAP_EXT_PARAMS))
        if (params->text_to_value (plugin, id, text.toRawUTF8(), &value))
            return value;

    return {};
}

void ClapPluginHost::flush (const ClapEventList& events)
{
    if (const auto* params = getExtension<clap_plugin_params_t> (CLAP_EXT_PARAMS))
        params->flush (plugin, events.get(), &outputList);
}

std::optional<juce::MemoryBlock> ClapPluginHost::saveState() const
{
    const auto* state = getExtension<clap_plugin_state_t> (CLAP_EXT_STATE);

    if (state == nullptr)
        return {};

    juce::MemoryBlock data;
    // The write callback always takes the whole buffer and reports its full size as written.
    clap_ostream_t stream { &data, [] (const clap_ostream_t* s, const void* buffer, uint64_t size) -> int64_t
    {
        static_cast<juce::MemoryBlock*> (s->ctx)->append (buffer, (size_t) size);
        return (int64_t) size;
    } };

    if (! state->save (plugin, &stream))
        return {};

    return data;
}

bool ClapPluginHost::loadState (const juce::MemoryBlock& data)
{
    const auto* state = getExtension<clap_plugin_state_t> (CLAP_EXT_STATE);

    if (state == nullptr)
        return false;

    // Small reads, as a host streaming from disk would hand them out.
    juce::MemoryInputStream input (data, false);
    clap_istream_t stream { &input, [] (const clap_istream_t* s, void* buffer, uint64_t size) -> int64_t
    {
        // At most 1000 bytes per read: a 2500-byte state arrives as 1000, 1000 and 500 bytes, then
        // 0 at the end.
        return static_cast<juce::MemoryInputStream*> (s->ctx)->read (buffer, (int) std::min<uint64_t> (size, 1000));
    } };

    return state->load (plugin, &stream);
}

bool ClapPluginHost::activate (double sampleRate, uint32_t maxFrames)
{
    // Activating again first deactivates, which also stops processing.
    if (active)
        deactivate();

    // Minimum frame count 1, maximum maxFrames; process must not be handed more than maxFrames.
    active = plugin->activate (plugin, sampleRate, 1, maxFrames);
    return active;
}

void ClapPluginHost::deactivate()
{
    if (! active)
        return;

    // Processing is stopped before deactivate, as CLAP requires.
    stopProcessing();
    plugin->deactivate (plugin);
    active = false;
}

//==============================================================================
bool ClapPluginHost::startProcessing()
{
    if (! active)
        return false;

    // Only the first call after a stop starts the plug-in and records the calling thread; later
    // calls return true without calling start_processing again.
    if (audioThread.load() == std::thread::id())
    {
        audioThread = std::this_thread::get_id();
        return plugin->start_processing (plugin);
    }

    return true;
}

void ClapPluginHost::stopProcessing()
{
    // Does nothing if processing never started, so deactivate can call it at any time.
    if (audioThread.load() != std::thread::id())
    {
        plugin->stop_processing (plugin);
        audioThread = std::thread::id();
    }
}

clap_process_status ClapPluginHost::process (float* const* channels, uint32_t numChannels, uint32_t numFrames,
                                             const ClapEventList& events, const clap_event_transport_t* transport)
{
    clap_audio_buffer_t input {};
    input.data32 = const_cast<float**> (channels);
    input.channel_count = numChannels;

    // Output is the same buffer as input: the plug-in works in place, writing into the caller's
    // channels.
    clap_audio_buffer_t output = input;

    clap_process_t data {};
    // Under CLAP, -1 means no steady time is available.
    data.steady_time = -1;
    data.frames_count = numFrames;
    // transport may be null, meaning the plug-in gets no transport for this block.
    data.transport = transport;
    data.audio_inputs = &input;
    data.audio_outputs = &output;
    data.audio_inputs_count = 1;
    data.audio_outputs_count = 1;
    data.in_events = events.get();
    data.out_events = &outputList;

    return plugin->process (plugin, &data);
}

std::vector<ClapOutputEvent> ClapPluginHost::takeOutputEvents()
{
    const juce::SpinLock::ScopedLockType sl (outputLock);
    std::vector<ClapOutputEvent> result (outputEvents.begin(), outputEvents.end());
    // clear keeps the vector's capacity, so the audio-thread callback has its full room again.
    outputEvents.clear();
    return result;
}

std::vector<std::pair<uint32_t, uint32_t>> ClapPluginHost::getResizeRequests() const
{
    // Returns a copy; requests accumulate and are never cleared.
    return resizeRequests;
}

//==============================================================================
void ClapPluginHost::runRequestedCallback()
{
    // exchange clears the flag before the call, so a request made inside on_main_thread survives
    // to the next pass.
    if (callbackRequested.exchange (false))
        plugin->on_main_thread (plugin);
}

void ClapPluginHost::pumpMainThread (int milliseconds)
{
    const auto* timerSupport = getExtension<clap_plugin_timer_support_t> (CLAP_EXT_TIMER_SUPPORT);
    const auto* fdSupport = getExtension<clap_plugin_posix_fd_support_t> (CLAP_EXT_POSIX_FD_SUPPORT);
    // With 0 milliseconds the loop still runs one requested callback and then leaves.
    const auto end = juce::Time::getMillisecondCounter() + (juce::uint32) milliseconds;

    for (;;)
    {
        runRequestedCallback();

        const auto now = juce::Time::getMillisecondCounter();

        // The due callback runs before this check, so even a window that has already ended gets
        // it.
        if (now >= end)
            break;

        // Wait on the plug-in's descriptors until the next timer is due.
        auto wait = (int) (end - now);

        // Wait no longer than the earliest timer; a timer already overdue makes the wait 0.
        for (const auto& t : timers)
            wait = std::min (wait, (int) std::max<juce::int64> (0, (juce::int64) t.due - (juce::int64) now));

        std::vector<pollfd> fds;

        for (const auto& d : descriptors)
            fds.push_back ({ d.fd, (short) (((d.flags & CLAP_POSIX_FD_READ) != 0 ? POLLIN : 0)
                                          | ((d.flags & CLAP_POSIX_FD_WRITE) != 0 ? POLLOUT : 0)), 0 });

        ::poll (fds.data(), (nfds_t) fds.size(), std::min (wait, 10));

        // Events are dropped if the plug-in has no descriptor extension to receive them.
        for (const auto& p : fds)
        {
            if (p.revents == 0 || fdSupport == nullptr)
                continue;

            clap_posix_fd_flags_t flags = 0;
            flags |= (p.revents & POLLIN) != 0 ? CLAP_POSIX_FD_READ : 0u;
            flags |= (p.revents & POLLOUT) != 0 ? CLAP_POSIX_FD_WRITE : 0u;
            // Hang-up is reported to the plug-in as an error.
            flags |= (p.revents & (POLLERR | POLLHUP)) != 0 ? CLAP_POSIX_FD_ERROR : 0u;
            fdSupport->on_fd (plugin, p.fd, flags);
        }

        const auto afterPoll = juce::Time::getMillisecondCounter();

        // Timers may unregister themselves or each other while we call them.
        std::vector<clap_id> dueTimers;

        for (auto& t : timers)
        {
            // The next due time counts from this pass, not from the missed one: due 1000, period
            // 16, checked at 1003 gives 1019, so a late pass fires each timer once rather than
            // catching up.
            if (afterPoll >= t.due)
            {
                dueTimers.push_back (t.id);
                t.due = afterPoll + t.periodMs;
            }
        }

        // Ids are gathered first because the plug-in may register or unregister timers inside
        // on_timer, changing the list.
        if (timerSupport != nullptr)
            for (auto id : dueTimers)
                timerSupport->on_timer (plugin, id);
    }
}

} // namespace skelvane::hosting
