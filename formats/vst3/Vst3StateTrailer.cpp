#include "Vst3StateTrailer.h"

#include <cstdint>
#include <cstring>

namespace skelvane::vst3
{
namespace
{
constexpr char marker[] = "JUCEPrivateData";
constexpr std::size_t markerLength = sizeof (marker) - 1;

// What the framework writes for a property value: a compressed byte count, a type byte, the
// value. Arrays, binary blocks and undefined values never appear in the private data.
enum ValueType : std::uint8_t { intValue = 1, trueValue = 2, falseValue = 3, doubleValue = 4, stringValue = 5, int64Value = 6 };

// The framework stores one property; a few more would still be sound.
constexpr int maximumProperties = 64;

/** Reads the framework's binary value-tree encoding without trusting any count in it. */
class Reader
{
public:
    Reader (const unsigned char* start, std::size_t size) noexcept : data (start), remaining (size) {}

    bool atEnd() const noexcept { return remaining == 0; }

    bool skip (std::size_t n) noexcept
    {
        if (n > remaining)
            return false;

        data += n;
        remaining -= n;
        return true;
    }

    bool readByte (std::uint8_t& value) noexcept
    {
        if (remaining == 0)
            return false;

        value = *data;
        return skip (1);
    }

    /** A count as the framework writes it: a length byte (the top bit a minus sign) and up to
        four little-endian bytes. */
    bool readCompressedInt (std::int64_t& value) noexcept
    {
        std::uint8_t sizeByte = 0;

        if (! readByte (sizeByte))
            return false;

        const auto numBytes = (std::size_t) (sizeByte & 0x7f);

        if (numBytes > 4 || numBytes > remaining)
            return false;

        std::uint32_t magnitude = 0;

        for (std::size_t i = 0; i < numBytes; ++i)
            magnitude |= (std::uint32_t) data[i] << (8 * i);

        skip (numBytes);
        value = (sizeByte & 0x80) != 0 ? -(std::int64_t) magnitude : (std::int64_t) magnitude;
        return true;
    }

    /** A zero-terminated text; returns its length without the terminator. */
    bool readString (std::size_t& length) noexcept
    {
        const auto* end = static_cast<const unsigned char*> (std::memchr (data, 0, remaining));

        if (end == nullptr)
            return false;

        length = (std::size_t) (end - data);
        return skip (length + 1);
    }

    const unsigned char* position() const noexcept { return data; }

private:
    const unsigned char* data;
    std::size_t remaining;
};

bool isSimpleValue (Reader& reader) noexcept
{
    std::int64_t numBytes = 0;
    std::uint8_t type = 0;

    if (! reader.readCompressedInt (numBytes) || numBytes < 1 || ! reader.readByte (type))
        return false;

    const auto payload = (std::size_t) (numBytes - 1);

    switch (type)
    {
        case trueValue:
        case falseValue:  return payload == 0;
        case intValue:    return payload == 4 && reader.skip (payload);
        case doubleValue:
        case int64Value:  return payload == 8 && reader.skip (payload);
        case stringValue: return reader.skip (payload);
        default:          return false;
    }
}

/** The private data: a tree named like the marker, simple properties, no children, nothing
    after it. */
bool isPrivateDataTree (const unsigned char* start, std::size_t size) noexcept
{
    Reader reader (start, size);
    std::size_t typeLength = 0;
    const auto* type = reader.position();

    if (! reader.readString (typeLength) || typeLength != markerLength || std::memcmp (type, marker, markerLength) != 0)
        return false;

    std::int64_t numProperties = 0;

    if (! reader.readCompressedInt (numProperties) || numProperties < 0 || numProperties > maximumProperties)
        return false;

    for (std::int64_t i = 0; i < numProperties; ++i)
    {
        std::size_t nameLength = 0;

        if (! reader.readString (nameLength) || nameLength == 0 || ! isSimpleValue (reader))
            return false;
    }

    std::int64_t numChildren = 0;
    return reader.readCompressedInt (numChildren) && numChildren == 0 && reader.atEnd();
}
} // namespace

bool hasDamagedPrivateDataTrailer (const void* data, int sizeInBytes) noexcept
{
    if (data == nullptr || sizeInBytes <= 0)
        return false;

    const auto* bytes = static_cast<const unsigned char*> (data);
    const auto size = (std::size_t) sizeInBytes;

    if (size < markerLength || std::memcmp (bytes + size - markerLength, marker, markerLength) != 0)
        return false;

    // From here on the data claims to carry the section, so every part of it must be there.
    constexpr auto lengthField = sizeof (std::uint64_t);

    if (size < markerLength + 2 * lengthField)
        return true;

    std::uint64_t privateSize = 0;
    const auto lengthAt = size - markerLength - lengthField;

    for (std::size_t i = 0; i < lengthField; ++i)
        privateSize |= (std::uint64_t) bytes[lengthAt + i] << (8 * i);

    if (privateSize > lengthAt - lengthField)
        return true;

    const auto privateAt = lengthAt - (std::size_t) privateSize;

    for (std::size_t i = privateAt - lengthField; i < privateAt; ++i)
        if (bytes[i] != 0)
            return true;

    // An empty section is what the client writes when the plug-in has a bypass of its own.
    return privateSize != 0 && ! isPrivateDataTree (bytes + privateAt, (std::size_t) privateSize);
}

} // namespace skelvane::vst3
