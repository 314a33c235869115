/*
 * Declares, with C linkage, the parts of the CLAP interface that both sides of this project use:
 * plain data structs and tables of function pointers. A module exports one clap_plugin_entry_t,
 * whose get_factory yields a clap_plugin_factory_t that creates clap_plugin_t objects. Each
 * plug-in or host then hands out further extension tables by id string through get_extension.
 * Every function pointer takes its owning table or object as its first argument, so the callee
 * finds its own state through ctx, host_data or plugin_data. Per-block audio, transport and events
 * arrive together in one clap_process_t.
 */
#pragma once

/*  Our own declarations of the public CLAP 1.2 binary interface: the entry point, the plug-in
    factory, the plug-in and host objects, the event and audio buffers of a process call and the
    extensions that the Skelvane module and our small CLAP host use. Both sides of the interface
    include this one header, so a layout mistake shows up as a failing hosted test rather than
    as two mistakes that cancel out: the module is also checked by the Qtractor scanner, a host
    built from other declarations.

    Only what we use is declared. Every struct is plain C layout; field order and types must
    never be changed.
*/

#include <cstddef>
#include <cstdint>

#if defined(_WIN32)
 #define SKELVANE_CLAP_EXPORT __declspec(dllexport)
#else
 // Default visibility keeps the entry symbol exported even when the build hides other symbols.
 #define SKELVANE_CLAP_EXPORT __attribute__ ((visibility ("default")))
#endif

