/*
 * Loads each built plug-in module (VST3, CLAP, LV2) through loadModule and checks that processor
 * state passes through setState and getState unchanged. Each test creates a ScopedHome before
 * loading anything, and presets live in its presetsFolder(). A further check feeds the module data
 * that is not a state and expects nothing to change. Two VST3-only tests look at the layout of the
 * saved bytes and at the single program's name.
 */
#include <gtest/gtest.h>

#include "FormatTestSupport.h"
#include "support/TestEnvironment.h"

#include <hosting/Vst3ModuleProbe.h>

using namespace skelvane::test;
using namespace skelvane::hosting;

namespace
{
// The Format parameter comes from the instantiation below, so every TEST_P here runs once per
// format.
class StateInEachFormat : public ::testing::TestWithParam<Format> {};

/** The fifteen values of a state, by parameter ID, normalised (choices as indices). */
std::map<juce::String, double> valuesIn (const juce::XmlElement& xml)
{
    std::map<juce::String, double> values;

    // Attributes that are missing are left out of the map, so its size counts the parameter IDs
    // actually present. One test below expects all 15.
    for (const auto& id : allParameterIds())
        if (xml.hasAttribute (id))
            values[id] = xml.getDoubleAttribute (id);

    return values;
}
} // namespace

TEST_P (StateInEachFormat, SurvivesASaveAndReloadIntoAFreshInstance)
{
    const ScopedHome home (true);
    const auto settings = stateWithSettings (nonDefaultSettings());

    auto first = loadModule (GetParam());
    ASSERT_NE (first, nullptr);
    ASSERT_TRUE (first->setState (settings));
    const auto saved = first->getState();

    auto second = loadModule (GetParam());
    ASSERT_NE (second, nullptr);
    ASSERT_TRUE (second->setState (saved));

    // The states are compared byte for byte, so reloading and saving again must reproduce the
    // exact same block.
    EXPECT_EQ (second->getState(), saved);

    for (int i = 0; i < 11; ++i)
        EXPECT_EQ (second->getValue (i), first->getValue (i)) << second->getParameter (i).name;

    const auto xml = parameterXmlFromState (saved);
    ASSERT_NE (xml, nullptr);
    EXPECT_EQ (xml->getTagName(), "Skelvane");
}

TEST_P (StateInEachFormat, RestoresAllFifteenParametersTheCurrentPresetAndItsStar)
{
    const ScopedHome home (true);
    const auto presetFile = home.presetsFolder().getChildFile ("Warm Wobble.pst");

    // A processor with a current preset that was changed afterwards, as a user leaves it.
    juce::MemoryBlock original;
    {
        auto processor = makeProcessor();

        for (const auto& [id, normalised] : nonDefaultSettings())
            processor->getParameterForID (id, false)->setValueNotifyingHost (normalised);

        ASSERT_TRUE (processor->savePresetFile (presetFile));
        // Changing DEPTH after the preset file is written marks the preset as modified. That is
        // the star the state must keep, checked later as PRESETSTAR 1.0.
        processor->getParameterForID ("DEPTH", false)->setValueNotifyingHost (0.12f);
        ASSERT_TRUE (processor->isPresetModified());
        processor->getStateInformation (original);
    }

    // The state goes through two module instances, processor then first then reopened, so the
    // preset and star must survive being saved by the module itself.
    auto first = loadModule (GetParam());
    ASSERT_NE (first, nullptr);
    ASSERT_TRUE (first->setState (original));
    const auto savedByModule = first->getState();

    auto reopened = loadModule (GetParam());
    ASSERT_NE (reopened, nullptr);
    ASSERT_TRUE (reopened->setState (savedByModule));
    const auto savedAgain = reopened->getState();

    const auto before = parameterXmlFromState (original);
    const auto after = parameterXmlFromState (savedAgain);
    ASSERT_NE (before, nullptr);
    ASSERT_NE (after, nullptr);

    EXPECT_EQ (valuesIn (*after).size(), 15u);
    EXPECT_EQ (valuesIn (*after), valuesIn (*before));
    EXPECT_EQ (after->getStringAttribute ("FILEPRESET"), "Warm Wobble.pst");
    EXPECT_EQ (after->getIntAttribute ("PRESETUSER"), 1);
    EXPECT_EQ (after->getDoubleAttribute ("PRESETSTAR"), 1.0);

    // What the module saved brings a processor back to the same preset, star and values.
    auto check = makeProcessor();
    // The final check uses a plain processor rather than a module, which shows that the module's
    // saved bytes are still readable by the processor directly.
    check->setStateInformation (savedAgain.getData(), (int) savedAgain.getSize());
    EXPECT_EQ (check->getCurrentPresetFile(), presetFile);
    EXPECT_TRUE (check->isPresetModified());
    EXPECT_EQ (check->getProgramName (0), "Warm Wobble");
    EXPECT_NEAR (check->getParameterForID ("DEPTH", false)->getValue(), 0.12f, 1.0e-6f);
    EXPECT_NEAR (check->getParameterForID ("MIX", false)->getValue(), 0.37f, 1.0e-6f);
    EXPECT_TRUE (check->prmSync->get());
}

