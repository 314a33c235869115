#pragma once

#include <JuceHeader.h>

namespace assets
{

/** Writes SVG documents that stay within what juce::Drawable::createFromSVG understands: paths
    (text is turned into outlines so that no font is needed to show it), solid fills, linear and
    radial gradients in user space, strokes and group opacity. */
class SvgBuilder
{
public:
    /** decimals: digits kept after the point in coordinates. */
    SvgBuilder (float width, float height, int decimals = 2);

    struct Stop
    {
        float offset;
        juce::Colour colour;
    };

    /** Returns a fill reference such as "url(#g3)". */
    juce::String linearGradient (juce::Point<float> from, juce::Point<float> to, const std::vector<Stop>& stops);
    juce::String radialGradient (juce::Point<float> centre, float radius, const std::vector<Stop>& stops);
    juce::String linearGradient (const juce::ColourGradient& gradient);

    static juce::String solid (juce::Colour colour);

    void fill (const juce::Path& path, const juce::String& paint, float opacity = 1.0f);
    void stroke (const juce::Path& path, const juce::String& paint, float width, float opacity = 1.0f);
    void comment (const juce::String& text);

    /** The whole document; when paddedSize is above its natural size, a trailing comment brings it
        to exactly that many bytes. */
    juce::String toString (size_t paddedSize = 0) const;

    juce::String pathData (const juce::Path& path) const;

private:
    juce::String number (float value) const;
    static juce::String colourText (juce::Colour colour);
    juce::String stopsText (const std::vector<Stop>& stops) const;

    float width, height;
    int decimals;
    juce::String defs, body;
    int nextId = 1;
};

} // namespace assets