// C linkage gives the exported entry an unmangled name that a host can look up.
extern "C"
{

//==============================================================================
// Versions and common sizes

typedef struct clap_version
{
    uint32_t major;
    uint32_t minor;
    uint32_t revision;
} clap_version_t;

// Stamped into the entry and the descriptor to tell the host which interface version these tables
// follow.
static constexpr clap_version_t CLAP_VERSION_INIT { 1, 2, 7 };

/** Hosts and plug-ins of the same major version understand each other; 0.x were drafts. */
static inline bool clap_version_is_compatible (clap_version_t v) { return v.major >= 1; }

// Sizes of the fixed char arrays that the plug-in fills in, terminator included.
static constexpr std::size_t CLAP_NAME_SIZE = 256;
static constexpr std::size_t CLAP_PATH_SIZE = 1024;

typedef uint32_t clap_id;
// All bits set marks an absent id, for example an audio port with no in-place partner.
static constexpr clap_id CLAP_INVALID_ID = UINT32_MAX;

//==============================================================================
// Events

typedef struct clap_event_header
{
    // Lets a reader check that an event is as large as the struct its type names before casting to
    // it.
    uint32_t size;      // size of the whole event, header included
    uint32_t time;      // sample offset inside the block
    // type only means one of the values below when this equals CLAP_CORE_EVENT_SPACE_ID.
    uint16_t space_id;
    uint16_t type;
    uint32_t flags;
} clap_event_header_t;

static constexpr uint16_t CLAP_CORE_EVENT_SPACE_ID = 0;

enum clap_event_flags : uint32_t
{
    // Bit flags for header.flags: live marks input played now rather than from playback, and
    // DONT_RECORD asks that the event not be recorded.
    CLAP_EVENT_IS_LIVE = 1 << 0,
    CLAP_EVENT_DONT_RECORD = 1 << 1,
};

enum : uint16_t
{
    // Event type numbers for header.type; each selects the struct that begins with that header,
    // such as clap_event_param_value_t for CLAP_EVENT_PARAM_VALUE.
    CLAP_EVENT_NOTE_ON = 0,
    CLAP_EVENT_NOTE_OFF = 1,
    CLAP_EVENT_NOTE_CHOKE = 2,
    CLAP_EVENT_NOTE_END = 3,
    CLAP_EVENT_NOTE_EXPRESSION = 4,
    CLAP_EVENT_PARAM_VALUE = 5,
    CLAP_EVENT_PARAM_MOD = 6,
    CLAP_EVENT_PARAM_GESTURE_BEGIN = 7,
    CLAP_EVENT_PARAM_GESTURE_END = 8,
    CLAP_EVENT_TRANSPORT = 9,
    CLAP_EVENT_MIDI = 10,
    CLAP_EVENT_MIDI_SYSEX = 11,
    CLAP_EVENT_MIDI2 = 12,
};

typedef struct clap_event_param_value
{
    clap_event_header_t header;
    // param_id is the host-visible number; cookie, when non-null, is the pointer the plug-in gave
    // for that parameter in clap_param_info_t.
    clap_id param_id;
    void* cookie;
    int32_t note_id;    // -1 for a global change, as for every field of the note address
    int16_t port_index;
    int16_t channel;
    int16_t key;
    // The plain value, on the same scale as min_value and max_value in the parameter's info.
    double value;
} clap_event_param_value_t;

typedef struct clap_event_param_gesture
{
    // Begin and end events share this layout and bracket a user's drag of one parameter.
    clap_event_header_t header;
    clap_id param_id;
} clap_event_param_gesture_t;

/** Musical and real positions are fixed point with 31 fractional bits. */
typedef int64_t clap_beattime;
typedef int64_t clap_sectime;
// Example: 2.5 beats is stored as 2.5 times 2147483648, that is 5368709120.
static constexpr int64_t CLAP_BEATTIME_FACTOR = 1LL << 31;
static constexpr int64_t CLAP_SECTIME_FACTOR = 1LL << 31;

enum clap_transport_flags : uint32_t
{
    // Each HAS flag says that its group of transport fields holds data; without it those fields
    // are to be ignored.
    CLAP_TRANSPORT_HAS_TEMPO = 1 << 0,
    CLAP_TRANSPORT_HAS_BEATS_TIMELINE = 1 << 1,
    CLAP_TRANSPORT_HAS_SECONDS_TIMELINE = 1 << 2,
    CLAP_TRANSPORT_HAS_TIME_SIGNATURE = 1 << 3,
    CLAP_TRANSPORT_IS_PLAYING = 1 << 4,
    CLAP_TRANSPORT_IS_RECORDING = 1 << 5,
    CLAP_TRANSPORT_IS_LOOP_ACTIVE = 1 << 6,
    CLAP_TRANSPORT_IS_WITHIN_PRE_ROLL = 1 << 7,
};

typedef struct clap_event_transport
{
    clap_event_header_t header;
    uint32_t flags;
    // Positions use the fixed-point scales above, so 4 seconds is stored as 4 times
    // CLAP_SECTIME_FACTOR.
    clap_beattime song_pos_beats;
    clap_sectime song_pos_seconds;
    double tempo;       // beats per minute
    double tempo_inc;   // tempo increment per sample, until the next transport event
    clap_beattime loop_start_beats;
    clap_beattime loop_end_beats;
    clap_sectime loop_start_seconds;
    clap_sectime loop_end_seconds;
    clap_beattime bar_start;
    int32_t bar_number;
    // Time signature as numerator over denominator, for example 6 and 8 for six-eight time.
    uint16_t tsig_num;
    uint16_t tsig_denom;
} clap_event_transport_t;

typedef struct clap_input_events
{
    // Opaque to the plug-in; the host's own functions read it back from the list pointer they
    // receive.
    void* ctx;
    uint32_t (*size) (const struct clap_input_events* list);
    // Valid indices run from 0 to size() minus one, with events ordered by header.time.
    const clap_event_header_t* (*get) (const struct clap_input_events* list, uint32_t index);
} clap_input_events_t;

typedef struct clap_output_events
{
    void* ctx;
    // A false return means the host did not take the event.
    bool (*try_push) (const struct clap_output_events* list, const clap_event_header_t* event);
} clap_output_events_t;

//==============================================================================
// Audio buffers and the process call

typedef struct clap_audio_buffer
{
    // Per-channel sample pointers; which of data32 and data64 is filled depends on the port's
    // sample size.
    float** data32;
    double** data64;
    uint32_t channel_count;
    uint32_t latency;
    // Bit n set means channel n holds one constant value for the whole block, so 0x5 marks
    // channels 0 and 2.
    uint64_t constant_mask;
} clap_audio_buffer_t;

typedef struct clap_process
{
    int64_t steady_time;    // -1 when the host has no steady sample clock
    // Every audio buffer of the call holds this many frames, and each event's header.time falls
    // below it.
    uint32_t frames_count;
    const clap_event_transport_t* transport;    // null when the host has no transport
    const clap_audio_buffer_t* audio_inputs;
    // Outputs are the only non-const buffers, because the plug-in writes its results there.
    clap_audio_buffer_t* audio_outputs;
    uint32_t audio_inputs_count;
    uint32_t audio_outputs_count;
    // in_events are this block's incoming events; out_events collect what the plug-in sends back,
    // such as parameter gestures.
    const clap_input_events_t* in_events;
    const clap_output_events_t* out_events;
} clap_process_t;

enum : int32_t
{
    // Returned by process. ERROR is 0, so a zero status reads as failure; the other values tell
    // the host when it may stop calling process.
    CLAP_PROCESS_ERROR = 0,
    CLAP_PROCESS_CONTINUE = 1,
    CLAP_PROCESS_CONTINUE_IF_NOT_QUIET = 2,
    CLAP_PROCESS_TAIL = 3,
    CLAP_PROCESS_SLEEP = 4,
};
typedef int32_t clap_process_status;

//==============================================================================
// Host, plug-in, descriptor, factory and entry

typedef struct clap_host
{
    clap_version_t clap_version;
    // host_data belongs to the host, whose callbacks use it to find their own object from the host
    // pointer.
    void* host_data;
    const char* name;
    const char* vendor;
    const char* url;
    const char* version;
    // Returns the host's table for an extension id, or null when the host lacks it; the plug-in
    // casts it to the matching clap_host_ struct.
    const void* (*get_extension) (const struct clap_host* host, const char* extension_id);
    // These three only ask; the host restarts the plug-in, calls process or calls on_main_thread
    // later, on its own schedule.
    void (*request_restart) (const struct clap_host* host);
    void (*request_process) (const struct clap_host* host);
    void (*request_callback) (const struct clap_host* host);
} clap_host_t;

typedef struct clap_plugin_descriptor
{
    clap_version_t clap_version;
    // id is the string that create_plugin compares against, and all strings here must stay valid
    // while the module is loaded.
    const char* id;
    const char* name;
    const char* vendor;
    const char* url;
    const char* manual_url;
    const char* support_url;
    const char* version;
    const char* description;
    const char* const* features;    // null-terminated
} clap_plugin_descriptor_t;

typedef struct clap_plugin
{
    const clap_plugin_descriptor_t* desc;
    // plugin_data lets each static function get back to the object that owns this table.
    void* plugin_data;
    // Every function takes the plug-in pointer it belongs to; init comes before activate, activate
    // before start_processing, and destroy follows deactivate.
    bool (*init) (const struct clap_plugin* plugin);
    void (*destroy) (const struct clap_plugin* plugin);
    // min_frames_count and max_frames_count bound every later frames_count until deactivate.
    bool (*activate) (const struct clap_plugin* plugin, double sample_rate, uint32_t min_frames_count, uint32_t max_frames_count);
    void (*deactivate) (const struct clap_plugin* plugin);
    bool (*start_processing) (const struct clap_plugin* plugin);
    void (*stop_processing) (const struct clap_plugin* plugin);
    void (*reset) (const struct clap_plugin* plugin);
    // Called on the audio thread between start_processing and stop_processing.
    clap_process_status (*process) (const struct clap_plugin* plugin, const clap_process_t* process);
    const void* (*get_extension) (const struct clap_plugin* plugin, const char* id);
    void (*on_main_thread) (const struct clap_plugin* plugin);
} clap_plugin_t;

// The id string a host passes to get_factory to obtain a clap_plugin_factory_t.
static constexpr const char CLAP_PLUGIN_FACTORY_ID[] = "clap.plugin-factory";

typedef struct clap_plugin_factory
{
    uint32_t (*get_plugin_count) (const struct clap_plugin_factory* factory);
    const clap_plugin_descriptor_t* (*get_plugin_descriptor) (const struct clap_plugin_factory* factory, uint32_t index);
    const clap_plugin_t* (*create_plugin) (const struct clap_plugin_factory* factory, const clap_host_t* host, const char* plugin_id);
} clap_plugin_factory_t;

typedef struct clap_plugin_entry
{
    clap_version_t clap_version;
    // init receives the module's path, deinit undoes it, and get_factory returns null for an
    // unknown id.
    bool (*init) (const char* plugin_path);
    void (*deinit) (void);
    const void* (*get_factory) (const char* factory_id);
} clap_plugin_entry_t;

//==============================================================================
// Extension: audio ports

static constexpr const char CLAP_EXT_AUDIO_PORTS[] = "clap.audio-ports";
// Port type strings for clap_audio_port_info_t.port_type, for one channel and two.
static constexpr const char CLAP_PORT_MONO[] = "mono";
static constexpr const char CLAP_PORT_STEREO[] = "stereo";

enum : uint32_t
{
    // IS_MAIN marks the main input or output; the 64-bit flags say whether data64 may be used.
    CLAP_AUDIO_PORT_IS_MAIN = 1 << 0,
    CLAP_AUDIO_PORT_SUPPORTS_64BITS = 1 << 1,
    CLAP_AUDIO_PORT_PREFERS_64BITS = 1 << 2,
    CLAP_AUDIO_PORT_REQUIRES_COMMON_SAMPLE_SIZE = 1 << 3,
};

typedef struct clap_audio_port_info
{
    clap_id id;
    // Filled with at most CLAP_NAME_SIZE minus one characters plus the terminator.
    char name[CLAP_NAME_SIZE];
    uint32_t flags;
    uint32_t channel_count;
    const char* port_type;
    // The id of the port on the other side that can share buffers with this one, or
    // CLAP_INVALID_ID.
    clap_id in_place_pair;
} clap_audio_port_info_t;

typedef struct clap_plugin_audio_ports
{
    // Inputs and outputs are counted and fetched separately; index stays below count for the same
    // is_input.
    uint32_t (*count) (const clap_plugin_t* plugin, bool is_input);
    bool (*get) (const clap_plugin_t* plugin, uint32_t index, bool is_input, clap_audio_port_info_t* info);
} clap_plugin_audio_ports_t;

//==============================================================================
// Extension: parameters

static constexpr const char CLAP_EXT_PARAMS[] = "clap.params";

enum : uint32_t
{
    // Bits combined in clap_param_info.flags; AUTOMATABLE lets a host record the parameter, and
    // BYPASS marks the one that bypasses processing.
    CLAP_PARAM_IS_STEPPED = 1 << 0,
    CLAP_PARAM_IS_PERIODIC = 1 << 1,
    CLAP_PARAM_IS_HIDDEN = 1 << 2,
    CLAP_PARAM_IS_READONLY = 1 << 3,
    CLAP_PARAM_IS_BYPASS = 1 << 4,
    CLAP_PARAM_IS_AUTOMATABLE = 1 << 5,
    CLAP_PARAM_IS_AUTOMATABLE_PER_NOTE_ID = 1 << 6,
    CLAP_PARAM_IS_AUTOMATABLE_PER_KEY = 1 << 7,
    CLAP_PARAM_IS_AUTOMATABLE_PER_CHANNEL = 1 << 8,
    CLAP_PARAM_IS_AUTOMATABLE_PER_PORT = 1 << 9,
    CLAP_PARAM_IS_MODULATABLE = 1 << 10,
    CLAP_PARAM_IS_MODULATABLE_PER_NOTE_ID = 1 << 11,
    CLAP_PARAM_IS_MODULATABLE_PER_KEY = 1 << 12,
    CLAP_PARAM_IS_MODULATABLE_PER_CHANNEL = 1 << 13,
    CLAP_PARAM_IS_MODULATABLE_PER_PORT = 1 << 14,
    // Asks the host to call process or flush for a change to take effect.
    CLAP_PARAM_REQUIRES_PROCESS = 1 << 15,
    CLAP_PARAM_IS_ENUM = 1 << 16,
};
typedef uint32_t clap_param_info_flags;

typedef struct clap_param_info
{
    clap_id id;
    clap_param_info_flags flags;
    // Handed back untouched in this parameter's events, so the plug-in can skip looking up
    // param_id.
    void* cookie;
    char name[CLAP_NAME_SIZE];
    char module[CLAP_PATH_SIZE];
    double min_value;
    double max_value;
    double default_value;
} clap_param_info_t;

typedef struct clap_plugin_params
{
    uint32_t (*count) (const clap_plugin_t* plugin);
    bool (*get_info) (const clap_plugin_t* plugin, uint32_t param_index, clap_param_info_t* param_info);
    bool (*get_value) (const clap_plugin_t* plugin, clap_id param_id, double* out_value);
    // The text goes into a buffer of out_buffer_capacity bytes, which the plug-in must not
    // overrun.
    bool (*value_to_text) (const clap_plugin_t* plugin, clap_id param_id, double value, char* out_buffer, uint32_t out_buffer_capacity);
    bool (*text_to_value) (const clap_plugin_t* plugin, clap_id param_id, const char* param_value_text, double* out_value);
    // Applies and emits parameter events while process is not running.
    void (*flush) (const clap_plugin_t* plugin, const clap_input_events_t* in, const clap_output_events_t* out);
} clap_plugin_params_t;

enum : uint32_t
{
    // Bits for clap_host_params.rescan telling the host what to read again; ALL asks it to re-read
    // the whole parameter list.
    CLAP_PARAM_RESCAN_VALUES = 1 << 0,
    CLAP_PARAM_RESCAN_TEXT = 1 << 1,
    CLAP_PARAM_RESCAN_INFO = 1 << 2,
    CLAP_PARAM_RESCAN_ALL = 1 << 3,
};
typedef uint32_t clap_param_rescan_flags;

enum : uint32_t
{
    // Bits for clap_host_params.clear choosing what the host drops for one param_id.
    CLAP_PARAM_CLEAR_ALL = 1 << 0,
    CLAP_PARAM_CLEAR_AUTOMATIONS = 1 << 1,
    CLAP_PARAM_CLEAR_MODULATIONS = 1 << 2,
};
typedef uint32_t clap_param_clear_flags;

typedef struct clap_host_params
{
    void (*rescan) (const clap_host_t* host, clap_param_rescan_flags flags);
    void (*clear) (const clap_host_t* host, clap_id param_id, clap_param_clear_flags flags);
    void (*request_flush) (const clap_host_t* host);
} clap_host_params_t;

//==============================================================================
// Extension: state

static constexpr const char CLAP_EXT_STATE[] = "clap.state";

// ctx belongs to the stream's owner; read may return fewer bytes than asked for, so callers loop
// until it returns 0.
typedef struct clap_istream
{
    void* ctx;
    /** Returns the number of bytes read, 0 at the end of the stream, -1 on error. */
    int64_t (*read) (const struct clap_istream* stream, void* buffer, uint64_t size);
} clap_istream_t;

// write may take fewer bytes than offered, so callers loop over the rest.
typedef struct clap_ostream
{
    void* ctx;
    /** Returns the number of bytes written, -1 on error. */
    int64_t (*write) (const struct clap_ostream* stream, const void* buffer, uint64_t size);
} clap_ostream_t;

typedef struct clap_plugin_state
{
    // save writes the whole state to the host's stream and load reads it back; false reports
    // failure to the host.
    bool (*save) (const clap_plugin_t* plugin, const clap_ostream_t* stream);
    bool (*load) (const clap_plugin_t* plugin, const clap_istream_t* stream);
} clap_plugin_state_t;

typedef struct clap_host_state
{
    // Tells the host that its saved state no longer matches the plug-in's.
    void (*mark_dirty) (const clap_host_t* host);
} clap_host_state_t;

//==============================================================================
// Extensions: latency and tail

static constexpr const char CLAP_EXT_LATENCY[] = "clap.latency";

typedef struct clap_plugin_latency
{
    // Latency in samples; the host reads it again after clap_host_latency.changed.
    uint32_t (*get) (const clap_plugin_t* plugin);
} clap_plugin_latency_t;

typedef struct clap_host_latency
{
    void (*changed) (const clap_host_t* host);
} clap_host_latency_t;

static constexpr const char CLAP_EXT_TAIL[] = "clap.tail";

typedef struct clap_plugin_tail
{
    uint32_t (*get) (const clap_plugin_t* plugin);  // in samples; UINT32_MAX for an endless tail
} clap_plugin_tail_t;

typedef struct clap_host_tail
{
    void (*changed) (const clap_host_t* host);
} clap_host_tail_t;

//==============================================================================
// Extension: render mode (real time, or offline as fast or as slow as it takes)

static constexpr const char CLAP_EXT_RENDER[] = "clap.render";

enum
{
    // REALTIME is the default; OFFLINE lets the host render faster or slower than real time.
    CLAP_RENDER_REALTIME = 0,
    CLAP_RENDER_OFFLINE = 1,
};
typedef int32_t clap_plugin_render_mode;

typedef struct clap_plugin_render
{
    bool (*has_hard_realtime_requirement) (const clap_plugin_t* plugin);
    bool (*set) (const clap_plugin_t* plugin, clap_plugin_render_mode mode);  // main thread
} clap_plugin_render_t;

//==============================================================================
// Extension: GUI

static constexpr const char CLAP_EXT_GUI[] = "clap.gui";
// The only window API string declared here; X11 windows are passed by their numeric id.
static constexpr const char CLAP_WINDOW_API_X11[] = "x11";

typedef unsigned long clap_xwnd;

typedef struct clap_window
{
    const char* api;
    // The member that holds the window depends on api: for "x11" it is the x11 window id, and the
    // pointers serve other platforms.
    union
    {
        void* cocoa;
        clap_xwnd x11;
        void* win32;
        void* ptr;
    };
} clap_window_t;

typedef struct clap_gui_resize_hints
{
    // With preserve_aspect_ratio set, sizes keep width to height as aspect_ratio_width to
    // aspect_ratio_height, for example 16 to 9.
    bool can_resize_horizontally;
    bool can_resize_vertically;
    bool preserve_aspect_ratio;
    uint32_t aspect_ratio_width;
    uint32_t aspect_ratio_height;
} clap_gui_resize_hints_t;

typedef struct clap_plugin_gui
{
    bool (*is_api_supported) (const clap_plugin_t* plugin, const char* api, bool is_floating);
    bool (*get_preferred_api) (const clap_plugin_t* plugin, const char** api, bool* is_floating);
    bool (*create) (const clap_plugin_t* plugin, const char* api, bool is_floating);
    void (*destroy) (const clap_plugin_t* plugin);
    bool (*set_scale) (const clap_plugin_t* plugin, double scale);
    // get_size fills in both pointers, and adjust_size corrects them in place to a size the UI
    // accepts.
    bool (*get_size) (const clap_plugin_t* plugin, uint32_t* width, uint32_t* height);
    bool (*can_resize) (const clap_plugin_t* plugin);
    bool (*get_resize_hints) (const clap_plugin_t* plugin, clap_gui_resize_hints_t* hints);
    bool (*adjust_size) (const clap_plugin_t* plugin, uint32_t* width, uint32_t* height);
    bool (*set_size) (const clap_plugin_t* plugin, uint32_t width, uint32_t height);
    // set_parent embeds the UI in a host window; set_transient keeps a floating one above it.
    bool (*set_parent) (const clap_plugin_t* plugin, const clap_window_t* window);
    bool (*set_transient) (const clap_plugin_t* plugin, const clap_window_t* window);
    void (*suggest_title) (const clap_plugin_t* plugin, const char* title);
    bool (*show) (const clap_plugin_t* plugin);
    bool (*hide) (const clap_plugin_t* plugin);
} clap_plugin_gui_t;

typedef struct clap_host_gui
{
    void (*resize_hints_changed) (const clap_host_t* host);
    // Asks the host to resize its window; false means it will not.
    bool (*request_resize) (const clap_host_t* host, uint32_t width, uint32_t height);
    bool (*request_show) (const clap_host_t* host);
    bool (*request_hide) (const clap_host_t* host);
    void (*closed) (const clap_host_t* host, bool was_destroyed);
} clap_host_gui_t;

//==============================================================================
// Extensions: timers and file descriptors serviced by the host's main thread

static constexpr const char CLAP_EXT_TIMER_SUPPORT[] = "clap.timer-support";

typedef struct clap_plugin_timer_support
{
    // Called on the host's main thread with an id that register_timer returned.
    void (*on_timer) (const clap_plugin_t* plugin, clap_id timer_id);
} clap_plugin_timer_support_t;

typedef struct clap_host_timer_support
{
    // period_ms is the interval in milliseconds, and the new timer's id is written to timer_id.
    bool (*register_timer) (const clap_host_t* host, uint32_t period_ms, clap_id* timer_id);
    bool (*unregister_timer) (const clap_host_t* host, clap_id timer_id);
} clap_host_timer_support_t;

static constexpr const char CLAP_EXT_POSIX_FD_SUPPORT[] = "clap.posix-fd-support";

enum : uint32_t
{
    // Bits combined when one descriptor is watched for several conditions, so READ together with
    // WRITE is 3.
    CLAP_POSIX_FD_READ = 1 << 0,
    CLAP_POSIX_FD_WRITE = 1 << 1,
    CLAP_POSIX_FD_ERROR = 1 << 2,
};
typedef uint32_t clap_posix_fd_flags_t;

typedef struct clap_plugin_posix_fd_support
{
    // Called on the host's main thread with the flags that fired for fd.
    void (*on_fd) (const clap_plugin_t* plugin, int fd, clap_posix_fd_flags_t flags);
} clap_plugin_posix_fd_support_t;

typedef struct clap_host_posix_fd_support
{
    bool (*register_fd) (const clap_host_t* host, int fd, clap_posix_fd_flags_t flags);
    bool (*modify_fd) (const clap_host_t* host, int fd, clap_posix_fd_flags_t flags);
    bool (*unregister_fd) (const clap_host_t* host, int fd);
} clap_host_posix_fd_support_t;

//==============================================================================
// Extension: thread check (host side), used for assertions only

static constexpr const char CLAP_EXT_THREAD_CHECK[] = "clap.thread-check";

typedef struct clap_host_thread_check
{
    // Each answers for the calling thread, so code can check that it runs where the interface
    // expects.
    bool (*is_main_thread) (const clap_host_t* host);
    bool (*is_audio_thread) (const clap_host_t* host);
} clap_host_thread_check_t;

//==============================================================================
// Plug-in features used by this project's descriptor

static constexpr const char CLAP_PLUGIN_FEATURE_AUDIO_EFFECT[] = "audio-effect";
// Feature strings placed in the descriptor's null-terminated features list.
static constexpr const char CLAP_PLUGIN_FEATURE_TREMOLO[] = "tremolo";

} // extern "C"
