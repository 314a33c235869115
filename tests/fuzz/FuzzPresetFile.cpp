// Preset files: whatever a user copies into the presets folder. Anything but a well-formed
// preset of ours is refused and changes nothing.
#include "FuzzSupport.h"

extern "C" int LLVMFuzzerTestOneInput (const uint8_t* data, size_t size)
{
    const auto home = skelvane::fuzz::setUpEnvironment();
    static auto& processor = skelvane::fuzz::sharedProcessor();
    const auto file = home.getChildFile (".Calvorin/Skelvane/Presets/Fuzzed.pst");
    file.replaceWithData (data, size);

    const skelvane::fuzz::ProcessorSnapshot before (processor);
    const auto xml = juce::zenko::StrictXmlReader::read (file);
    const auto isOurs = xml != nullptr && xml->hasTagName ("Skelvane");

    const auto loaded = processor.loadPresetFile (file);
    FUZZ_CHECK (loaded == isOurs);

    if (! loaded)
        FUZZ_CHECK (skelvane::fuzz::ProcessorSnapshot (processor) == before);
    else
        FUZZ_CHECK (processor.getCurrentPresetFile() == file);

    FUZZ_CHECK (skelvane::fuzz::allParametersInRange (processor));
    return 0;
}
