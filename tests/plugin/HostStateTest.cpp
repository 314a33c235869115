/*
 * Tests how the processor writes its state to the host's binary blob and reads it back. The
 * fixture gives each test a fresh home with a presets folder and one processor. Its helpers save
 * state, decode it to XML, encode hand-built XML and restore it, so tests can both inspect what is
 * written and feed crafted documents back. Cases cover the attribute list and its order, a full
 * round trip with the current preset and its modified star, preset paths that vanish or leave the
 * presets folder, malformed input, clamping and defaults, and the initial values.
 */
#include <gtest/gtest.h>

#include <JuceHeader.h>

#include "PluginProcessor.h"
#include "support/TestEnvironment.h"

using namespace juce;

namespace
{
class HostState : public ::testing::Test
{
protected:
    // Declared before processor, so the home exists before the processor is built and outlives it.
    skelvane::test::ScopedHome home { true };
    SkelvaneAudioProcessor processor;

    MemoryBlock saveState()
    {
        MemoryBlock state;
        processor.getStateInformation (state);
        return state;
    }

    static std::unique_ptr<XmlElement> decode (const MemoryBlock& state)
    {
        // Yields nullptr when the bytes are not a valid binary XML state, which callers check
        // before using the element.
        return AudioProcessor::getXmlFromBinary (state.getData(), (int) state.getSize());
    }

    void restore (const MemoryBlock& state)
    {
        processor.setStateInformation (state.getData(), (int) state.getSize());
    }

    static MemoryBlock encode (const XmlElement& xml)
    {
        MemoryBlock block;
        AudioProcessor::copyXmlToBinary (xml, block);
        return block;
    }

    File writePreset (const String& relativePath)
    {
        // The parent directory is created first, so nested paths such as "Sub/Warm.pst" can be
        // written.
        auto file = home.presetsFolder().getChildFile (relativePath);
        file.getParentDirectory().createDirectory();
        EXPECT_TRUE (processor.savePresetFile (file));
        return file;
    }

    // Gives the normalised values in a fixed id order, so two snapshots compare element by
    // element.
    std::vector<float> allValues() const
    {
        std::vector<float> values;
        for (auto* id : { "SPEED", "DEPTH", "SYM", "VOL", "PLSP", "PLDP", "REL", "THR", "LFOT", "BYPASS",
                          "SYNC", "SYNCSPEED", "SPRING", "TONE", "MIX" })
            values.push_back (processor.getParameterForID (id, false)->getValue());
        return values;
    }
};
} // namespace

TEST_F (HostState, WithoutCurrentPresetHoldsOnlyParameterAttributesInOrder)
{
    // A normalised 0 selects choice index 0, which is written as "0". SYNCSPEED is left at its
    // initial index and is written as "10".
    processor.prmLFOType->setValueNotifyingHost (0.0f);
    processor.prmDepth->setValueNotifyingHost (0.5f);

    auto xml = decode (saveState());
    ASSERT_NE (xml, nullptr);
    EXPECT_EQ (xml->getTagName(), "Skelvane");

    StringArray names;
    for (int i = 0; i < xml->getNumAttributes(); ++i)
        names.add (xml->getAttributeName (i));

    // With no current preset there are no FILEPRESET, PRESETUSER or PRESETSTAR attributes. Note
    // that SYNCSPEED comes before SYNC in the saved order.
    EXPECT_EQ (names, (StringArray { "SPEED", "DEPTH", "SYM", "VOL", "PLSP", "PLDP", "REL", "THR", "LFOT", "BYPASS",
                                     "SYNCSPEED", "SYNC", "SPRING", "TONE", "MIX" }));
    EXPECT_EQ (xml->getStringAttribute ("LFOT"), "0");
    EXPECT_EQ (xml->getStringAttribute ("SYNCSPEED"), "10");
    EXPECT_DOUBLE_EQ (xml->getDoubleAttribute ("DEPTH"), 0.5);
}

