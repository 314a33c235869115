/*
 * Turns outside bytes into an XmlElement tree or a decoded string. File, string and
 * binary-envelope input all end in the raw parse. It cuts the text at its first NUL, refuses
 * anything over maxDocumentBytes or not valid UTF-8, and only then hands the bytes to
 * XmlTreeBuilder with this class's limits. read strips a UTF-8 byte order mark first. fromBinary
 * checks the envelope header and bounds the length it claims by the data actually present.
 */
namespace juce
{
namespace zenko
{

namespace
{
// Counts the bytes before the first NUL, or gives numBytes when there is none; {'a','b',0,'c'}
// gives 2.
size_t lengthUpToNul (const uint8* bytes, size_t numBytes) noexcept
{
    const auto* nul = static_cast<const uint8*> (std::memchr (bytes, 0, numBytes));
    return nul != nullptr ? (size_t) (nul - bytes) : numBytes;
}

} // namespace

int StrictXmlReader::getIntAttribute (const XmlElement& element, StringRef name, int defaultValue)
{
    if (! element.hasAttribute (name))
        return defaultValue;

    return DecimalText::toInt (element.getStringAttribute (name));
}

double StrictXmlReader::getDoubleAttribute (const XmlElement& element, StringRef name, double defaultValue)
{
    if (! element.hasAttribute (name))
        return defaultValue;

    return DecimalText::toDouble (element.getStringAttribute (name));
}

bool StrictXmlReader::decodeUtf8 (const void* data, size_t numBytes, String& result)
{
    result = {};

    if (data == nullptr || numBytes == 0)
        return true;

    const auto* bytes = static_cast<const uint8*> (data);
    const auto length = lengthUpToNul (bytes, numBytes);

    // The length check comes first because String::fromUTF8 takes an int length.
    if (length > (size_t) std::numeric_limits<int>::max() || ! isValidUtf8 (bytes, length))
        return false;

    result = String::fromUTF8 (reinterpret_cast<const char*> (bytes), (int) length);
    return true;
}

std::unique_ptr<XmlElement> StrictXmlReader::parse (const String& text)
{
    return parse (text.toRawUTF8(), text.getNumBytesAsUTF8());
}

std::unique_ptr<XmlElement> StrictXmlReader::parse (const void* utf8, size_t numBytes)
{
    if (utf8 == nullptr)
        return {};

    const auto* bytes = static_cast<const uint8*> (utf8);
    const auto length = lengthUpToNul (bytes, numBytes);

    // The limit applies after the NUL cut, so bytes after a NUL do not count against it.
    if (length > maxDocumentBytes || ! isValidUtf8 (bytes, length))
        return {};

    return XmlTreeBuilder::build (reinterpret_cast<const char*> (bytes), length,
                                  { maxDocumentBytes, maxDepth, maxAttributesPerElement });
}

std::unique_ptr<XmlElement> StrictXmlReader::read (const File& file)
{
    // A byte order mark may come in front of the largest document.
    if (! file.existsAsFile() || file.getSize() > (int64) maxDocumentBytes + 3)
        return {};

    MemoryBlock data;

    if (! file.loadFileAsData (data))
        return {};

    // A byte order mark is allowed in front of a UTF-8 file.
    const auto* bytes = static_cast<const uint8*> (data.getData());
    // The mark is skipped rather than parsed, which is why the size check above allows three bytes
    // beyond the limit.
    const auto hasMark = data.getSize() >= 3 && bytes[0] == 0xef && bytes[1] == 0xbb && bytes[2] == 0xbf;
    const size_t skip = hasMark ? 3 : 0;

    return parse (bytes + skip, data.getSize() - skip);
}

std::unique_ptr<XmlElement> StrictXmlReader::fromBinary (const void* data, int sizeInBytes)
{
    // The layout the framework's copyXmlToBinary writes.
    constexpr uint32 magicXmlNumber = 0x21324356;

    if (data == nullptr || sizeInBytes <= 8 || ByteOrder::littleEndianInt (data) != magicXmlNumber)
        return {};

    // Bytes 4 to 7 hold the document length, read into an int; a zero or negative result is
    // refused below.
    const auto stringLength = (int) ByteOrder::littleEndianInt (addBytesToPointer (data, 4));

    if (stringLength <= 0)
        return {};

    // The claimed length is capped by the bytes after the 8-byte header: with sizeInBytes 100 and
    // a claim of 500, 92 bytes are parsed.
    return parse (addBytesToPointer (data, 8), (size_t) jmin (sizeInBytes - 8, stringLength));
}

} // namespace zenko
} // namespace juce
