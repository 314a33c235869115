/*
 * Loads the built VST3 bundle through the framework's own VST3 host and checks what a host would
 * see. That covers name, vendor, version and category, the twelve parameters in order with the
 * last one as the bypass parameter, and which input and output channel layouts it accepts.
 */
#include <gtest/gtest.h>

#include <JuceHeader.h>

using namespace juce;

namespace
{
// Scans the bundle and returns an instance only when exactly one plugin type is found, filling
// description from it; otherwise it returns null and the caller's ASSERT_NE stops the test. A
// creation error fails the test, but the instance is still returned.
std::unique_ptr<AudioPluginInstance> loadBuiltBundle (PluginDescription& description)
{
    VST3PluginFormat format;
    OwnedArray<PluginDescription> found;
    format.findAllTypesForFile (found, File (SKELVANE_VST3_BUNDLE).getFullPathName());

    if (found.size() != 1)
        return {};

    description = *found[0];
    String error;
    // 44.1 kHz and 512-sample blocks are only the initial rate and block size the instance is
    // created with.
    auto instance = format.createInstanceFromDescription (description, 44100.0, 512, error);
    EXPECT_TRUE (error.isEmpty()) << error;
    return instance;
}

// One input bus and one output bus with the given channel sets, the shape that
// checkBusesLayoutSupported and setBusesLayout receive below.
AudioProcessor::BusesLayout layout (const AudioChannelSet& in, const AudioChannelSet& out)
{
    AudioProcessor::BusesLayout l;
    l.inputBuses.add (in);
    l.outputBuses.add (out);
    return l;
}
} // namespace

TEST (Vst3Bundle, LoadsThroughTheFrameworkHostWithItsIdentityAndParameters)
{
    PluginDescription description;
    auto instance = loadBuiltBundle (description);
    ASSERT_NE (instance, nullptr);

    EXPECT_EQ (description.name, "Skelvane");
    EXPECT_EQ (description.manufacturerName, "Calvorin");
    EXPECT_EQ (description.version, "1.2.0");
    EXPECT_EQ (description.category, "Fx|Modulation");
    EXPECT_FALSE (description.isInstrument);

    const auto& parameters = instance->getParameters();
    ASSERT_EQ (parameters.size(), 12);

    // Two entries are named Bypass; the check at the end requires that the last one, index 11, is
    // the one reported as the bypass parameter.
    const StringArray expected { "Speed", "Depth", "Symmetry", "Volume", "Polarity Speed", "Polarity Depth",
                                 "Release", "Threshold", "LFO Type", "Bypass", "Sync Speed", "Bypass" };
    for (int i = 0; i < parameters.size(); ++i)
        EXPECT_EQ (parameters[i]->getName (100), expected[i]) << "index " << i;

    EXPECT_EQ (instance->getBypassParameter(), parameters.getLast());
}

TEST (Vst3Bundle, AcceptsOnlyMonoAndStereoPairs)
{
    PluginDescription description;
    auto instance = loadBuiltBundle (description);
    ASSERT_NE (instance, nullptr);

    const auto mono = AudioChannelSet::mono();
    const auto stereo = AudioChannelSet::stereo();

    EXPECT_TRUE (instance->checkBusesLayoutSupported (layout (stereo, stereo)));
    EXPECT_TRUE (instance->checkBusesLayoutSupported (layout (mono, mono)));
    // Mismatched channel counts in and out are refused even though each set is accepted when
    // paired with itself.
    EXPECT_FALSE (instance->checkBusesLayoutSupported (layout (mono, stereo)));
    EXPECT_FALSE (instance->checkBusesLayoutSupported (layout (stereo, mono)));
    EXPECT_FALSE (instance->checkBusesLayoutSupported (layout (AudioChannelSet::create5point1(),
                                                               AudioChannelSet::create5point1())));

    // A refused request leaves the previous arrangement in place.
    ASSERT_TRUE (instance->setBusesLayout (layout (mono, mono)));
    EXPECT_FALSE (instance->setBusesLayout (layout (mono, stereo)));
    EXPECT_EQ (instance->getTotalNumInputChannels(), 1);
    EXPECT_EQ (instance->getTotalNumOutputChannels(), 1);
}
