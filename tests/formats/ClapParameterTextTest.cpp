#include <gtest/gtest.h>

#include "FormatTestSupport.h"
#include "support/TestEnvironment.h"

#include <ClapParameterTable.h>

using namespace skelvane::test;

// A host's text goes through the framework's UTF-8 reader, which reads past the end of a text
// that stops inside a multi-byte sequence; such texts must be refused before they get there.
TEST (ClapParameterText, TextsThatAreNotUtf8AreRefused)
{
    const ScopedHome home (true);
    auto processor = makeProcessor();
    ClapParameterTable table;
    ASSERT_TRUE (table.build (processor->getParameters()));

    for (size_t i = 0; i < table.size(); ++i)
    {
        double value = -1.0;

        for (const char* text : { "\xcc", "5\xcc", "50 \xe2\x82" })
            EXPECT_FALSE (table.textToValue (table[i].id, text, value)) << i << " " << text;

        EXPECT_EQ (value, -1.0);
    }

    double value = -1.0;
    EXPECT_TRUE (table.textToValue (table[1].id, "25.0 %", value));
    EXPECT_NEAR (value, 0.25, 1e-6);
}

// Long digit and exponent runs overflowed the framework's number reader (undefined behaviour);
// they now saturate, so a host's text always lands on the range's end.
TEST (ClapParameterText, NumbersBeyondEveryRangeLandOnTheRangeEnds)
{
    const ScopedHome home (true);
    auto processor = makeProcessor();
    ClapParameterTable table;
    ASSERT_TRUE (table.build (processor->getParameters()));

    const std::string nines (400, '9');

    for (size_t i = 0; i < table.size(); ++i)
    {
        for (const auto& text : { std::string ("3e4444444444"), nines, "-" + nines, std::string ("1e-4444444444"),
                                  std::string ("99999999999999999999 Hz") })
        {
            double value = std::numeric_limits<double>::quiet_NaN();
            clap_param_info_t info {};
            ASSERT_TRUE (table.getInfo ((uint32_t) i, info));

            if (table.textToValue (table[i].id, text.c_str(), value))
                EXPECT_TRUE (value >= info.min_value && value <= info.max_value) << i << " " << text << " " << value;
        }
    }
}
