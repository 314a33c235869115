/*
 * Writes the LV2 bundle's manifest.ttl and description file. writeLv2Turtle creates a processor
 * for each of two variants, stereo first and then mono, and builds a port table for each. It
 * appends a manifest entry and a full plug-in description per variant. Next it adds the editor UI
 * entries to both texts and writes the two files. Port indices come from the same Lv2PortTable
 * layout that the adapter uses when the host connects ports.
 */
#include "Lv2Turtle.h"

#include "Lv2PortTable.h"
#include "Lv2Uris.h"

// The plug-in defines this function; each variant gets a fresh processor from it.
juce::AudioProcessor* JUCE_CALLTYPE createPluginFilter();

namespace
{
// Both files start with these prefixes, so prefixed names such as lv2:, pg: and units: resolve in
// each.
const char* const prefixes =
    "@prefix atom:  <http://lv2plug.in/ns/ext/atom#> .\n"
    "@prefix bufs:  <http://lv2plug.in/ns/ext/buf-size#> .\n"
    "@prefix doap:  <http://usefulinc.com/ns/doap#> .\n"
    "@prefix foaf:  <http://xmlns.com/foaf/0.1/> .\n"
    "@prefix lv2:   <http://lv2plug.in/ns/lv2core#> .\n"
    "@prefix opts:  <http://lv2plug.in/ns/ext/options#> .\n"
    "@prefix pg:    <http://lv2plug.in/ns/ext/port-groups#> .\n"
    "@prefix pprop: <http://lv2plug.in/ns/ext/port-props#> .\n"
    "@prefix rdf:   <http://www.w3.org/1999/02/22-rdf-syntax-ns#> .\n"
    "@prefix rdfs:  <http://www.w3.org/2000/01/rdf-schema#> .\n"
    "@prefix state: <http://lv2plug.in/ns/ext/state#> .\n"
    "@prefix time:  <http://lv2plug.in/ns/ext/time#> .\n"
    "@prefix ui:    <http://lv2plug.in/ns/extensions/ui#> .\n"
    "@prefix units: <http://lv2plug.in/ns/extensions/units#> .\n"
    "@prefix urid:  <http://lv2plug.in/ns/ext/urid#> .\n"
    "\n";

juce::String quoted (const juce::String& text)
{
    // Backslashes are escaped before quotes, so the backslashes added for quotes are not doubled.
    // Newlines become spaces because a single-quoted Turtle string cannot hold a raw newline.
    return "\"" + text.replace ("\\", "\\\\").replace ("\"", "\\\"").replace ("\n", " ") + "\"";
}

juce::String number (double value)
{
    // Turtle reads a plain integer as xsd:integer; ranges are decimals.
    auto text = juce::String (value, 6).trimCharactersAtEnd ("0");
    return text.endsWithChar ('.') ? text + "0" : text;
}

juce::String unitFor (const juce::String& label)
{
    // Only these four labels map to LV2 units. Any other label gives an empty string, and no
    // units:unit line is written.
    if (label == "Hz") return "units:hz";
    if (label == "%")  return "units:pc";
    if (label == "dB") return "units:db";
    if (label == "s")  return "units:s";
    return {};
}

juce::String controlPort (const Lv2PortTable::ControlPort& port, uint32_t index)
{
    using Kind = Lv2PortTable::ControlPort::Kind;

    juce::String ttl;
    // The last core property has no terminator, so the unit and kind parts can each add " ;"
    // before their own lines. The function always ends with " ;\n", and the caller closes the
    // node.
    ttl << "\t\ta lv2:InputPort , lv2:ControlPort ;\n"
        << "\t\tlv2:index " << (int) index << " ;\n"
        << "\t\tlv2:symbol " << quoted (port.symbol) << " ;\n"
        << "\t\tlv2:name " << quoted (port.name) << " ;\n"
        << "\t\tlv2:default " << number (port.defaultValue) << " ;\n"
        << "\t\tlv2:minimum " << number (port.minimum) << " ;\n"
        << "\t\tlv2:maximum " << number (port.maximum);

    if (const auto unit = unitFor (port.unit); unit.isNotEmpty())
        ttl << " ;\n\t\tunits:unit " << unit;

    switch (port.kind)
    {
        case Kind::linear:
            break;

        case Kind::logarithmic:
            ttl << " ;\n\t\tlv2:portProperty pprop:logarithmic";
            break;

        case Kind::toggle:
            ttl << " ;\n\t\tlv2:portProperty lv2:toggled";
            break;

        case Kind::enumeration:
            // An enumeration is also marked as integer, and each item becomes a scale point whose
            // value is its index, matching the port's plain values.
            ttl << " ;\n\t\tlv2:portProperty lv2:integer , lv2:enumeration ;\n\t\tlv2:scalePoint ";

            for (int i = 0; i < port.items.size(); ++i)
                ttl << (i > 0 ? " , " : "") << "[ rdfs:label " << quoted (port.items[i]) << " ; rdf:value " << i << " ]";

            break;
    }

    return ttl + " ;\n";
}

juce::String plugin (const std::string& uri, const juce::String& name, const Lv2PortTable& ports)
{
    juce::String ttl;
    // The version code is split by bytes: bits 8–15 give the minor version and the low byte the
    // micro version. For example, 0x010203 gives minor 2 and micro 3.
    ttl << "<" << uri << ">\n"
        << "\ta lv2:Plugin , lv2:ModulatorPlugin , doap:Project ;\n"
        << "\tdoap:name " << quoted (name) << " ;\n"
        << "\tdoap:maintainer [ foaf:name " << quoted (JucePlugin_Manufacturer)
        << " ; foaf:homepage <" << JucePlugin_ManufacturerWebsite << "> ] ;\n"
        << "\tlv2:minorVersion " << (JucePlugin_VersionCode >> 8 & 0xff) << " ;\n"
        << "\tlv2:microVersion " << (JucePlugin_VersionCode & 0xff) << " ;\n"
        << "\tlv2:optionalFeature lv2:hardRTCapable , bufs:boundedBlockLength , opts:options , urid:map ;\n"
        << "\topts:supportedOption bufs:maxBlockLength ;\n"
        << "\tlv2:extensionData state:interface ;\n"
        << "\tui:ui <" << Lv2Uris::editor() << "> ;\n"
        << "\tpg:mainInput <" << uri << "#in> ;\n"
        << "\tpg:mainOutput <" << uri << "#out> ;\n"
        << "\tlv2:port [\n";

    // After each control, "] , [" closes its node and opens the next one. The transport port,
    // written last, closes the list with "] .".
    for (uint32_t i = 0; i < ports.getNumControls(); ++i)
        ttl << controlPort (ports.getControl (i), i) << "\t] , [\n";

    const auto multi = ports.getNumChannels() > 1;

    for (const auto isInput : { true, false })
    {
        for (int ch = 0; ch < ports.getNumChannels(); ++ch)
        {
            const auto index = isInput ? ports.audioInput (ch) : ports.audioOutput (ch);
            // Stereo gives the symbols in_1/in_2 and out_1/out_2 and the names "In L"/"In R"; mono
            // gives plain in/out and In/Out.
            const auto symbol = juce::String (isInput ? "in" : "out") + (multi ? "_" + juce::String (ch + 1) : "");
            const auto portName = juce::String (isInput ? "In" : "Out") + (multi ? (ch == 0 ? " L" : " R") : "");

            // Hosts tell the channels apart by their designations: left and right, or the
            // one centre channel of a mono plug-in.
            const auto designation = multi ? (ch == 0 ? "pg:left" : "pg:right") : "pg:center";

            ttl << "\t\ta lv2:" << (isInput ? "InputPort" : "OutputPort") << " , lv2:AudioPort ;\n"
                << "\t\tlv2:index " << (int) index << " ;\n"
                << "\t\tlv2:symbol " << quoted (symbol) << " ;\n"
                << "\t\tlv2:name " << quoted (portName) << " ;\n"
                << "\t\tpg:group <" << uri << (isInput ? "#in" : "#out") << "> ;\n"
                << "\t\tlv2:designation " << designation << "\n"
                << "\t] , [\n";
        }
    }

    // The latency output and the transport input come last, at the indices the table places after
    // the audio ports.
    ttl << "\t\ta lv2:OutputPort , lv2:ControlPort ;\n"
        << "\t\tlv2:index " << (int) ports.latencyOutput() << " ;\n"
        << "\t\tlv2:symbol \"latency\" ;\n"
        << "\t\tlv2:name \"Latency\" ;\n"
        << "\t\tlv2:designation lv2:latency ;\n"
        << "\t\tlv2:portProperty lv2:reportsLatency , lv2:integer , pprop:notOnGUI ;\n"
        << "\t\tunits:unit units:frame\n"
        << "\t] , [\n"
        << "\t\ta lv2:InputPort , atom:AtomPort ;\n"
        << "\t\tatom:bufferType atom:Sequence ;\n"
        << "\t\tatom:supports time:Position ;\n"
        << "\t\tlv2:designation lv2:control ;\n"
        << "\t\tlv2:index " << (int) ports.transportInput() << " ;\n"
        << "\t\tlv2:symbol \"control\" ;\n"
        << "\t\tlv2:name \"Control\" ;\n"
        << "\t\tlv2:portProperty lv2:connectionOptional\n"
        << "\t] .\n\n";

    // These are the group nodes that pg:group, pg:mainInput and pg:mainOutput refer to above.
    const auto groupKind = ports.getNumChannels() > 1 ? "pg:StereoGroup" : "pg:MonoGroup";

    for (const auto isInput : { true, false })
        ttl << "<" << uri << (isInput ? "#in" : "#out") << ">\n"
            << "\ta " << (isInput ? "pg:InputGroup" : "pg:OutputGroup") << " , " << groupKind << " ;\n"
            << "\tlv2:symbol " << (isInput ? "\"in\"" : "\"out\"") << " ;\n"
            << "\trdfs:label " << (isInput ? "\"Input\"" : "\"Output\"") << " .\n\n";

    return ttl;
}
} // namespace

