#pragma once

namespace juce
{
namespace zenko
{

/** Reads XML that comes from outside: files users keep, states hosts hand back.

    Outside text never reaches the framework's parser, which trusts its input further than such
    data deserves (it has read past the end of its text on broken UTF-8 and on a character
    reference at the end of an unknown entity, and looped forever on a processing instruction
    inside an element). libexpat parses it instead and the framework's element tree is built
    from what it reports (see XmlTreeBuilder); everything after parsing works on that tree as
    before. A document is refused whole, never half-loaded: anything not well-formed, bytes
    that are not UTF-8, a document type declaration, a processing instruction inside the root,
    and documents beyond the limits below.
*/
struct StrictXmlReader
{
    /** Far beyond any document of ours (the largest, the help texts, is a few kilobytes, and
        nothing we write nests deeper than two levels), small enough that a hostile one costs
        little time and memory, and that the framework's recursive walks over the tree (its
        destructor among them) stay shallow. */
    static constexpr size_t maxDocumentBytes = 1 << 20;
    static constexpr int maxDepth = 64;
    static constexpr int maxAttributesPerElement = 1024;

    /** The root element, or null when the file is missing, empty or not well-formed. */
    static std::unique_ptr<XmlElement> read (const File& file);

    /** The root element of a UTF-8 document (a NUL ends the text), or null. */
    static std::unique_ptr<XmlElement> parse (const void* utf8, size_t numBytes);

    /** The root element of a document already held as a string, or null. */
    static std::unique_ptr<XmlElement> parse (const String& text);

    /** The framework's binary state envelope (a magic number, a length, the UTF-8 document):
        the root element, or null when the data is anything else. */
    static std::unique_ptr<XmlElement> fromBinary (const void* data, int sizeInBytes);

    /** Decodes UTF-8 text (a NUL ends it); false, with the result emptied, when it is not
        valid UTF-8 (stray or missing continuation bytes, overlong forms, surrogates, values
        above U+10FFFF). */
    static bool decodeUtf8 (const void* data, size_t numBytes, String& result);

    /** An attribute read as a number the way the framework reads it (the leading decimal number
        of the text, 0 when there is none, the default when the attribute is missing), without
        its int overflow on long digit runs: integers saturate, doubles stay finite. */
    static int getIntAttribute (const XmlElement& element, StringRef name, int defaultValue);
    static double getDoubleAttribute (const XmlElement& element, StringRef name, double defaultValue);
};

} // namespace zenko
} // namespace juce
