/*
 * Tests the strict XML reader against raw bytes, files and the host's binary state envelope. It
 * must refuse anything that is cut short, is not valid UTF-8, declares a document type or breaks
 * its structural rules. On documents the framework's own parser reads correctly, it must build
 * exactly the same tree. Separate tests cover its clamped number getters and its limits on depth,
 * attribute count and document size. The reader keeps no state between calls, so each case is
 * independent.
 */
#include <gtest/gtest.h>

#include <JuceHeader.h>

using juce::zenko::StrictXmlReader;

namespace
{
// Passes the bytes with an explicit length, so embedded NULs and invalid sequences reach the
// reader unchanged instead of going through a juce::String first.
std::unique_ptr<juce::XmlElement> parseBytes (const std::string& bytes)
{
    return StrictXmlReader::parse (bytes.data(), bytes.size());
}

// Pairs a label, streamed into the failure message, with bytes for which the reader must return
// nullptr.
struct RefusedDocument
{
    const char* name;
    std::string bytes;
};
} // namespace

TEST (StrictXmlReader, RefusesWhatTheFrameworkParserWouldMisread)
{
    // The first two cases are documents cut off before the root tag closes. The next six are each
    // a different kind of malformed UTF-8 inside otherwise plain markup. The last two are
    // processing instructions placed inside an element rather than in the prolog.
    const std::vector<RefusedDocument> cases {
        { "cut inside the root tag", "<Skelvane SPEED=\"1\"" },
        { "cut inside an attribute", "<Skelvane SPEED=\"1" },
        { "invalid lead bytes", "<Other\xfd\xfd\xfd Plugin=\"1\"/>" },
        { "stray continuation byte", "<A x=\"\x80\"/>" },
        { "overlong form", "<A x=\"\xc0\xaf\"/>" },
        { "surrogate", "<A x=\"\xed\xa0\x80\"/>" },
        { "above U+10FFFF", "<A x=\"\xf4\x90\x80\x80\"/>" },
        { "sequence cut at the end", "<A x=\"\"/>\xe2\x82" },
        // The framework's parser never returns from this one.
        { "instruction before text inside an element", "<?" "?><p><?" "?>:" },
        { "instruction inside the root", "<A><?pi?>text</A>" },
    };

    // Each case must give nullptr; the name after the expectation tells which one did not.
    for (const auto& c : cases)
        EXPECT_EQ (parseBytes (c.bytes), nullptr) << c.name;
}

TEST (StrictXmlReader, ReadsWellFormedUtf8WithItsProlog)
{
    // The prolog holds a declaration, a comment and CRLF line ends, and the attribute mixes two-,
    // three- and four-byte UTF-8 sequences.
    const auto xml = parseBytes ("<?xml version=\"1.0\" encoding=\"UTF-8\"?>\r\n<!-- a comment -->\r\n"
                                 "<Skelvane NAME=\"Caf\xc3\xa9 \xe2\x82\xac \xf0\x9f\x8e\xb8\"/>\r\n");
    ASSERT_NE (xml, nullptr);
    // Decoding the expected bytes through CharPointer_UTF8 makes any misread multibyte sequence
    // show up as a different string.
    EXPECT_EQ (xml->getStringAttribute ("NAME"), juce::String (juce::CharPointer_UTF8 ("Caf\xc3\xa9 \xe2\x82\xac \xf0\x9f\x8e\xb8")));

    // A NUL ends the text, as in the framework's state blocks.
    const std::string withNul ("<A/>\0garbage", 12);
    // The length 12 covers "<A/>" (4 bytes), the NUL (1) and "garbage" (7), so the bytes after the
    // NUL do reach the reader and must be ignored.
    EXPECT_NE (parseBytes (withNul), nullptr);
}

TEST (StrictXmlReader, FilesMayStartWithAByteOrderMark)
{
    const auto file = juce::File::createTempFile (".xml");
    // The three leading bytes are the UTF-8 byte order mark, which read must skip when loading a
    // file.
    const std::string bytes = "\xef\xbb\xbf<Skelvane SPEED=\"2\"/>";
    ASSERT_TRUE (file.replaceWithData (bytes.data(), bytes.size()));

    const auto xml = StrictXmlReader::read (file);
    // The file is deleted before the assertions because a failing ASSERT returns early and would
    // otherwise leave it behind.
    file.deleteFile();
    ASSERT_NE (xml, nullptr);
    EXPECT_EQ (xml->getIntAttribute ("SPEED"), 2);
}

