#pragma once

#include <cstdint>
#include <type_traits>

namespace juce
{
namespace zenko
{

/** Four floats worked on as one: the stereo stages keep the left and right channel of a sample
    frame in lanes 0 and 1, so the two channels' recurrences share one instruction stream
    instead of running one after the other.

    Every lane computes exactly what the same expression does on a single float (the same
    operations in the same order), so code written once as a template over float and Vec gives
    the same bits either way. The helpers below have a float and a Vec form for that purpose.
*/
struct FloatLanes
{
    using Vec = float __attribute__ ((vector_size (16)));
    using Mask = std::int32_t __attribute__ ((vector_size (16)));

    static constexpr int size = 4;

    static Vec splat (float value) noexcept { return Vec { value, value, value, value }; }

    template <typename T>
    static T broadcast (float value) noexcept
    {
        if constexpr (std::is_same_v<T, Vec>)
            return splat (value);
        else
            return value;
    }

    static Vec select (Mask condition, Vec whenTrue, Vec whenFalse) noexcept
    {
        return (Vec) ((condition & (Mask) whenTrue) | (~condition & (Mask) whenFalse));
    }

    static float select (bool condition, float whenTrue, float whenFalse) noexcept
    {
        return condition ? whenTrue : whenFalse;
    }

    static Vec abs (Vec value) noexcept
    {
        constexpr auto magnitudeBits = (std::int32_t) 0x7fffffff;
        return (Vec) ((Mask) value & Mask { magnitudeBits, magnitudeBits, magnitudeBits, magnitudeBits });
    }

    static float abs (float value) noexcept { return std::abs (value); }

    /** Widens [lowest, highest] to take in valueAt (0) .. valueAt (count - 1), four at a time. */
    template <typename ValueAt>
    static void extendRange (float& lowest, float& highest, int count, ValueAt&& valueAt) noexcept
    {
        auto lo = splat (lowest), hi = splat (highest);
        int i = 0;

        for (; i + size <= count; i += size)
        {
            const Vec v { valueAt (i), valueAt (i + 1), valueAt (i + 2), valueAt (i + 3) };
            lo = select (v < lo, v, lo);
            hi = select (hi < v, v, hi);
        }

        for (int lane = 0; lane < size; ++lane)
        {
            lowest = lo[lane] < lowest ? lo[lane] : lowest;
            highest = highest < hi[lane] ? hi[lane] : highest;
        }

        for (; i < count; ++i)
        {
            const auto v = valueAt (i);
            lowest = v < lowest ? v : lowest;
            highest = highest < v ? v : highest;
        }
    }

    /** As jlimit: below lower gives lower, above upper gives upper. */
    template <typename T>
    static T limit (float lower, float upper, T value) noexcept
    {
        return select (value < lower, broadcast<T> (lower), select (upper < value, broadcast<T> (upper), value));
    }
};

} // namespace zenko
} // namespace juce
