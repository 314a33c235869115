#pragma once

#include <JuceHeader.h>

#include <cstdint>
#include <vector>

/** The plug-in's ports: one control input per host parameter (in the host order, the symbol is
    the parameter's string ID), the audio inputs and outputs, the latency output and the atom
    input that carries the host's transport.

    Control ports carry plain values in the parameter's own units: continuous parameters their
    real value (logarithmic ones marked so), switches 0 or 1, lists the item's index. Conversions
    never allocate, so the audio thread may make them.
*/
class Lv2PortTable
{
public:
    struct ControlPort
    {
        enum class Kind { linear, logarithmic, toggle, enumeration };

        juce::AudioProcessorParameter* parameter = nullptr;
        Kind kind = Kind::linear;
        juce::String symbol, name, unit;
        double minimum = 0.0, maximum = 1.0;
        double defaultValue = 0.0; // the parameter's initial value
        juce::StringArray items;   // enumeration only

        /** The parameter's normalised value for a plain port value, clamped to the range. */
        float toNormalised (double plain) const noexcept;
        /** The plain port value for a normalised value. */
        double toPlain (float normalised) const noexcept;
    };

    /** False when the processor has a parameter kind that has no port form, or an ID that is
        no valid port symbol. */
    bool build (const juce::Array<juce::AudioProcessorParameter*>& parameters, int numChannels);

    uint32_t getNumControls() const noexcept { return (uint32_t) controls.size(); }
    const ControlPort& getControl (uint32_t index) const noexcept { return controls[index]; }

    int getNumChannels() const noexcept { return numChannels; }

    // Port indices, after the controls
    uint32_t audioInput (int channel) const noexcept  { return getNumControls() + (uint32_t) channel; }
    uint32_t audioOutput (int channel) const noexcept { return getNumControls() + (uint32_t) (numChannels + channel); }
    uint32_t latencyOutput() const noexcept           { return getNumControls() + (uint32_t) (2 * numChannels); }
    uint32_t transportInput() const noexcept          { return latencyOutput() + 1; }
    uint32_t getNumPorts() const noexcept             { return transportInput() + 1; }

private:
    std::vector<ControlPort> controls;
    int numChannels = 0;
};