TEST (StrictXmlReader, BinaryEnvelopeRoundTripsAndRefusesEverythingElse)
{
    juce::XmlElement state ("Skelvane");
    state.setAttribute ("SPEED", 2.5);
    juce::MemoryBlock block;
    // copyXmlToBinary writes the framework's envelope: a 32-bit magic word, a 32-bit length, then
    // the XML text. fromBinary must accept exactly that.
    juce::AudioProcessor::copyXmlToBinary (state, block);

    const auto xml = StrictXmlReader::fromBinary (block.getData(), (int) block.getSize());
    ASSERT_NE (xml, nullptr);
    // With false, attributes must also appear in the same order.
    EXPECT_TRUE (xml->isEquivalentTo (&state, false));

    auto wrongMagic = block;
    // Flipping the lowest bit of the first byte breaks the magic word while leaving the rest
    // intact, so only the magic check can refuse it.
    static_cast<char*> (wrongMagic.getData())[0] ^= 1;
    EXPECT_EQ (StrictXmlReader::fromBinary (wrongMagic.getData(), (int) wrongMagic.getSize()), nullptr);

    // Eight bytes hold just the magic word and the length, with no text after them.
    EXPECT_EQ (StrictXmlReader::fromBinary (block.getData(), 8), nullptr);
    // A null pointer is refused even with a positive size.
    EXPECT_EQ (StrictXmlReader::fromBinary (nullptr, 100), nullptr);

    // A length beyond the data is held to the data.
    auto longClaim = block;
    // Overwrites the second 32-bit word, the length, with a huge count; swapIfBigEndian keeps it
    // in the envelope's byte order on any host.
    static_cast<juce::uint32*> (longClaim.getData())[1] = juce::ByteOrder::swapIfBigEndian ((juce::uint32) 0x7fffffff);
    EXPECT_NE (StrictXmlReader::fromBinary (longClaim.getData(), (int) longClaim.getSize()), nullptr);
}

TEST (StrictXmlReader, NumberAttributesFallBackToTheDefaultOnlyWhenMissing)
{
    juce::XmlElement element ("Skelvane");
    // The exponent is far beyond the range of a double, and the result must clamp to the largest
    // double rather than fall back to the default.
    element.setAttribute ("X", "3e4444444444");
    // Twenty digits exceed the int range, so the value clamps to the largest int.
    element.setAttribute ("Y", "99999999999999999999");
    EXPECT_EQ (StrictXmlReader::getDoubleAttribute (element, "X", -1.0), std::numeric_limits<double>::max());
    EXPECT_EQ (StrictXmlReader::getIntAttribute (element, "Y", -1), std::numeric_limits<int>::max());

    // Only an element that lacks the attribute returns the given default.
    const juce::XmlElement empty ("Skelvane");
    EXPECT_DOUBLE_EQ (StrictXmlReader::getDoubleAttribute (empty, "X", 0.25), 0.25);
    EXPECT_EQ (StrictXmlReader::getIntAttribute (empty, "X", 6), 6);
}

namespace
{
// The framework's own parse, for documents we trust: ours must give the same tree.
void expectSameTreeAsTheFramework (const juce::String& document, const juce::String& what)
{
    // The framework's XmlDocument is the reference; if it fails, its last parse error goes into
    // the message.
    juce::XmlDocument framework (document);
    const auto expected = framework.getDocumentElement();
    ASSERT_NE (expected, nullptr) << what << ": " << framework.getLastParseError();

    const auto actual = StrictXmlReader::parse (document);
    ASSERT_NE (actual, nullptr) << what;
    // Both trees are printed on failure, and comparing the printed forms as well catches anything
    // that would change how the tree writes back out.
    EXPECT_TRUE (actual->isEquivalentTo (expected.get(), false))
        << what << "\nexpected:\n" << expected->toString() << "\nactual:\n" << actual->toString();
    EXPECT_EQ (actual->toString(), expected->toString()) << what;
}

juce::File sourceFile (const char* relativePath)
{
    // SKELVANE_SOURCE_DIR must be defined by the build; resource paths resolve from the source
    // tree wherever the test binary runs.
    return juce::File (SKELVANE_SOURCE_DIR).getChildFile (relativePath);
}

// nested(2) gives "<a><a></a></a>", so the result holds exactly `levels` elements, each inside the
// one before.
std::string nested (int levels)
{
    std::string text;
    for (int i = 0; i < levels; ++i)
        text += "<a>";
    for (int i = 0; i < levels; ++i)
        text += "</a>";
    return text;
}
} // namespace

