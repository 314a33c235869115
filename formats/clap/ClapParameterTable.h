#pragma once

#include <JuceHeader.h>

#include <skelvane_clap/clap_abi.h>

#include <utility>
#include <vector>

/** The processor's parameters as the host sees them: numeric ids, plain values, infos and texts.

    Host parameter values are plain values: continuous parameters use their normalised value
    0..1, switches and lists the step index 0..n-1. The table is built once on the main thread;
    lookups by id never allocate, so the audio thread may make them.
*/
class ClapParameterTable
{
public:
    struct Entry
    {
        juce::AudioProcessorParameter* parameter = nullptr;
        clap_id id = CLAP_INVALID_ID;
        int numSteps = 0; // 0: continuous
        juce::String label;

        double toPlain (float normalised) const noexcept;
        float toNormalised (double plain) const noexcept;
        double maxPlain() const noexcept { return numSteps > 1 ? (double) (numSteps - 1) : 1.0; }
    };

    /** False when two parameters come out with one id: saved automation would be ambiguous. */
    bool build (const juce::Array<juce::AudioProcessorParameter*>& parameters);

    size_t size() const noexcept { return entries.size(); }
    const Entry& operator[] (size_t index) const noexcept { return entries[index]; }

    /** By the id, or by the cookie handed out with the info when it still names that id. */
    const Entry* find (clap_id id, void* cookie = nullptr) const noexcept;

    bool getInfo (uint32_t index, clap_param_info_t& info) const;
    bool getValue (clap_id id, double& value) const;
    bool valueToText (clap_id id, double value, char* buffer, uint32_t capacity) const;
    bool textToValue (clap_id id, const char* text, double& value) const;

private:
    std::vector<Entry> entries;                           // host order
    std::vector<std::pair<clap_id, size_t>> entriesById;  // sorted by id
};
