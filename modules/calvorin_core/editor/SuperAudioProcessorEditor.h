#pragma once

namespace juce
{
namespace zenko
{

/** Base of our editors: binds sliders and toggle buttons to the processor's parameters in both
    directions, sends the host the gestures of a drag, shows a value bubble while a slider moves,
    keeps every control in step with automation and preset loads through a 50 ms timer, and runs
    the presets drop-down (menu of the presets folder, load, save, save as, and a star while the
    parameters differ from the preset).

    A derived editor creates its controls, registers them (with or without captions), optionally
    hands over its presets combo box with startPresetsHandling(), and calls startAutomation() at
    the end of its constructor. Dialogs go through DesktopServices::current() and never block.
    The processor and the controls are not owned. Message thread only.
*/
class SuperAudioProcessorEditor : public AudioProcessorEditor,
                                  public Slider::Listener,
                                  public Button::Listener,
                                  public ComboBox::Listener,
                                  public ChangeListener,
                                  public Timer
{
public:
    /** One table of bound controls of one kind, index-aligned. */
    struct ComponentsRegistered
    {
        Array<Component*> components;
        StringArray parameterIDs;
        /** Index in audioComponents of the wrapper or placeholder made for each control. */
        Array<int> audioComponentIndices;
        /** For toggles: -1 for a plain on/off binding. */
        Array<int> values;
    };

    SuperAudioProcessorEditor (SuperAudioProcessor* processor, bool showValueBubbles);
    ~SuperAudioProcessorEditor() override;

    //==============================================================================
    /** Binds `slider` (in normalised units) to `parameter`. With captions, the slider is wrapped
        in a SuperAudioComponent that becomes this editor's child (reach it through
        getAudioComponentForComponent); without, the slider itself is made this editor's child. */
    void registerSlider (Slider* slider, CustomAudioParameterGeneral* parameter,
                         bool withLabels, SuperComponentLayout layout);

    /** Binds a toggling button to an on/off parameter, with or without captions as above. */
    void registerToggle (Button* button, CustomAudioParameterGeneral* parameter,
                         bool withLabels, SuperComponentLayout layout);

    /** Brings every control up to date and starts the 50 ms timer and listening to the
        processor; call it last in the derived constructor. */
    void startAutomation();

    /** Takes over the presets drop-down (null disables preset handling) and the optional save
        buttons. showSaveItems puts "Save preset" and "Save preset as..." in the menu;
        showStarInComboBox marks a modified preset with "*". The last two options are kept for
        derived editors and change nothing here. */
    void startPresetsHandling (Button* saveButton, Button* saveAsButton, ComboBox* presetsComboBox,
                               bool showSaveItems, bool showStarInComboBox,
                               bool saveAsInPresetsRoot, bool showDeleteItem);

    /** The wrapper made for a registered control (null for unregistered ones). */
    SuperAudioComponent* getAudioComponentForComponent (Component* control) const;

    /** The host index of a registered control's parameter; -1 for unregistered controls and for
        parameters the host does not see. */
    int getControlParameterIndex (Component& control) override;

    //==============================================================================
    void timerCallback() override;

    /** Moves the controls bound to `parameterID` (every control when empty) to their parameter's
        value, without notifications. */
    virtual void updateDisplayForParameter (const String& parameterID);

    /** For derived editors whose controls depend on parameter values or pages. */
    virtual void updateVisibility() {}

    //==============================================================================
    /** Rebuilds the presets menu from the presets folder. */
    void updatePresetComboBoxList();
    /** Selects the current preset in the drop-down, or the default preset. */
    void updatePresetComboBoxSelection();
    /** Adds or removes the "*" after the preset's name. */
    void updatePresetStar();
    /** Saves over the current preset file; asks for a file when there is none. */
    void saveCurrentPreset();
    /** Asks for a file (offering to create the presets folder first) and saves there. */
    void saveAsCurrentPreset();

    /** Menu item ids of the presets drop-down. */
    enum PresetMenuIds
    {
        defaultPresetId = 1,
        savePresetId = 2,
        savePresetAsId = 3,
        deletePresetId = 4,
        firstRootPresetId = 1000,
        firstFolderPresetId = 2000
    };

    static constexpr int maximumPresetFolders = 100;
    static constexpr int maximumPresetsPerFolder = 1000;

    //==============================================================================
    void sliderValueChanged (Slider*) override;
    void sliderDragStarted (Slider*) override;
    void sliderDragEnded (Slider*) override;
    void buttonClicked (Button*) override;
    void comboBoxChanged (ComboBox*) override;
    void changeListenerCallback (ChangeBroadcaster*) override;

    /** The bubble that shows a moving slider's value (derived editors set its colours). */
    BubbleMessageComponent& getValueBubble() noexcept { return *bubble; }

    const ComponentsRegistered& getRegisteredSliders() const noexcept { return slidersRegistered; }
    const ComponentsRegistered& getRegisteredToggles() const noexcept { return togglesRegistered; }
    const Array<File>& getListedPresetFiles() const noexcept { return presetFiles; }
    const Array<int>& getListedPresetIds() const noexcept { return presetIds; }

protected:
    /** The parameter bound at `index` of `table`, looked up over the host and internal lists. */
    CustomAudioParameterGeneral* getBoundParameter (const ComponentsRegistered& table, int index) const;
    /** Whether the host sees the parameter (only those get gestures). */
    bool isHostParameter (const String& parameterID) const;
    /** Shows the value bubble under a slider that is on screen. */
    void showValueBubble (Slider& slider, CustomAudioParameterGeneral& parameter);

    std::unique_ptr<BubbleMessageComponent> bubble;
    ComponentsRegistered slidersRegistered;
    ComponentsRegistered togglesRegistered;
    OwnedArray<SuperAudioComponent> audioComponents;

    bool showValueBubbles = true;
    bool presetsHandlingActive = false;
    Button* saveButton = nullptr;
    Button* saveAsButton = nullptr;
    ComboBox* presetsComboBox = nullptr;
    bool showSaveItems = false, showStarInComboBox = false, saveAsInPresetsRoot = false, showDeleteItem = false;
    Array<int> presetIds;
    Array<File> presetFiles;

    int bubblePlacement = BubbleComponent::below;
    Font bubbleFont;
    std::unique_ptr<FileChooser> saveAsChooser;
    SuperAudioProcessor* processor = nullptr;

private:
    void registerControl (ComponentsRegistered& table, Component* control, CustomAudioParameterGeneral* parameter,
                          bool withLabels, SuperComponentLayout layout, int value, bool listenToWrapper);
    void launchSaveAsChooser();
    void savePresetChosenAs (File file);

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (SuperAudioProcessorEditor)
};

} // namespace zenko
} // namespace juce
