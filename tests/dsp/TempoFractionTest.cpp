/*
 * Checks that DelayLineHelpers turns a note-value name and a tempo into the rate at which that
 * note repeats, and that its list of names keeps a fixed order.
 */
#include <JuceHeader.h>
#include <gtest/gtest.h>

using juce::zenko::DelayLineHelpers;

namespace
{
struct FractionCase
{
    const char* fraction;
    double bpm;
    double expectedHz;
};

std::ostream& operator<< (std::ostream& os, const FractionCase& c) { return os << c.fraction << " at " << c.bpm; }

class TempoFraction : public ::testing::TestWithParam<FractionCase> {};
} // namespace

TEST_P (TempoFraction, GivesTheRateOfOneNoteValue)
{
    const auto& c = GetParam();
    // Compares as floats to within a few ULPs. For "1/8" at 120 bpm a quarter lasts 0.5 s and an
    // eighth 0.25 s, giving 4 Hz; the triplet gives 6 Hz and the dotted eighth 8/3 Hz.
    EXPECT_FLOAT_EQ (DelayLineHelpers::getFrequencyFromFraction (c.fraction, c.bpm), (float) c.expectedHz);
}

INSTANTIATE_TEST_SUITE_P (AtCommonTempos, TempoFraction, ::testing::Values (
    FractionCase { "1/8 T", 120.0, 6.0 },
    FractionCase { "1/8",   120.0, 4.0 },
    FractionCase { "1/8 D", 120.0, 8.0 / 3.0 },
    FractionCase { "1/4",   120.0, 2.0 },
    FractionCase { "1/1",   120.0, 0.5 },
    FractionCase { "4/1 D", 120.0, 1.0 / 12.0 },
    FractionCase { "1/64 T", 120.0, 48.0 },
    FractionCase { "1/5",    90.0, 1.875 }));

TEST (TempoFractionList, TheEighthNotesSitAtTheirHostIndices)
{
    const auto list = DelayLineHelpers::getListDelayFractions();

    ASSERT_EQ (list.size(), 33);
    EXPECT_EQ (list[9], "1/8 T");
    EXPECT_EQ (list[10], "1/8");
    EXPECT_EQ (list[11], "1/8 D");
    EXPECT_EQ (list[0], "1/64 T");
    EXPECT_EQ (list[32], "4/1 D");
}
