// CLAP state: any bytes a host's stream hands the CLAP adapter, in pieces of any size, and a
// stream that fails part way. A failed read changes nothing; data that is not our state changes
// nothing either; whatever loads keeps every value in range and saves again as it loaded.
#include "ClapFuzzPlugin.h"

namespace
{
/** Reads the data back in pieces whose sizes the input chooses, and fails where it says. */
struct ChoppedStream
{
    const uint8_t* data;
    size_t size;
    const uint8_t* pieceSizes;
    size_t numPieceSizes;
    bool failAtEnd;

    size_t position = 0, piece = 0;
    clap_istream_t stream { this, &read };

    static int64_t read (const clap_istream_t* s, void* buffer, uint64_t capacity)
    {
        auto& self = *static_cast<ChoppedStream*> (s->ctx);

        if (self.position >= self.size)
            return self.failAtEnd ? -1 : 0;

        // 0 stands for "all that fits", so a piece is never empty before the end.
        const auto wanted = self.numPieceSizes > 0 ? (uint64_t) self.pieceSizes[self.piece++ % self.numPieceSizes] : 0;
        const auto n = (size_t) std::min ({ wanted == 0 ? capacity : wanted, capacity, (uint64_t) (self.size - self.position) });
        std::memcpy (buffer, self.data + self.position, n);
        self.position += n;
        return (int64_t) n;
    }
};

struct Collector
{
    juce::MemoryOutputStream data;
    clap_ostream_t stream { this, &write };

    static int64_t write (const clap_ostream_t* s, const void* buffer, uint64_t size)
    {
        static_cast<Collector*> (s->ctx)->data.write (buffer, (size_t) size);
        return (int64_t) size;
    }
};
} // namespace

extern "C" int LLVMFuzzerTestOneInput (const uint8_t* data, size_t size)
{
    skelvane::fuzz::setUpEnvironment();
    static skelvane::fuzz::ClapFuzzPlugin clap;

    // The first byte says how many piece sizes follow and whether the stream fails at its end.
    if (size == 0 || size > (size_t) INT_MAX)
        return 0;

    const auto numPieceSizes = std::min ((size_t) (data[0] & 0x0f), size - 1);
    const bool failAtEnd = (data[0] & 0x80) != 0;
    const auto* state = data + 1 + numPieceSizes;
    const auto stateSize = size - 1 - numPieceSizes;

    const auto before = clap.values();
    ChoppedStream stream { state, stateSize, data + 1, numPieceSizes, failAtEnd };
    const auto loaded = clap.state->load (clap.plugin, &stream.stream);
    clap.plugin->on_main_thread (clap.plugin);

    const auto xml = juce::zenko::StrictXmlReader::fromBinary (state, (int) stateSize);
    const auto isOurs = xml != nullptr && xml->hasTagName ("Skelvane");

    FUZZ_CHECK (loaded == ! failAtEnd);

    if (failAtEnd || ! isOurs)
        FUZZ_CHECK (clap.values() == before);

    const auto after = clap.values();

    for (uint32_t i = 0; i < clap.params->count (clap.plugin); ++i)
    {
        clap_param_info_t info {};
        FUZZ_CHECK (clap.params->get_info (clap.plugin, i, &info));
        FUZZ_CHECK (std::isfinite (after[i]) && after[i] >= info.min_value && after[i] <= info.max_value);
    }

    auto* adapter = static_cast<ClapProcessorAdapter*> (clap.plugin->plugin_data);
    FUZZ_CHECK (skelvane::fuzz::allParametersInRange (*static_cast<SkelvaneAudioProcessor*> (adapter->getProcessor())));

    // What it saves now, it loads back to the same values.
    Collector saved;
    FUZZ_CHECK (clap.state->save (clap.plugin, &saved.stream));
    ChoppedStream again { static_cast<const uint8_t*> (saved.data.getData()), saved.data.getDataSize(), nullptr, 0, false };
    FUZZ_CHECK (clap.state->load (clap.plugin, &again.stream));
    FUZZ_CHECK (clap.values() == after);
    return 0;
}
