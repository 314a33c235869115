/*
 * Checks how TutorialContent::load cuts text into pages: a line starting with "# " opens a page
 * and gives its trimmed title, anything before the first such line is dropped, "## chapter" and
 * "## panel" lines in any letter case set the page's chapter and panel keys instead of joining its
 * body, and text with no page line yields no pages.
 */
#include <gtest/gtest.h>

#include <JuceHeader.h>

#include "TutorialContent.h"

using namespace juce;

TEST (TutorialContent, CutsPagesWithTitlesChaptersPanelsAndBodies)
{
    // CR, LF and CRLF all end lines: "Line one\r" then "\r\n" gives Line one plus one blank line;
    // the blank and all-space lines right after the headings are dropped, while the inner blank
    // line and leading spaces survive.
    const String text = "preamble is ignored\r\n"
                        "# First page  \r\n"
                        "## Chapter Introduction\r\n"
                        "\r\n"
                        "   \n"
                        "Line one\r"
                        "\r\n"
                        "  indented line\r\n"
                        "## Something else\r\n"
                        "# Second\n"
                        "## panel: depth, syncspeed and sym\n"
                        "## PANEL Mix\n"
                        "Body two\n"
                        "## chapter  Tricks\n"
                        "#Not a page\n"
                        "# Third\n"
                        "## Conclusion\n";

    TutorialContent content;
    content.load (text);
    ASSERT_EQ (content.getNumPages(), 3);

    EXPECT_EQ (content.titles, (StringArray { "First page", "Second", "Third" }));
    // The chapter keeps everything after the word, spaces included; a chapter line may follow the
    // body, and page three, having none, inherits the previous one.
    EXPECT_EQ (content.chapters, (StringArray { " Introduction", "  Tricks", "  Tricks" }));
    EXPECT_EQ (content.texts[0], "Line one\n\n  indented line\n## Something else\n");
    EXPECT_EQ (content.texts[1], "Body two\n#Not a page\n");
    EXPECT_EQ (content.texts[2], "## Conclusion\n");

    EXPECT_FALSE (content.hasPanel[0]);
    EXPECT_TRUE (content.hasPanel[1]);
    EXPECT_FALSE (content.hasPanel[2]);

    // Within a line keys come in the table's order (SPEED is found inside SYNCSPEED); lines add up.
    EXPECT_EQ (content.panelKeys[1], (StringArray { "SPEED", "DEPTH", "SYM", "SYNCSPEED", "MIX" }));
    EXPECT_TRUE (content.panelKeys[0].isEmpty());
}

TEST (TutorialContent, TextWithoutPagesGivesNone)
{
    TutorialContent content;
    content.load ("just words\n## Panel SPEED\n");
    EXPECT_EQ (content.getNumPages(), 0);
    content.load ({});
    EXPECT_EQ (content.getNumPages(), 0);
}
