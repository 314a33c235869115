/*
 * Shared drawing helpers for the asset generator: a clockwise polar point, font pickers that use
 * the first installed family from a list, a chrome grey gradient, text turned into a justified
 * path, seeded per-pixel grain and a drop shadow with sub-pixel offset. The functions keep no
 * state between calls, apart from the font list, which is read once.
 */
#include "AssetCommon.h"

namespace assets
{

// Angle 0 points straight up and angles grow clockwise on screen. With radius r, π/2 gives
// (centre.x + r, centre.y).
juce::Point<float> polar (juce::Point<float> centre, float radius, float angle)
{
    return { centre.x + radius * std::sin (angle), centre.y - radius * std::cos (angle) };
}

namespace
{
    juce::Font pick (const juce::StringArray& names, float height, int style)
    {
        // The installed typeface list is fetched once and reused by every later pick.
        static const auto available = juce::Font::findAllTypefaceNames();

        for (auto& name : names)
            if (available.contains (name))
                return juce::Font (name, height, style);

        // When no listed family is installed, the framework's default typeface is used at the same
        // height and style.
        return juce::Font (height, style);
    }
}

juce::Font labelFont (float height, bool bold)
{
    return pick ({ "Nimbus Sans Narrow", "DejaVu Sans Condensed", "DejaVu Sans" }, height,
                 bold ? juce::Font::bold : juce::Font::plain);
}

juce::Font bodyFont (float height, bool bold, bool italic)
{
    return pick ({ "Nimbus Sans", "DejaVu Sans" }, height,
                 (bold ? juce::Font::bold : 0) | (italic ? juce::Font::italic : 0));
}

juce::Font scriptFont (float height)
{
    return pick ({ "Z003", "URW Chancery L", "DejaVu Serif" }, height, juce::Font::plain);
}

juce::Font displayFont (float height)
{
    return pick ({ "URW Gothic", "DejaVu Sans" }, height, juce::Font::bold);
}

juce::ColourGradient chromeGradient (juce::Point<float> from, juce::Point<float> to, float brightness)
{
    auto grey = [brightness] (int level)
    {
        // Each stop's grey level is scaled by brightness and clamped to 1. For example, brightness
        // 1.2 turns level 245 into about 1.15, which is clamped to white.
        return juce::Colour::greyLevel (juce::jlimit (0.0f, 1.0f, (float) level / 255.0f * brightness));
    };

    juce::ColourGradient gradient (grey (250), from, grey (150), to, false);
    gradient.addColour (0.22, grey (205));
    gradient.addColour (0.42, grey (245));
    gradient.addColour (0.58, grey (160));
    gradient.addColour (0.78, grey (95));
    gradient.addColour (0.9, grey (175));
    return gradient;
}

juce::Path textOutline (const juce::String& text, const juce::Font& font, juce::Rectangle<float> area,
                        juce::Justification justification)
{
    juce::GlyphArrangement glyphs;
    // The huge width keeps the line from being cut off before it is justified into area.
    glyphs.addCurtailedLineOfText (font, text, 0.0f, 0.0f, 1.0e6f, false);
    glyphs.justifyGlyphs (0, glyphs.getNumGlyphs(), area.getX(), area.getY(), area.getWidth(), area.getHeight(),
                          justification);
    juce::Path path;
    glyphs.createPath (path);
    return path;
}

void addGrain (juce::Image& image, float amount, juce::int64 seed, juce::Rectangle<int> area)
{
    if (amount <= 0.0f)
        return;

    // An empty area means the whole image.
    if (area.isEmpty())
        area = image.getBounds();

    juce::Random random (seed);
    juce::Image::BitmapData pixels (image, area.getX(), area.getY(), area.getWidth(), area.getHeight(),
                                    juce::Image::BitmapData::readWrite);

    for (int y = 0; y < pixels.height; ++y)
        for (int x = 0; x < pixels.width; ++x)
        {
            const auto colour = pixels.getPixelColour (x, y);
            // delta is a random integer from -amount to +amount after rounding. An amount below
            // 0.5 rounds every delta to 0 and leaves the image unchanged.
            const auto delta = juce::roundToInt ((random.nextFloat() * 2.0f - 1.0f) * amount);

            // A random number is drawn even for skipped pixels, so the grain at each position
            // depends only on the seed and the area. Transparent pixels are never touched.
            if (colour.getAlpha() == 0 || delta == 0)
                continue;

            // All three channels move by the same delta, clamped to 0..255, and alpha is kept.
            auto shift = [delta] (juce::uint8 c) { return (juce::uint8) juce::jlimit (0, 255, (int) c + delta); };
            pixels.setPixelColour (x, y, juce::Colour (shift (colour.getRed()), shift (colour.getGreen()),
                                                       shift (colour.getBlue()), colour.getAlpha()));
        }
}

void drawSoftShadow (juce::Graphics& g, const juce::Path& shape, float radius, juce::Point<float> offset, float alpha)
{
    // The framework's shadow only takes whole-pixel offsets; a sub-pixel one comes from the context.
    const auto whole = offset.roundToInt();
    juce::Graphics::ScopedSaveState state (g);
    // The fractional remainder goes into the transform. For example, an offset of (4.3, 6.7)
    // rounds to (4, 7) and translates by (0.3, -0.3).
    g.addTransform (juce::AffineTransform::translation (offset.x - (float) whole.x, offset.y - (float) whole.y));
    // The blur radius is rounded and at least 1 pixel.
    juce::DropShadow shadow (juce::Colours::black.withAlpha (alpha), juce::jmax (1, juce::roundToInt (radius)), whole);
    shadow.drawForPath (g, shape);
}

} // namespace assets
