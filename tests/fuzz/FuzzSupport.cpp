/*
 * Shared set-up and checks for the fuzz targets. setUpEnvironment must run first: it points HOME
 * at a fresh temporary folder before sharedProcessor builds the single processor that every input
 * reuses. ProcessorSnapshot and allParametersInRange both walk the parameters through
 * forEachParameter, host parameters first and internal ones after. Because the order is the same
 * each time, two snapshots can be compared value by value.
 */
#include "FuzzSupport.h"

namespace skelvane::fuzz
{

// The framework and the processor live until the process ends and are never torn down: the
// framework's own shutdown lists are statics that may be gone by the time a static of ours
// would run its destructor (libFuzzer leaves through exit()).
juce::File setUpEnvironment()
{
    static auto* framework = new juce::ScopedJuceInitialiser_GUI();
    juce::ignoreUnused (framework);
    // This runs once per process. A folder name not yet used in the temporary directory gets a
    // presets folder inside it and becomes HOME, so the processor's home-relative paths land
    // there. Later calls return the same folder.
    static const auto home = []
    {
        auto folder = juce::File::getSpecialLocation (juce::File::tempDirectory)
                          .getNonexistentChildFile ("skelvane-fuzz-home", "", false);
        folder.getChildFile (".Calvorin/Skelvane/Presets").createDirectory();
        ::setenv ("HOME", folder.getFullPathName().toRawUTF8(), 1);
        return folder;
    }();
    return home;
}

SkelvaneAudioProcessor& sharedProcessor()
{
    static auto* processor = new SkelvaneAudioProcessor();
    return *processor;
}

static void forEachParameter (const SkelvaneAudioProcessor& processor,
                              const std::function<void (juce::zenko::CustomAudioParameterGeneral&)>& fn)
{
    // Every host parameter is cast to the custom parameter type before fn sees it, and the
    // internal parameters follow in index order.
    for (auto* p : processor.getParameters())
        fn (*dynamic_cast<juce::zenko::CustomAudioParameterGeneral*> (p));

    for (int i = 0; i < processor.getNumInternalParameters(); ++i)
        fn (*processor.getInternalParameter (i));
}

ProcessorSnapshot::ProcessorSnapshot (const SkelvaneAudioProcessor& processor)
    : presetFile (processor.getCurrentPresetFile()),
      star (processor.isPresetModified())
{
    forEachParameter (processor, [this] (auto& p) { values.push_back (p.getValue()); });
}

bool ProcessorSnapshot::operator== (const ProcessorSnapshot& other) const
{
    return values == other.values && presetFile == other.presetFile && star == other.star;
}

bool allParametersInRange (const SkelvaneAudioProcessor& processor)
{
    bool ok = true;
    forEachParameter (processor, [&ok] (auto& p)
    {
        const auto v = p.getValue();
        // Once a value fails, ok stays false for the rest of the walk.
        ok = ok && std::isfinite (v) && v >= 0.0f && v <= 1.0f;
    });

    // Beyond the normalised values, five parameters are also checked in their own units, for
    // example speed from 1 to 22 and the sync speed index from 0 to 32.
    ok = ok && processor.prmSpeed->get() >= 1.0 && processor.prmSpeed->get() <= 22.0
            && processor.prmRelease->get() >= 0.2 && processor.prmRelease->get() <= 10.0
            && processor.prmDepth->get() >= 0.0f && processor.prmDepth->get() <= 100.0f
            && processor.prmLFOType->getIndex() >= 0 && processor.prmLFOType->getIndex() <= 2
            && processor.prmSyncSpeed->getIndex() >= 0 && processor.prmSyncSpeed->getIndex() <= 32;
    return ok;
}

} // namespace skelvane::fuzz
