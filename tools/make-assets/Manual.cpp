/*
 * Renders the printed owner's guide page as a raster image: a paper background, a title block, the
 * supplied pedal picture with numbered badges pointing at its controls, two text columns and a
 * footer, with grain added last. A single callout table drives both the badges on the picture and
 * the numbered list in the Controls column, so each entry's number, position and text stay matched
 * in both places. Every length is a design value multiplied by k, so the layout scales with the
 * requested width, while the height only places the footer. paragraph and heading both return the
 * next free y, and the columns are built by passing y from one call to the next.
 */
#include "AssetCommon.h"
#include "Drawings.h"
#include "FaceLayout.h"

namespace assets
{

namespace
{
    const juce::Colour paper (0xfff3eee2), printInk (0xff24211d), accent (0xff7a1f1c);

    // Draws wrapped text and returns the y just below it.
    float paragraph (juce::Graphics& g, const juce::String& text, const juce::Font& font, float x, float y, float width,
                     juce::Colour colour = printInk)
    {
        // Font, colour and line spacing travel with the text, so TextLayout can wrap it and
        // measure its height in one step.
        juce::AttributedString attributed;
        attributed.append (text, font, colour);
        // The extra gap between lines is 22% of the font height; for a 13-unit body font at k = 1
        // that is about 2.9 pixels.
        attributed.setLineSpacing (font.getHeight() * 0.22f);
        juce::TextLayout layout;
        layout.createLayout (attributed, width);
        // The layout height is only known after wrapping at width, so the draw rectangle is sized
        // to exactly what was laid out.
        layout.draw (g, { x, y, width, layout.getHeight() });
        return y + layout.getHeight();
    }

    // Draws an upper-case accent label in a 20k band with a 1.2k rule at 21k, then returns y 28k
    // lower, which leaves a 5.8k gap under the rule before the next text.
    float heading (juce::Graphics& g, const juce::String& text, float k, float x, float y, float width)
    {
        g.setColour (accent);
        g.setFont (labelFont (17.0f * k).withExtraKerningFactor (0.1f));
        g.drawText (text.toUpperCase(), juce::Rectangle<float> (x, y, width, 20.0f * k), juce::Justification::centredLeft);
        g.fillRect (x, y + 21.0f * k, width, 1.2f * k);
        return y + 28.0f * k;
    }

    // fx and fy are fractions of the pedal face, resolved with getRelativePoint; number is both
    // the badge label and the list label.
    struct Callout
    {
        int number;
        float fx, fy;
        const char* name;
        const char* text;
    };

