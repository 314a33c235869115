#include <gtest/gtest.h>

#include <JuceHeader.h>

using juce::zenko::DecimalText;

TEST (DecimalText, NumbersReadAsTheFrameworkReadsThemWithoutOverflow)
{
    struct Case
    {
        std::string text;
        double asDouble;
        int asInt;
    };

    constexpr auto big = std::numeric_limits<double>::max();
    constexpr auto intMax = std::numeric_limits<int>::max();
    const Case cases[] {
        { "0.5", 0.5, 0 },
        { "  2", 2.0, 2 },
        { "1.7", 1.7, 1 },
        { "+3", 3.0, 3 },
        { "-4.25", -4.25, -4 },
        { ".5", 0.5, 0 },
        { "5.", 5.0, 5 },
        { "7 dB", 7.0, 7 },
        { "1,5", 1.0, 1 },
        { "2.5e1", 25.0, 2 },
        { "1e", 1.0, 1 },
        { "abc", 0.0, 0 },
        { "", 0.0, 0 },
        { "-", 0.0, 0 },
        { "inf", 0.0, 0 },
        { "nan", 0.0, 0 },
        { "1e999", big, 1 },
        { "-1e999", -big, -1 },
        { "1e-999", 0.0, 1 },
        { "3e4444444444", big, 3 },
        { "3e-4444444444444444444444", 0.0, 3 },
        { "0.222222222222222222222e22222222222222222222222222222224", big, 0 },
        { "2222222222222", 2222222222222.0, intMax },
        { "-99999999999", -99999999999.0, std::numeric_limits<int>::min() },
        { std::string (400, '9'), big, intMax },
        { "-" + std::string (400, '9'), -big, std::numeric_limits<int>::min() },
        { "0." + std::string (400, '0') + "1", 0.0, 0 },
        { std::string (400, '0') + "1e-400", 0.0, 1 },
        { "0." + std::string (400, '0') + "1e800", big, 0 },
    };

    for (const auto& c : cases)
    {
        const auto text = juce::String (c.text);
        // Each failure is tagged with its input text.
        EXPECT_DOUBLE_EQ (DecimalText::toDouble (text), c.asDouble) << c.text;
        EXPECT_EQ (DecimalText::toInt (text), c.asInt) << c.text;
    }
}