TEST (StrictXmlReader, TrustedDocumentsGiveTheFrameworksTrees)
{
    // Each shape covers something the two parsers could treat differently: surrounding whitespace,
    // CRLF and lone CR, comments between text, CDATA, entity and character references,
    // single-quoted attributes, prolog items and namespace prefixes.
    const char* const shapes[] {
        "<R>text</R>",
        "<R>  padded text\r\n  </R>",
        "<R>\r\n  <a/>\r\n  <b x=\"1\"/>\r\n</R>",
        "<R><a>one</a> <b>two</b>tail</R>",
        "<R>be<!-- a comment -->fore<a/>after<!-- x --> </R>",
        "<R> <!-- only --> </R>",
        "<R>a<![CDATA[<kept & raw>]]>b</R>",
        "<R><![CDATA[]]><![CDATA[  ]]></R>",
        "<R>&lt;a&gt; &amp; &quot;&apos; &#233;&#x20AC;&#x1F3B8;</R>",
        "<R x=\"&lt;&amp;&gt;&quot;&#10;&#13;&#9;\" y='single \"quoted\"'/>",
        "<R>line\rbreaks\r\nof\nall kinds</R>",
        "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\r\n<!-- c -->\r\n<?app data?>\r\n<R/>\r\n<!-- after -->",
        "<ns:R xmlns:ns=\"urn:x\" ns:a=\"1\"><ns:b/></ns:R>",
    };

    // fromUTF8 decodes the source bytes, and the raw shape serves as the label.
    for (const auto* shape : shapes)
        expectSameTreeAsTheFramework (juce::String::fromUTF8 (shape), shape);

    // Everything the framework writes reads back as the same tree, whatever the values hold.
    juce::XmlElement written ("Skelvane");
    // The value holds quotes, markup characters, tab, CR, LF, a four-byte character and "]]>", so
    // the writer must escape each one and the reader must undo each one.
    written.setAttribute ("FILEPRESET", juce::String::fromUTF8 ("Dyn/\"Caf\xc3\xa9\" <&> 'x'\t\r\n\xf0\x9f\x8e\xb8 ]]>"));
    written.setAttribute ("DEPTH", 0.800000011920929);
    auto* child = written.createNewChildElement ("Child");
    // The leading and trailing spaces, CRLF and "]]>" check that text nodes keep their whitespace
    // and escapes.
    child->addTextElement (juce::String::fromUTF8 ("  text with <, &, ]]> and\r\nlines\t\xc3\xa9  "));
    child->createNewChildElement ("Empty");
    // The default toString writes a header and indentation; the second call writes one line with
    // no header, so both layouts are compared.
    expectSameTreeAsTheFramework (written.toString(), "written by the framework");
    expectSameTreeAsTheFramework (written.toString (juce::XmlElement::TextFormat().singleLine().withoutHeader()),
                                  "written on one line");

    // The documents we ship and keep.
    std::vector<juce::File> files;
    // Searches recursively for every .pst preset under the resources folder.
    for (const auto& entry : juce::RangedDirectoryIterator (sourceFile ("resources/Presets"), true, "*.pst"))
        files.push_back (entry.getFile());
    for (const auto* path : { "resources/SkelvaneHelp.xml", "tests/fuzz/corpus/presetfile/preset.pst",
                              "tests/fuzz/corpus/presetfile/partial.pst", "tests/fuzz/corpus/settingsfile/settings.prefs",
                              "tests/fuzz/corpus/helpdocument/help.xml" })
        files.push_back (sourceFile (path));

    // Five fixed paths are added after the presets, so 13 demands at least eight presets; a moved
    // preset folder then fails instead of quietly testing fewer files.
    ASSERT_GE (files.size(), 13u);

    for (const auto& file : files)
    {
        // Stops at a missing file rather than comparing the empty string that loadFileAsString
        // would return.
        ASSERT_TRUE (file.existsAsFile()) << file.getFullPathName();
        expectSameTreeAsTheFramework (file.loadFileAsString(), file.getFullPathName());
    }

    // Captured host state blocks, with the framework's getXmlFromBinary as the reference for
    // fromBinary.
    for (const auto* name : { "plain.bin", "with-preset.bin" })
    {
        juce::MemoryBlock state;
        ASSERT_TRUE (sourceFile ("tests/fuzz/corpus/hoststate").getChildFile (name).loadFileAsData (state));
        const auto expected = juce::AudioProcessor::getXmlFromBinary (state.getData(), (int) state.getSize());
        const auto actual = StrictXmlReader::fromBinary (state.getData(), (int) state.getSize());
        ASSERT_NE (expected, nullptr) << name;
        ASSERT_NE (actual, nullptr) << name;
        EXPECT_TRUE (actual->isEquivalentTo (expected.get(), false)) << name;
    }
}

