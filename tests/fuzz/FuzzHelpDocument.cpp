// The help document reader: a key's text or nothing, never a crash or a hang.
#include "FuzzSupport.h"

extern "C" int LLVMFuzzerTestOneInput (const uint8_t* data, size_t size)
{
    skelvane::fuzz::setUpEnvironment();
    // The texts come from our own resources as UTF-8; the decoder refuses anything else.
    juce::String document;

    if (! juce::zenko::StrictXmlReader::decodeUtf8 (data, size, document))
        return 0;

    for (const auto* key : { "SPEED", "BYPASS", "LEDLFO", "", "Parameters", "SPEED SPEED" })
    {
        const auto text = juce::zenko::HelpDocument::getText (document, key);
        FUZZ_CHECK (text.isEmpty() || text.length() <= document.length());
    }

    return 0;
}