TEST_F (HostState, RoundTripRestoresEveryParameterThePresetAndItsStar)
{
    const auto file = writePreset ("Sub/Warm.pst");
    // A fixed seed makes the random parameter values repeat from run to run. Changing them after
    // the preset was written marks the preset modified.
    Random random (7);
    for (auto* p : processor.getParameters())
        p->setValueNotifyingHost (random.nextFloat());
    processor.prmMix->setValueNotifyingHost (0.8f);
    processor.prmSpring->setValueNotifyingHost (1.0f);
    ASSERT_TRUE (processor.isPresetModified());

    const auto state = saveState();
    auto xml = decode (state);
    // The preset path is stored relative to the presets folder with a forward slash. PRESETUSER is
    // 1, and PRESETSTAR 1.0 carries the modified star.
    EXPECT_EQ (xml->getStringAttribute ("FILEPRESET"), "Sub/Warm.pst");
    EXPECT_EQ (xml->getIntAttribute ("PRESETUSER"), 1);
    EXPECT_DOUBLE_EQ (xml->getDoubleAttribute ("PRESETSTAR"), 1.0);

    // A second processor in the same home, so the relative preset path resolves to the same file.
    SkelvaneAudioProcessor other;
    other.setStateInformation (state.getData(), (int) state.getSize());

    for (auto* id : { "SPEED", "DEPTH", "SYM", "VOL", "PLSP", "PLDP", "REL", "THR", "LFOT", "BYPASS",
                      "SYNC", "SYNCSPEED", "SPRING", "TONE", "MIX" })
        EXPECT_NEAR (other.getParameterForID (id, false)->getValue(),
                     processor.getParameterForID (id, false)->getValue(), 1e-6) << id;

    EXPECT_EQ (other.getCurrentPresetFile(), file);
    EXPECT_TRUE (other.isPresetModified());
    // The program name is the preset's file name without its extension.
    EXPECT_EQ (other.getProgramName (0), "Warm");
    EXPECT_TRUE (other.parametersChanged.load());
}

TEST_F (HostState, DeletedPresetKeepsPreviousCurrentFileAndClearsTheStar)
{
    const auto previous = writePreset ("Previous.pst");
    const auto gone = writePreset ("Gone.pst");
    processor.prmDepth->setValueNotifyingHost (0.9f);
    // This state is taken after both presets were written and DEPTH was set to 0.9.
    const auto state = saveState();

    ASSERT_TRUE (processor.loadPresetFile (previous));
    processor.prmDepth->setValueNotifyingHost (0.1f);
    ASSERT_TRUE (gone.deleteFile());

    // Restoring applies the stored DEPTH. Because Gone.pst no longer exists, the current file
    // stays Previous.pst and the star is cleared.
    restore (state);
    EXPECT_NEAR (processor.prmDepth->getValue(), 0.9f, 1e-6);
    EXPECT_EQ (processor.getCurrentPresetFile(), previous);
    EXPECT_FALSE (processor.isPresetModified());
}

TEST_F (HostState, PresetPathsOutsideThePresetsFolderAreRefused)
{
    // A file that exists outside the folder: it must never become current, or a later save
    // would overwrite it.
    const auto outside = home.home().getChildFile ("outside.pst");
    // The outside file really exists, so a refusal here cannot come from a missing file.
    ASSERT_TRUE (outside.replaceWithText ("<Skelvane/>"));
    const auto current = writePreset ("Current.pst");

    // One relative path climbs out with "..", and the other is absolute.
    for (const auto& path : { String ("../../../outside.pst"), outside.getFullPathName() })
    {
        XmlElement xml ("Skelvane");
        xml.setAttribute ("DEPTH", 0.25);
        xml.setAttribute ("FILEPRESET", path);
        xml.setAttribute ("PRESETUSER", 1);
        xml.setAttribute ("PRESETSTAR", 1.0);
        restore (encode (xml));

        EXPECT_EQ (processor.getCurrentPresetFile(), current) << path;
        EXPECT_FALSE (processor.isPresetModified()) << path;
        // The parameter values are still applied when the preset path is refused.
        EXPECT_NEAR (processor.prmDepth->getValue(), 0.25f, 1e-6);
    }
}

