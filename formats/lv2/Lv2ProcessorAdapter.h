#pragma once

#include <JuceHeader.h>

#include "../common/ModuleMessageLoop.h"
#include "Lv2PlayHead.h"
#include "Lv2PortTable.h"

#include <lv2/core/lv2.h>
#include <lv2/state/state.h>
#include <lv2/urid/urid.h>

#include <atomic>
#include <memory>
#include <optional>
#include <vector>

/** One LV2 plug-in instance around a framework processor made by createPluginFilter().

    Threads, as LV2 assigns them: instantiation, activation, the state and the clean-up come from
    the host's main thread; run() from its audio thread. The framework's message thread is the
    module's own thread, or the host's GUI thread while an editor is open (see Lv2EditorUi).

    Control ports are the truth for the host parameters: a port value the host changes reaches
    its parameter at the start of the next run(); a change made in the editor stays until the
    host writes the port again (the editor reports it to the host, see takeEditorChange()). A
    restored state sets every parameter, the internal ones too; a port that disagrees with it
    then wins (see applyControlPorts()). A saved state holds the ports' latest values.
*/
class Lv2ProcessorAdapter : private juce::AudioProcessorListener
{
public:
    /** Nullptr when the processor cannot be made or does not take the channel count. */
    static std::unique_ptr<Lv2ProcessorAdapter> create (double sampleRate, int numChannels,
                                                        const LV2_Feature* const* features);
    ~Lv2ProcessorAdapter() override;

    void connectPort (uint32_t index, void* data) noexcept;
    void activate();
    void deactivate();
    void run (uint32_t numFrames) noexcept;

    LV2_State_Status saveState (LV2_State_Store_Function store, LV2_State_Handle handle);
    LV2_State_Status restoreState (LV2_State_Retrieve_Function retrieve, LV2_State_Handle handle);

    juce::AudioProcessor& getProcessor() const noexcept { return *processor; }
    const Lv2PortTable& getPorts() const noexcept { return ports; }

    /** GUI thread: the next control port whose parameter the editor changed since the host last
        heard of it, with its plain value; false when there is none. */
    bool takeEditorChange (uint32_t& portIndex, float& plainValue) noexcept;

private:
    Lv2ProcessorAdapter (double sampleRate, int numChannels, const LV2_Feature* const* features);
    bool initialise();

    void applyControlPorts() noexcept;

    // juce::AudioProcessorListener
    void audioProcessorParameterChanged (juce::AudioProcessor*, int index, float newValue) override;
    void audioProcessorChanged (juce::AudioProcessor*, const ChangeDetails&) override {}

    /** Set while the adapter pushes a port value or a state into the processor, so that the
        resulting change notifications are not reported to the host as edits. */
    static inline thread_local bool applyingHostChange = false;

    //==============================================================================
    // Declared first, destroyed last: the framework must outlive everything below.
    juce::ScopedJuceInitialiser_GUI frameworkInitialiser;
    ModuleMessageThread moduleMessageThread;

    const double sampleRate;
    const int numChannels;
    const LV2_URID_Map* map = nullptr;
    LV2_URID stateKey = 0, chunkType = 0;
    uint32_t maxBlockLength = 0;

    std::unique_ptr<juce::AudioProcessor> processor;
    Lv2PortTable ports;
    Lv2PlayHead playHead;

    // Connected by the host
    std::vector<const float*> controlInputs;
    std::vector<const float*> audioInputs;
    std::vector<float*> audioOutputs;
    float* latencyOutput = nullptr;
    const LV2_Atom_Sequence* transportInput = nullptr;

    // Audio thread, or the main thread holding the callback lock
    std::vector<float> lastPortValues;          // NaN: not seen yet, taken at the next block
    std::atomic<bool> reapplyPorts { false };   // a state was restored

    /** How far apart, normalised, a port and a restored value may be and still agree: a few
        steps of a float near 1. */
    static constexpr float agreementAfterRestore = 4.0e-7f;
    juce::AudioBuffer<float> blockView;
    juce::MidiBuffer noMidi;
    bool isActive = false;

    // Edits from the editor, for the host; one flag per control port
    std::unique_ptr<std::atomic<bool>[]> editorChanged;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (Lv2ProcessorAdapter)
};
