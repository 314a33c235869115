/*
 * Adapts one CLAP plug-in, run through our own ClapPluginHost, to the HostedPlugin interface. load
 * opens the module, takes its first descriptor, builds the host and caches the parameter infos,
 * which every per-index method then reads. Values cross the interface normalised to 0..1 and are
 * mapped to and from each parameter's plain min..max range. Value changes queue in pendingEvents:
 * while inactive they are flushed at once, otherwise the next process call hands them over and
 * clears them. process builds a 4/4 transport from sample position and tempo.
 */
#include "ClapHostedPlugin.h"

namespace skelvane::hosting
{

// Returns null with error set when the file won't open, offers no factory or descriptor, or the
// first plug-in can't be created; the plug-in keeps its own share of the module.
std::unique_ptr<ClapHostedPlugin> ClapHostedPlugin::load (const juce::File& file, juce::String& error)
{
    auto module = ClapModule::open (file, error);

    if (module == nullptr)
        return {};

    const auto* factory = module->getFactory();
    const auto descriptors = module->getDescriptors();

    if (factory == nullptr || descriptors.empty())
    {
        error = file.getFullPathName() + " offers no CLAP plug-in";
        return {};
    }

    std::unique_ptr<ClapHostedPlugin> plugin (new ClapHostedPlugin());
    plugin->module = module;
    plugin->descriptor = descriptors.front();
    plugin->host = std::make_unique<ClapPluginHost> (module, *factory, plugin->descriptor->id);

    // Returning here destroys the partly built object along with its host.
    if (! plugin->host->isValid())
    {
        error = "cannot create " + juce::String (plugin->descriptor->id) + " from " + file.getFullPathName();
        return {};
    }

    // The list is read once here, so every index used by the other methods refers to this
    // snapshot.
    plugin->parameters = plugin->host->getParameterInfos();
    return plugin;
}

PluginIdentity ClapHostedPlugin::getIdentity() const
{
    // Descriptor strings may be null and then become empty strings.
    auto text = [] (const char* s) { return s != nullptr ? juce::String::fromUTF8 (s) : juce::String(); };

    PluginIdentity identity;
    identity.format = "CLAP";
    identity.id = text (descriptor->id);
    identity.name = text (descriptor->name);
    identity.vendor = text (descriptor->vendor);
    identity.version = text (descriptor->version);
    identity.url = text (descriptor->url);
    identity.manualUrl = text (descriptor->manual_url);
    identity.supportUrl = text (descriptor->support_url);
    identity.description = text (descriptor->description);

    // features is a null-terminated array; a null array adds nothing.
    for (auto* f = descriptor->features; f != nullptr && *f != nullptr; ++f)
        identity.features.add (text (*f));

    // Only main ports are counted: a stereo main input and output give 2 in and 2 out. Without the
    // audio-ports extension nothing is added.
    if (const auto* ports = host->getExtension<clap_plugin_audio_ports_t> (CLAP_EXT_AUDIO_PORTS))
    {
        for (const bool isInput : { true, false })
        {
            for (uint32_t i = 0, n = ports->count (&host->getPlugin(), isInput); i < n; ++i)
            {
                clap_audio_port_info_t info {};

                if (ports->get (&host->getPlugin(), i, isInput, &info) && (info.flags & CLAP_AUDIO_PORT_IS_MAIN) != 0)
                    (isInput ? identity.numInputChannels : identity.numOutputChannels) += (int) info.channel_count;
            }
        }
    }

    return identity;
}

//==============================================================================
HostedParameter ClapHostedPlugin::getParameter (int index) const
{
    HostedParameter result;

    // Out-of-range indices get a default-constructed parameter.
    if (! juce::isPositiveAndBelow (index, (int) parameters.size()))
        return result;

    const auto& info = parameters[(size_t) index];
    result.name = juce::String::fromUTF8 (info.name);
    result.numericId = info.id;
    result.defaultNormalised = toNormalised (index, info.default_value);
    result.isBypass = (info.flags & CLAP_PARAM_IS_BYPASS) != 0;

    // Counts the whole values in the range, so min 0 and max 4 give 5 steps.
    if ((info.flags & CLAP_PARAM_IS_STEPPED) != 0)
        result.numSteps = (int) std::llround (info.max_value - info.min_value) + 1;

    return result;
}

double ClapHostedPlugin::toPlain (int index, float normalised) const
{
    const auto& info = parameters[(size_t) index];
    // For example min -12, max 12 and 0.25 give -6; stepped parameters are rounded to the nearest
    // whole value.
    const auto plain = info.min_value + (double) normalised * (info.max_value - info.min_value);
    return (info.flags & CLAP_PARAM_IS_STEPPED) != 0 ? std::round (plain) : plain;
}

float ClapHostedPlugin::toNormalised (int index, double plain) const
{
    const auto& info = parameters[(size_t) index];
    const auto range = info.max_value - info.min_value;
    // Clamped to 0..1, so -6 in -12..12 gives 0.25; an empty or inverted range always gives 0.
    return range > 0.0 ? (float) juce::jlimit (0.0, 1.0, (plain - info.min_value) / range) : 0.0f;
}

float ClapHostedPlugin::getValue (int index) const
{
    if (! juce::isPositiveAndBelow (index, (int) parameters.size()))
        return 0.0f;

    // A value the host can't read is reported as 0.
    const auto value = host->getParameterValue (parameters[(size_t) index].id);
    return value.has_value() ? toNormalised (index, *value) : 0.0f;
}

bool ClapHostedPlugin::setValue (int index, float normalised)
{
    if (! juce::isPositiveAndBelow (index, (int) parameters.size()))
        return false;

    // Inactive, a flush on the main thread applies it now; active, the flush belongs to the
    // audio thread, so the value travels with the next block instead.
    pendingEvents.addParameterValue (0, parameters[(size_t) index].id, toPlain (index, normalised));

    if (! host->isActive())
    {
        host->flush (pendingEvents);
        pendingEvents.clear();
    }

    // True once the value is queued or flushed, not once the plug-in has applied it.
    return true;
}

juce::String ClapHostedPlugin::getText (int index, float normalised) const
{
    if (! juce::isPositiveAndBelow (index, (int) parameters.size()))
        return {};

    // A value the plug-in can't format gives an empty string.
    return host->valueToText (parameters[(size_t) index].id, toPlain (index, normalised)).value_or (juce::String());
}

std::optional<float> ClapHostedPlugin::getValueForText (int index, const juce::String& text) const
{
    if (! juce::isPositiveAndBelow (index, (int) parameters.size()))
        return {};

    // A parsed value outside the range is clamped by toNormalised.
    if (const auto plain = host->textToValue (parameters[(size_t) index].id, text))
        return toNormalised (index, *plain);

    return {};
}

//==============================================================================
void ClapHostedPlugin::setNonRealtime (bool isOffline)
{
    // Plug-ins without the render extension are left as they are.
    if (const auto* render = host->getExtension<clap_plugin_render_t> (CLAP_EXT_RENDER))
        render->set (&host->getPlugin(), isOffline ? CLAP_RENDER_OFFLINE : CLAP_RENDER_REALTIME);
}

bool ClapHostedPlugin::prepare (double rate, int maxBlockSize)
{
    // Kept so process can turn sample positions into seconds.
    sampleRate = rate;
    return host->activate (rate, (uint32_t) maxBlockSize);
}

void ClapHostedPlugin::process (juce::AudioBuffer<float>& buffer, const HostTransport& transport)
{
    // Called on every block, so the thread that processes becomes the host's audio thread.
    host->startProcessing();

    clap_event_transport_t t {};
    const clap_event_transport_t* transportPointer = nullptr;

    // Without a tempo the plug-in receives no transport at all.
    if (transport.bpm.has_value())
    {
        // For example 96000 samples at 48000 Hz are 2 s; at 120 bpm that is 4 beats, giving
        // bar_start 4 beats and bar_number 1.
        const auto seconds = sampleRate > 0.0 ? (double) transport.positionSamples / sampleRate : 0.0;
        const auto beats = seconds * *transport.bpm / 60.0;

        // Size, time 0, core event space, transport type and no flags.
        t.header = { (uint32_t) sizeof (t), 0, CLAP_CORE_EVENT_SPACE_ID, CLAP_EVENT_TRANSPORT, 0 };
        t.flags = CLAP_TRANSPORT_HAS_TEMPO | CLAP_TRANSPORT_HAS_BEATS_TIMELINE | CLAP_TRANSPORT_HAS_SECONDS_TIMELINE
                | CLAP_TRANSPORT_HAS_TIME_SIGNATURE | CLAP_TRANSPORT_IS_PLAYING;
        t.tempo = *transport.bpm;
        // CLAP times are fixed point: beats and seconds are scaled by their factors and rounded.
        t.song_pos_beats = (clap_beattime) std::llround (beats * (double) CLAP_BEATTIME_FACTOR);
        t.song_pos_seconds = (clap_sectime) std::llround (seconds * (double) CLAP_SECTIME_FACTOR);
        // Bars are taken as 4 beats, matching the 4/4 signature below.
        t.bar_start = (clap_beattime) std::llround (std::floor (beats / 4.0) * 4.0 * (double) CLAP_BEATTIME_FACTOR);
        t.bar_number = (int32_t) (beats / 4.0);
        t.tsig_num = 4;
        t.tsig_denom = 4;
        transportPointer = &t;
    }

    host->process (buffer.getArrayOfWritePointers(), (uint32_t) buffer.getNumChannels(), (uint32_t) buffer.getNumSamples(),
                   pendingEvents, transportPointer);
    // Cleared after the block, so each queued value is sent once.
    pendingEvents.clear();
}

void ClapHostedPlugin::release()
{
    host->deactivate();
}

juce::MemoryBlock ClapHostedPlugin::getState()
{
    // A failed save gives an empty block.
    return host->saveState().value_or (juce::MemoryBlock());
}

bool ClapHostedPlugin::setState (const juce::MemoryBlock& state)
{
    return host->loadState (state);
}

} // namespace skelvane::hosting
