/*
 * Builds the table of control ports from the processor's parameters and converts between plain
 * port values and normalised parameter values. build sorts each parameter into one of four kinds
 * by its dynamic type and records its range, labels and list items. It derives each port's default
 * by passing the parameter's initial value through toPlain. toNormalised turns a host's port value
 * into a parameter value, and toPlain turns a parameter value back into a port value.
 */
#include "Lv2PortTable.h"

#include <cmath>

using juce::zenko::CustomAudioParameterBool;
using juce::zenko::CustomAudioParameterChoice;
using juce::zenko::CustomAudioParameterDoubleLog;
using juce::zenko::CustomAudioParameterFloat;
using juce::zenko::CustomAudioParameterGeneral;

// The mappings are the parameters' own (see their normalise/denormalise): a port value must
// land on exactly the value the editor and the other formats would give the parameter.
float Lv2PortTable::ControlPort::toNormalised (double plain) const noexcept
{
    // A non-finite port value falls back to the default and is then clamped like any other.
    if (! std::isfinite (plain))
        plain = defaultValue;

    plain = juce::jlimit (minimum, maximum, plain);

    switch (kind)
    {
        case Kind::linear:
            // Linear example: for a range of 20..20000, a plain value of 10010 gives 9990 / 19980
            // = 0.5.
            return juce::jlimit (0.0f, 1.0f, ((float) plain - (float) minimum) / ((float) maximum - (float) minimum));

        case Kind::logarithmic:
            // Logarithmic example: for a range of 20..20000, a plain value of 632.46 gives (2.801
            // − 1.301) / 3 = 0.5.
            return (float) ((std::log10 (plain) - std::log10 (minimum)) / (std::log10 (maximum) - std::log10 (minimum)));

        case Kind::toggle:
            return plain >= 0.5 ? 1.0f : 0.0f;

        case Kind::enumeration:
            // The item index is divided by the last index. With 4 items the maximum is 3, so index
            // 2 gives about 0.667.
            return (float) std::lround (plain) / (float) (maximum);
    }

    return 0.0f;
}

double Lv2PortTable::ControlPort::toPlain (float normalised) const noexcept
{
    normalised = juce::jlimit (0.0f, 1.0f, normalised);

    switch (kind)
    {
        case Kind::linear:
            return (double) ((float) minimum + normalised * ((float) maximum - (float) minimum));

        case Kind::logarithmic:
        {
            const auto logMin = std::log10 (minimum);
            const auto logMax = std::log10 (maximum);
            // The result is clamped again because pow can round to just outside the range.
            return juce::jlimit (minimum, maximum, std::pow (10.0, logMin + (double) normalised * (logMax - logMin)));
        }

        case Kind::toggle:
            // Exactly 0.5 maps to 0 here, while toNormalised maps a plain 0.5 to on.
            return normalised > 0.5f ? 1.0 : 0.0;

        case Kind::enumeration:
            // With the 4-item example, 0.667 * 3 rounds back to index 2.
            return (double) juce::roundToInt (normalised * (float) maximum);
    }

    return 0.0;
}

static bool isPortSymbol (const juce::String& text)
{
    // A symbol must start with a letter or an underscore and go on with ASCII letters, digits or
    // underscores; an empty ID is rejected.
    if (text.isEmpty() || ! (juce::CharacterFunctions::isLetter (text[0]) || text[0] == '_'))
        return false;

    for (auto c : text)
        if (! (c < 128 && (juce::CharacterFunctions::isLetterOrDigit (c) || c == '_')))
            return false;

    return true;
}

bool Lv2PortTable::build (const juce::Array<juce::AudioProcessorParameter*>& parameters, int channels)
{
    // Clearing first lets a rebuild start empty. A false return leaves the controls built so far
    // in the table.
    controls.clear();
    numChannels = channels;

    for (auto* parameter : parameters)
    {
        auto* general = dynamic_cast<CustomAudioParameterGeneral*> (parameter);

        // A single parameter without a port form makes the whole table fail.
        if (general == nullptr || ! isPortSymbol (general->getParameterID()))
            return false;

        ControlPort port;
        port.parameter = parameter;
        port.symbol = general->getParameterID();
        port.name = general->getName (1024);
        port.unit = general->getLabel();

        if (auto* linear = dynamic_cast<CustomAudioParameterFloat*> (parameter))
        {
            port.kind = ControlPort::Kind::linear;
            port.minimum = linear->getRange().start;
            port.maximum = linear->getRange().end;
        }
        else if (auto* logarithmic = dynamic_cast<CustomAudioParameterDoubleLog*> (parameter))
        {
            port.kind = ControlPort::Kind::logarithmic;
            port.minimum = logarithmic->getMinimum();
            port.maximum = logarithmic->getMaximum();
        }
        else if (dynamic_cast<CustomAudioParameterBool*> (parameter) != nullptr)
        {
            // A toggle keeps the default range of 0..1.
            port.kind = ControlPort::Kind::toggle;
        }
        else if (auto* list = dynamic_cast<CustomAudioParameterChoice*> (parameter))
        {
            port.kind = ControlPort::Kind::enumeration;
            // A list ranges from 0 to one less than its number of choices, so each port value is
            // an item index.
            port.maximum = list->getNumChoices() - 1;
            port.items = list->getChoices();
        }
        else
        {
            return false;
        }

        // LV2 has one default: the value a host gives a new instance's port. A new instance of
        // every format starts from the initial values (the default preset), so this is it.
        port.defaultValue = port.toPlain (general->getInitValue());
        controls.push_back (std::move (port));
    }

    return true;
}
