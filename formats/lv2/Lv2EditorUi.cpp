/*
 * Embeds the processor's editor in an LV2 host's X11 window. create reads the instance pointer,
 * the parent window and an optional resize feature from the host's feature list; open then builds
 * the editor, parents it and reports its size. idle keeps the framework's queue drained and
 * forwards editor parameter changes to the host, and the listener passes on size changes the
 * editor makes.
 */
#include "Lv2EditorUi.h"

#include "Lv2ProcessorAdapter.h"

#include <lv2/instance-access/instance-access.h>

#include <cstring>

namespace
{
const void* findFeatureData (const LV2_Feature* const* features, const char* uri)
{
    // The feature list ends at a null entry; a null list or an absent URI gives null.
    if (features != nullptr)
        for (auto* feature = features; *feature != nullptr; ++feature)
            if (std::strcmp ((*feature)->URI, uri) == 0)
                return (*feature)->data;

    return nullptr;
}
} // namespace

std::unique_ptr<Lv2EditorUi> Lv2EditorUi::create (LV2UI_Write_Function writeFunction, LV2UI_Controller controller,
                                                  LV2UI_Widget* widget, const LV2_Feature* const* features)
{
    auto* instance = findFeatureData (features, LV2_INSTANCE_ACCESS_URI);
    auto* parent = findFeatureData (features, LV2_UI__parent);

    if (instance == nullptr || parent == nullptr || widget == nullptr)
        return nullptr;

    // The instance-access data is taken to be this module's adapter, passed back unchanged by the
    // host.
    auto& adapter = *static_cast<Lv2ProcessorAdapter*> (const_cast<void*> (instance));
    auto* resize = static_cast<const LV2UI_Resize*> (findFeatureData (features, LV2_UI__resize));

    std::unique_ptr<Lv2EditorUi> ui (new Lv2EditorUi (adapter, writeFunction, controller, resize));
    // If opening fails, the half-built UI is destroyed here and the host gets null.
    return ui->open (const_cast<void*> (parent), widget) ? std::move (ui) : nullptr;
}

Lv2EditorUi::Lv2EditorUi (Lv2ProcessorAdapter& a, LV2UI_Write_Function write, LV2UI_Controller c, const LV2UI_Resize* resize)
    : adapter (a), writeFunction (write), controller (c), hostResize (resize)
{
}

Lv2EditorUi::~Lv2EditorUi()
{
    if (editor != nullptr)
    {
        // The listener goes first, so no resize callback reaches this object during teardown.
        editor->removeComponentListener (this);

        if (editor->isOnDesktop())
            editor->removeFromDesktop();

        // messageLoop is declared before editor, so the loop is still host-driven while the editor
        // is destroyed.
        editor.reset();
    }
}

bool Lv2EditorUi::open (void* parentWindow, LV2UI_Widget* widget)
{
    auto& processor = adapter.getProcessor();

    if (! processor.hasEditor())
        return false;

    editor.reset (processor.createEditorIfNeeded());

    if (editor == nullptr)
        return false;

    editor->setOpaque (true);
    // Style flags 0 embed the editor as a plain child of the host's window.
    editor->addToDesktop (0, parentWindow);
    editor->setVisible (true);
    editor->addComponentListener (this);

    *widget = editor->getWindowHandle();

    if (hostResize != nullptr && hostResize->ui_resize != nullptr)
        hostResize->ui_resize (hostResize->handle, editor->getWidth(), editor->getHeight());

    messageLoop.dispatchPendingMessages();
    return true;
}

int Lv2EditorUi::idle()
{
    messageLoop.dispatchPendingMessages();

    if (writeFunction != nullptr)
    {
        uint32_t port = 0;
        float value = 0.0f;

        while (adapter.takeEditorChange (port, value))
            writeFunction (controller, port, sizeof (float), 0, &value);
    }

    // A non-zero return tells the host that the UI has no editor.
    return editor == nullptr ? 1 : 0;
}

void Lv2EditorUi::componentMovedOrResized (juce::Component& component, bool, bool wasResized)
{
    // The editor picked another size itself (the settings menu): the host's window follows.
    if (wasResized && hostResize != nullptr && hostResize->ui_resize != nullptr)
        hostResize->ui_resize (hostResize->handle, component.getWidth(), component.getHeight());
}
