#pragma once

namespace juce
{
namespace zenko
{

/** Text drawing shared by the pages that show long texts in fixed areas. */
struct GraphicsFunctions
{
    /** Draws `text` word-wrapped into `area` with the context's current font and colour. Lines
        that would start below the area are dropped (the last kept line may reach past the bottom
        by less than a line); the justification places each line horizontally and the whole block
        vertically. Draws nothing for an empty text, an empty area or an area outside the clip. */
    static void drawMultiLineTextIntoRectangle (Graphics& g, const String& text,
                                                const Rectangle<int>& area, Justification justification);
};

} // namespace zenko
} // namespace juce
