#pragma once

#include <JuceHeader.h>

/** The tutorial text cut into pages.

    Format: a line starting with "# " opens a page and holds its title. Inside a page, a line
    starting with "## Panel" names the live controls shown beside the text (any known control key
    found in the line, case-insensitively), "## Chapter" sets the chapter name for this and the
    following pages, and every other line is body text. Blank lines before the body are dropped.
*/
struct TutorialContent
{
    /** The keys of the tutorial's live controls, in the order panels list them. */
    static const juce::StringArray& getControlKeys();

    /** Replaces the pages with those of the text. */
    void load (const juce::String& text);

    int getNumPages() const noexcept { return titles.size(); }

    juce::StringArray titles, texts, chapters;
    juce::Array<bool> hasPanel;
    juce::Array<juce::StringArray> panelKeys;
};
