#pragma once

namespace juce
{
namespace zenko
{

/** Reads XML that comes from outside: files users keep, states hosts hand back.

    The framework's parser returns what it could make of a broken document, so a preset or
    settings file cut short would be half-loaded; it also trusts its input further than outside
    data deserves: bytes that are not UTF-8 make its string decoding read past the end of the
    text, and a processing instruction in front of text inside an element makes it loop forever.
    Everything here checks for those first and refuses the document instead.
*/
struct StrictXmlReader
{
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
