/*
 * Checks UTF-8 one sequence at a time. The lead byte fixes how many continuation bytes follow and
 * the smallest value that length may encode. The decoded value is then checked against that bound,
 * U+10FFFF and the surrogate range.
 */
#include "Utf8Text.h"

#include <cstdint>
#include <cstring>

namespace juce
{
namespace zenko
{

bool isValidUtf8 (const void* data, size_t numBytes) noexcept
{
    const auto* bytes = static_cast<const uint8_t*> (data);

    for (size_t i = 0; i < numBytes;)
    {
        const auto lead = bytes[i];

        if (lead < 0x80)
        {
            ++i;
            continue;
        }

        int extra;
        uint32_t lowest;

        if (lead >= 0xc2 && lead <= 0xdf)      { extra = 1; lowest = 0x80; }
        else if (lead >= 0xe0 && lead <= 0xef) { extra = 2; lowest = 0x800; }
        else if (lead >= 0xf0 && lead <= 0xf4) { extra = 3; lowest = 0x10000; }
        else                                   return false;

        // A sequence needs extra bytes after the lead, so the bytes left from i must number more
        // than extra.
        if (numBytes - i <= (size_t) extra)
            return false;

        // 0x3f >> extra keeps the lead's payload bits: 5 for two-byte, 4 for three-byte, 3 for
        // four-byte sequences.
        auto value = (uint32_t) (lead & (0x3f >> extra));

        for (int k = 1; k <= extra; ++k)
        {
            const auto next = bytes[i + (size_t) k];

            if ((next & 0xc0) != 0x80)
                return false;

            value = (value << 6) | (uint32_t) (next & 0x3f);
        }

        if (value < lowest || value > 0x10ffff || (value >= 0xd800 && value <= 0xdfff))
            return false;

        i += (size_t) extra + 1;
    }

    return true;
}

bool isValidUtf8 (const char* text) noexcept
{
    return text != nullptr && isValidUtf8 (text, std::strlen (text));
}

} // namespace zenko
} // namespace juce