    // Table order is the order of the Controls list. drawManual places badges by number for 9, 10
    // and 11, so renumbering an entry also moves its badge.
    const Callout callouts[] = {
        { 1, face::columns[0], face::bottomRow, "Speed", "How fast the volume rises and falls, from a slow 1 Hz swell to a 22 Hz flutter." },
        { 2, face::columns[1], face::bottomRow, "Depth", "How far the volume drops on each cycle. At zero the pedal only colours the sound." },
        { 3, face::columns[2], face::bottomRow, "Symmetry", "Leans the wave forwards or backwards; with the square wave it sets the on/off ratio." },
        { 4, face::columns[3], face::bottomRow, "Volume", "Output level. Match it to the bypassed sound, or push it for a lift." },
        { 5, face::columns[0], face::topRow, "Polarity Speed", "Left: picking hard slows the tremolo down. Right: it speeds it up. Centre: no effect." },
        { 6, face::columns[1], face::topRow, "Polarity Depth", "Left: hard notes ride above the throb. Right: they sink deeper into it. Centre: no effect." },
        { 7, face::columns[2], face::topRow, "Release", "How long the tremolo takes to return to its resting speed and depth after a note." },
        { 8, face::columns[3], face::topRow, "Threshold", "How hard you must play before the envelope section reacts." },
        { 9, face::switchX, face::switchY, "Wave", "Up: triangle. Middle: sine. Down: square." },
        { 10, face::ledX, face::envelopeLedY, "Envelope lamp", "Lights while your playing is above the threshold." },
        { 11, face::footswitchX, face::footswitchY, "Bypass", "True bypass footswitch. The LFO lamp blinks at the tremolo speed while the effect is on." },
    };
}

juce::Image drawManual (int width, int height, const juce::Image& pedal, float grain)
{
    // k is 1 when the page is 1089 pixels wide; a 2178-wide page doubles every length.
    const auto k = (float) width / 1089.0f;
    juce::Image image (juce::Image::RGB, width, height, true);
    juce::Graphics g (image);
    g.setImageResamplingQuality (juce::Graphics::highResamplingQuality);

    // Paper, slightly darker towards the edges as on a flatbed scan.
    g.fillAll (paper);
    // A radial gradient centred at 45% across and 40% down, with its radius set by the distance to
    // the top-left corner; points farther away, such as the bottom-right corner, take the darker
    // edge colour.
    g.setGradientFill (juce::ColourGradient (paper.brighter (0.03f), (float) width * 0.45f, (float) height * 0.4f,
                                             paper.darker (0.12f), 0.0f, 0.0f, true));
    g.fillAll();

    const auto left = 48.0f * k, top = 40.0f * k;

    // Title block.
    g.setColour (printInk);
    g.setFont (labelFont (15.0f * k, false).withExtraKerningFactor (0.45f));
    g.drawText ("VOLTGROVE", juce::Rectangle<float> (left, top, 300.0f * k, 18.0f * k), juce::Justification::centredLeft);
    g.setColour (accent);
    // The script title is filled as an outline path from textOutline, not drawn with drawText.
    g.fillPath (textOutline ("Skelvane", scriptFont (74.0f * k), { left, top + 14.0f * k, 420.0f * k, 74.0f * k },
                             juce::Justification::centredLeft));
    g.setColour (printInk);
    g.setFont (labelFont (19.0f * k).withExtraKerningFactor (0.25f));
    g.drawText ("DYNAMIC TREMOLO  -  OWNER'S GUIDE", juce::Rectangle<float> (left, top + 90.0f * k, 520.0f * k, 22.0f * k),
                juce::Justification::centredLeft);

    g.setFont (bodyFont (13.0f * k, false, true));
    g.drawText ("Read this page once, then plug in and turn the knobs: your ears are the real manual.",
                juce::Rectangle<float> (560.0f * k, top + 60.0f * k, 490.0f * k, 40.0f * k), juce::Justification::bottomLeft);
    // The rule spans the page minus the left margin on both sides.
    g.fillRect (left, top + 122.0f * k, (float) width - 2.0f * left, 2.0f * k);

    // The pedal with numbered callouts.
    const juce::Rectangle<float> pedalArea (left - 6.0f * k, 190.0f * k, 520.0f * k,
                                            520.0f * k * (float) pedal.getHeight() / (float) pedal.getWidth());
    // pedalArea is 520k wide, and its height keeps the picture's aspect ratio, so stretchToFit
    // does not distort it; a 600 by 450 picture becomes 520k by 390k.
    g.drawImage (pedal, pedalArea, juce::RectanglePlacement::stretchToFit);

    // Face position within the pedal picture (see drawPedalPicture: rim and margin around the face).
    const auto pictureScale = pedalArea.getWidth() / (float) pedal.getWidth();
    // The face takes 475 / 519 of the picture width, which is 475 plus 8 + 14 on each side. A
    // 1038-pixel picture therefore has a 950-pixel face.
    const auto faceWidthInPicture = (float) pedal.getWidth() * 475.0f / (475.0f + 2.0f * (8.0f + 14.0f));
    // In that example the inset is (1038 - 950) / 2 = 44 picture pixels, converted to page units
    // by pictureScale.
    const auto faceInset = ((float) pedal.getWidth() - faceWidthInPicture) * 0.5f * pictureScale;
    // The same inset is applied at the top as at the left, and the face height follows from its
    // width divided by face::aspect.
    const juce::Rectangle<float> faceArea (pedalArea.getX() + faceInset, pedalArea.getY() + faceInset,
                                           pedalArea.getWidth() - 2.0f * faceInset,
                                           (pedalArea.getWidth() - 2.0f * faceInset) / face::aspect);

    for (auto& callout : callouts)
    {
        const auto target = faceArea.getRelativePoint (callout.fx, callout.fy);
        const auto badgeRadius = 11.0f * k;
        // Top-row callouts go above the picture, the switches' below it, and the others sit in the
        // gap to the right of their control.
        const auto above = callout.fy < 0.3f;
        // A callout whose fy is below 0.3 goes above the picture; otherwise numbers 9 and 11 go
        // below it; all others are placed beside their control.
        const auto below = callout.number == 9 || callout.number == 11;
        // Above: 26k right of the target and 24k over the picture. Below: 30k left for number 9,
        // 26k right for number 11, and 22k under the picture. Beside: 42k right for number 10, 54k
        // for the rest, and 6k lower.
        const auto badge = above ? juce::Point<float> (target.x + 26.0f * k, pedalArea.getY() - 24.0f * k)
                         : below ? juce::Point<float> (target.x + (callout.number == 9 ? -30.0f : 26.0f) * k, pedalArea.getBottom() + 22.0f * k)
                                 : juce::Point<float> (target.x + (callout.number == 10 ? 42.0f : 54.0f) * k, target.y + 6.0f * k);
        // The leader line and target dot are drawn first, so the paper-filled badge drawn next
        // covers the end of the line.
        g.setColour (printInk.withAlpha (0.75f));
        g.drawLine ({ badge, target }, 1.2f * k);
        g.fillEllipse (target.x - 2.5f * k, target.y - 2.5f * k, 5.0f * k, 5.0f * k);
        g.setColour (paper);
        g.fillEllipse (badge.x - badgeRadius, badge.y - badgeRadius, badgeRadius * 2.0f, badgeRadius * 2.0f);
        g.setColour (accent);
        g.drawEllipse (badge.x - badgeRadius, badge.y - badgeRadius, badgeRadius * 2.0f, badgeRadius * 2.0f, 1.6f * k);
        g.setFont (bodyFont (12.0f * k, true));
        g.drawText (juce::String (callout.number), juce::Rectangle<float> (badge.x - badgeRadius, badge.y - badgeRadius,
                                                                            badgeRadius * 2.0f, badgeRadius * 2.0f),
                    juce::Justification::centred);
    }

    // Left column, under the picture: getting started and technical data.
    auto y = pedalArea.getBottom() + 52.0f * k;
    // The left column starts 52k under the picture and is 500k wide.
    const auto columnWidth = 500.0f * k;
    const auto body = bodyFont (13.0f * k);
    y = heading (g, "Getting started", k, left, y, columnWidth);
    // 14k of space is added after the paragraph, before the next heading.
    y = paragraph (g, "Connect your instrument to INPUT (right side) and your amplifier to OUTPUT (left side). Power the pedal "
                      "with a regulated 9 V DC supply, centre negative. Set every knob to twelve o'clock, the Polarity knobs "
                      "included, and the wave switch to the middle (sine). Press the footswitch: the LFO lamp starts to blink "
                      "and the tremolo is on. Now set Speed and Depth to taste, and only then explore the envelope row.",
                   body, left, y, columnWidth) + 14.0f * k;
    y = heading (g, "Technical data", k, left, y, columnWidth);
    // The returned y is ignored because the left column ends here; nothing checks it against the
    // footer.
    paragraph (g, "Tremolo speed 1 to 22 Hz  |  three LFO shapes with symmetry  |  envelope control of speed and depth, "
                  "release 0.2 to 10 s  |  triode-style gain stage  |  input impedance 1 Mohm  |  current draw 28 mA  |  "
                  "true bypass",
               bodyFont (12.0f * k), left, y, columnWidth);

    // Right column: the controls, numbered as on the picture, then advice.
    const auto right = 565.0f * k, rightWidth = (float) width - right - left;
    // The right column restarts at 200k, just under the picture's top edge at 190k, and does not
    // depend on the left column's height.
    y = 200.0f * k;
    y = heading (g, "Controls", k, right, y, rightWidth);

    // Entries follow table order, so the list numbers match the badges drawn above.
    for (auto& callout : callouts)
    {
        g.setColour (accent);
        g.setFont (bodyFont (13.0f * k, true));
        // The number sits in a 24k box, and the entry text is indented 26k beside it.
        g.drawText (juce::String (callout.number) + ".", juce::Rectangle<float> (right, y, 24.0f * k, 16.0f * k),
                    juce::Justification::topLeft);
        juce::AttributedString entry;
        // The bold name and its description go into one layout, so wrapped lines of the
        // description flow under the name.
        entry.append (juce::String (callout.name) + "  ", bodyFont (13.0f * k, true), printInk);
        entry.append (callout.text, body, printInk);
        // Uses the same 0.22 spacing factor that paragraph applies to its font height.
        entry.setLineSpacing (13.0f * k * 0.22f);
        juce::TextLayout layout;
        layout.createLayout (entry, rightWidth - 26.0f * k);
        layout.draw (g, { right + 26.0f * k, y, rightWidth - 26.0f * k, layout.getHeight() });
        // Each entry advances by its wrapped height plus a 7k gap.
        y += layout.getHeight() + 7.0f * k;
    }

    // 8k of extra space separates the list from the next heading.
    y = heading (g, "Playing dynamics", k, right, y + 8.0f * k, rightWidth);
    y = paragraph (g, "The upper row listens to how hard you play. With Polarity Speed to the right, a strummed chord makes the "
                      "tremolo race, then Release lets it slow down again as the chord rings out. With Polarity Depth to the "
                      "left, accents cut through a deep throb while soft playing stays choppy. Raise Threshold until only the "
                      "notes you dig into light the envelope lamp.",
                   body, right, y, rightWidth) + 10.0f * k;
    y = heading (g, "Tips", k, right, y, rightWidth);
    y = paragraph (g, "Square wave, full depth and high speed give a stuttering machine-gun effect. Sine at low speed and half depth "
                      "is the classic amplifier throb. Put the pedal before a reverb so that the echoes keep pulsing.",
                   body, right, y, rightWidth) + 10.0f * k;
    y = heading (g, "Power and care", k, right, y, rightWidth);
    paragraph (g, "Use a regulated 9 V DC adapter only; the pedal has no battery compartment. Unplug the input cable when you "
                  "are not playing. Clean the enclosure with a dry cloth, never with solvents, and keep the pedal away from "
                  "rain and heat. Turn the knobs gently at the ends of their travel.",
               body, right, y, rightWidth);

    // Footer.
    g.setColour (printInk.withAlpha (0.7f));
    // The footer rule sits 52k above the bottom edge, and the footer text band starts 6k below it.
    g.fillRect (left, (float) height - 52.0f * k, (float) width - 2.0f * left, 1.0f * k);
    g.setFont (bodyFont (11.0f * k));
    g.drawText ("Voltgrove  -  hand-wired dynamic tremolo  -  keep this page with your pedal",
                juce::Rectangle<float> (left, (float) height - 46.0f * k, (float) width - 2.0f * left, 20.0f * k),
                juce::Justification::centredLeft);
    // Both footer texts use the same rectangle, left- and right-justified, so they share one row.
    g.drawText ("page 1 / 1", juce::Rectangle<float> (left, (float) height - 46.0f * k, (float) width - 2.0f * left, 20.0f * k),
                juce::Justification::centredRight);

    // Grain is applied after all drawing, so it covers text and picture alike; its third argument
    // changes with the width.
    addGrain (image, grain, 71 + width);
    return image;
}

} // namespace assets
