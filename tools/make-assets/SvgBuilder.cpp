/*
 * Builds an SVG document as text in two buffers: gradient definitions gather in defs, and drawn
 * paths and comments gather in body, in call order. Each gradient method appends one definition
 * under a new id and returns a "url(#gN)" paint string, which is then passed to fill or stroke.
 * Every coordinate goes through number(), so the precision is set in one place. toString puts the
 * header, then defs, then body, which means a gradient may be created before or after the path
 * that uses it, and it can pad the result to a fixed byte count.
 */
#include "SvgBuilder.h"

namespace assets
{

SvgBuilder::SvgBuilder (float w, float h, int digits) : width (w), height (h), decimals (digits) {}

juce::String SvgBuilder::number (float value) const
{
    // juce::String (float, n) always writes n digits after the point: with 2 digits, 1.5f gives
    // "1.50" and 3.0f gives "3.00".
    auto text = juce::String (value, decimals);

    // The zeros are trimmed only when there is a point, so "100" keeps its zeros; "1.50" becomes
    // "1.5" and "3.00" becomes "3." and then "3".
    if (text.containsChar ('.'))
        text = text.trimCharactersAtEnd ("0").trimCharactersAtEnd (".");

    // A small negative value such as -0.001 rounds to "-0.00" and trims to "-0", so it is written
    // as "0".
    return text == "-0" ? juce::String ("0") : text;
}

juce::String SvgBuilder::colourText (juce::Colour colour)
{
    // toDisplayString (false) gives only the six red, green and blue hex digits, so alpha must be
    // written separately, as stop-opacity or as a fill or stroke opacity.
    return "#" + colour.toDisplayString (false).toLowerCase();
}

juce::String SvgBuilder::solid (juce::Colour colour)
{
    // The colour's alpha is dropped here, so callers who want transparency pass the opacity
    // argument of fill or stroke.
    return colourText (colour);
}

juce::String SvgBuilder::stopsText (const std::vector<Stop>& stops) const
{
    juce::String text;

    for (auto& stop : stops)
    {
        text << "<stop offset=\"" << number (stop.offset) << "\" stop-color=\"" << colourText (stop.colour) << "\"";

        // Opaque stops get no opacity attribute, which keeps the common case short.
        if (! stop.colour.isOpaque())
            text << " stop-opacity=\"" << number (stop.colour.getFloatAlpha()) << "\"";

        text << "/>";
    }

    return text;
}

juce::String SvgBuilder::linearGradient (juce::Point<float> from, juce::Point<float> to, const std::vector<Stop>& stops)
{
    // nextId only ever increases, so ids g1, g2, … are unique within one builder even across
    // linear and radial gradients.
    const auto id = "g" + juce::String (nextId++);
    // userSpaceOnUse puts the end points in document coordinates rather than in the bounding box
    // of each path that uses the gradient.
    defs << "<linearGradient id=\"" << id << "\" gradientUnits=\"userSpaceOnUse\" x1=\"" << number (from.x)
         << "\" y1=\"" << number (from.y) << "\" x2=\"" << number (to.x) << "\" y2=\"" << number (to.y) << "\">"
         << stopsText (stops) << "</linearGradient>\n";
    return "url(#" + id + ")";
}

juce::String SvgBuilder::radialGradient (juce::Point<float> centre, float radius, const std::vector<Stop>& stops)
{
    const auto id = "g" + juce::String (nextId++);
    defs << "<radialGradient id=\"" << id << "\" gradientUnits=\"userSpaceOnUse\" cx=\"" << number (centre.x)
         << "\" cy=\"" << number (centre.y) << "\" r=\"" << number (radius) << "\">" << stopsText (stops)
         << "</radialGradient>\n";
    return "url(#" + id + ")";
}

juce::String SvgBuilder::linearGradient (const juce::ColourGradient& gradient)
{
    std::vector<Stop> stops;

    // ColourGradient positions are proportions from 0 to 1 along point1 to point2, which is the
    // same scale as SVG stop offsets.
    for (int i = 0; i < gradient.getNumColours(); ++i)
        stops.push_back ({ (float) gradient.getColourPosition (i), gradient.getColour (i) });

    return linearGradient (gradient.point1, gradient.point2, stops);
}

juce::String SvgBuilder::pathData (const juce::Path& path) const
{
    juce::String d;
    juce::Path::Iterator it (path);

    while (it.next())
    {
        switch (it.elementType)
        {
            case juce::Path::Iterator::startNewSubPath: d << "M" << number (it.x1) << " " << number (it.y1); break;
            case juce::Path::Iterator::lineTo:          d << "L" << number (it.x1) << " " << number (it.y1); break;
            case juce::Path::Iterator::quadraticTo:
                d << "Q" << number (it.x1) << " " << number (it.y1) << " " << number (it.x2) << " " << number (it.y2);
                break;
            case juce::Path::Iterator::cubicTo:
                d << "C" << number (it.x1) << " " << number (it.y1) << " " << number (it.x2) << " " << number (it.y2)
                  << " " << number (it.x3) << " " << number (it.y3);
                break;
            case juce::Path::Iterator::closePath: d << "Z"; break;
            default: break;
        }
    }

    return d;
}

void SvgBuilder::fill (const juce::Path& path, const juce::String& paint, float opacity)
{
    // An empty path writes nothing, not even an empty element.
    if (path.isEmpty())
        return;

    body << "<path fill=\"" << paint << "\"";

    // At an opacity of 1 or more the attribute is left out.
    if (opacity < 1.0f)
        body << " fill-opacity=\"" << number (opacity) << "\"";

    // SVG fills with the non-zero rule by default, so only an even-odd path needs the attribute.
    if (! path.isUsingNonZeroWinding())
        body << " fill-rule=\"evenodd\"";

    body << " d=\"" << pathData (path) << "\"/>\n";
}

void SvgBuilder::stroke (const juce::Path& path, const juce::String& paint, float strokeWidth, float opacity)
{
    if (path.isEmpty())
        return;

    body << "<path fill=\"none\" stroke=\"" << paint << "\" stroke-width=\"" << number (strokeWidth) << "\"";

    if (opacity < 1.0f)
        body << " stroke-opacity=\"" << number (opacity) << "\"";

    // Every stroke gets round caps, whatever the path is.
    body << " stroke-linecap=\"round\" d=\"" << pathData (path) << "\"/>\n";
}

void SvgBuilder::comment (const juce::String& text)
{
    body << "<!-- " << text << " -->\n";
}

juce::String SvgBuilder::toString (size_t paddedSize) const
{
    juce::String text;
    text << "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n"
         << "<svg xmlns=\"http://www.w3.org/2000/svg\" version=\"1.1\" width=\"" << number (width) << "\" height=\""
         << number (height) << "\" viewBox=\"0 0 " << number (width) << " " << number (height) << "\">\n"
         << "<defs>\n" << defs << "</defs>\n" << body << "</svg>\n";

    // The framework's parser ignores comments; a fixed file size keeps the resource table stable
    // when a drawing is touched up.
    const auto natural = text.getNumBytesAsUTF8();
    const juce::String open ("<!--"), close ("-->\n");
    // Framing is 8 bytes. With a natural size of 1000 and paddedSize 1200, 192 spaces are added,
    // and 1000 + 4 + 192 + 4 = 1200.
    const auto framing = (size_t) (open.length() + close.length());

    // Padding happens only when paddedSize is strictly above the natural size plus the framing;
    // otherwise the document keeps its natural size.
    if (paddedSize > natural + framing)
        text << open << juce::String::repeatedString (" ", (int) (paddedSize - natural - framing)) << close;

    return text;
}

} // namespace assets
