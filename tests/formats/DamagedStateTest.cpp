#include <gtest/gtest.h>

#include "FormatTestSupport.h"
#include "support/TestEnvironment.h"
#include "vst3/Vst3StateTrailer.h"

#include <functional>

using namespace skelvane::test;

// The framework's VST3 client ends every state it saves with a section of its own:
// [plug-in state] [int64 0] [private data] [int64 size] "JUCEPrivateData". Damaged copies of that
// section must leave the module as it was, like any other state that is not ours.

namespace
{
constexpr const char* marker = "JUCEPrivateData";

juce::MemoryBlock privateTree (const std::function<void (juce::MemoryOutputStream&)>& write)
{
    juce::MemoryOutputStream out;
    write (out);
    return out.getMemoryBlock();
}

/** What the client writes: a tree with the host-side bypass. */
juce::MemoryBlock bypassTree()
{
    return privateTree ([] (auto& out)
    {
        juce::ValueTree tree (marker);
        tree.setProperty ("Bypass", false, nullptr);
        tree.writeToStream (out);
    });
}

/** A tree whose child count would have the framework's reader reserve room for two billion. */
juce::MemoryBlock treeClaimingEndlessChildren()
{
    return privateTree ([] (auto& out)
    {
        out.writeString (marker);
        out.writeCompressedInt (0);
        out.writeCompressedInt (std::numeric_limits<int>::max());
    });
}

/** A tree holding an array, which the client never writes. */
juce::MemoryBlock treeWithAnArray()
{
    return privateTree ([] (auto& out)
    {
        juce::ValueTree tree (marker);
        tree.setProperty ("Bypass", juce::Array<juce::var> { 1, 2 }, nullptr);
        tree.writeToStream (out);
    });
}

juce::MemoryBlock withSection (const juce::MemoryBlock& pluginState, const juce::MemoryBlock& privateData)
{
    juce::MemoryOutputStream out;
    out << pluginState;
    out.writeInt64 (0);
    out << privateData;
    out.writeInt64 ((juce::int64) privateData.getSize());
    out << marker;
    return out.getMemoryBlock();
}

/** The stored size of the private data, rewritten. */
juce::MemoryBlock withStoredSize (juce::MemoryBlock state, const std::function<juce::uint64 (juce::uint64 actual, juce::uint64 total)>& size)
{
    const auto at = state.getSize() - std::strlen (marker) - sizeof (juce::uint64);
    juce::uint64 actual = 0;

    for (size_t i = 0; i < sizeof (actual); ++i)
        actual |= (juce::uint64) (juce::uint8) state[at + i] << (8 * i);

    const auto damaged = size (actual, state.getSize());

    for (size_t i = 0; i < sizeof (damaged); ++i)
        state[at + i] = (char) (juce::uint8) (damaged >> (8 * i));

    return state;
}

struct Damage
{
    const char* name;
    std::function<juce::MemoryBlock (const juce::MemoryBlock& pluginState, const juce::MemoryBlock& saved)> make;
};

void PrintTo (const Damage& d, std::ostream* os) { *os << d.name; }

using Size = juce::uint64;

/** saved is the module's own state with its section; pluginState the part before it. */
const std::vector<Damage> damages {
    { "sizeLargerThanTheState", [] (auto&, auto& saved) { return withStoredSize (saved, [] (Size, Size total) { return total + 1; }); } },
    { "sizeOneTooLarge", [] (auto&, auto& saved) { return withStoredSize (saved, [] (Size actual, Size) { return actual + 1; }); } },
    { "sizeOneTooSmall", [] (auto&, auto& saved) { return withStoredSize (saved, [] (Size actual, Size) { return actual - 1; }); } },
    { "sizeZero", [] (auto&, auto& saved) { return withStoredSize (saved, [] (Size, Size) { return Size (0); }); } },
    { "sizeAllOnes", [] (auto&, auto& saved) { return withStoredSize (saved, [] (Size, Size) { return ~Size (0); }); } },
    { "sizeNegativeAsInt", [] (auto&, auto& saved) { return withStoredSize (saved, [] (Size, Size) { return Size (0x80000000u); }); } },
    { "treeClaimingEndlessChildren", [] (auto& state, auto&) { return withSection (state, treeClaimingEndlessChildren()); } },
    { "treeWithAnArray", [] (auto& state, auto&) { return withSection (state, treeWithAnArray()); } },
    { "markerAlone", [] (auto&, auto&) { return juce::MemoryBlock (marker, std::strlen (marker)); } },
};

class DamagedVst3State : public ::testing::TestWithParam<Damage> {};

juce::String parametersOf (skelvane::hosting::HostedPlugin& plugin)
{
    const auto xml = parameterXmlFromState (plugin.getState());
    return xml != nullptr ? xml->toString() : juce::String();
}
} // namespace

