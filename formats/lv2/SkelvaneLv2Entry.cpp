// The LV2 module's entry points: the two plug-ins, the editor, and the writer of the bundle's
// descriptions called once after the build.

#include "Lv2EditorUi.h"
#include "Lv2ProcessorAdapter.h"
#include "Lv2Turtle.h"
#include "Lv2Uris.h"

#include <lv2/state/state.h>
#include <lv2/ui/ui.h>

#include <cstdio>
#include <cstring>

// Plain C names with default visibility, so the host's dlsym finds the entry points even if the
// rest is built hidden.
#define SKELVANE_LV2_EXPORT extern "C" __attribute__ ((visibility ("default")))

namespace
{
// The handle is the adapter that instantiate released; each callback reaches that object and
// cleanup deletes it.
Lv2ProcessorAdapter& from (LV2_Handle handle) { return *static_cast<Lv2ProcessorAdapter*> (handle); }

// 2 for the stereo plug-in, 1 for the mono one; ownership passes to the host until cleanup.
template <int numChannels>
LV2_Handle instantiate (const LV2_Descriptor*, double sampleRate, const char*, const LV2_Feature* const* features)
{
    return Lv2ProcessorAdapter::create (sampleRate, numChannels, features).release();
}

// Shared by both plug-ins: only the state interface is offered; a null or unknown URI gets null.
const void* extensionData (const char* uri)
{
    static const LV2_State_Interface state {
        [] (LV2_Handle h, LV2_State_Store_Function store, LV2_State_Handle handle, uint32_t, const LV2_Feature* const*)
        {
            // Flags and features are ignored; the adapter's status goes back to the host.
            return from (h).saveState (store, handle);
        },
        [] (LV2_Handle h, LV2_State_Retrieve_Function retrieve, LV2_State_Handle handle, uint32_t, const LV2_Feature* const*)
        {
            return from (h).restoreState (retrieve, handle);
        }
    };

    return uri != nullptr && std::strcmp (uri, LV2_STATE__interface) == 0 ? &state : nullptr;
}

// The URI string is static because the static descriptor keeps only its c_str pointer; 2 picks the
// stereo URI, anything else the mono one.
template <int numChannels>
const LV2_Descriptor* descriptor()
{
    static const std::string uri = numChannels == 2 ? Lv2Uris::stereoPlugin() : Lv2Uris::monoPlugin();
    static const LV2_Descriptor d {
        uri.c_str(),
        instantiate<numChannels>,
        [] (LV2_Handle h, uint32_t port, void* data) { from (h).connectPort (port, data); },
        [] (LV2_Handle h) { from (h).activate(); },
        [] (LV2_Handle h, uint32_t numFrames) { from (h).run (numFrames); },
        [] (LV2_Handle h) { from (h).deactivate(); },
        [] (LV2_Handle h) { delete &from (h); },
        extensionData
    };

    return &d;
}

//==============================================================================
Lv2EditorUi& fromUi (LV2UI_Handle handle) { return *static_cast<Lv2EditorUi*> (handle); }

// Built once like the plug-in descriptors; the bundle path and plug-in URI given to instantiate go
// unused.
const LV2UI_Descriptor* editorDescriptor()
{
    static const std::string uri = Lv2Uris::editor();
    static const LV2UI_Descriptor d {
        uri.c_str(),
        [] (const LV2UI_Descriptor*, const char*, const char*, LV2UI_Write_Function write, LV2UI_Controller controller,
            LV2UI_Widget* widget, const LV2_Feature* const* features) -> LV2UI_Handle
        {
            return Lv2EditorUi::create (write, controller, widget, features).release();
        },
        [] (LV2UI_Handle h) { delete &fromUi (h); },
        // The editor reads the processor itself; port values need no copy.
        [] (LV2UI_Handle, uint32_t, uint32_t, uint32_t, const void*) {},
        [] (const char* uri) -> const void*
        {
            // The host calls idle regularly from its UI thread; under LV2 a non-zero return tells
            // it the editor has closed.
            static const LV2UI_Idle_Interface idle { [] (LV2UI_Handle h) { return fromUi (h).idle(); } };
            return uri != nullptr && std::strcmp (uri, LV2_UI__idleInterface) == 0 ? &idle : nullptr;
        }
    };

    return &d;
}
} // namespace

// Hosts ask for 0, 1, 2 and so on until null: 0 is stereo, 1 mono.
SKELVANE_LV2_EXPORT const LV2_Descriptor* lv2_descriptor (uint32_t index)
{
    switch (index)
    {
        case 0:  return descriptor<2>();
        case 1:  return descriptor<1>();
        default: return nullptr;
    }
}

SKELVANE_LV2_EXPORT const LV2UI_Descriptor* lv2ui_descriptor (uint32_t index)
{
    return index == 0 ? editorDescriptor() : nullptr;
}

/** Build step only: writes the bundle's .ttl files; 0 on success. */
SKELVANE_LV2_EXPORT int skelvane_lv2_write_turtle (const char* bundleFolder, const char* binaryName)
{
    // Null paths fail with 1 before any file work.
    if (bundleFolder == nullptr || binaryName == nullptr)
        return 1;

    const auto result = writeLv2Turtle (juce::File (juce::String::fromUTF8 (bundleFolder)), juce::String::fromUTF8 (binaryName));

    if (result.failed())
        std::fprintf (stderr, "%s\n", result.getErrorMessage().toRawUTF8());

    // 0 or 1, which the loader tool passes on as its exit status.
    return result.wasOk() ? 0 : 1;
}
