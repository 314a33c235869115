#pragma once

#include <JuceHeader.h>

#include "../common/ModuleMessageLoop.h"

#include <lv2/core/lv2.h>
#include <lv2/ui/ui.h>

#include <memory>

class Lv2ProcessorAdapter;

/** The plug-in's editor inside an LV2 host's window (an X11 UI that reaches its plug-in
    instance directly).

    Everything happens on the host's GUI thread, which is the framework's message thread while
    the editor is open: the host's idle callback drains the framework's queue and the X11
    connection, and hands the host the parameter changes made in the editor, so that its
    control ports and automation follow.
*/
class Lv2EditorUi : private juce::ComponentListener
{
public:
    /** Nullptr when the host lacks what the editor needs (the instance, a parent window). */
    static std::unique_ptr<Lv2EditorUi> create (LV2UI_Write_Function writeFunction, LV2UI_Controller controller,
                                                LV2UI_Widget* widget, const LV2_Feature* const* features);
    ~Lv2EditorUi() override;

    /** Host GUI thread, regularly; non-zero once the editor is gone. */
    int idle();

private:
    Lv2EditorUi (Lv2ProcessorAdapter&, LV2UI_Write_Function, LV2UI_Controller, const LV2UI_Resize*);
    bool open (void* parentWindow, LV2UI_Widget* widget);

    void componentMovedOrResized (juce::Component&, bool wasMoved, bool wasResized) override;

    HostDrivenMessageLoop messageLoop;

    Lv2ProcessorAdapter& adapter;
    const LV2UI_Write_Function writeFunction;
    const LV2UI_Controller controller;
    const LV2UI_Resize* const hostResize;

    std::unique_ptr<juce::AudioProcessorEditor> editor;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (Lv2EditorUi)
};
