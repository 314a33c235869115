#include "PluginProcessor.h"

using namespace juce;

SkelvaneAudioProcessor::SkelvaneAudioProcessor()
{
    createParameters();
    init();
    loadSettings();
}

SkelvaneAudioProcessor::~SkelvaneAudioProcessor() = default;

//==============================================================================
void SkelvaneAudioProcessor::createParameters()
{
    const auto callback = getStandardCallback();
    const auto wrapper = wrapperType;
    constexpr int version = 0;

    auto floatParameter = [&] (const char* id, const char* name, const char* displayName,
                               float minimum, float maximum, float hostDefault, float initial, const char* label)
    {
        return new zenko::CustomAudioParameterFloat (id, name, displayName, minimum, maximum, hostDefault, initial,
                                                     callback, label, wrapper, version, false, true, false);
    };

    auto logParameter = [&] (const char* id, const char* name, double minimum, double maximum,
                             double hostDefault, double initial, const char* label)
    {
        return new zenko::CustomAudioParameterDoubleLog (id, name, minimum, maximum, hostDefault, initial,
                                                         callback, label, wrapper, version, false, true, false);
    };

    auto boolParameter = [&] (const char* id, const char* name, const char* off, const char* on)
    {
        return new zenko::CustomAudioParameterBool (id, name, false, false, callback, off, on,
                                                    wrapper, version, false, true, false);
    };

    prmSpeed = logParameter ("SPEED", "Speed", 1.0, 22.0, 5.0, 1.0, "Hz");
    addParameter (prmSpeed);
    prmDepth = floatParameter ("DEPTH", "Depth", "Depth", 0.0f, 100.0f, 50.0f, 50.0f, "%");
    addParameter (prmDepth);
    prmSymmetry = floatParameter ("SYM", "Symmetry", "Symmetry", -100.0f, 100.0f, 0.0f, 0.0f, "%");
    addParameter (prmSymmetry);
    prmVolume = floatParameter ("VOL", "Volume", "Volume", -24.0f, 0.0f, -12.0f, -12.0f, "dB");
    addParameter (prmVolume);
    prmPolaritySpeed = floatParameter ("PLSP", "Polarity Speed", "Polarity", -100.0f, 100.0f, 0.0f, 0.0f, "%");
    addParameter (prmPolaritySpeed);
    prmPolarityDepth = floatParameter ("PLDP", "Polarity Depth", "Polarity", -100.0f, 100.0f, 0.0f, 0.0f, "%");
    addParameter (prmPolarityDepth);
    prmRelease = logParameter ("REL", "Release", 0.2, 10.0, 1.0, 0.2, "s");
    addParameter (prmRelease);
    prmThreshold = floatParameter ("THR", "Threshold", "Threshold", 0.0f, 100.0f, 50.0f, 50.0f, "%");
    addParameter (prmThreshold);
    prmLFOType = new zenko::CustomAudioParameterChoice ("LFOT", "LFO Type", StringArray { "Square", "Sine", "Tri" }, 2, 2,
                                                        callback, wrapper, version, false, true, false);
    addParameter (prmLFOType);
    prmBypass = boolParameter ("BYPASS", "Bypass", "OFF", "ON");
    addParameter (prmBypass);
    prmSync = boolParameter ("SYNC", "Sync.", "Free", "Sync.");
    addInternalParameter (prmSync);
    prmSyncSpeed = new zenko::CustomAudioParameterChoice ("SYNCSPEED", "Sync Speed", zenko::DelayLineHelpers::getListDelayFractions(),
                                                          10, 10, callback, wrapper, version, false, true, false);
    addParameter (prmSyncSpeed);
    prmSpring = boolParameter ("SPRING", "Spring", "OFF", "ON");
    addInternalParameter (prmSpring);
    prmTone = floatParameter ("TONE", "Tone", "Tone", 0.0f, 100.0f, 50.0f, 0.0f, "%");
    addInternalParameter (prmTone);
    prmMix = floatParameter ("MIX", "Mix", "Mix", 0.0f, 100.0f, 50.0f, 0.0f, "%");
    addInternalParameter (prmMix);
}

void SkelvaneAudioProcessor::init()
{
}

//==============================================================================
void SkelvaneAudioProcessor::updateProcessing()
{
    parametersChanged.exchange (false);
}

void SkelvaneAudioProcessor::prepareToPlay (double sampleRate, int samplesPerBlock)
{
    ignoreUnused (sampleRate, samplesPerBlock);
    updateProcessing();
    reset();
    isPrepared = true;
}

void SkelvaneAudioProcessor::reset()
{
    if (getSampleRate() <= 0.0)
        return;
}

void SkelvaneAudioProcessor::processBlock (AudioBuffer<float>& buffer, MidiBuffer&)
{
    if (! isPrepared)
        return;

    if (parametersChanged.load())
        updateProcessing();

    ScopedNoDenormals noDenormals;

    const auto numChannels = jmin (getTotalNumInputChannels(), getTotalNumOutputChannels(), buffer.getNumChannels());
    dsp::AudioBlock<float> block (buffer.getArrayOfWritePointers(), (size_t) numChannels, (size_t) buffer.getNumSamples());
    ignoreUnused (block);
}

//==============================================================================
AudioProcessorEditor* SkelvaneAudioProcessor::createEditor()
{
    return new GenericAudioProcessorEditor (*this);
}

//==============================================================================
File SkelvaneAudioProcessor::getSettingsFile() const
{
    return getPresetsFolder (true).getChildFile ("../settings.prefs");
}

void SkelvaneAudioProcessor::saveSettings()
{
    if (! getPresetsFolder (true).isDirectory())
        return;

    XmlElement xml (getStateTag() + "_SETTINGS");
    xml.setAttribute ("HELP_ENABLED", helpEnabled.load() ? 1 : 0);
    xml.setAttribute ("UI_SIZE", uiSize.load());
    xml.setAttribute ("TUT_DARK", tutorialDark.load() ? 1 : 0);
    xml.setAttribute ("SUEA", sudokuCompletedEasy.load());
    xml.setAttribute ("SUMD", sudokuCompletedMedium.load());
    xml.setAttribute ("SUHD", sudokuCompletedHard.load());
    xml.setAttribute ("SUEV", sudokuCompletedEvil.load());

    zenko::SafeFileWriter::replaceWithText (getSettingsFile(), xml.toString());
}

void SkelvaneAudioProcessor::loadSettings()
{
    const auto file = getSettingsFile();

    if (! file.existsAsFile())
    {
        saveSettings();
        currentPage = errorPage;
        return;
    }

    auto xml = zenko::StrictXmlReader::read (file);

    if (xml == nullptr || ! xml->hasTagName (getStateTag() + "_SETTINGS"))
        return;

    helpEnabled = xml->getBoolAttribute ("HELP_ENABLED", true);
    uiSize = jlimit (0, 4, xml->getIntAttribute ("UI_SIZE", 2));
    tutorialDark = xml->getBoolAttribute ("TUT_DARK", false);
    sudokuCompletedEasy = xml->getIntAttribute ("SUEA", 0);
    sudokuCompletedMedium = xml->getIntAttribute ("SUMD", 0);
    sudokuCompletedHard = xml->getIntAttribute ("SUHD", 0);
    sudokuCompletedEvil = xml->getIntAttribute ("SUEV", 0);
}

//==============================================================================
AudioProcessor* JUCE_CALLTYPE createPluginFilter()
{
    return new SkelvaneAudioProcessor();
}
