#include "Lv2HostedPlugin.h"

#include <cstring>

juce::AudioProcessor* JUCE_CALLTYPE createPluginFilter();

namespace skelvane::hosting
{

namespace
{
/** The key the plug-in stores its own state under. */
const char* const stateKeySuffix = "#state>";

/** Where the base64 text of the plug-in's state sits in a host state document. */
juce::Range<int> pluginStateText (const juce::String& hostState)
{
    const auto key = hostState.indexOf (stateKeySuffix);

    if (key < 0)
        return {};

    const auto open = hostState.indexOfChar (key, '"');

    if (open < 0)
        return {};

    auto start = open;

    while (hostState[start] == '"')
        ++start;

    const auto end = hostState.indexOfChar (start, '"');
    return end > start ? juce::Range<int> (start, end) : juce::Range<int>();
}

/** The host state document with one port's value replaced: the document lists each port as
    `lv2:symbol "SYMBOL" ; pset:value VALUE`. Unchanged when the port is not in it. */
juce::String withPortValue (const juce::String& hostState, const juce::String& symbol, double value)
{
    const auto port = hostState.indexOf ("lv2:symbol \"" + symbol + "\"");
    const auto key = port < 0 ? -1 : hostState.indexOf (port, "pset:value");

    if (key < 0)
        return hostState;

    auto start = key + (int) std::strlen ("pset:value");

    while (juce::CharacterFunctions::isWhitespace (hostState[start]))
        ++start;

    auto end = start;

    while (hostState[end] != 0 && ! juce::CharacterFunctions::isWhitespace (hostState[end])
           && hostState[end] != ']' && hostState[end] != ';' && hostState[end] != ',')
        ++end;

    return hostState.replaceSection (start, end - start, juce::String (value, 9));
}
} // namespace

juce::StringArray Lv2HostedPlugin::pluginUrisInBundle (const juce::File& bundle)
{
    // The manifest names each plug-in as "<uri> a lv2:Plugin"; written by our own build, in
    // that form.
    juce::StringArray uris;
    const auto manifest = bundle.getChildFile ("manifest.ttl").loadFileAsString();
    auto lines = juce::StringArray::fromLines (manifest);

    for (int i = 0; i + 1 < lines.size(); ++i)
    {
        const auto subject = lines[i].trim();

        if (subject.startsWithChar ('<') && subject.endsWithChar ('>') && lines[i + 1].contains ("a lv2:Plugin"))
            uris.add (subject.substring (1, subject.length() - 1));
    }

    return uris;
}

std::unique_ptr<Lv2HostedPlugin> Lv2HostedPlugin::load (const juce::File& bundle, juce::String& error)
{
    const auto uris = pluginUrisInBundle (bundle);

    if (! bundle.isDirectory() || uris.isEmpty())
    {
        error = "no LV2 bundle with a plug-in at " + bundle.getFullPathName();
        return {};
    }

    juce::LV2PluginFormat format;

    // The framework's host reads the standard folders first; the bundle's own folder is read
    // too, so a bundle anywhere can be loaded.
    format.searchPathsForPlugins (juce::FileSearchPath (bundle.getParentDirectory().getFullPathName()), false, false);

    std::unique_ptr<Lv2HostedPlugin> plugin (new Lv2HostedPlugin());

    if (! plugin->create (format, uris[0], error))
        return {};

    plugin->portModel.reset (createPluginFilter());

    if (! plugin->ports.build (plugin->portModel->getParameters(), 2))
    {
        error = "the plug-in's parameters have no port form";
        return {};
    }

    return plugin;
}

PluginIdentity Lv2HostedPlugin::getIdentity() const
{
    PluginIdentity identity;
    identity.format = "LV2";
    identity.name = description.name;
    identity.vendor = description.manufacturerName;
    identity.version = description.version;
    identity.id = description.fileOrIdentifier;
    identity.features = juce::StringArray::fromTokens (description.category, "|", {});
    identity.numInputChannels = description.numInputChannels;
    identity.numOutputChannels = description.numOutputChannels;
    return identity;
}

juce::MemoryBlock Lv2HostedPlugin::pluginStateFromHostState (const juce::String& hostState)
{
    juce::MemoryBlock state;
    const auto text = pluginStateText (hostState);

    if (! text.isEmpty())
    {
        juce::MemoryOutputStream decoded (state, false);

        if (! juce::Base64::convertFromBase64 (decoded, hostState.substring (text.getStart(), text.getEnd()).removeCharacters (" \t\r\n")))
            state.reset();
    }

    return state;
}

juce::String Lv2HostedPlugin::replacePluginState (const juce::String& hostState, const juce::MemoryBlock& pluginState)
{
    const auto text = pluginStateText (hostState);

    if (text.isEmpty())
        return {};

    return hostState.replaceSection (text.getStart(), text.getLength(),
                                     juce::Base64::toBase64 (pluginState.getData(), pluginState.getSize()));
}

juce::MemoryBlock Lv2HostedPlugin::getState()
{
    juce::MemoryBlock hostState;
    instance->getStateInformation (hostState);
    return pluginStateFromHostState (hostState.toString());
}

bool Lv2HostedPlugin::setState (const juce::MemoryBlock& state)
{
    juce::MemoryBlock hostState;
    instance->getStateInformation (hostState);
    auto document = replacePluginState (hostState.toString(), state);

    if (document.isEmpty())
        return false;

    // The plug-in lets a port that disagrees with a restored state win, as hosts restore both
    // together; so the ports go in holding the state's own values. The plug-in's code tells them:
    // a processor that starts where the hosted one is and then reads the state (one it refuses
    // leaves it where it was, and the ports with it).
    const auto current = getState();
    portModel->setStateInformation (current.getData(), (int) current.getSize());
    portModel->setStateInformation (state.getData(), (int) state.getSize());

    for (uint32_t i = 0; i < ports.getNumControls(); ++i)
    {
        const auto& control = ports.getControl (i);
        document = withPortValue (document, control.symbol, control.toPlain (control.parameter->getValue()));
    }

    instance->setStateInformation (document.toRawUTF8(), (int) document.getNumBytesAsUTF8());
    return true;
}

bool Lv2HostedPlugin::prepare (double sampleRate, int maxBlockSize)
{
    // The framework's LV2 host makes a new instance in prepareToPlay and hands it the old one's
    // state, whose ports hold what the last processed block saw; a value set since then would
    // only reach the new instance with its first block, and the plug-in would glide into it.
    // The ports go into that state with the values set, so the plug-in starts from them. The
    // host maps a port's range linearly onto 0..1.
    juce::MemoryBlock hostState;
    instance->getStateInformation (hostState);
    auto document = hostState.toString();

    for (uint32_t i = 0; i < ports.getNumControls(); ++i)
    {
        const auto& control = ports.getControl (i);

        if (auto* p = instance->getParameters()[(int) i])
        {
            const auto range = juce::NormalisableRange<float> ((float) control.minimum, (float) control.maximum);
            document = withPortValue (document, control.symbol, range.convertFrom0to1 (p->getValue()));
        }
    }

    instance->setStateInformation (document.toRawUTF8(), (int) document.getNumBytesAsUTF8());
    return FrameworkHostedPlugin::prepare (sampleRate, maxBlockSize);
}

} // namespace skelvane::hosting
