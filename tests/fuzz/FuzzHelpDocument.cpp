// The help document reader: a key's text or nothing, never a crash or a hang.
#include "FuzzSupport.h"

extern "C" int LLVMFuzzerTestOneInput (const uint8_t* data, size_t size)
{
    skelvane::fuzz::setUpEnvironment();
    const auto document = juce::String::fromUTF8 (reinterpret_cast<const char*> (data), (int) juce::jmin (size, (size_t) INT_MAX));

    for (const auto* key : { "SPEED", "BYPASS", "LEDLFO", "", "Parameters", "SPEED SPEED" })
    {
        const auto text = juce::zenko::HelpDocument::getText (document, key);
        FUZZ_CHECK (text.isEmpty() || text.length() <= document.length());
    }

    return 0;
}