TEST_P (StateInEachFormat, ForeignDataChangesNothing)
{
    const ScopedHome home (true);
    auto plugin = loadModule (GetParam());
    ASSERT_NE (plugin, nullptr);
    ASSERT_TRUE (plugin->setState (stateWithSettings (nonDefaultSettings())));
    const auto before = plugin->getState();

    juce::MemoryBlock foreign;
    juce::AudioProcessor::copyXmlToBinary (juce::XmlElement ("SomethingElse"), foreign);
    // Both results are ignored, because only the state afterwards matters. The first block is
    // well-formed XML with the wrong tag; the second is the 11 raw bytes of "not a state".
    plugin->setState (foreign);
    plugin->setState (juce::MemoryBlock ("not a state", 11));

    EXPECT_EQ (plugin->getState(), before);
}

INSTANTIATE_TEST_SUITE_P (Formats, StateInEachFormat, ::testing::Values (Format::vst3, Format::clap, Format::lv2),
                          [] (const auto& info) { return toString (info.param).toStdString(); });

//==============================================================================
TEST (Vst3State, IsTheProcessorStateFollowedByTheFrameworksBypassTrailer)
{
    const ScopedHome home (true);
    juce::String error;
    auto plugin = Vst3HostedPlugin::load (builtModule (Format::vst3), error);
    ASSERT_NE (plugin, nullptr) << error;

    const auto settings = stateWithSettings (nonDefaultSettings());
    ASSERT_TRUE (plugin->setState (settings));
    const auto state = plugin->getState();

    // The processor's own bytes come first, unchanged...
    ASSERT_GT (state.getSize(), settings.getSize());
    // The first settings.getSize() bytes of the module's state must equal the processor state
    // exactly.
    EXPECT_EQ (juce::MemoryBlock (state.getData(), settings.getSize()), settings);

    // ...then the framework's private data (its bypass switch) with its closing mark.
    const juce::String identifier ("JUCEPrivateData");
    // This reads the last identifier.length() bytes (15 for "JUCEPrivateData") of the state as
    // UTF-8. Those bytes must spell the identifier itself.
    const auto tail = juce::String::fromUTF8 (static_cast<const char*> (state.getData()) + state.getSize() - (size_t) identifier.length(),
                                              identifier.length());
    EXPECT_EQ (tail, identifier);
}

TEST (Vst3State, TheOneProgramIsNamedAfterTheCurrentPreset)
{
    const ScopedHome home (true);
    juce::String error;
    auto plugin = Vst3HostedPlugin::load (builtModule (Format::vst3), error);
    ASSERT_NE (plugin, nullptr) << error;

    auto* component = plugin->getComponent();
    ASSERT_NE (component, nullptr);
    // Before any state is set, the component reports exactly one program, named "default preset".
    EXPECT_EQ (getVst3ProgramNames (*component), juce::StringArray ("default preset"));

    const auto presetFile = home.presetsFolder().getChildFile ("Slow Swell.pst");
    juce::MemoryBlock state;
    {
        auto processor = makeProcessor();
        // Saving the preset file makes it the processor's current preset. The state then carries
        // that file, and the program takes its name without the extension.
        ASSERT_TRUE (processor->savePresetFile (presetFile));
        processor->getStateInformation (state);
    }

    ASSERT_TRUE (plugin->setState (state));
    EXPECT_EQ (getVst3ProgramNames (*component), juce::StringArray ("Slow Swell"));
}
