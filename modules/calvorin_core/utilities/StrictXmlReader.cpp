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

// Length of the leading decimal number ([+-]digits[.digits][e[+-]digits]) after white space,
// or 0 when the text does not start with one.
size_t leadingDecimalLength (const std::string& text, size_t start, bool allowFraction) noexcept
{
    const auto isDigit = [&text] (size_t i) { return i < text.size() && text[i] >= '0' && text[i] <= '9'; };
    auto i = start;

    if (i < text.size() && (text[i] == '+' || text[i] == '-'))
        ++i;

    size_t digits = 0;

    for (; isDigit (i); ++i)
        ++digits;

    if (allowFraction && i < text.size() && text[i] == '.')
        for (++i; isDigit (i); ++i)
            ++digits;

    if (digits == 0)
        return 0;

    if (allowFraction && i < text.size() && (text[i] == 'e' || text[i] == 'E'))
    {
        auto e = i + 1;

        if (e < text.size() && (text[e] == '+' || text[e] == '-'))
            ++e;

        if (isDigit (e))
            for (i = e; isDigit (i); ++i) {}
    }

    return i - start;
}

double readDecimal (const String& text, bool allowFraction)
{
    const auto raw = text.toStdString();
    size_t start = 0;

    while (start < raw.size() && CharacterFunctions::isWhitespace ((juce_wchar) (uint8) raw[start]))
        ++start;

    const auto length = leadingDecimalLength (raw, start, allowFraction);

    if (length == 0)
        return 0.0;

    // from_chars, unlike strtod, ignores the host's locale; it takes no leading '+'.
    const auto* first = raw.data() + start;
    const auto* last = first + length;
    const auto negative = *first == '-';

    if (*first == '+')
        ++first;

    double value = 0.0;
    const auto result = std::from_chars (first, last, value);

    if (result.ec == std::errc::result_out_of_range)
    {
        const auto exponent = std::find_if (first, last, [] (char c) { return c == 'e' || c == 'E'; });
        const auto tiny = exponent != last && exponent + 1 != last && exponent[1] == '-';
        value = tiny ? 0.0 : (negative ? std::numeric_limits<double>::lowest() : std::numeric_limits<double>::max());
    }

    return value;
}
} // namespace

int StrictXmlReader::getIntAttribute (const XmlElement& element, StringRef name, int defaultValue)
{
    if (! element.hasAttribute (name))
        return defaultValue;

    const auto value = readDecimal (element.getStringAttribute (name), false);
    return (int) jlimit ((double) std::numeric_limits<int>::min(), (double) std::numeric_limits<int>::max(), value);
}

double StrictXmlReader::getDoubleAttribute (const XmlElement& element, StringRef name, double defaultValue)
{
    if (! element.hasAttribute (name))
        return defaultValue;

    return readDecimal (element.getStringAttribute (name), true);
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
