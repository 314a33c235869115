#include "PluginProcessor.h"
#include "PluginEditor.h"

#include <BinaryData.h>

using namespace juce;

SkelvaneAudioProcessor::SkelvaneAudioProcessor()
{
    createParameters();
    createDisplays();
    init();
    loadSettings();
}

SkelvaneAudioProcessor::~SkelvaneAudioProcessor()
{
    // The audio side of the displays goes first, so no push can reach a half-destroyed chain.
    ledBypass->releaseAudio();
    ledLFO->releaseAudio();
    ledEnvelope->releaseAudio();
    waveformDisplay->releaseAudio();
}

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

void SkelvaneAudioProcessor::createDisplays()
{
    ledLFO = std::make_unique<CrushLEDComponent>();
    ledEnvelope = std::make_unique<CrushLEDComponent>();
    ledBypass = std::make_unique<CrushLEDComponent>();

    auto options = ledEnvelope->getOptions();
    options.lowestLeveldB = -60.0f;

    for (auto* led : { ledEnvelope.get(), ledLFO.get(), ledBypass.get() })
    {
        led->setOptions (options);

        // Short window and fast ballistics: the LEDs follow the LFO's shape, not its average.
        auto settings = led->getAnalysisSettings();
        settings.audioWindowLength = 5.0;
        settings.audioWindowInMilliseconds = true;
        settings.ballisticsAttackMs = 0.1f;
        settings.ballisticsReleaseMs = 20.0f;
        led->setAnalysisSettings (settings);
    }

    waveformDisplay = std::make_unique<zenko::WaveformDisplayComponent> (3);
}

void SkelvaneAudioProcessor::init()
{
    tremolo = std::make_unique<SkelvaneTremolo> (ledEnvelope.get(), ledLFO.get(), ledBypass.get(), waveformDisplay.get());
    tremolo->setTremoloEngine (2);
    tremolo->setEnvelopeMode (2);

    // Decoded, resampled and partitioned on the convolution's own loader thread.
    using Convolution = zenko::SuperConvolution;
    convolution.loadImpulseResponse (BinaryData::Reverb10_wav, (size_t) BinaryData::Reverb10_wavSize,
                                     Convolution::Trim::no, 0, Convolution::Normalise::no,
                                     Convolution::MinimumPhase::no, Convolution::Resampling::lagrange);

    toneFilter.setCutoffFrequency (600.0f);
    toneFilter.setResonance (0.70710677f);
    toneFilter.setType (zenko::TPTFilterSVFPlus<float>::tilt);
    toneFilter.setNLMode (zenko::TPTFilterSVFPlus<float>::none);
}

//==============================================================================
void SkelvaneAudioProcessor::updateProcessing()
{
    parametersChanged.exchange (false);

    tremolo->setSpeed ((float) prmSpeed->get());
    tremolo->setRelease ((float) prmRelease->get());
    tremolo->setVolume (prmVolume->get());
    tremolo->setSync (prmSync->get());
    tremolo->setSyncSpeed (prmSyncSpeed->getIndex());
    tremolo->setDepth (prmDepth->getValue());
    tremolo->setSymmetry (prmSymmetry->getValue());
    tremolo->setPolaritySpeed (prmPolaritySpeed->getValue());
    tremolo->setPolarityDepth (prmPolarityDepth->getValue());
    tremolo->setThreshold (prmThreshold->getValue());
    tremolo->setBypass (prmBypass->get());

    // The parameter lists the shapes as Square, Sine, Tri; the engine numbers them the other way.
    static constexpr int engineShapeForChoice[] = { 2, 1, 0 };
    tremolo->setLFOType (engineShapeForChoice[jlimit (0, 2, prmLFOType->getIndex())]);

    dryWetMixer.setWetMixProportion (prmMix->getValue());

    const auto toneDb = 12.0f * prmTone->getValue();
    toneFilter.setGain (Decibels::decibelsToGain (toneDb, -100.0f));
}

void SkelvaneAudioProcessor::prepareToPlay (double sampleRate, int samplesPerBlock)
{
    // Hosts set these before preparing; doing it here too keeps reset() honest when they don't.
    setRateAndBufferSizeDetails (sampleRate, samplesPerBlock);
    updateProcessing();

    // A host that announces no block size at all still gets processed, one sample at a time.
    preparedBlockSize = jmax (1, samplesPerBlock);

    const auto first = ! isPrepared;
    for (auto* display : std::initializer_list<zenko::AudioVisualisationComponent*> {
             ledEnvelope.get(), ledLFO.get(), ledBypass.get(), waveformDisplay.get() })
        display->initAudio (sampleRate, preparedBlockSize, first);

    tremolo->prepareToPlay (sampleRate, preparedBlockSize);

    // The spring path is always prepared for two channels, whatever the layout.
    const dsp::ProcessSpec springSpec { sampleRate, (uint32) preparedBlockSize, 2 };
    dryWetMixer.prepare (springSpec);
    // An offline bounce must come out the same at every block size and on every run.
    convolution.prepare (springSpec, isNonRealtime());
    toneFilter.prepare (sampleRate, preparedBlockSize, 2);

    reset();
    isPrepared = true;
}

