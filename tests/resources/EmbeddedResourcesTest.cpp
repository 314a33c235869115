/*
 * Checks the BinaryData table that the build embeds. For each listed resource, the lookup by
 * symbol name must succeed and report the right original filename. Its bytes must equal the file
 * under resources in the source tree, followed by a zero byte. The data must also decode according
 * to its kind: image size, SVG bounds, WAV format, XML parse or valid UTF-8. Other tests cover
 * failed lookups, the layout of the background drawing, every key of the help XML, the pages that
 * TutorialContent parses from the tutorial, and CR LF line endings in that tutorial.
 */
#include <gtest/gtest.h>

#include <JuceHeader.h>
#include <BinaryData.h>

#include "TutorialContent.h"

namespace
{

// Selects which decoding check in the switch of the parameterised test is applied to a resource.
enum class Kind { png, svg, wav, xml, text };

// name is the BinaryData symbol used for lookup, and fileName is both the reported original
// filename and the file compared on disk. width and height are read only for png entries.
struct Resource
{
    const char* name;
    const char* fileName;
    Kind kind;
    int width = 0, height = 0;   // pictures only
};

// Every resource the program looks up, with the pixel sizes the layout code relies on.
const Resource resources[] = {
    { "AboutBackground_png", "AboutBackground.png", Kind::png, 479, 359 },
    { "Audio_Wire_png", "Audio Wire.png", Kind::png, 44, 20 },
    { "Background_svg", "Background.svg", Kind::svg },
    { "BlackKnobVoltgrove_png", "BlackKnobVoltgrove.png", Kind::png, 160, 15360 },
    { "BypassVoltgrove_png", "BypassVoltgrove.png", Kind::png, 96, 192 },
    { "Logo_png", "Logo.png", Kind::png, 229, 32 },
    { "LogoName_svg", "LogoName.svg", Kind::svg },
    { "LogoName2_svg", "LogoName2.svg", Kind::svg },
    { "OriginalManualHigh_png", "OriginalManualHigh.png", Kind::png, 1089, 985 },
    { "OriginalManualLow_png", "OriginalManualLow.png", Kind::png, 529, 479 },
    { "Reverb10_wav", "Reverb-10.wav", Kind::wav },
    { "Supply_Wire_png", "Supply Wire.png", Kind::png, 48, 20 },
    { "Switch2Voltgrove_png", "Switch2Voltgrove.png", Kind::png, 92, 184 },
    { "Switch3Voltgrove_png", "Switch3Voltgrove.png", Kind::png, 92, 276 },
    { "SkelvaneHelp_xml", "SkelvaneHelp.xml", Kind::xml },
    { "Tutorial_md", "Tutorial.md", Kind::text },
    { "WhiteKnobVoltgrove_png", "WhiteKnobVoltgrove.png", Kind::png, 160, 15360 },
};

// Returns an empty String when the name is unknown, so callers find out through their own parse
// checks rather than here.
juce::String resourceText (const char* name)
{
    int size = 0;
    const auto* data = BinaryData::getNamedResource (name, size);
    return data != nullptr ? juce::String::fromUTF8 (data, size) : juce::String();
}

class EmbeddedResource : public ::testing::TestWithParam<Resource> {};

TEST_P (EmbeddedResource, IsTheCommittedFileAndDecodes)
{
    const auto& resource = GetParam();
    // Starts at -1 so a size the lookup never writes cannot pass the size comparison below.
    int size = -1;
    const auto* data = BinaryData::getNamedResource (resource.name, size);

    // An ASSERT, because every later step reads through data.
    ASSERT_NE (data, nullptr) << resource.fileName << " is not in the resource table";
    EXPECT_STREQ (BinaryData::getNamedResourceOriginalFilename (resource.name), resource.fileName);

    // The table must carry the current bytes of the file, not those of an earlier build.
    const auto file = juce::File (SKELVANE_SOURCE_DIR).getChildFile ("resources").getChildFile (resource.fileName);
    juce::MemoryBlock onDisk;
    ASSERT_TRUE (file.loadFileAsData (onDisk)) << file.getFullPathName();
    // The sizes are compared first, so a short or long block fails clearly before the content
    // check.
    EXPECT_EQ ((size_t) size, onDisk.getSize());
    EXPECT_TRUE (onDisk.matches (data, (size_t) size));
    EXPECT_EQ (data[size], 0) << "data blocks end with a zero byte that the size leaves out";

    switch (resource.kind)
    {
        case Kind::png:
        {
            const auto image = juce::ImageCache::getFromMemory (data, size);
            ASSERT_TRUE (image.isValid());
            EXPECT_EQ (image.getWidth(), resource.width);
            EXPECT_EQ (image.getHeight(), resource.height);
            break;
        }

        case Kind::svg:
        {
            // An SVG must parse as XML and also build a Drawable whose bounds are not empty.
            const auto xml = juce::parseXML (juce::String::fromUTF8 (data, size));
            ASSERT_NE (xml, nullptr);
            const auto drawable = juce::Drawable::createFromSVG (*xml);
            ASSERT_NE (drawable, nullptr);
            EXPECT_FALSE (drawable->getDrawableBounds().isEmpty());
            break;
        }

        case Kind::wav:
        {
            juce::WavAudioFormat wav;
            std::unique_ptr<juce::AudioFormatReader> reader (
                wav.createReaderFor (new juce::MemoryInputStream (data, (size_t) size, false), true));
            ASSERT_NE (reader, nullptr);
            EXPECT_EQ (reader->numChannels, 1u);
            EXPECT_EQ (reader->bitsPerSample, 16u);
            EXPECT_EQ (reader->sampleRate, 44100.0);
            // 255634 samples at 44100 Hz is about 5.8 seconds of mono audio.
            EXPECT_EQ (reader->lengthInSamples, 255634);
            break;
        }

        case Kind::xml:
            EXPECT_NE (juce::parseXML (juce::String::fromUTF8 (data, size)), nullptr);
            break;

        case Kind::text:
            // The whole counted byte range must be valid UTF-8.
            EXPECT_TRUE (juce::CharPointer_UTF8::isValidString (data, size));
            break;
    }
}

// Makes one test instance per row of resources, 17 in all, each named after its symbol.
INSTANTIATE_TEST_SUITE_P (AllSeventeen, EmbeddedResource, ::testing::ValuesIn (resources),
                          [] (const auto& info) { return std::string (info.param.name); });

// A lookup by name must return the same pointer as the generated symbol, with a size equal to the
// generated size constant.
TEST (EmbeddedResources, LookupByNameMatchesTheNamedSymbols)
{
    int size = 0;
    EXPECT_EQ (BinaryData::getNamedResource ("Logo_png", size), BinaryData::Logo_png);
    EXPECT_EQ (size, 5972);
    EXPECT_EQ (size, BinaryData::Logo_pngSize);
}

TEST (EmbeddedResources, UnknownAndEmptyNamesGiveNothing)
{
    // Each name is close to a real entry: empty, missing its suffix, wrong case, a filename
    // instead of a symbol, or a trailing space. The lookup must reject each one, so it must match
    // the exact symbol name.
    for (const char* name : { "", "Logo", "logo_png", "Logo.png", "Logo_png ", "Reverb-10.wav" })
    {
        // Set to a non-zero value so the expected 0 shows that a failed lookup clears the size.
        int size = 123;
        EXPECT_EQ (BinaryData::getNamedResource (name, size), nullptr) << "'" << name << "'";
        EXPECT_EQ (size, 0) << "'" << name << "'";
        EXPECT_EQ (BinaryData::getNamedResourceOriginalFilename (name), nullptr) << "'" << name << "'";
    }
}

TEST (EmbeddedResources, FaceDrawingFillsItsViewBoxAtThePedalAspect)
{
    // The editor centres the drawing in the face rectangle by its bounds; any shape poking out of
    // the view box, or a wrong aspect, would shift every printed marking away from its control.
    const auto xml = juce::parseXML (resourceText ("Background_svg"));
    ASSERT_NE (xml, nullptr);
    const auto drawable = juce::Drawable::createFromSVG (*xml);
    ASSERT_NE (drawable, nullptr);

    const auto bounds = drawable->getDrawableBounds();
    // The drawing's bounds must start at the origin within 0.01.
    EXPECT_NEAR (bounds.getX(), 0.0f, 0.01f);
    EXPECT_NEAR (bounds.getY(), 0.0f, 0.01f);
    // Only the width-to-height ratio is checked; for example, a drawing 1000 units wide must be
    // about 765.66 high.
    EXPECT_NEAR (bounds.getWidth() / bounds.getHeight(), 1.3060645161290323, 1.0e-4);
}

//==============================================================================
TEST (HelpDocument, HoldsEveryKeyWithItsText)
{
    // The attribute values are compared exactly, so the trailing space on every entry except
    // BYPASS must be kept in the XML as well.
    const std::pair<const char*, const char*> expected[] = {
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

    const auto xml = juce::parseXML (resourceText ("SkelvaneHelp_xml"));
    ASSERT_NE (xml, nullptr);
    EXPECT_EQ (xml->getTagName(), "SkelvaneHelp");
    const auto* parameters = xml->getChildByName ("Parameters");
    ASSERT_NE (parameters, nullptr);
    // Equal attribute counts, together with the per-key checks below, rule out any extra key in
    // the Parameters element.
    EXPECT_EQ (parameters->getNumAttributes(), (int) std::size (expected));

    for (auto& [key, text] : expected)
    {
        ASSERT_TRUE (parameters->hasAttribute (key)) << key;
        EXPECT_EQ (parameters->getStringAttribute (key), juce::String (text)) << key;
    }
}

//==============================================================================
TEST (Tutorial, HasTheTwentyOnePagesWithTheirChaptersAndPanels)
{
    // An empty panel list means the page has no panel. Chapter names keep the leading space that
    // the parser leaves on them.
    struct Expected { const char* title; const char* chapter; juce::StringArray panel; };
    const Expected expected[] = {
        { "Skelvane Tutorial", " Introduction", {} },
        { "About the original Voltgrove Skelvane pedal", " Introduction", {} },
        { "The story of Skelvane (preview version)", " Introduction", {} },
        { "The story of Skelvane (preview version) (2)", " Introduction", {} },
        { "The tremolo audio effect", " What is tremolo?", {} },
        { "Different tastes of tremolo", " What is tremolo?", {} },
        { "Tremolo on electric guitar over records history", " What is tremolo?", {} },
        { "Skelvane basics", " Basics", { "SPEED", "DEPTH" } },
        { "Playing with the LFO shapes", " Basics", { "SPEED", "DEPTH", "SYM", "LFOT" } },
        { "Volume with analog tremolos", " Basics", { "SPEED", "DEPTH", "VOL" } },
        { "Tremolo is not all about electric guitars", " Basics", {} },
        { "What is a dynamic tremolo", " Dynamic tremolos", {} },
        { "Dynamic tremolo - Speed (1)", " Dynamic tremolos", { "SPEED", "PLSP", "THR", "REL" } },
        { "Dynamic tremolo - Speed (2)", " Dynamic tremolos", { "SPEED", "PLSP", "THR", "REL" } },
        { "Dynamic tremolo - Depth", " Dynamic tremolos", { "DEPTH", "PLDP", "THR", "REL" } },
        { "Dynamic tremolos and synthesizers", " Dynamic tremolos", { "DEPTH", "PLDP", "THR", "REL" } },
        { "Extreme uses of tremolo", " Tricks", {} },
        { "Extreme uses of tremolo (2)", " Tricks", {} },
        { "Extreme uses of tremolo (3)", " Tricks", {} },
        { "The best friend of tremolo: spring reverb", " Tricks", { "MIX", "TONE" } },
        { "Final words", " Tricks", {} },
    };

    TutorialContent pages;
    pages.load (resourceText ("Tutorial_md"));
    // An ASSERT, so the loop never indexes past the end of the expected table.
    ASSERT_EQ ((size_t) pages.getNumPages(), std::size (expected));

    for (int i = 0; i < pages.getNumPages(); ++i)
    {
        SCOPED_TRACE ("page " + std::to_string (i + 1));
        EXPECT_EQ (pages.titles[i], juce::String (expected[i].title));
        EXPECT_EQ (pages.chapters[i], juce::String (expected[i].chapter));
        EXPECT_EQ (pages.panelKeys[i], expected[i].panel);
        // hasPanel must agree with whether the page has any panel keys.
        EXPECT_EQ (pages.hasPanel[i], ! expected[i].panel.isEmpty());
        EXPECT_TRUE (pages.texts[i].trim().isNotEmpty());
        EXPECT_FALSE (pages.texts[i].startsWith ("\n")) << "leading blank lines are not part of a body";
    }

    // The last body must begin with its Conclusion heading followed by a bare line feed, even
    // though the resource ends its lines with CR LF.
    EXPECT_TRUE (pages.texts[pages.getNumPages() - 1].startsWith ("## Conclusion\n"));
}

TEST (Tutorial, EveryLineEndsWithCarriageReturnAndLineFeed)
{
    int size = 0;
    const auto* data = BinaryData::getNamedResource ("Tutorial_md", size);
    ASSERT_NE (data, nullptr);
    const std::string text (data, (size_t) size);
    // At least two bytes are needed before taking the last two with substr.
    ASSERT_GE (text.size(), 2u);
    EXPECT_EQ (text.substr (text.size() - 2), "\r\n");

    // Each line feed must follow a carriage return, and each carriage return must precede a line
    // feed. The ASSERTs stop at the first bad byte instead of reporting every one.
    for (size_t i = 0; i < text.size(); ++i)
    {
        if (text[i] == '\n')
        {
            ASSERT_TRUE (i > 0 && text[i - 1] == '\r') << "bare line feed at byte " << i;
        }
        else if (text[i] == '\r')
        {
            ASSERT_TRUE (i + 1 < text.size() && text[i + 1] == '\n') << "bare carriage return at byte " << i;
        }
    }
}

} // namespace