TEST (StrictXmlReader, RefusesDocumentTypesAndEverythingTheyCouldDeclare)
{
    // Any DOCTYPE is refused, whether plain, with an external subset or declaring entities. In the
    // expanding case each level repeats the one below ten times, so one &d; would grow to 10,000
    // characters. The remaining cases are undeclared or wrongly cased entity names and structural
    // errors.
    const std::vector<RefusedDocument> cases {
        { "plain document type", "<!DOCTYPE R><R/>" },
        { "external subset", "<!DOCTYPE R SYSTEM \"/etc/passwd\"><R/>" },
        { "internal entity", "<!DOCTYPE R [<!ENTITY e \"<a>&#x;\">]><R>&e;</R>" },
        { "external entity", "<!DOCTYPE R [<!ENTITY e SYSTEM \"/etc/passwd\">]><R>&e;</R>" },
        { "parameter entity", "<!DOCTYPE R [<!ENTITY % p SYSTEM \"/etc/passwd\"> %p;]><R/>" },
        { "expanding entities",
          "<!DOCTYPE R [<!ENTITY a \"aaaaaaaaaa\"><!ENTITY b \"&a;&a;&a;&a;&a;&a;&a;&a;&a;&a;\">"
          "<!ENTITY c \"&b;&b;&b;&b;&b;&b;&b;&b;&b;&b;\"><!ENTITY d \"&c;&c;&c;&c;&c;&c;&c;&c;&c;&c;\">]>"
          "<R x=\"&d;\">&d;&d;&d;</R>" },
        { "undeclared entity", "<R>&e;</R>" },
        { "entity names in other case", "<R>&LT;</R>" },
        { "second root", "<R/><R/>" },
        { "text after the root", "<R/>tail" },
        { "mismatched end tag", "<R><a></b></R>" },
        { "duplicate attribute", "<R x=\"1\" x=\"2\"/>" },
        { "unquoted attribute", "<R x=1/>" },
    };

    // Each document must give nullptr.
    for (const auto& c : cases)
        EXPECT_EQ (parseBytes (c.bytes), nullptr) << c.name;
}

TEST (StrictXmlReader, DepthSizeAndAttributesAreBounded)
{
    // Exactly maxDepth levels are accepted and one more is refused, so the limit is inclusive.
    EXPECT_NE (parseBytes (nested (StrictXmlReader::maxDepth)), nullptr);
    EXPECT_EQ (parseBytes (nested (StrictXmlReader::maxDepth + 1)), nullptr);

    // Refused at the limit, long before building (or destroying) a tree this deep could
    // exhaust the stack.
    EXPECT_EQ (parseBytes (nested (100000)), nullptr);

    // Builds a root with `count` attributes a0="0", a1="1" and so on, all with distinct names.
    const auto withAttributes = [] (int count)
    {
        std::string text = "<R";
        for (int i = 0; i < count; ++i)
            text += " a" + std::to_string (i) + "=\"" + std::to_string (i) + "\"";
        return text + "/>";
    };
    const auto most = parseBytes (withAttributes (StrictXmlReader::maxAttributesPerElement));
    ASSERT_NE (most, nullptr);
    EXPECT_EQ (most->getNumAttributes(), StrictXmlReader::maxAttributesPerElement);
    // Looking up a1023 assumes maxAttributesPerElement is at least 1024.
    EXPECT_EQ (most->getStringAttribute ("a1023"), "1023");
    EXPECT_EQ (parseBytes (withAttributes (StrictXmlReader::maxAttributesPerElement + 1)), nullptr);

    // The opening `<R x="` is 6 bytes and the closing `"/>` is 3, so the padding makes the
    // document exactly `bytes` long.
    const auto ofSize = [] (size_t bytes)
    {
        const std::string open = "<R x=\"", close = "\"/>";
        return open + std::string (bytes - open.size() - close.size(), 'x') + close;
    };
    // The size limit is inclusive: maxDocumentBytes passes and one byte more is refused.
    EXPECT_NE (parseBytes (ofSize (StrictXmlReader::maxDocumentBytes)), nullptr);
    EXPECT_EQ (parseBytes (ofSize (StrictXmlReader::maxDocumentBytes + 1)), nullptr);

    // Many siblings are attached in one pass, in their order.
    std::string siblings = "<R>";
    for (int i = 0; i < 50000; ++i)
        siblings += "<c i=\"" + std::to_string (i) + "\"/>";
    const auto wide = parseBytes (siblings + "</R>");
    ASSERT_NE (wide, nullptr);
    ASSERT_EQ (wide->getNumChildElements(), 50000);
    // Checking both the first and the last child catches a reversed or truncated list.
    EXPECT_EQ (wide->getFirstChildElement()->getIntAttribute ("i"), 0);
    EXPECT_EQ (wide->getChildElement (49999)->getIntAttribute ("i"), 49999);
}
