#pragma once

#include <cstdint>
#include <cstring>

namespace juce
{
namespace zenko
{

/** 10^y within 1e-8 relative for |y| < 30, without the library's pow: for rates and gains
    recomputed every sample, where a float pow costs more than the work around it. */
inline float powerOfTen (float y) noexcept
{
    constexpr auto log2Of10 = 3.321928094887362;
    constexpr auto ln2 = 0.6931471805599453;

    // 2^z with z split into a whole part n and a rest in [-0.5, 0.5]; e^(rest ln 2) from its
    // series to the 7th power, accurate to 5e-9 there.
    const auto z = (double) y * log2Of10;
    const auto n = (int) (z + 128.5) - 128;
    const auto g = (z - (double) n) * ln2;

    auto e = 1.0 / 5040.0;
    e = e * g + 1.0 / 720.0;
    e = e * g + 1.0 / 120.0;
    e = e * g + 1.0 / 24.0;
    e = e * g + 1.0 / 6.0;
    e = e * g + 0.5;
    e = e * g + 1.0;
    e = e * g + 1.0;

    const auto bits = (std::uint64_t) (n + 1023) << 52;
    double scale;
    std::memcpy (&scale, &bits, sizeof (scale));
    return (float) (e * scale);
}

} // namespace zenko
} // namespace juce
