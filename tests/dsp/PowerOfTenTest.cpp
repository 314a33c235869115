#include <JuceHeader.h>
#include <gtest/gtest.h>

// Within a float's rounding of the exact power over the range the callers use and beyond.
TEST (PowerOfTen, IsWithinTenMillionthsOfAPercentOverItsRange)
{
    auto worst = 0.0;

    for (int i = -300000; i <= 300000; ++i)
    {
        const auto y = (float) i * 1.0e-4f;
        const auto exact = std::pow (10.0, (double) y);
        worst = std::max (worst, std::abs ((double) juce::zenko::powerOfTen (y) - exact) / exact);
    }

    EXPECT_LT (worst, 1.0e-7);

    for (const auto y : { -1.30103f, 0.0f, 1.0f, 1.30103f, 2.0f })
        EXPECT_NEAR (juce::zenko::powerOfTen (y), std::pow (10.0f, y), std::pow (10.0f, y) * 1.0e-7f) << y;
}
