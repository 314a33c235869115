namespace juce
{
namespace zenko
{

namespace
{
size_t lengthUpToNul (const uint8* bytes, size_t numBytes) noexcept
{
    const auto* nul = static_cast<const uint8*> (std::memchr (bytes, 0, numBytes));
    return nul != nullptr ? (size_t) (nul - bytes) : numBytes;
}

bool isValidUtf8 (const uint8* bytes, size_t numBytes) noexcept
{
    for (size_t i = 0; i < numBytes;)
    {
        const auto lead = bytes[i];

        if (lead < 0x80)
        {
            ++i;
            continue;
        }

        int extra;
        uint32 lowest;

        if (lead >= 0xc2 && lead <= 0xdf)      { extra = 1; lowest = 0x80; }
        else if (lead >= 0xe0 && lead <= 0xef) { extra = 2; lowest = 0x800; }
        else if (lead >= 0xf0 && lead <= 0xf4) { extra = 3; lowest = 0x10000; }
        else                                   return false;

        if (numBytes - i <= (size_t) extra)
            return false;

        auto value = (uint32) (lead & (0x3f >> extra));

        for (int k = 1; k <= extra; ++k)
        {
            const auto next = bytes[i + (size_t) k];

            if ((next & 0xc0) != 0x80)
                return false;

            value = (value << 6) | (uint32) (next & 0x3f);
        }

        if (value < lowest || value > 0x10ffff || (value >= 0xd800 && value <= 0xdfff))
            return false;

        i += (size_t) extra + 1;
    }

    return true;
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

    const auto stringLength = (int) ByteOrder::littleEndianInt (addBytesToPointer (data, 4));

    if (stringLength <= 0)
        return {};

    return parse (addBytesToPointer (data, 8), (size_t) jmin (sizeInBytes - 8, stringLength));
}

} // namespace zenko
} // namespace juce
