/*
 * Cuts a tutorial text into pages. load splits it into lines, skips to the first "# " line, and
 * then reads one page per title line. For each page it fills five index-aligned arrays: title,
 * body, chapter, panel flag and panel keys. The static key list decides which words on a "##
 * Panel" line count as keys, and its order is the order they are added.
 */
#include "TutorialContent.h"

using namespace juce;

const StringArray& TutorialContent::getControlKeys()
{
    static const StringArray keys { "SPEED", "DEPTH", "SYM", "VOL", "PLSP", "PLDP", "THR", "REL",
                                    "LFOT", "SPRING", "MIX", "TONE", "SYNCSPEED" };
    return keys;
}

namespace
{
/** Splits at CR LF, LF or a lone CR. */
StringArray splitLines (const String& text)
{
    StringArray lines;
    auto p = text.getCharPointer();
    auto lineStart = p;

    // The walk ends at the string's terminating null.
    while (! p.isEmpty())
    {
        const auto c = *p;

        if (c == '\r' || c == '\n')
        {
            lines.add (String (lineStart, p));
            ++p;

            // CR LF is one break, so "a\r\nb" gives two lines, not three with an empty one
            // between.
            if (c == '\r' && *p == '\n')
                ++p;

            lineStart = p;
        }
        else
        {
            ++p;
        }
    }

    // A last line without a break is kept, but a trailing break adds no empty line: "a\n" gives
    // just "a".
    if (lineStart != p)
        lines.add (String (lineStart, p));

    return lines;
}

bool startsWithIgnoringCase (const String& line, const char* prefix)
{
    const auto length = (int) std::strlen (prefix);
    // The length check keeps short lines from being compared against a longer prefix.
    return line.length() >= length && line.substring (0, length).equalsIgnoreCase (prefix);
}
} // namespace

void TutorialContent::load (const String& text)
{
    titles.clear();
    texts.clear();
    chapters.clear();
    hasPanel.clear();
    panelKeys.clear();

    const auto lines = splitLines (text);
    String chapter;
    int index = 0;

    // Lines before the first page are ignored.
    while (index < lines.size() && ! lines[index].startsWith ("# "))
        ++index;

    // Each pass starts on a "# " line; the title is the text after the marker, trimmed.
    while (index < lines.size())
    {
        titles.add (lines[index].substring (2).trim());
        ++index;

        String body;
        StringArray keys;
        bool panel = false, bodyStarted = false;

        // The loop stops on the next "# " line and leaves index there for the outer loop.
        for (; index < lines.size() && ! lines[index].startsWith ("# "); ++index)
        {
            const auto& line = lines[index];
            const auto blank = line.trim().isEmpty();

            // Blank lines before the body are dropped; blank lines after it has started are kept.
            if (blank && ! bodyStarted)
                continue;

            // Panel lines are not body text, and a page may have several; each adds every key it
            // contains.
            if (! blank && startsWithIgnoringCase (line, "## Panel"))
            {
                panel = true;

                for (const auto& key : getControlKeys())
                    if (line.containsIgnoreCase (key))
                        keys.add (key);

                continue;
            }

            if (! blank && startsWithIgnoringCase (line, "## Chapter"))
            {
                // 10 is the length of "## Chapter". The rest is not trimmed, so "## Chapter Intro"
                // gives " Intro". The chapter carries over to later pages until it is set again.
                chapter = line.substring (10);
                continue;
            }

            body << line << "\n";
            bodyStarted = true;
        }

        // Every page adds one entry to each array, which keeps them index-aligned with titles.
        hasPanel.add (panel);
        texts.add (body);
        panelKeys.add (keys);
        chapters.add (chapter);
    }
}
