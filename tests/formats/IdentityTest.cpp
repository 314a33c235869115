/*
 * Checks that the built VST3 and CLAP modules describe the same plug-in: name, vendor, version and
 * stereo buses through the common hosting interface, then each format's own metadata. The CLAP
 * tests open the module's entry and factory directly to probe ids, descriptor fields, audio ports,
 * note ports, latency and tail. The VST3 tests read the factory's class list through a probe
 * without making an instance, then load a component and follow it to its controller class.
 */
#include <gtest/gtest.h>

#include "FormatTestSupport.h"

#include <hosting/Vst3ModuleProbe.h>

using namespace skelvane::test;
using namespace skelvane::hosting;

namespace
{
// Taken from the project macro, so the manual, support and VST3 factory URLs are all compared
// against one value.
const juce::String website = JucePlugin_ManufacturerWebsite;
}

TEST (FormatIdentity, TheSameNameVendorVersionAndStereoBusesInBothFormats)
{
    for (const auto format : { Format::vst3, Format::clap })
    {
        SCOPED_TRACE (toString (format));
        auto plugin = loadModule (format);
        ASSERT_NE (plugin, nullptr);

        const auto id = plugin->getIdentity();
        EXPECT_EQ (id.name, "Skelvane");
        EXPECT_EQ (id.vendor, "Calvorin");
        EXPECT_EQ (id.version, "1.2.0");
        EXPECT_EQ (id.numInputChannels, 2);
        EXPECT_EQ (id.numOutputChannels, 2);
    }
}

TEST (FormatIdentity, ClapDescriptorNamesOurIdFeaturesAndAddresses)
{
    auto plugin = loadModule (Format::clap);
    ASSERT_NE (plugin, nullptr);

    const auto id = plugin->getIdentity();
    EXPECT_EQ (id.id, "com.Calvorin.Skelvane");
    EXPECT_EQ (id.features, juce::StringArray ({ "audio-effect", "tremolo" }));
    // Only the manual and support fields carry the website; the plain url field is expected to be
    // empty.
    EXPECT_EQ (id.url, "");
    EXPECT_EQ (id.description, "");
    EXPECT_EQ (id.manualUrl, website);
    EXPECT_EQ (id.supportUrl, website);
    // Without this, an empty macro would let the two equality checks above pass with empty
    // strings.
    EXPECT_TRUE (website.startsWith ("https://"));
}

TEST (FormatIdentity, ClapFactoryListsOnePluginAndMakesNoOther)
{
    juce::String error;
    auto module = ClapModule::open (builtModule (Format::clap), error);
    ASSERT_NE (module, nullptr) << error;

    const auto& entry = module->getEntry();
    EXPECT_EQ (entry.clap_version.major, 1u);
    EXPECT_EQ (entry.clap_version.minor, 2u);
    EXPECT_EQ (entry.clap_version.revision, 7u);
    // Only the stable factory id is served; asking for the draft id must return null.
    EXPECT_EQ (entry.get_factory ("clap.plugin-factory-draft/0"), nullptr);

    const auto* factory = module->getFactory();
    ASSERT_NE (factory, nullptr);
    EXPECT_EQ (factory->get_plugin_count (factory), 1u);
    // With a count of one, index 1 is out of range and must give no descriptor.
    EXPECT_EQ (factory->get_plugin_descriptor (factory, 1), nullptr);

    // Near misses must be refused: another id, the right id in lower case (so matching is
    // case-sensitive), and the empty string.
    for (const char* otherId : { "com.Calvorin.Other", "com.calvorin.skelvane", "" })
    {
        ClapPluginHost host (module, *factory, otherId);
        EXPECT_FALSE (host.isValid()) << otherId;
    }

    ClapPluginHost host (module, *factory, "com.Calvorin.Skelvane");
    EXPECT_TRUE (host.isValid());
}

