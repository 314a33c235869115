#pragma once

namespace juce
{
namespace zenko
{

/** Reads the interactive help's XML document: the root's element "Parameters" maps help keys
    (attribute names) to texts (attribute values). The root's own name is not checked. */
struct HelpDocument
{
    /** The text for the key, or an empty string when the document, the element or the key is
        missing or the document is not well-formed. */
    static String getText (const String& document, const String& key);
};

} // namespace zenko
} // namespace juce
