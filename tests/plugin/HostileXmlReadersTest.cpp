/*
 * Feeds crafted XML to every reader of outside XML and checks that each one either refuses it or
 * decodes each reference exactly once. The crafted input covers bad character and entity
 * references, deep nesting and out-of-range code points. One case table drives both tests: '@' in
 * a body becomes the root tag each reader expects, and a null attribute marks a document that must
 * be refused. The first test calls the strict reader directly and compares the Parameters
 * element's V attribute and sub-text. The second runs the same documents through preset loading,
 * host state, settings and help text, checking that refusals change nothing and accepted reads
 * stay in range.
 */
#include <gtest/gtest.h>

#include <JuceHeader.h>

#include "PluginProcessor.h"
#include "support/TestEnvironment.h"

using namespace juce;

namespace
{
// Used to build the deeply nested and repeated bodies.
std::string repeated (const std::string& text, int times)
{
    std::string result;
    for (int i = 0; i < times; ++i)
        result += text;
    return result;
}

// A document with '@' for its root tag, which each reader fills in with the one it looks for.
// A refused document has no expected attribute; one read safely names what its Parameters
// element holds: the V attribute and all text below it, every reference decoded exactly once.
struct Case
{
    std::string name;
    std::string body;
    const char* attribute = nullptr;
    std::string text;
};

const std::vector<Case>& cases()
{
    // Built once on first use and shared by both tests. The 100000-level case alone is several
    // hundred kilobytes.
    static const std::vector<Case> all {
        { "unknown entity before a bare character reference", "<@>&<a>&#x;</@>", nullptr, {} },
        { "the same in an attribute", "<@ V=\"&<a>&#x;\"/>", nullptr, {} },
        { "the same one level down", "<@><Parameters>&<a>&#x;</Parameters></@>", nullptr, {} },
        { "the same many levels down", "<@>" + repeated ("<a>", 50) + "&<a>&#x;" + repeated ("</a>", 50) + "</@>", nullptr, {} },
        { "bare character reference", "<@>&#x;</@>", nullptr, {} },
        { "reference cut by the end", "<@>&#x", nullptr, {} },
        { "reference beyond U+10FFFF in text", "<@>&#x110000;</@>", nullptr, {} },
        { "reference beyond U+10FFFF in an attribute", "<@ V=\"&#1114112;\"/>", nullptr, {} },
        { "reference beyond 32 bits", "<@>&#x100000041;</@>", nullptr, {} },
        { "reference with endless digits", "<@ V=\"&#99999999999999999999999999;\"/>", nullptr, {} },
        { "reference to a surrogate", "<@>&#xD800;</@>", nullptr, {} },
        { "reference to NUL in text", "<@>&#0;</@>", nullptr, {} },
        { "reference to NUL in an attribute", "<@ V=\"&#x0;\"/>", nullptr, {} },
        { "reference to a control character", "<@ V=\"&#1;\"/>", nullptr, {} },
        { "reference to '<' before a bare reference", "<@>&#60;a>&#x;</@>", nullptr, {} },
        { "declared entity holding markup", "<!DOCTYPE @ [<!ENTITY e \"&#60;a>&#x;\">]><@>&e;</@>", nullptr, {} },
        { "nesting far beyond any document of ours", "<@>" + repeated ("<a>", 100000) + repeated ("</a>", 100000) + "</@>", nullptr, {} },

        { "references to '<' and '&' in an attribute", "<@><Parameters V=\"&#60;a&#62;&#x26;#x;\"/></@>", "<a>&#x;", {} },
        { "references to '<' and '&' in text", "<@><Parameters>&#60;a&#62;&#38;#x;&lt;&amp;</Parameters></@>", "", "<a>&#x;<&" },
        { "highest character", "<@><Parameters V=\"&#x10FFFF;\"/></@>", "\xf4\x8f\xbf\xbf", {} },
        { "references many levels down",
          "<@><Parameters V=\"&#60;\">" + repeated ("<a>&#60;&#38;#x;", 50) + repeated ("</a>", 50) + "</Parameters></@>",
          "<", repeated ("<&#x;", 50) },
    };
    return all;
}

std::string document (const Case& c, const std::string& rootTag)
{
    auto text = c.body;
    // Each '@' is replaced, so "<@>&#x;</@>" with "Skelvane" becomes "<Skelvane>&#x;</Skelvane>".
    for (auto at = text.find ('@'); at != std::string::npos; at = text.find ('@', at))
        text.replace (at, 1, rootTag);
    return text;
}

// The framework's binary state envelope around a document, as a host hands it back.
MemoryBlock envelope (const std::string& text)
{
    MemoryBlock block;
    // The blob starts with a 4-byte tag, then a 32-bit little-endian byte count that includes the
    // trailing NUL, then the text and its NUL.
    block.append ("VC2!", 4);
    const auto length = ByteOrder::swapIfBigEndian ((uint32) text.size() + 1);
    block.append (&length, 4);
    block.append (text.c_str(), text.size() + 1);
    return block;
}

std::vector<float> parameterValues (const SkelvaneAudioProcessor& processor)
{
    std::vector<float> values;
    for (auto* p : processor.getParameters())
        values.push_back (p->getValue());
    return values;
}

bool allInRange (const std::vector<float>& values)
{
    // Normalised values must be finite and within 0 to 1.
    return std::all_of (values.begin(), values.end(), [] (float v) { return std::isfinite (v) && v >= 0.0f && v <= 1.0f; });
}
} // namespace

