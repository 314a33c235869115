/*
 * Builds the static CLAP extension tables the host asks for by id: audio ports, parameters, state,
 * latency, tail, render mode, GUI, timers and file descriptors. Each entry is a lambda without
 * captures that checks the host's pointers, recovers the adapter with from (p), and forwards to
 * the adapter's methods, so one table serves every instance. getExtension matches the requested id
 * against a list and returns the address of the matching table, or null for an id it does not
 * know.
 */
#include "ClapProcessorAdapter.h"

#include "ClapAudioPorts.h"

#include <cmath>
#include <cstring>

const clap_plugin_audio_ports_t ClapProcessorAdapter::audioPortsExtension
{
    [] (const clap_plugin_t*, bool isInput) { return ClapAudioPorts::count (isInput); },
    [] (const clap_plugin_t*, uint32_t index, bool isInput, clap_audio_port_info_t* info)
    {
        return info != nullptr && ClapAudioPorts::getInfo (index, isInput, *info);
    }
};

const clap_plugin_params_t ClapProcessorAdapter::paramsExtension
{
    [] (const clap_plugin_t* p) { return (uint32_t) from (p).parameters.size(); },
    [] (const clap_plugin_t* p, uint32_t index, clap_param_info_t* info)
    {
        return info != nullptr && from (p).parameters.getInfo (index, *info);
    },
    [] (const clap_plugin_t* p, clap_id id, double* value)
    {
        return value != nullptr && from (p).parameters.getValue (id, *value);
    },
    [] (const clap_plugin_t* p, clap_id id, double value, char* buffer, uint32_t capacity)
    {
        return from (p).parameters.valueToText (id, value, buffer, capacity);
    },
    [] (const clap_plugin_t* p, clap_id id, const char* text, double* value)
    {
        return value != nullptr && from (p).parameters.textToValue (id, text, *value);
    },
    [] (const clap_plugin_t* p, const clap_input_events_t* in, const clap_output_events_t* out)
    {
        // Flushes outside a process call: the host's input events are applied and the queued edits
        // are written to its output list.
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
        // A negative latency from the processor is reported as 0 frames.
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

        // An infinite tail is reported as UINT32_MAX. Finite tails are clamped to at most one
        // below it, so only an infinite tail gets that value.
        if (std::isinf (seconds))
            return UINT32_MAX;

        // The tail in seconds becomes whole samples, rounded up. At 48000 Hz, 0.25 s gives 12000
        // and 0.10001 s gives 4801 (from 4800.48). A negative length clamps to 0.
        return (uint32_t) juce::jlimit (0.0, (double) (UINT32_MAX - 1), std::ceil (seconds * self.processor->getSampleRate()));
    }
};

const clap_plugin_render_t ClapProcessorAdapter::renderExtension
{
    [] (const clap_plugin_t*) { return false; },
    [] (const clap_plugin_t* p, clap_plugin_render_mode mode)
    {
        // Any mode other than the two CLAP values is refused, and renderOffline keeps its previous
        // value.
        if (mode != CLAP_RENDER_REALTIME && mode != CLAP_RENDER_OFFLINE)
            return false;

        // The processor prepares for the mode, so a change takes effect at the next activation.
        from (p).renderOffline = mode == CLAP_RENDER_OFFLINE;
        return true;
    }
};

const clap_plugin_gui_t ClapProcessorAdapter::guiExtension
{
    [] (const clap_plugin_t*, const char* api, bool isFloating)
    {
        // Only embedded X11 windows are supported; createEditor applies the same test again.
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

        // With a null pointer, the answer is only whether the editor resizes. A resizable editor
        // leaves the proposed size as it is and returns true. A fixed one overwrites the proposed
        // size with its current size.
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

        // Ignored when there is no editor event loop, either because there is no editor or because
        // the message loop is not the module's thread.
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

    // The id is matched by its content with strcmp, not by pointer, so a host's own copy of the
    // string still finds its extension.
    const std::pair<const char*, const void*> extensions[] {
        { CLAP_EXT_AUDIO_PORTS, &audioPortsExtension },
        { CLAP_EXT_PARAMS, &paramsExtension },
        { CLAP_EXT_STATE, &stateExtension },
        { CLAP_EXT_LATENCY, &latencyExtension },
        { CLAP_EXT_TAIL, &tailExtension },
        { CLAP_EXT_RENDER, &renderExtension },
        { CLAP_EXT_GUI, &guiExtension },
        { CLAP_EXT_TIMER_SUPPORT, &timerSupportExtension },
        { CLAP_EXT_POSIX_FD_SUPPORT, &posixFdSupportExtension },
    };

    for (const auto& [name, extension] : extensions)
        if (std::strcmp (id, name) == 0)
            return extension;

    return nullptr;
}
