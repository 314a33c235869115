/*
 * Implements the parameter kinds. The general base hands the ID with its version hint, the label
 * and the generic category to the framework, and shapes the text the editor shows. The continuous
 * kinds supply linear and base-10 logarithmic mappings between real units and [0, 1]. The switch
 * and choice kinds turn normalised values into a bool or an index by a 0.5 threshold and by
 * rounding. Every constructor computes initValue itself, after its base is built, from its own
 * mapping.
 */
namespace juce
{
namespace zenko
{

// The version hint goes into the ParameterID and the label and category into the attributes, so
// the framework base holds them; the flags, display name, wrapper type and callback are kept here.
CustomAudioParameterGeneral::CustomAudioParameterGeneral (const String& parameterID, const String& name,
                                                          const String& displayName, const String& label,
                                                          AudioProcessor::WrapperType type, int versionHint,
                                                          bool isMeta, bool isAutomatable, bool inverted,
                                                          std::function<void()> cb)
    : AudioProcessorParameterWithID (ParameterID (parameterID, versionHint), name,
                                     AudioProcessorParameterWithIDAttributes()
                                         .withLabel (label)
                                         .withCategory (AudioProcessorParameter::genericParameter)),
      meta (isMeta),
      automatable (isAutomatable),
      orientationInverted (inverted),
      nameForDisplay (displayName),
      wrapperType (type),
      callback (std::move (cb))
{
}

// Cuts the full host name to the host's limit; a limit of 4 turns "Cutoff" into "Cuto".
String CustomAudioParameterGeneral::getName (int maximumStringLength) const
{
    return name.substring (0, maximumStringLength);
}

String CustomAudioParameterGeneral::getLabel() const
{
    return label;
}

// Both branches give a normalised value, so the host sees a value in [0, 1] either way.
float CustomAudioParameterGeneral::getDefaultValue() const
{
    return reportsInitValueAsDefault() ? getInitValue() : getRealDefaultValue();
}

String CustomAudioParameterGeneral::getTextForCurrentValue (bool withDecimals) const
{
    // A limit of 1000 keeps the continuous kinds from truncating; 12.34 on a linear parameter
    // reads "12.3" with decimals and "12" without.
    auto text = getText (getValue(), 1000);

    if (! withDecimals)
    {
        // Cutting at the first dot drops the fraction without rounding: "-0.4" becomes "-0", and
        // the next step turns that into "0".
        if (text.contains ("."))
            text = text.upToFirstOccurrenceOf (".", false, false);

        // A value just below zero must not read "-0".
        if (text.startsWith ("-0"))
            text = text.substring (1);
    }

    // The label follows a space, as in "12 Hz"; an empty label adds nothing.
    if (label.isNotEmpty())
        text << " " << label;

    return text;
}

//==============================================================================
CustomAudioParameterFloat::CustomAudioParameterFloat (const String& parameterID, const String& name,
                                                      float minimum, float maximum, float defaultVal, float initialValue,
                                                      std::function<void()> cb, const String& label,
                                                      AudioProcessor::WrapperType type, int versionHint,
                                                      bool isMeta, bool isAutomatable, bool inverted)
    : CustomAudioParameterFloat (parameterID, name, name, minimum, maximum, defaultVal, initialValue,
                                 std::move (cb), label, type, versionHint, isMeta, isAutomatable, inverted)
{
}

// Passes one decimal for the text; the range is linear, with no step interval and a skew of 1.
CustomAudioParameterFloat::CustomAudioParameterFloat (const String& parameterID, const String& name,
                                                      const String& displayName,
                                                      float minimum, float maximum, float defaultVal, float initialValue,
                                                      std::function<void()> cb, const String& label,
                                                      AudioProcessor::WrapperType type, int versionHint,
                                                      bool isMeta, bool isAutomatable, bool inverted)
    : CustomAudioParameterContinuous (parameterID, name, displayName, initialValue, defaultVal, 1,
                                      std::move (cb), label, type, versionHint, isMeta, isAutomatable, inverted),
      range (minimum, maximum, 0.0f, 1.0f, false)
{
    // Set here and not in the base, because the base cannot reach this class's normalise while it
    // is being constructed.
    initValue = jlimit (0.0f, 1.0f, normalise (initialValue));
}

float CustomAudioParameterFloat::normalise (float realValue) const
{
    // Linear and clamped: on a 0 to 10 range, 2.5 gives 0.25 and 12 gives 1.
    return jlimit (0.0f, 1.0f, (realValue - range.start) / (range.end - range.start));
}

float CustomAudioParameterFloat::denormalise (float normalisedValue) const
{
    // The normalised input is clamped first, so the result stays between start and end; 0.25 on 0
    // to 10 gives 2.5.
    return range.start + jlimit (0.0f, 1.0f, normalisedValue) * (range.end - range.start);
}

//==============================================================================
CustomAudioParameterDoubleLog::CustomAudioParameterDoubleLog (const String& parameterID, const String& name,
                                                              double minimum, double maximum, double defaultVal, double initialValue,
                                                              std::function<void()> cb, const String& label,
                                                              AudioProcessor::WrapperType type, int versionHint,
                                                              bool isMeta, bool isAutomatable, bool inverted)
    : CustomAudioParameterDoubleLog (parameterID, name, name, minimum, maximum, defaultVal, initialValue,
                                     std::move (cb), label, type, versionHint, isMeta, isAutomatable, inverted)
{
}

// Passes two decimals for the text and keeps both ends as doubles for the log mapping.
CustomAudioParameterDoubleLog::CustomAudioParameterDoubleLog (const String& parameterID, const String& name,
                                                              const String& displayName,
                                                              double minimum, double maximum, double defaultVal, double initialValue,
                                                              std::function<void()> cb, const String& label,
                                                              AudioProcessor::WrapperType type, int versionHint,
                                                              bool isMeta, bool isAutomatable, bool inverted)
    : CustomAudioParameterContinuous (parameterID, name, displayName, initialValue, defaultVal, 2,
                                      std::move (cb), label, type, versionHint, isMeta, isAutomatable, inverted),
      minValue (minimum),
      maxValue (maximum)
{
    // Both ends must be positive and ordered, since log10 of zero or a negative number has no
    // finite value.
    jassert (minimum > 0.0 && maximum > minimum);
    // Set after the base is built, for the same reason as in the linear kind.
    initValue = jlimit (0.0f, 1.0f, normalise (initialValue));
}

float CustomAudioParameterDoubleLog::normalise (double realValue) const
{
    // Clamping the real value keeps the result in [0, 1]. On 10 to 1000, 100 maps to (2 - 1) / (3
    // - 1) = 0.5, and 5000 maps to 1.
    const auto clamped = jlimit (minValue, maxValue, realValue);
    return (float) ((std::log10 (clamped) - std::log10 (minValue)) / (std::log10 (maxValue) - std::log10 (minValue)));
}

double CustomAudioParameterDoubleLog::denormalise (float normalisedValue) const
{
    // The result is clamped, not the input: the host may hand us values just outside [0, 1].
    const auto logMin = std::log10 (minValue);
    const auto logMax = std::log10 (maxValue);
    // The inverse of normalise: 0.5 on 10 to 1000 gives 10 to the power (1 + 0.5 * 2) = 100.
    return jlimit (minValue, maxValue, std::pow (10.0, logMin + (double) normalisedValue * (logMax - logMin)));
}

//==============================================================================
CustomAudioParameterBool::CustomAudioParameterBool (const String& parameterID, const String& name,
                                                    bool defaultVal, bool initialValue,
                                                    std::function<void()> cb,
                                                    const String& off, const String& on,
                                                    AudioProcessor::WrapperType type, int versionHint,
                                                    bool isMeta, bool isAutomatable, bool inverted)
    : CustomAudioParameterGeneral (parameterID, name, name, {}, type, versionHint, isMeta, isAutomatable, inverted, std::move (cb)),
      value (initialValue),
      defaultValue (defaultVal),
      textOff (off),
      textOn (on)
{
    // A switch has no range, so its initial state is stored directly as 0 or 1.
    initValue = initialValue ? 1.0f : 0.0f;
}

float CustomAudioParameterBool::getValue() const
{
    return value.load() ? 1.0f : 0.0f;
}

void CustomAudioParameterBool::setValue (float newValue)
{
    // Only values above 0.5 count as on, so exactly 0.5 is off.
    value.store (newValue > 0.5f);
    // The callback fires even when the state does not change.
    notifyValueChanged();
}

float CustomAudioParameterBool::getRealDefaultValue() const
{
    return defaultValue ? 1.0f : 0.0f;
}

String CustomAudioParameterBool::getText (float normalisedValue, int) const
{
    // Uses the same 0.5 threshold as setValue, so the text matches the state that value would set.
    return normalisedValue > 0.5f ? textOn : textOff;
}

float CustomAudioParameterBool::getValueForText (const String& text) const
{
    // Any text whose integer reading is not zero selects on; the on and off texts are not compared
    // here.
    return DecimalText::toInt (text) != 0 ? 1.0f : 0.0f;
}

//==============================================================================
CustomAudioParameterChoice::CustomAudioParameterChoice (const String& parameterID, const String& name,
                                                        const StringArray& choiceTexts, int defaultIdx, int initialIndex,
                                                        std::function<void()> cb,
                                                        AudioProcessor::WrapperType type, int versionHint,
                                                        bool isMeta, bool isAutomatable, bool inverted)
    : CustomAudioParameterGeneral (parameterID, name, name, {}, type, versionHint, isMeta, isAutomatable, inverted, std::move (cb)),
      choices (choiceTexts),
      index (initialIndex),
      defaultIndex (defaultIdx),
      numChoices (choiceTexts.size())
{
    // At least two choices are needed, because every mapping divides by numChoices - 1.
    jassert (numChoices > 1);
    // With four choices, index 2 normalises to 2 / 3, about 0.667.
    initValue = normaliseIndex (initialIndex);
}

float CustomAudioParameterChoice::normaliseIndex (int i) const
{
    // Clamped, so an index outside the list maps to the nearer end.
    return jlimit (0.0f, 1.0f, (float) i / (float) (numChoices - 1));
}

int CustomAudioParameterChoice::indexForNormalised (float v) const
{
    // Rounds to the nearest index without clamping: 0.667 * 3 and 0.8 * 3 = 2.4 both give 2;
    // callers clamp or check the result.
    return roundToInt (v * (float) (numChoices - 1));
}

float CustomAudioParameterChoice::getValue() const
{
    return normaliseIndex (index.load());
}

void CustomAudioParameterChoice::setValue (float newValue)
{
    // The clamp keeps the stored index inside the list even for host values outside [0, 1].
    index.store (jlimit (0, numChoices - 1, indexForNormalised (newValue)));
    notifyValueChanged();
}

float CustomAudioParameterChoice::getRealDefaultValue() const
{
    return normaliseIndex (defaultIndex);
}

String CustomAudioParameterChoice::getText (float normalisedValue, int) const
{
    const auto i = indexForNormalised (normalisedValue);
    // An index outside the list, which comes from a value outside [0, 1], gives an empty text.
    return isPositiveAndBelow (i, numChoices) ? choices[i] : String();
}

float CustomAudioParameterChoice::getValueForText (const String& text) const
{
    // The false argument makes the match case-sensitive.
    const auto i = choices.indexOf (text, false);

    // An unknown text selects the last entry.
    if (i < 0)
        return 1.0f;

    // Same mapping as normaliseIndex: the third of four texts gives 2 / 3.
    return (float) i / (float) (numChoices - 1);
}

} // namespace zenko
} // namespace juce
