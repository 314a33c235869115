#pragma once

namespace juce
{
namespace zenko
{

/** A zero-initialised float array aligned to 64 bytes, so that any slice starting at a multiple
    of 16 floats meets the SIMD alignment the FFT plans were made for.
*/
class AlignedBuffer
{
public:
    static constexpr size_t alignmentBytes = 64;
    static constexpr int alignmentFloats = (int) (alignmentBytes / sizeof (float));

    AlignedBuffer() = default;
    explicit AlignedBuffer (int numFloats) { allocate (numFloats); }

    AlignedBuffer (AlignedBuffer&& other) noexcept { swap (other); }
    AlignedBuffer& operator= (AlignedBuffer&& other) noexcept { swap (other); return *this; }
    AlignedBuffer (const AlignedBuffer&) = delete;
    AlignedBuffer& operator= (const AlignedBuffer&) = delete;

    ~AlignedBuffer() { std::free (data); }

    /** Allocates (message or loader thread only); the contents start at zero. */
    void allocate (int numFloats)
    {
        std::free (data);
        data = nullptr;
        size = jmax (0, numFloats);

        if (size > 0)
        {
            const auto bytes = roundUpToAlignment ((size_t) size * sizeof (float));
            data = static_cast<float*> (std::aligned_alloc (alignmentBytes, bytes));
            jassert (data != nullptr);
            clear();
        }
    }

    void clear() noexcept
    {
        if (data != nullptr)
            std::fill (data, data + size, 0.0f);
    }

    /** A length rounded up so that consecutive slices of it stay aligned. */
    static int roundUpToAlignedLength (int numFloats) noexcept
    {
        return (numFloats + alignmentFloats - 1) / alignmentFloats * alignmentFloats;
    }

    float* get() noexcept { return data; }
    const float* get() const noexcept { return data; }
    float* get (int offset) noexcept { return data + offset; }
    const float* get (int offset) const noexcept { return data + offset; }
    int getSize() const noexcept { return size; }

private:
    static size_t roundUpToAlignment (size_t bytes) noexcept
    {
        return (bytes + alignmentBytes - 1) / alignmentBytes * alignmentBytes;
    }

    void swap (AlignedBuffer& other) noexcept
    {
        std::swap (data, other.data);
        std::swap (size, other.size);
    }

    float* data = nullptr;
    int size = 0;
};

} // namespace zenko
} // namespace juce