TEST (FormatIdentity, ClapPortsLatencyAndTail)
{
    juce::String error;
    auto plugin = ClapHostedPlugin::load (builtModule (Format::clap), error);
    ASSERT_NE (plugin, nullptr) << error;

    auto& host = plugin->getHost();
    const auto* ports = host.getExtension<clap_plugin_audio_ports_t> (CLAP_EXT_AUDIO_PORTS);
    ASSERT_NE (ports, nullptr);

    for (const bool isInput : { true, false })
    {
        ASSERT_EQ (ports->count (&host.getPlugin(), isInput), 1u);

        clap_audio_port_info_t info {};
        ASSERT_TRUE (ports->get (&host.getPlugin(), 0, isInput, &info));
        EXPECT_EQ (info.channel_count, 2u);
        EXPECT_STREQ (info.port_type, CLAP_PORT_STEREO);
        EXPECT_NE (info.flags & CLAP_AUDIO_PORT_IS_MAIN, 0u);
        // Index 1 lies past the single port and must be refused in each direction.
        EXPECT_FALSE (ports->get (&host.getPlugin(), 1, isInput, &info));
    }

    // No note ports: the plug-in takes and makes no MIDI.
    EXPECT_EQ (host.getExtension<void> ("clap.note-ports"), nullptr);

    // Latency and tail are queried only after prepare, as a running instance reports them.
    ASSERT_TRUE (plugin->prepare (48000.0, 256));
    const auto* latency = host.getExtension<clap_plugin_latency_t> (CLAP_EXT_LATENCY);
    const auto* tail = host.getExtension<clap_plugin_tail_t> (CLAP_EXT_TAIL);
    ASSERT_NE (latency, nullptr);
    ASSERT_NE (tail, nullptr);
    EXPECT_EQ (latency->get (&host.getPlugin()), 0u);
    EXPECT_EQ (tail->get (&host.getPlugin()), 0u);
}

TEST (FormatIdentity, Vst3FactoryDeclaresTheProcessorAndControllerClasses)
{
    juce::String error;
    const auto info = probeVst3Module (builtModule (Format::vst3), error);
    ASSERT_TRUE (info.has_value()) << error;

    EXPECT_TRUE (info->exportsModuleEntry);
    EXPECT_TRUE (info->exportsModuleExit);
    EXPECT_EQ (info->vendor, "Calvorin");
    EXPECT_EQ (info->url, website);
    EXPECT_EQ (info->email, "");
    EXPECT_EQ (info->factoryFlags, 16); // Unicode

    // The class ids: two fixed words, then "Cvrn" and "Rxta" with the first letter first.
    const std::map<juce::String, juce::String> expectedIds {
        { "Audio Module Class", "ABCDEF019182FAEB4376726E52787461" },
        { "Component Controller Class", "ABCDEF011234ABCD4376726E52787461" },
    };

    ASSERT_EQ (info->classes.size(), expectedIds.size());

    for (const auto& c : info->classes)
    {
        SCOPED_TRACE (c.category);
        // Each listed class must carry one of the two known categories; the size check above fixes
        // how many there are.
        ASSERT_EQ (expectedIds.count (c.category), 1u);
        EXPECT_EQ (c.classId, expectedIds.at (c.category));
        EXPECT_EQ (c.name, "Skelvane");
        EXPECT_EQ (c.cardinality, 0x7FFFFFFF); // many instances
        EXPECT_EQ (c.classFlags, 0u);
        EXPECT_EQ (c.subCategories, "Fx|Modulation");
        EXPECT_EQ (c.vendor, "Calvorin");
        EXPECT_EQ (c.version, "1.2.0");
        EXPECT_TRUE (c.sdkVersion.startsWith ("VST 3.7"));
    }
}

TEST (FormatIdentity, Vst3ComponentNamesItsControllerAndIdentity)
{
    juce::String error;
    auto plugin = Vst3HostedPlugin::load (builtModule (Format::vst3), error);
    ASSERT_NE (plugin, nullptr) << error;

    const auto id = plugin->getIdentity();
    // The hosted identity's id must be the audio module class id the factory lists in the previous
    // test.
    EXPECT_EQ (id.id, "ABCDEF019182FAEB4376726E52787461");
    EXPECT_EQ (id.features, juce::StringArray ({ "Fx", "Modulation" }));

    auto* component = plugin->getComponent();
    ASSERT_NE (component, nullptr);
    // The component must point to the controller class id that the factory also lists.
    EXPECT_EQ (getVst3ControllerClassId (*component), "ABCDEF011234ABCD4376726E52787461");

    auto& instance = plugin->getInstance();
    // The framework instance must report the same zero latency and tail as the CLAP extensions do.
    EXPECT_EQ (instance.getLatencySamples(), 0);
    EXPECT_EQ (instance.getTailLengthSeconds(), 0.0);
    EXPECT_TRUE (instance.hasEditor());
    EXPECT_FALSE (instance.acceptsMidi());
    EXPECT_FALSE (instance.producesMidi());
}
