// Host state: any bytes a host hands back. Data that is not our state leaves everything as it
// was; our state may change values, but never out of range.
#include "FuzzSupport.h"

extern "C" int LLVMFuzzerTestOneInput (const uint8_t* data, size_t size)
{
    skelvane::fuzz::setUpEnvironment();
    static auto& processor = skelvane::fuzz::sharedProcessor();

    const skelvane::fuzz::ProcessorSnapshot before (processor);
    const auto xml = juce::zenko::StrictXmlReader::fromBinary (data, (int) juce::jmin (size, (size_t) INT_MAX));
    const auto isOurs = xml != nullptr && xml->hasTagName ("Skelvane");

    processor.setStateInformation (data, (int) juce::jmin (size, (size_t) INT_MAX));

    if (! isOurs)
        FUZZ_CHECK (skelvane::fuzz::ProcessorSnapshot (processor) == before);

    FUZZ_CHECK (skelvane::fuzz::allParametersInRange (processor));

    // A current preset can only ever be a file inside the presets folder.
    const auto current = processor.getCurrentPresetFile();
    FUZZ_CHECK (current == juce::File() || current.isAChildOf (processor.getPresetsFolder (true)));
    return 0;
}
