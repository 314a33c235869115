/*
 * Produces the text resources: an XML help document padded to a fixed byte size, the tutorial text
 * rewritten with CR LF line ends, and a check for tutorial pages whose body would not fit the
 * drawn area. helpDocument escapes each text into an attribute of one element and puts the padding
 * spaces inside the leading XML comment, so the size can be matched without changing the content.
 * tutorialPagesTooLong splits the tutorial into pages at "# " title lines, gathers each page's
 * body, and measures it with the same font and width the page uses. The functions are independent
 * of each other.
 */
#include "AssetCommon.h"
#include "Drawings.h"

namespace assets
{

juce::String helpDocument (size_t paddedSize)
{
    // Keys are parameter IDs, or the names of the editor's buttons, combo box and LEDs. Every text
    // but BYPASS ends with a blank: the help line appends nothing after it.
    const std::pair<const char*, const char*> texts[] = {
        { "SPEED", "Allows to set the speed of the tremolo, with a wide control range. " },
        { "DEPTH", "Allows to set the depth of the effect. Set to zero, modulation disappears. " },
        { "SYM", "In triangle and sine modes, balances rising and falling times of the LFO. In square mode, controls the LFO duty cycle. " },
        { "VOL", "Adjusts the output volume of the effect. " },
        { "SYNC", "Makes the speed control either free or synchronised with the current host tempo. " },
        { "SYNCSPEED", "Allows to set the speed of the tremolo, synchronised with the current host tempo. " },
        { "PLSP", "Allows to choose how envelope will affect tremolo speed. Turn it left to slow it down after pick attacks, turn it right to speed it up. In the center position, tremolo speed is not impacted by the envelope. " },
        { "PLDP", "Allows to choose how envelope will affect tremolo depth. Turn it left to reduce or to make it disappear after attacks, turn it right to reinforce the effect. In the center position, tremolo depth is not impacted by the envelope. " },
        { "REL", "Allows to set transition time of envelope detector deactivation. For example, if tremolo accelerates while hitting the strings, this control will tune the deceleration time of the tremolo, when envelope detector is being disabled. " },
        { "THR", "Sets the sensitivity of the envelope detector, from not sensitive to very sensitive. " },
        { "LFOT", "Sets the LFO waveform, either triangle (to sawtooth), sine, or square. " },
        { "BYPASS", "Bypasses the tremolo audio effect." },
        { "SETTINGS", "Provides additional functions and information related to the plug-in. " },
        { "PRESETS", "Displays a combo box with a list of presets, and saving functionalities. " },
        { "LEDLFO", "Displays the current state of the LFO. " },
        { "LEDENV", "Shows envelope detector real-time state. " },
        { "LEDBYP", "Tells if processing is enabled or not. " },
        { "SPRING", "Enables or disables the spring reverb audio effect. " },
        { "TONE", "Sets the amount of high frequency content in the spring reverb audio effect. " },
        { "MIX", "Sets the dry and wet volumes applied on the spring reverb audio effect. " },
        { "WAVEFORMS", "Displays / removes a tab which shows the waveform of the envelope detection, LFO, and input signals. " },
        { "TUTORIAL", "Displays an embedded tutorial to help understanding the features of Skelvane. " },
    };

    juce::String attributes;

    // "&" is replaced first; doing it after the quotes would turn each "&quot;" into "&amp;quot;".
    for (auto& [key, text] : texts)
        attributes << "\n    " << key << "=\"" << juce::String (text).replace ("&", "&amp;").replace ("\"", "&quot;") << "\"";

    // The head stops inside the comment, so the padding spaces added after it stay within the
    // comment.
    const juce::String head ("<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<!-- Interactive help of Skelvane: one attribute per help key.");
    const juce::String rest (" -->\n<SkelvaneHelp>\n  <Parameters" + attributes + "/>\n</SkelvaneHelp>\n");
    // Sizes are counted in UTF-8 bytes, since the target is a byte size of the written file.
    const auto natural = head.getNumBytesAsUTF8() + rest.getNumBytesAsUTF8();
    // When paddedSize is not above the natural size, no padding is added and the document stays at
    // its natural length. For example, a natural size of 2000 with paddedSize 2048 gives 48
    // spaces.
    const auto padding = paddedSize > natural ? paddedSize - natural : 0;
    return head + juce::String::repeatedString (" ", (int) padding) + rest;
}

juce::String tutorialText (const juce::File& source)
{
    // The tutorial is written with plain line ends; the shipped resource uses CR LF throughout.
    juce::StringArray lines;
    // addLines splits the text at its line ends and drops them, so any line-end style in the
    // source gives the same lines.
    lines.addLines (source.loadFileAsString());

    // Blank lines at the end are dropped, so the result ends with exactly one CR LF; an empty
    // source gives just "\r\n".
    while (! lines.isEmpty() && lines[lines.size() - 1].isEmpty())
        lines.remove (lines.size() - 1);

    return lines.joinIntoString ("\r\n") + "\r\n";
}

juce::StringArray tutorialPagesTooLong (const juce::String& tutorial)
{
    // The Tutorial page draws a body in a 16-pixel font without scrolling: 240 pixels high, 760
    // wide, or 600 beside a panel of controls, at the normal size. Text past that is cut off.
    juce::StringArray tooLong;
    juce::StringArray lines;
    lines.addLines (tutorial);

    juce::String title, body;
    bool hasPanel = false;

    // Measures the page gathered so far and records it when it is too tall.
    auto check = [&]
    {
        // Lines before the first title belong to no page and are not measured.
        if (title.isEmpty())
            return;

        juce::GlyphArrangement glyphs;
        // trimEnd drops the page's trailing blank lines so that they do not add height. The wrap
        // width is 600 beside a panel and 760 otherwise.
        glyphs.addJustifiedText (juce::Font (16.0f), body.trimEnd(), 0.0f, 0.0f, hasPanel ? 600.0f : 760.0f,
                                 juce::Justification::topLeft);
        // The last argument keeps whitespace in the box, so a trailing blank glyph still counts.
        const auto height = glyphs.getBoundingBox (0, -1, true).getHeight();

        // Entries read like "Controls (263 px)", with the height rounded to whole pixels.
        if (height > 240.0f)
            tooLong.add (title + " (" + juce::String (juce::roundToInt (height)) + " px)");
    };

    for (auto& line : lines)
    {
        if (line.startsWith ("# "))
        {
            // A new title ends the previous page, so that page is checked before its state is
            // reset.
            check();
            title = line.substring (2).trim();
            body = {};
            hasPanel = false;
        }
        else if (line.substring (0, 8).equalsIgnoreCase ("## Panel"))
        {
            // The panel flag holds until the next title; the marker line itself adds no body text.
            hasPanel = true;
        }
        else if (! line.substring (0, 10).equalsIgnoreCase ("## Chapter") && (body.isNotEmpty() || line.trim().isNotEmpty()))
        {
            // Blank lines are skipped until the body has text, so leading blank lines add no
            // height; "## Chapter" lines are never part of the body.
            body << line << "\n";
        }
    }

    // The last page has no title after it, so it is checked here.
    check();
    return tooLong;
}

} // namespace assets
