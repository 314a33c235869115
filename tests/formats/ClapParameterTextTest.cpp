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
