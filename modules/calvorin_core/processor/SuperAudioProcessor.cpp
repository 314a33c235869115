/*
 * Holds the shared state machinery of the plug-in processors. Parameters are reached through one
 * walk over the host's custom parameters and then the internal list, and that walk both writes and
 * reads the XML state keyed by the state tag. The host state adds the current preset file, stored
 * relative to its presets folder, together with its modified mark. Every parameter callback raises
 * parametersChanged for the audio thread and, unless the post-load guard is active, also marks the
 * preset as modified. A one-shot timer ends that guard. The current preset file is guarded by a
 * lock because the host may ask for it from any thread.
 */
namespace juce
{
namespace zenko
{

SuperAudioProcessor::SuperAudioProcessor() = default;

SuperAudioProcessor::SuperAudioProcessor (const BusesProperties& ioLayouts)
    : AudioProcessor (ioLayouts)
{
}

SuperAudioProcessor::~SuperAudioProcessor()
{
    // The timer is stopped first because its callback writes this object's flags. Internal
    // parameters are then removed from last to first.
    presetTimer.stopTimer();

    // Internal parameters go last first, mirroring their creation.
    for (int i = internalParameters.size(); --i >= 0;)
        internalParameters.remove (i);
}

const String SuperAudioProcessor::getName() const
{
    return JucePlugin_Name;
}

String SuperAudioProcessor::getStateTag() const
{
    // For example, a name "My Plug <X>" gives the tag "MyPlugX". Presets and host state are
    // accepted only under this tag.
    return getName().removeCharacters (" <>");
}

//==============================================================================
void SuperAudioProcessor::forEachParameter (const std::function<void (CustomAudioParameterGeneral&)>& fn) const
{
    // Host parameters that are not custom parameters are skipped, so they are neither saved nor
    // loaded.
    for (auto* p : getParameters())
        if (auto* custom = dynamic_cast<CustomAudioParameterGeneral*> (p))
            fn (*custom);

    for (auto* p : internalParameters)
        fn (*p);
}

CustomAudioParameterGeneral* SuperAudioProcessor::getParameterForID (const String& id, bool hostParametersOnly) const
{
    // Host parameters are searched before internal ones, so when an ID appears in both lists the
    // host one is returned.
    for (auto* p : getParameters())
        if (auto* custom = dynamic_cast<CustomAudioParameterGeneral*> (p))
            if (custom->getParameterID() == id)
                return custom;

    if (! hostParametersOnly)
        for (auto* p : internalParameters)
            if (p->getParameterID() == id)
                return p;

    return nullptr;
}

std::function<void()> SuperAudioProcessor::getStandardCallback()
{
    return [this]
    {
        // This flag tells updateProcessing that it must copy the parameters into the processing
        // objects again.
        parametersChanged = true;

        // During the guard window after a preset load, hosts echo the new values back to us;
        // those echoes must not mark the fresh preset as modified.
        if (! presetGuardActive.load())
            presetModified = true;
    };
}

void SuperAudioProcessor::PresetTimer::timerCallback()
{
    // The timer is stopped at once so that it fires only once per start. It then ends the guard
    // window and clears the mark one final time.
    stopTimer();
    owner.presetGuardActive = false;
    owner.presetModified = false;
}

//==============================================================================
XmlElement* SuperAudioProcessor::saveParametersInXML()
{
    // Choice parameters are stored by their index and all others by their value.
    auto* xml = new XmlElement (getStateTag());

    forEachParameter ([xml] (CustomAudioParameterGeneral& p)
    {
        if (auto* choice = dynamic_cast<CustomAudioParameterChoice*> (&p))
            xml->setAttribute (p.getParameterID(), choice->getIndex());
        else
            xml->setAttribute (p.getParameterID(), (double) p.getValue());
    });

    return xml;
}

bool SuperAudioProcessor::loadParametersFromXML (XmlElement* xml, bool)
{
    if (xml == nullptr || ! xml->hasTagName (getStateTag()))
        return false;

    forEachParameter ([xml] (CustomAudioParameterGeneral& p)
    {
        const auto& id = p.getParameterID();

        if (auto* choice = dynamic_cast<CustomAudioParameterChoice*> (&p))
        {
            if (xml->hasAttribute (id))
            {
                const auto idx = StrictXmlReader::getIntAttribute (*xml, id, 0);
                // The index is turned back into a normalised value by dividing by the last index:
                // index 2 of 4 choices gives 2/3. Out-of-range indices are clamped to 0 or 1.
                const auto normalised = jlimit (0.0f, 1.0f, (float) idx / (float) (choice->getNumChoices() - 1));
                p.setValueNotifyingHost (normalised);
            }
            else
            {
                // When a choice is missing from the XML, it falls back to its default rather than
                // keeping its current value.
                p.setValueNotifyingHost (p.getRealDefaultValue());
            }
        }
        else
        {
            // Any non-choice parameter that is missing gets its default value through the fallback
            // argument.
            p.setValueNotifyingHost ((float) StrictXmlReader::getDoubleAttribute (*xml, id, (double) p.getRealDefaultValue()));
        }
    });

    return true;
}

//==============================================================================
File SuperAudioProcessor::getSettingsFolder() const
{
    return File ("~/.Calvorin/" + getName());
}

File SuperAudioProcessor::getPresetsFolder (bool) const
{
    return getSettingsFolder().getChildFile ("./Presets/");
}

bool SuperAudioProcessor::isInsidePresetsFolders (const File& file) const
{
    return file.isAChildOf (getPresetsFolder (true)) || file.isAChildOf (getPresetsFolder (false));
}

File SuperAudioProcessor::getCurrentPresetFile() const
{
    const ScopedLock sl (presetFileLock);
    return currentPresetFile;
}

void SuperAudioProcessor::setCurrentPresetFile (const File& file)
{
    const ScopedLock sl (presetFileLock);
    currentPresetFile = file;
}

void SuperAudioProcessor::notifyHostOfPresetChange()
{
    // Flags a program change together with the parameter info and latency so that the host
    // refreshes the preset name and values it shows.
    updateHostDisplay (ChangeDetails().withLatencyChanged (true)
                                      .withParameterInfoChanged (true)
                                      .withProgramChanged (true));
}

const String SuperAudioProcessor::getProgramName (int)
{
    const auto file = getCurrentPresetFile();

    // The program name is taken from the current preset file, and the default preset string is
    // used once that file no longer exists.
    if (file.existsAsFile())
        return file.getFileNameWithoutExtension();

    return getDefaultPresetString();
}

//==============================================================================
void SuperAudioProcessor::getStateInformation (MemoryBlock& destData)
{
    std::unique_ptr<XmlElement> xml (saveParametersInXML());
    const auto file = getCurrentPresetFile();

    // The preset and its mark are recorded only while the current file still exists.
    if (file.existsAsFile())
    {
        const auto userFolder = getPresetsFolder (true);
        const auto factoryFolder = getPresetsFolder (false);

        if (file.isAChildOf (userFolder))
        {
            // The path is saved relative to its folder, for example "Bass/Deep.pst", and
            // PRESETUSER records which folder it must be resolved against when loading.
            xml->setAttribute ("FILEPRESET", file.getRelativePathFrom (userFolder));
            xml->setAttribute ("PRESETUSER", 1);
        }
        else if (file.isAChildOf (factoryFolder))
        {
            xml->setAttribute ("FILEPRESET", file.getRelativePathFrom (factoryFolder));
            xml->setAttribute ("PRESETUSER", 0);
        }

        // The mark is still written for an existing file that lies outside both folders, but on
        // load it only counts when a usable file is named.
        xml->setAttribute ("PRESETSTAR", presetModified.load() ? 1.0 : 0.0);
    }

    copyXmlToBinary (*xml, destData);
}

void SuperAudioProcessor::setStateInformation (const void* data, int sizeInBytes)
{
    auto xml = StrictXmlReader::fromBinary (data, sizeInBytes);

    if (xml == nullptr || ! xml->hasTagName (getStateTag()))
        return;

    // The parameter callbacks run during this call and may set presetModified; that value is
    // overwritten at the end of this method.
    loadParametersFromXML (xml.get(), false);

    const auto user = StrictXmlReader::getIntAttribute (*xml, "PRESETUSER", 0);
    const auto name = xml->getStringAttribute ("FILEPRESET");
    const auto folder = getPresetsFolder (user == 1);

    // The stored path is outside data: it may only name a file inside the presets folder, or a
    // later "save" would overwrite whatever file it points to.
    const auto file = name.isNotEmpty() ? folder.getChildFile (name) : File();
    const auto fileIsUsable = name.isNotEmpty() && file.existsAsFile() && file.isAChildOf (folder);

    if (fileIsUsable)
        setCurrentPresetFile (file);

    // The modified mark is assigned only after all the notifications, so that none of them can
    // leave the restored mark changed.
    parametersChanged = true;
    sendChangeMessage();
    notifyHostOfPresetChange();

    // The mark is restored only when it is exactly 1.0 and a preset file was accepted; otherwise
    // the state is treated as unmodified.
    presetModified = fileIsUsable && StrictXmlReader::getDoubleAttribute (*xml, "PRESETSTAR", 0.0) == 1.0;
}

} // namespace zenko
} // namespace juce
