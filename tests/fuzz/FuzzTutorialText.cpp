// The tutorial text parser: pages always come out consistent, whatever the text.
#include "FuzzSupport.h"

#include "TutorialContent.h"

extern "C" int LLVMFuzzerTestOneInput (const uint8_t* data, size_t size)
{
    skelvane::fuzz::setUpEnvironment();
    // The texts come from our own resources as UTF-8; the decoder refuses anything else.
    juce::String text;

    if (! juce::zenko::StrictXmlReader::decodeUtf8 (data, size, text))
        return 0;

    TutorialContent content;
    content.load (text);

    const auto pages = content.getNumPages();
    FUZZ_CHECK (content.texts.size() == pages && content.chapters.size() == pages
                && content.hasPanel.size() == pages && content.panelKeys.size() == pages);

    for (int i = 0; i < pages; ++i)
    {
        FUZZ_CHECK (content.texts[i].isEmpty() || content.texts[i].endsWithChar ('\n'));
        FUZZ_CHECK (content.hasPanel[i] || content.panelKeys[i].isEmpty());

        for (const auto& key : content.panelKeys[i])
            FUZZ_CHECK (TutorialContent::getControlKeys().contains (key));
    }

    return 0;
}