void SkelvaneAudioProcessor::reset()
{
    if (getSampleRate() <= 0.0)
        return;

    tremolo->reset();

    // The bypass LED keeps showing the bypass state.
    ledEnvelope->resetAudio();
    ledLFO->resetAudio();
    waveformDisplay->resetAudio();

    convolution.reset();
    dryWetMixer.reset();
    toneFilter.reset (0.0f);
}

void SkelvaneAudioProcessor::processBlock (AudioBuffer<float>& buffer, MidiBuffer&)
{
    if (! isPrepared)
        return;

    if (parametersChanged.load())
        updateProcessing();

    ScopedNoDenormals noDenormals;

    // The chain is built for at most two channels; any further ones are left as they are.
    const auto numChannels = jmin (getTotalNumInputChannels(), getTotalNumOutputChannels(),
                                   buffer.getNumChannels(), maximumChannels);
    const auto numSamples = buffer.getNumSamples();

    if (numChannels <= 0 || numSamples <= 0)
        return;

    dsp::AudioBlock<float> block (buffer.getArrayOfWritePointers(), (size_t) numChannels, (size_t) numSamples);

    // A broken plug-in upstream may hand over NaN or infinity. One such sample would poison every
    // recursive state after it (filters, triode, detectors, the spring's rings) until the next
    // reset, so it becomes silence here; finite samples pass untouched.
    zenko::NonFiniteSamples::replaceWithSilence (block);

    // Hosts may send more than they announced (offline bounces, variable buffers). Every stage
    // is sized for the prepared block, so a longer one goes through in pieces of that size, each
    // seeing the transport where it starts, just as if the host had sent them one by one.
    zenko::OffsetPlayHead piecePlayHead (getPlayHead(), getSampleRate());
    const auto pieceSize = (size_t) preparedBlockSize;

    for (size_t start = 0; start < (size_t) numSamples; start += pieceSize)
    {
        piecePlayHead.setOffset ((int64) start);
        processPiece (block.getSubBlock (start, jmin (pieceSize, (size_t) numSamples - start)), piecePlayHead);
    }
}

void SkelvaneAudioProcessor::processPiece (dsp::AudioBlock<float> block, AudioPlayHead& playHead)
{
    lastTempo = 120.0;
    if (const auto position = playHead.getPosition())
        if (const auto bpm = position->getBpm())
            lastTempo = *bpm;

    tremolo->setCurrentTempo (lastTempo);
    tremolo->processBlock (block);

    if (prmSpring->get())
        processSpring (block);
}

void SkelvaneAudioProcessor::processSpring (dsp::AudioBlock<float> block)
{
    // The tremolo output is the dry signal; the wet one is the spring, made up by 15 dB and tilted.
    dryWetMixer.pushDrySamples (block);
    convolution.processSamples (block, block, false);
    block.multiplyBy (springMakeUpGain);
    toneFilter.process (block);
    dryWetMixer.mixWetSamples (block);
}

//==============================================================================
AudioProcessorEditor* SkelvaneAudioProcessor::createEditor()
{
    return new SkelvaneAudioProcessorEditor (*this);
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
    uiSize = jlimit (0, 4, zenko::StrictXmlReader::getIntAttribute (*xml, "UI_SIZE", 2));
    tutorialDark = xml->getBoolAttribute ("TUT_DARK", false);
    sudokuCompletedEasy = zenko::StrictXmlReader::getIntAttribute (*xml, "SUEA", 0);
    sudokuCompletedMedium = zenko::StrictXmlReader::getIntAttribute (*xml, "SUMD", 0);
    sudokuCompletedHard = zenko::StrictXmlReader::getIntAttribute (*xml, "SUHD", 0);
    sudokuCompletedEvil = zenko::StrictXmlReader::getIntAttribute (*xml, "SUEV", 0);
}

//==============================================================================
AudioProcessor* JUCE_CALLTYPE createPluginFilter()
{
    return new SkelvaneAudioProcessor();
}
