namespace juce
{
namespace zenko
{

void SuperAudioProcessor::loadDefaultPreset()
{
    forEachParameter ([] (CustomAudioParameterGeneral& p) { p.setValueNotifyingHost (p.getInitValue()); });

    setCurrentPresetFile (File());
    parametersChanged = true;
    sendChangeMessage();
    notifyHostOfPresetChange();
    presetModified = false;
}

bool SuperAudioProcessor::loadPresetFile (File file)
{
    if (! file.existsAsFile())
        return false;

    auto xml = StrictXmlReader::read (file);

    if (xml == nullptr || ! xml->hasTagName (getStateTag()))
        return false;

    loadParametersFromXML (xml.get(), true);
    setCurrentPresetFile (file);
    parametersChanged = true;
    sendChangeMessage();
    notifyHostOfPresetChange();
    presetGuardActive = true;
    presetTimer.startTimer (250);
    presetModified = false;
    return true;
}

bool SuperAudioProcessor::savePresetFile (File file)
{
    if (file.isDirectory() || ! file.hasFileExtension (getPresetFileExtension()))
        return false;

    std::unique_ptr<XmlElement> xml (saveParametersInXML());

    // Written before anything else changes, so that a failed write leaves the current preset
    // and its star as they were instead of claiming a file that does not hold them.
    if (! SafeFileWriter::replaceWithText (file, xml->toString()))
        return false;

    setCurrentPresetFile (isInsidePresetsFolders (file) ? file : File());
    notifyHostOfPresetChange();
    presetModified = false;
    return true;
}

} // namespace zenko
} // namespace juce
