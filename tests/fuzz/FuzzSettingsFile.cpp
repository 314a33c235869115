// The settings file, shared by every instance and edited by hand by some users. Foreign or
// broken content leaves the settings as they were; read values stay in their ranges.
#include "FuzzSupport.h"

namespace
{
struct Settings
{
    explicit Settings (const SkelvaneAudioProcessor& p)
        : values { p.helpEnabled.load() ? 1 : 0, p.uiSize.load(), p.tutorialDark.load() ? 1 : 0,
                   p.sudokuCompletedEasy.load(), p.sudokuCompletedMedium.load(),
                   p.sudokuCompletedHard.load(), p.sudokuCompletedEvil.load() } {}

    std::vector<int> values;
};
} // namespace

extern "C" int LLVMFuzzerTestOneInput (const uint8_t* data, size_t size)
{
    skelvane::fuzz::setUpEnvironment();
    static auto& processor = skelvane::fuzz::sharedProcessor();
    const auto file = processor.getSettingsFile();
    file.replaceWithData (data, size);

    // An empty file is still a file the user has (writing no bytes removes it).
    if (size == 0)
        file.create();

    const Settings before (processor);
    const auto xml = juce::zenko::StrictXmlReader::read (file);
    const auto isOurs = xml != nullptr && xml->hasTagName ("Skelvane_SETTINGS");

    processor.loadSettings();

    if (! isOurs)
        FUZZ_CHECK (Settings (processor).values == before.values);

    FUZZ_CHECK (processor.uiSize.load() >= 0 && processor.uiSize.load() <= 4);
    FUZZ_CHECK (processor.currentPage.load() == 0 || processor.currentPage.load() == 6);

    // Reading never rewrites the user's file.
    juce::MemoryBlock after;
    file.loadFileAsData (after);
    FUZZ_CHECK (after.getSize() == size && (size == 0 || std::memcmp (after.getData(), data, size) == 0));
    return 0;
}
