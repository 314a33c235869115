#include "PngFile.h"

namespace assets
{

uint32_t crc32 (const uint8_t* data, size_t size, uint32_t crc)
{
    static const auto table = []
    {
        std::array<uint32_t, 256> t {};

        for (uint32_t n = 0; n < 256; ++n)
        {
            auto c = n;

            for (int k = 0; k < 8; ++k)
                c = (c & 1u) != 0 ? 0xedb88320u ^ (c >> 1) : c >> 1;

            t[n] = c;
        }

        return t;
    }();

    crc = ~crc;

    for (size_t i = 0; i < size; ++i)
        crc = table[(crc ^ data[i]) & 0xffu] ^ (crc >> 8);

    return ~crc;
}

namespace
{
    void appendBigEndian (juce::MemoryOutputStream& out, uint32_t value)
    {
        const uint8_t bytes[4] = { (uint8_t) (value >> 24), (uint8_t) (value >> 16), (uint8_t) (value >> 8), (uint8_t) value };
        out.write (bytes, 4);
    }

    void appendChunk (juce::MemoryOutputStream& out, const char* type, const void* data, size_t size)
    {
        appendBigEndian (out, (uint32_t) size);

        juce::MemoryBlock body (type, 4);
        body.append (data, size);
        out.write (body.getData(), body.getSize());
        appendBigEndian (out, crc32 (static_cast<const uint8_t*> (body.getData()), body.getSize()));
    }

    uint8_t paeth (int a, int b, int c)
    {
        const auto p = a + b - c;
        const auto pa = std::abs (p - a), pb = std::abs (p - b), pc = std::abs (p - c);

        if (pa <= pb && pa <= pc) return (uint8_t) a;
        if (pb <= pc) return (uint8_t) b;
        return (uint8_t) c;
    }
}

juce::MemoryBlock encodePng (const juce::Image& source, bool keepAlpha)
{
    const auto image = source.convertedToFormat (juce::Image::ARGB);
    const auto width = image.getWidth(), height = image.getHeight();
    const auto channels = keepAlpha ? 4 : 3;
    const auto rowBytes = (size_t) (width * channels);

    // Unpremultiplied RGB(A) rows, as PNG stores them.
    std::vector<uint8_t> raw (rowBytes * (size_t) height);
    {
        const juce::Image::BitmapData pixels (image, juce::Image::BitmapData::readOnly);

        for (int y = 0; y < height; ++y)
            for (int x = 0; x < width; ++x)
            {
                const auto colour = pixels.getPixelColour (x, y);
                auto* p = raw.data() + (size_t) y * rowBytes + (size_t) (x * channels);
                p[0] = colour.getRed();
                p[1] = colour.getGreen();
                p[2] = colour.getBlue();

                if (keepAlpha)
                    p[3] = colour.getAlpha();
            }
    }

    std::vector<uint8_t> filtered;
    filtered.reserve ((rowBytes + 1) * (size_t) height);
    std::vector<uint8_t> candidate (rowBytes), best (rowBytes);

    for (int y = 0; y < height; ++y)
    {
        const auto* row = raw.data() + (size_t) y * rowBytes;
        const auto* above = y > 0 ? row - rowBytes : nullptr;
        uint8_t bestType = 0;
        auto bestCost = std::numeric_limits<uint64_t>::max();

        for (uint8_t type = 0; type < 5; ++type)
        {
            uint64_t cost = 0;

            for (size_t i = 0; i < rowBytes; ++i)
            {
                const int a = i >= (size_t) channels ? row[i - (size_t) channels] : 0;
                const int b = above != nullptr ? above[i] : 0;
                const int c = (above != nullptr && i >= (size_t) channels) ? above[i - (size_t) channels] : 0;
                int predicted = 0;

                switch (type)
                {
                    case 1: predicted = a; break;
                    case 2: predicted = b; break;
                    case 3: predicted = (a + b) / 2; break;
                    case 4: predicted = paeth (a, b, c); break;
                    default: break;
                }

                candidate[i] = (uint8_t) (row[i] - predicted);
                cost += (uint64_t) std::abs ((int) (int8_t) candidate[i]);
            }

            if (cost < bestCost)
            {
                bestCost = cost;
                bestType = type;
                best.swap (candidate);
            }
        }

        filtered.push_back (bestType);
        filtered.insert (filtered.end(), best.begin(), best.end());
    }

    juce::MemoryOutputStream compressed;
    {
        juce::GZIPCompressorOutputStream zlib (compressed, 9);
        zlib.write (filtered.data(), filtered.size());
        zlib.flush();
    }

    juce::MemoryOutputStream png;
    const uint8_t signature[8] = { 0x89, 'P', 'N', 'G', '\r', '\n', 0x1a, '\n' };
    png.write (signature, 8);

    juce::MemoryOutputStream header;
    appendBigEndian (header, (uint32_t) width);
    appendBigEndian (header, (uint32_t) height);
    const uint8_t rest[5] = { 8, (uint8_t) (keepAlpha ? 6 : 2), 0, 0, 0 };
    header.write (rest, 5);
    appendChunk (png, "IHDR", header.getData(), header.getDataSize());
    appendChunk (png, "IDAT", compressed.getData(), compressed.getDataSize());
    appendChunk (png, "IEND", nullptr, 0);

    return png.getMemoryBlock();
}

bool padPng (juce::MemoryBlock& png, size_t targetBytes, const juce::String& note)
{
    // A tEXt chunk costs 12 bytes of framing plus its keyword, a zero byte and the text.
    const juce::String keyword ("Comment");
    const auto framing = (size_t) 12 + (size_t) keyword.length() + 1;

    if (png.getSize() + framing > targetBytes)
        return false;

    auto text = note;
    const auto textBytes = targetBytes - png.getSize() - framing;

    while ((size_t) text.length() < textBytes)
        text << " ";

    text = text.substring (0, (int) textBytes);

    juce::MemoryBlock body;
    body.append (keyword.toRawUTF8(), (size_t) keyword.length());
    body.append ("\0", 1);
    body.append (text.toRawUTF8(), (size_t) text.length());

    juce::MemoryOutputStream chunk;
    appendChunk (chunk, "tEXt", body.getData(), body.getSize());

    constexpr size_t iendSize = 12;
    juce::MemoryBlock result (png.getData(), png.getSize() - iendSize);
    result.append (chunk.getData(), chunk.getDataSize());
    result.append (static_cast<const char*> (png.getData()) + png.getSize() - iendSize, iendSize);
    png = result;
    return true;
}

} // namespace assets