juce::Result writeLv2Turtle (const juce::File& bundleFolder, const juce::String& binaryName)
{
    // The framework is initialised for the whole function, because processors are made here
    // outside any plug-in instance.
    const juce::ScopedJuceInitialiser_GUI framework;
    const auto descriptionName = juce::String (JucePlugin_Name) + ".ttl";

    juce::String manifest (prefixes), description (prefixes);

    // If either variant's parameters have no port form, the function returns before it writes any
    // file.
    for (const auto channels : { 2, 1 })
    {
        std::unique_ptr<juce::AudioProcessor> processor (createPluginFilter());
        Lv2PortTable ports;

        if (processor == nullptr || ! ports.build (processor->getParameters(), channels))
            return juce::Result::fail ("the processor's parameters have no port form");

        const auto uri = channels == 2 ? Lv2Uris::stereoPlugin() : Lv2Uris::monoPlugin();
        const auto name = juce::String (JucePlugin_Name) + (channels == 2 ? "" : " Mono");

        manifest << "<" << uri << ">\n"
                 << "\ta lv2:Plugin ;\n"
                 << "\tlv2:binary <" << binaryName << "> ;\n"
                 << "\trdfs:seeAlso <" << descriptionName << "> .\n\n";

        description << plugin (uri, name, ports);
    }

    // One editor entry serves both variants.
    manifest << "<" << Lv2Uris::editor() << ">\n"
             << "\ta ui:X11UI ;\n"
             << "\tui:binary <" << binaryName << "> ;\n"
             << "\trdfs:seeAlso <" << descriptionName << "> .\n";

    description << "<" << Lv2Uris::editor() << ">\n"
                << "\ta ui:X11UI ;\n"
                << "\tlv2:requiredFeature ui:idleInterface , ui:parent , <http://lv2plug.in/ns/ext/instance-access> ;\n"
                << "\tlv2:optionalFeature ui:resize , ui:noUserResize ;\n"
                << "\tlv2:extensionData ui:idleInterface .\n";

    if (! bundleFolder.createDirectory())
        return juce::Result::fail ("cannot create " + bundleFolder.getFullPathName());

    // Both files are written without a byte-order mark and with "\n" line endings. The manifest is
    // written first, so a failure on the description leaves the manifest already written.
    for (const auto& [file, text] : { std::pair { bundleFolder.getChildFile ("manifest.ttl"), manifest },
                                      std::pair { bundleFolder.getChildFile (descriptionName), description } })
        if (! file.replaceWithText (text, false, false, "\n"))
            return juce::Result::fail ("cannot write " + file.getFullPathName());

    return juce::Result::ok();
}
