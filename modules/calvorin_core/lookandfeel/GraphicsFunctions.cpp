namespace juce
{
namespace zenko
{

void GraphicsFunctions::drawMultiLineTextIntoRectangle (Graphics& g, const String& text,
                                                        const Rectangle<int>& area, Justification justification)
{
    if (text.isEmpty() || area.isEmpty() || ! g.clipRegionIntersects (area))
        return;

    const auto font = g.getCurrentFont();
    const auto ascent = font.getAscent();

    GlyphArrangement glyphs;
    glyphs.addJustifiedText (font, text, (float) area.getX(), (float) area.getY() + ascent,
                             (float) area.getWidth(), justification.getOnlyHorizontalFlags());

    // Whole lines that would start at or below the area's bottom go, so the last kept line
    // overhangs by less than a line; one glyph always stays, so that a tiny area still shows
    // where the text begins.
    for (int i = glyphs.getNumGlyphs(); --i > 0;)
    {
        if (glyphs.getGlyph (i).getBaselineY() - ascent < (float) area.getBottom())
            break;

        glyphs.removeRangeOfGlyphs (i, 1);
    }

    if (glyphs.getNumGlyphs() == 0)
        return;

    const auto lastBaseline = glyphs.getGlyph (glyphs.getNumGlyphs() - 1).getBaselineY();
    const auto spare = (float) area.getBottom() - (lastBaseline + font.getDescent());

    if (justification.testFlags (Justification::bottom))
        glyphs.moveRangeOfGlyphs (0, -1, 0.0f, spare);
    else if (justification.testFlags (Justification::verticallyCentred))
        glyphs.moveRangeOfGlyphs (0, -1, 0.0f, spare / 2.0f);

    glyphs.draw (g);
}

} // namespace zenko
} // namespace juce
