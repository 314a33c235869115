/*
 * Encodes a juce::Image as PNG in memory with libpng, and can grow an encoded PNG to an exact byte
 * count by inserting a tEXt chunk before IEND. encodePng converts the image to ARGB, copies its
 * rows in RGB or RGBA byte order, and has libpng write through a callback into a
 * MemoryOutputStream. padPng expects that output and builds its chunk with appendChunk, which
 * writes the length, type, data and a zlib crc32 over type and data.
 */
#include "PngFile.h"

#include <png.h>
#include <zlib.h>

namespace assets
{

namespace
{
    // PNG stores chunk lengths and CRCs big-endian, most significant byte first.
    void appendBigEndian (juce::MemoryOutputStream& out, uint32_t value)
    {
        const uint8_t bytes[4] = { (uint8_t) (value >> 24), (uint8_t) (value >> 16), (uint8_t) (value >> 8), (uint8_t) value };
        out.write (bytes, 4);
    }

    void appendChunk (juce::MemoryOutputStream& out, const char* type, const void* data, size_t size)
    {
        // The length field counts only the data, not the type or the CRC.
        appendBigEndian (out, (uint32_t) size);

        juce::MemoryBlock body (type, 4);
        body.append (data, size);
        out.write (body.getData(), body.getSize());
        // The CRC starts from 0 and covers the four type bytes followed by the data, which is why
        // the two are joined in body first.
        appendBigEndian (out, (uint32_t) crc32 (0, static_cast<const Bytef*> (body.getData()), (uInt) body.getSize()));
    }

    void writeToStream (png_structp png, png_bytep data, png_size_t length)
    {
        // The io pointer is the output stream registered with png_set_write_fn in encodePng.
        static_cast<juce::MemoryOutputStream*> (png_get_io_ptr (png))->write (data, length);
    }

    // A memory stream has nothing to flush, so libpng's flush callback does nothing.
    void flushNothing (png_structp) {}

    /** Unpremultiplied RGB(A) rows, as PNG stores them. */
    std::vector<uint8_t> rowsOf (const juce::Image& image, int channels)
    {
        const auto width = image.getWidth(), height = image.getHeight();
        const auto rowBytes = (size_t) (width * channels);
        std::vector<uint8_t> raw (rowBytes * (size_t) height);
        const juce::Image::BitmapData pixels (image, juce::Image::BitmapData::readOnly);

        for (int y = 0; y < height; ++y)
            for (int x = 0; x < width; ++x)
            {
                const auto colour = pixels.getPixelColour (x, y);
                // Pixel x of row y starts at y * rowBytes + x * channels in the packed buffer.
                auto* p = raw.data() + (size_t) y * rowBytes + (size_t) (x * channels);
                p[0] = colour.getRed();
                p[1] = colour.getGreen();
                p[2] = colour.getBlue();

                if (channels == 4)
                    p[3] = colour.getAlpha();
            }

        return raw;
    }
}

juce::MemoryBlock encodePng (const juce::Image& source, bool keepAlpha)
{
    // Converting to ARGB first means rowsOf reads one pixel format whatever the source is; when
    // keepAlpha is false, the alpha is read but dropped.
    const auto image = source.convertedToFormat (juce::Image::ARGB);
    const auto width = image.getWidth(), height = image.getHeight();
    const auto channels = keepAlpha ? 4 : 3;
    const auto rowBytes = (size_t) (width * channels);

    auto raw = rowsOf (image, channels);
    // The row pointers point into raw, which must stay alive until png_write_png has finished.
    std::vector<png_bytep> rows ((size_t) height);

    for (size_t y = 0; y < rows.size(); ++y)
        rows[y] = raw.data() + y * rowBytes;

    juce::MemoryOutputStream out;
    png_structp png = png_create_write_struct (PNG_LIBPNG_VER_STRING, nullptr, nullptr, nullptr);
    // The info struct is made only when the write struct exists, so one null check covers both
    // failures.
    png_infop info = png != nullptr ? png_create_info_struct (png) : nullptr;

    if (info == nullptr)
    {
        png_destroy_write_struct (&png, nullptr);
        return {};
    }

    // libpng reports its errors by jumping back here; nothing above owns anything it skips.
    if (setjmp (png_jmpbuf (png)))
    {
        png_destroy_write_struct (&png, &info);
        return {};
    }

    png_set_write_fn (png, &out, writeToStream, flushNothing);
    png_set_IHDR (png, info, (png_uint_32) width, (png_uint_32) height, 8,
                  keepAlpha ? PNG_COLOR_TYPE_RGB_ALPHA : PNG_COLOR_TYPE_RGB,
                  PNG_INTERLACE_NONE, PNG_COMPRESSION_TYPE_DEFAULT, PNG_FILTER_TYPE_DEFAULT);

    // Per row, the filter with the smallest sum of absolute differences; zlib at its highest
    // level with its ordinary strategy, all in one IDAT chunk.
    png_set_filter (png, PNG_FILTER_TYPE_BASE, PNG_ALL_FILTERS);
    png_set_compression_level (png, Z_BEST_COMPRESSION);
    png_set_compression_strategy (png, Z_DEFAULT_STRATEGY);
    png_set_compression_mem_level (png, 8);
    png_set_compression_window_bits (png, 15);
    // The buffer is sized by compressBound of the filtered data, one filter byte plus rowBytes per
    // row; for a 100 by 100 RGB image that is 301 × 100 = 30100 input bytes.
    png_set_compression_buffer_size (png, (png_size_t) compressBound ((uLong) ((rowBytes + 1) * (size_t) height)));

    png_set_rows (png, info, rows.data());
    // No transforms are needed, because the rows are already 8-bit RGB or RGBA in PNG order.
    png_write_png (png, info, PNG_TRANSFORM_IDENTITY, nullptr);
    png_destroy_write_struct (&png, &info);

    return out.getMemoryBlock();
}

bool padPng (juce::MemoryBlock& png, size_t targetBytes, const juce::String& note)
{
    // A tEXt chunk costs 12 bytes of framing plus its keyword, a zero byte and the text.
    const juce::String keyword ("Comment");
    const auto framing = (size_t) 12 + (size_t) keyword.length() + 1;

    // Returns false without changing png when even an empty comment would pass targetBytes.
    if (png.getSize() + framing > targetBytes)
        return false;

    auto text = note;
    // For a 10000-byte PNG and a target of 10100, framing is 12 + 7 + 1 = 20, which leaves 80 text
    // bytes.
    const auto textBytes = targetBytes - png.getSize() - framing;

    // The note is padded with spaces or cut short, so the text fills exactly the space left.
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
    // The last 12 bytes are taken to be the empty IEND chunk: its length, type and CRC. Everything
    // before them is kept, the new chunk follows, and IEND is copied back at the end.
    juce::MemoryBlock result (png.getData(), png.getSize() - iendSize);
    result.append (chunk.getData(), chunk.getDataSize());
    result.append (static_cast<const char*> (png.getData()) + png.getSize() - iendSize, iendSize);
    png = result;
    return true;
}

} // namespace assets
