#pragma once

namespace juce
{
namespace zenko
{

/** Base of our plug-in processors: a parameter registry over the host list and an internal
    list the host never sees, the host state, the preset files and the flags that connect
    parameter changes to the audio thread and to the editor's modified-preset mark.
*/
class SuperAudioProcessor : public AudioProcessor,
                            public ChangeBroadcaster
{
public:
    SuperAudioProcessor();
    explicit SuperAudioProcessor (const BusesProperties& ioLayouts);
    ~SuperAudioProcessor() override;

    //==============================================================================
    const String getName() const override;
    bool acceptsMidi() const override { return false; }
    bool producesMidi() const override { return false; }
    bool isMidiEffect() const override { return false; }

    int getNumPrograms() override { return 1; }
    int getCurrentProgram() override { return 0; }
    void setCurrentProgram (int) override {}
    const String getProgramName (int) override;
    void changeProgramName (int, const String&) override {}

    void getStateInformation (MemoryBlock& destData) override;
    void setStateInformation (const void* data, int sizeInBytes) override;

    //==============================================================================
    /** Message thread. Sets every parameter to its initial value; no preset file is current. */
    virtual void loadDefaultPreset();

    /** Message thread. Returns false when the file is missing or not one of our presets. */
    virtual bool loadPresetFile (File file);

    /** Message thread. Writes the current parameters as a preset; returns false when the target
        is refused (a folder, a wrong extension) or could not be written. */
    virtual bool savePresetFile (File file);

    virtual String getDefaultPresetString() const { return "default preset"; }
    virtual File getSettingsFolder() const;
    virtual File getPresetsFolder (bool userPresets) const;
    virtual String getPresetFileExtension() const { return ".pst"; }

    virtual void loadSettings (File) {}
    virtual void saveSettings (File) {}

    /** Audio thread (or while processing is stopped): consume parametersChanged and copy every
        parameter into the processing objects. */
    virtual void updateProcessing() = 0;

    virtual bool loadParametersFromXML (XmlElement* xml, bool fromPresetFile);
    /** The caller owns the returned element. */
    virtual XmlElement* saveParametersInXML();
    virtual void loadSettingsParametersFromXML (XmlElement*, bool, bool) {}
    virtual XmlElement* saveSettingsParametersInXML (bool, bool) { return nullptr; }

    //==============================================================================
    /** First parameter with this ID in the host list, then in the internal list. */
    CustomAudioParameterGeneral* getParameterForID (const String& id, bool hostParametersOnly) const;

    /** The callback every parameter gets; runs on the thread that set the value. */
    std::function<void()> getStandardCallback();

    /** The XML tag of parameter states and presets: the name without blanks and angle brackets. */
    String getStateTag() const;

    File getCurrentPresetFile() const;
    bool isPresetModified() const noexcept { return presetModified.load(); }
    /** The editor clears the mark once it has shown a freshly chosen preset. */
    void setPresetModified (bool modified) noexcept { presetModified = modified; }
    bool isPresetTimerRunning() const noexcept { return presetGuardActive.load(); }
    int getNumInternalParameters() const noexcept { return internalParameters.size(); }
    CustomAudioParameterGeneral* getInternalParameter (int index) const noexcept { return internalParameters[index]; }

    std::atomic<bool> parametersChanged { false };

protected:
    void addInternalParameter (CustomAudioParameterGeneral* parameter) { internalParameters.add (parameter); }
    void setCurrentPresetFile (const File& file);
    void notifyHostOfPresetChange();

    /** Only a file inside one of the presets folders may become current from outside data. */
    bool isInsidePresetsFolders (const File& file) const;

    struct PresetTimer : public Timer
    {
        explicit PresetTimer (SuperAudioProcessor& p) : owner (p) {}
        void timerCallback() override;
        SuperAudioProcessor& owner;
    };

    PresetTimer presetTimer { *this };
    // Mirrors the timer's running state for the parameter callback, which may run on any thread
    // while the timer itself belongs to the message thread.
    std::atomic<bool> presetGuardActive { false };
    std::atomic<bool> presetModified { false };
    File currentPresetFile;
    CriticalSection presetFileLock;
    OwnedArray<CustomAudioParameterGeneral> internalParameters;
    bool isPrepared = false;

private:
    void forEachParameter (const std::function<void (CustomAudioParameterGeneral&)>& fn) const;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (SuperAudioProcessor)
};

} // namespace zenko
} // namespace juce