TEST_P (DamagedVst3State, LeavesTheModuleAsItWasAndTheNextStateLoads)
{
    const ScopedHome home (true);
    auto plugin = loadModule (Format::vst3);
    ASSERT_NE (plugin, nullptr);

    // Two states as the module saves them, section included.
    ASSERT_TRUE (plugin->setState (stateWithSettings (nonDefaultSettings())));
    const auto savedA = plugin->getState();
    const auto parametersA = parametersOf (*plugin);

    ASSERT_TRUE (plugin->setState (stateWithSettings ({ { "DEPTH", 0.1f }, { "SPRING", 1.0f }, { "MIX", 0.9f } })));
    const auto savedB = plugin->getState();
    const auto parametersB = parametersOf (*plugin);
    ASSERT_NE (parametersA, parametersB);

    const auto pluginStateA = stateWithSettings (nonDefaultSettings());
    const auto damaged = GetParam().make (pluginStateA, savedA);
    ASSERT_TRUE (skelvane::vst3::hasDamagedPrivateDataTrailer (damaged.getData(), (int) damaged.getSize()));

    plugin->setState (damaged);
    EXPECT_EQ (parametersOf (*plugin), parametersB);

    // The module works on: audio goes through, and a sound state still loads.
    ASSERT_TRUE (plugin->prepare (48000.0, 256));
    auto buffer = testSignal (48000.0, 256.0 / 48000.0);
    plugin->process (buffer, {});
    EXPECT_GT (buffer.getRMSLevel (0, 0, 256), 0.0f);
    plugin->release();

    ASSERT_TRUE (plugin->setState (savedA));
    EXPECT_EQ (parametersOf (*plugin), parametersA);
}

INSTANTIATE_TEST_SUITE_P (Trailers, DamagedVst3State, ::testing::ValuesIn (damages),
                          [] (const auto& info) { return std::string (info.param.name); });

TEST (Vst3StateTrailer, SoundSectionsAndForeignDataAreNotDamaged)
{
    const auto pluginState = stateWithSettings (nonDefaultSettings());
    auto isDamaged = [] (const juce::MemoryBlock& b) { return skelvane::vst3::hasDamagedPrivateDataTrailer (b.getData(), (int) b.getSize()); };

    EXPECT_FALSE (isDamaged (withSection (pluginState, bypassTree())));
    EXPECT_FALSE (isDamaged (withSection (pluginState, {})));                 // a plug-in with its own bypass
    EXPECT_FALSE (isDamaged (withSection ({}, bypassTree())));                // an empty plug-in state
    EXPECT_FALSE (isDamaged (pluginState));                                    // no section at all
    EXPECT_FALSE (isDamaged ({}));
    EXPECT_FALSE (skelvane::vst3::hasDamagedPrivateDataTrailer (nullptr, 100));

    // Strings of every kind, numbers of every width.
    EXPECT_FALSE (isDamaged (withSection (pluginState, privateTree ([] (auto& out)
    {
        juce::ValueTree tree (marker);
        tree.setProperty ("Bypass", true, nullptr);
        tree.setProperty ("a", 7, nullptr);
        tree.setProperty ("b", (juce::int64) 1 << 40, nullptr);
        tree.setProperty ("c", 0.25, nullptr);
        tree.setProperty ("d", "text", nullptr);
        tree.writeToStream (out);
    }))));

    // A tree of another name, or with a child, is not the client's.
    EXPECT_TRUE (isDamaged (withSection (pluginState, privateTree ([] (auto& out) { juce::ValueTree ("Other").writeToStream (out); }))));
    EXPECT_TRUE (isDamaged (withSection (pluginState, privateTree ([] (auto& out)
    {
        juce::ValueTree tree (marker);
        tree.appendChild (juce::ValueTree ("Child"), nullptr);
        tree.writeToStream (out);
    }))));
}
