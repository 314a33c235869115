#pragma once

namespace juce
{
namespace zenko
{

/** Reads an XML file as a whole. The framework's parser returns what it could make of a broken
    document; a preset or settings file cut short must be refused instead of half-loaded. */
struct StrictXmlReader
{
    /** The root element, or null when the file is missing, empty or not well-formed. */
    static std::unique_ptr<XmlElement> read (const File& file);
};

} // namespace zenko
} // namespace juce
