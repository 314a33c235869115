#pragma once

namespace juce
{
namespace zenko
{

/** Builds the framework's element tree from a UTF-8 document with libexpat, a parser made for
    input nobody vouches for. The tree has the shape the framework's own parser gives for the
    documents the framework writes: text runs that are only white space are dropped, a text run
    goes on across comments, a CDATA section is a text element of its own.

    Refused (null) besides what is not well-formed: a document type declaration (so no entity
    can be declared, let alone expanded), a processing instruction after the root's start,
    elements nested deeper or with more attributes than the limits, text longer than the limit.
*/
struct XmlTreeBuilder
{
    struct Limits
    {
        size_t maxBytes;
        int maxDepth;
        int maxAttributes;
    };

    /** The root element, or null. The bytes are assumed to be UTF-8 and are not read past
        numBytes; a NUL among them is refused by the parser like any other illegal character. */
    static std::unique_ptr<XmlElement> build (const char* utf8, size_t numBytes, const Limits& limits);
};

} // namespace zenko
} // namespace juce