TEST_F (HostState, ReaderAcceptsTheFactoryFolderFlag)
{
    const auto file = writePreset ("Factory.pst");
    // Loading the default first ensures that Factory.pst becomes current only through the restored
    // state.
    processor.loadDefaultPreset();

    XmlElement xml ("Skelvane");
    xml.setAttribute ("FILEPRESET", "Factory.pst");
    xml.setAttribute ("PRESETUSER", 0);
    xml.setAttribute ("PRESETSTAR", 0.0);
    restore (encode (xml));
    EXPECT_EQ (processor.getCurrentPresetFile(), file);
    EXPECT_FALSE (processor.isPresetModified());
}

TEST_F (HostState, GarbageAndForeignStatesAreIgnored)
{
    processor.prmDepth->setValueNotifyingHost (0.3f);
    const auto before = allValues();

    // Plain text, a null zero-length block and a foreign root tag must all leave every value as it
    // was.
    const char garbage[] = "definitely not a state";
    processor.setStateInformation (garbage, (int) sizeof (garbage));
    processor.setStateInformation (nullptr, 0);

    XmlElement foreign ("OtherPlugin");
    foreign.setAttribute ("DEPTH", 1.0);
    restore (encode (foreign));

    // Our tag, but bytes that are not UTF-8 around it.
    const char broken[] = "<Skelvane DEPTH=\"1\" NAME=\"\xfd\xfd\xfd\"/>";
    MemoryBlock envelope;
    // Encoding an empty element and truncating it to 8 bytes keeps only the envelope header. The
    // broken text is then appended.
    AudioProcessor::copyXmlToBinary (XmlElement ("Skelvane"), envelope);
    envelope.setSize (8);
    envelope.append (broken, sizeof (broken));
    // The second 32-bit word of the header is the text length, rewritten little-endian so it
    // matches the appended bytes without their trailing NUL.
    static_cast<uint32*> (envelope.getData())[1] = ByteOrder::swapIfBigEndian ((uint32) sizeof (broken) - 1);
    restore (envelope);

    EXPECT_EQ (allValues(), before);
}

TEST_F (HostState, MissingAttributesTakeHostDefaultsAndChoicesAreClamped)
{
    XmlElement xml ("Skelvane");
    // Out-of-range choices are clamped: LFOT 7 goes to the last index, 2, and SYNCSPEED -4 goes to
    // 0.
    xml.setAttribute ("LFOT", 7);
    xml.setAttribute ("SYNCSPEED", -4);
    restore (encode (xml));

    EXPECT_EQ (processor.prmLFOType->getIndex(), 2);
    EXPECT_EQ (processor.prmSyncSpeed->getIndex(), 0);
    // Attributes the document lacks take the host defaults, which differ from the initial values a
    // new instance starts on.
    EXPECT_NEAR (processor.prmMix->get(), 50.0f, 1e-4);     // host default, not the initial 0 %
    EXPECT_NEAR (processor.prmSpeed->get(), 5.0, 1e-6);
    EXPECT_NEAR (processor.prmRelease->get(), 1.0, 1e-6);
    EXPECT_NEAR (processor.prmTone->get(), 50.0f, 1e-4);
}

TEST_F (HostState, NewInstanceStartsOnTheInitialValues)
{
    EXPECT_DOUBLE_EQ (processor.prmSpeed->get(), 1.0);
    EXPECT_DOUBLE_EQ (processor.prmRelease->get(), 0.2);
    EXPECT_FLOAT_EQ (processor.prmTone->get(), 0.0f);
    EXPECT_FLOAT_EQ (processor.prmMix->get(), 0.0f);
    EXPECT_FLOAT_EQ (processor.prmDepth->get(), 50.0f);
    EXPECT_FLOAT_EQ (processor.prmThreshold->get(), 50.0f);
    EXPECT_FLOAT_EQ (processor.prmVolume->get(), -12.0f);
    EXPECT_EQ (processor.prmLFOType->getIndex(), 2);
    EXPECT_EQ (processor.prmSyncSpeed->getIndex(), 10);
    EXPECT_FALSE (processor.prmBypass->get() || processor.prmSync->get() || processor.prmSpring->get());
    EXPECT_EQ (processor.getProgramName (0), "default preset");
    EXPECT_EQ (processor.getNumPrograms(), 1);
    EXPECT_FALSE (processor.isPresetModified());
}