TEST (HostileXml, TheReaderRefusesOrDecodesEachReferenceOnce)
{
    for (const auto& c : cases())
    {
        const auto text = document (c, "Skelvane");
        const auto xml = zenko::StrictXmlReader::parse (text.data(), text.size());

        // A null attribute means the reader must refuse the document and return nullptr.
        if (c.attribute == nullptr)
        {
            EXPECT_EQ (xml, nullptr) << c.name;
            continue;
        }

        ASSERT_NE (xml, nullptr) << c.name;
        const auto* parameters = xml->getChildByName ("Parameters");
        ASSERT_NE (parameters, nullptr) << c.name;
        // The expected strings hold UTF-8 bytes, so they are decoded the same way before
        // comparing.
        EXPECT_EQ (parameters->getStringAttribute ("V"), String::fromUTF8 (c.attribute)) << c.name;
        EXPECT_EQ (parameters->getAllSubText(), String::fromUTF8 (c.text.c_str())) << c.name;
    }
}

TEST (HostileXml, EveryReaderOfOutsideXmlRefusesOrReadsSafely)
{
    skelvane::test::ScopedHome home (true);
    SkelvaneAudioProcessor processor;
    const auto presetFile = home.presetsFolder().getChildFile ("Hostile.pst");

    for (const auto& c : cases())
    {
        SCOPED_TRACE (c.name);
        const auto refused = c.attribute == nullptr;

        // Preset file.
        processor.prmDepth->setValueNotifyingHost (0.3f);
        auto before = parameterValues (processor);
        const auto preset = document (c, "Skelvane");
        ASSERT_TRUE (presetFile.replaceWithData (preset.data(), preset.size()));
        // loadPresetFile reports success only for documents that are read.
        EXPECT_EQ (processor.loadPresetFile (presetFile), ! refused);
        // A refused file must leave every value exactly as it was. An accepted one may change
        // values but must keep them in range.
        EXPECT_TRUE (refused ? parameterValues (processor) == before : allInRange (parameterValues (processor)));

        // Host state.
        processor.prmDepth->setValueNotifyingHost (0.3f);
        before = parameterValues (processor);
        const auto state = envelope (document (c, "Skelvane"));
        processor.setStateInformation (state.getData(), (int) state.getSize());
        EXPECT_TRUE (refused ? parameterValues (processor) == before : allInRange (parameterValues (processor)));

        if (! refused)
        {
            // No accepted document carries DEPTH, so the earlier 0.3 is replaced by the host
            // default of 50: restoring state resets what is missing.
            EXPECT_FLOAT_EQ (processor.prmDepth->get(), 50.0f) << "a state read is a state loaded";
        }

        // Settings file.
        processor.uiSize = 3;
        const auto settings = document (c, "Skelvane_SETTINGS");
        ASSERT_TRUE (processor.getSettingsFile().replaceWithData (settings.data(), settings.size()));
        processor.loadSettings();
        EXPECT_EQ (processor.uiSize.load(), refused ? 3 : 2);

        // Help document.
        const auto help = document (c, "SkelvaneHelp");
        // A refused help document yields an empty string. An accepted one yields the case's
        // expected V text.
        EXPECT_EQ (zenko::HelpDocument::getText (String::fromUTF8 (help.data(), (int) help.size()), "V"),
                   refused ? String() : String::fromUTF8 (c.attribute));
    }
}
