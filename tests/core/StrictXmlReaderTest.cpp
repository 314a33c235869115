#include <gtest/gtest.h>

#include <JuceHeader.h>

using juce::zenko::StrictXmlReader;

namespace
{
std::unique_ptr<juce::XmlElement> parseBytes (const std::string& bytes)
{
    return StrictXmlReader::parse (bytes.data(), bytes.size());
}

struct RefusedDocument
{
    const char* name;
    std::string bytes;
};
} // namespace

TEST (StrictXmlReader, RefusesWhatTheFrameworkParserWouldMisread)
{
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

    for (const auto& c : cases)
        EXPECT_EQ (parseBytes (c.bytes), nullptr) << c.name;
}

TEST (StrictXmlReader, ReadsWellFormedUtf8WithItsProlog)
{
    const auto xml = parseBytes ("<?xml version=\"1.0\" encoding=\"UTF-8\"?>\r\n<!-- a comment -->\r\n"
                                 "<Skelvane NAME=\"Caf\xc3\xa9 \xe2\x82\xac \xf0\x9f\x8e\xb8\"/>\r\n");
    ASSERT_NE (xml, nullptr);
    EXPECT_EQ (xml->getStringAttribute ("NAME"), juce::String (juce::CharPointer_UTF8 ("Caf\xc3\xa9 \xe2\x82\xac \xf0\x9f\x8e\xb8")));

    // A NUL ends the text, as in the framework's state blocks.
    const std::string withNul ("<A/>\0garbage", 12);
    EXPECT_NE (parseBytes (withNul), nullptr);
}

TEST (StrictXmlReader, FilesMayStartWithAByteOrderMark)
{
    const auto file = juce::File::createTempFile (".xml");
    const std::string bytes = "\xef\xbb\xbf<Skelvane SPEED=\"2\"/>";
    ASSERT_TRUE (file.replaceWithData (bytes.data(), bytes.size()));

    const auto xml = StrictXmlReader::read (file);
    file.deleteFile();
    ASSERT_NE (xml, nullptr);
    EXPECT_EQ (xml->getIntAttribute ("SPEED"), 2);
}

TEST (StrictXmlReader, BinaryEnvelopeRoundTripsAndRefusesEverythingElse)
{
    juce::XmlElement state ("Skelvane");
    state.setAttribute ("SPEED", 2.5);
    juce::MemoryBlock block;
    juce::AudioProcessor::copyXmlToBinary (state, block);

    const auto xml = StrictXmlReader::fromBinary (block.getData(), (int) block.getSize());
    ASSERT_NE (xml, nullptr);
    EXPECT_TRUE (xml->isEquivalentTo (&state, false));

    auto wrongMagic = block;
    static_cast<char*> (wrongMagic.getData())[0] ^= 1;
    EXPECT_EQ (StrictXmlReader::fromBinary (wrongMagic.getData(), (int) wrongMagic.getSize()), nullptr);

    EXPECT_EQ (StrictXmlReader::fromBinary (block.getData(), 8), nullptr);
    EXPECT_EQ (StrictXmlReader::fromBinary (nullptr, 100), nullptr);

    // A length beyond the data is held to the data.
    auto longClaim = block;
    static_cast<juce::uint32*> (longClaim.getData())[1] = juce::ByteOrder::swapIfBigEndian ((juce::uint32) 0x7fffffff);
    EXPECT_NE (StrictXmlReader::fromBinary (longClaim.getData(), (int) longClaim.getSize()), nullptr);
}

TEST (StrictXmlReader, NumbersReadAsTheFrameworkReadsThemWithoutOverflow)
{
    struct Case
    {
        const char* text;
        double asDouble;
        int asInt;
    };

    constexpr auto big = std::numeric_limits<double>::max();
    const Case cases[] {
        { "0.5", 0.5, 0 },
        { "  2", 2.0, 2 },
        { "1.7", 1.7, 1 },
        { "+3", 3.0, 3 },
        { "-4.25", -4.25, -4 },
        { ".5", 0.5, 0 },
        { "7 dB", 7.0, 7 },
        { "2.5e1", 25.0, 2 },
        { "1e", 1.0, 1 },
        { "abc", 0.0, 0 },
        { "", 0.0, 0 },
        { "1e999", big, 1 },
        { "-1e999", -big, -1 },
        { "1e-999", 0.0, 1 },
        { "0.222222222222222222222e22222222222222222222222222222224", big, 0 },
        { "2222222222222", 2222222222222.0, std::numeric_limits<int>::max() },
        { "-99999999999", -99999999999.0, std::numeric_limits<int>::min() },
    };

    for (const auto& c : cases)
    {
        juce::XmlElement element ("Skelvane");
        element.setAttribute ("X", juce::String (c.text));
        EXPECT_DOUBLE_EQ (StrictXmlReader::getDoubleAttribute (element, "X", -1.0), c.asDouble) << c.text;
        EXPECT_EQ (StrictXmlReader::getIntAttribute (element, "X", -1), c.asInt) << c.text;
    }

    const juce::XmlElement empty ("Skelvane");
    EXPECT_DOUBLE_EQ (StrictXmlReader::getDoubleAttribute (empty, "X", 0.25), 0.25);
    EXPECT_EQ (StrictXmlReader::getIntAttribute (empty, "X", 6), 6);
}
