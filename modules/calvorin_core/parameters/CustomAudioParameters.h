/*
 * Declares a family of host parameters built on the framework's parameter-with-ID base. A general
 * base holds the flags, display name, initial value and change callback. A template holds
 * continuous values atomically in real units and leaves the mapping to [0, 1] to a linear float
 * kind and a logarithmic double kind. Switch and choice kinds store a bool or an index instead.
 * Every setValue stores the converted value atomically and then runs the callback, while DSP code
 * reads real units through get() or getIndex().
 */
#pragma once

namespace juce
{
namespace zenko
{

/** Base of our parameter kinds.

    Each parameter keeps its value in real units for the DSP, maps it to [0, 1] for the host,
    carries a short name for the editor, a host default and a separate initial value (the
    default preset), and calls a callback after every setValue, on the calling thread.
*/
class CustomAudioParameterGeneral : public AudioProcessorParameterWithID
{
public:
    // The switch and choice kinds pass an empty label, and the short constructors pass name again
    // as nameForDisplay.
    CustomAudioParameterGeneral (const String& parameterID, const String& name,
                                 const String& nameForDisplay, const String& label,
                                 AudioProcessor::WrapperType wrapperType, int versionHint,
                                 bool meta, bool automatable, bool orientationInverted,
                                 std::function<void()> callback = {});

    String getName (int maximumStringLength) const override;
    String getLabel() const override;
    // This and the next two only report the flags given at construction.
    bool isOrientationInverted() const override { return orientationInverted; }
    bool isAutomatable() const override { return automatable; }
    bool isMetaParameter() const override { return meta; }

    /** AAX hosts are given the initial value as default; every other format the host default. */
    float getDefaultValue() const override;

    /** The host default, normalised. */
    virtual float getRealDefaultValue() const = 0;
    // By default this is the host value itself.
    virtual float getNormalisedValue() const { return getValue(); }

    /** The initial value (default preset), normalised. */
    float getInitValue() const noexcept { return initValue; }
    // The short name for the editor; getName returns the full host name.
    String getNameForDisplay() const { return nameForDisplay; }

    /** The text the editor shows: decimals optionally cut, label appended. */
    String getTextForCurrentValue (bool withDecimals) const;

protected:
    // Only the wrapper type stored at construction decides this.
    bool reportsInitValueAsDefault() const noexcept { return wrapperType == AudioProcessor::wrapperType_AAX; }

    /** Every kind's setValue ends here. */
    void notifyValueChanged() const
    {
        // An empty callback is allowed and is skipped.
        if (callback)
            callback();
    }

    bool meta;
    bool automatable;
    bool orientationInverted;
    // Normalised; it stays 0 until a subclass constructor sets it from its own mapping.
    float initValue = 0.0f;
    String nameForDisplay;
    // Used only to choose which default getDefaultValue reports.
    AudioProcessor::WrapperType wrapperType;

private:
    std::function<void()> callback;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (CustomAudioParameterGeneral)
};

//==============================================================================
/** A continuous parameter with its value in real units of ValueType; the kinds differ only in
    how real values map to [0, 1]. */
template <typename ValueType>
class CustomAudioParameterContinuous : public CustomAudioParameterGeneral
{
public:
    // Maps the current real value on every call, so the host always sees the current mapping.
    float getValue() const override { return normalise (value.load()); }

    void setValue (float newValue) override
    {
        // Stores real units, so get() needs no conversion; denormalise keeps the value inside the
        // range.
        value.store (denormalise (newValue));
        notifyValueChanged();
    }

    // Continuous kinds report the framework's default step count and are not discrete.
    int getNumSteps() const override { return AudioProcessor::getDefaultNumParameterSteps(); }
    bool isDiscrete() const override { return false; }

    String getText (float normalisedValue, int maximumStringLength) const override
    {
        // Uses the kind's decimals, one for linear and two for log, so 0.5 on a 10 to 1000 log
        // range reads "100.00". A positive limit cuts the text; zero or less leaves it whole.
        auto text = String (denormalise (normalisedValue), numDecimals);
        return maximumStringLength > 0 ? text.substring (0, maximumStringLength) : text;
    }

    float getValueForText (const String& text) const override
    {
        // Clamped before the cast: a double beyond an integer type's range is undefined there.
        const auto real = DecimalText::toDouble (text);
        return normalise ((ValueType) jlimit ((double) std::numeric_limits<ValueType>::lowest(),
                                              (double) std::numeric_limits<ValueType>::max(), real));
    }
    // The default is kept in real units and normalised on each call.
    float getRealDefaultValue() const override { return normalise (defaultValue); }

    /** Current value in real units. */
    ValueType get() const noexcept { return value.load(); }

protected:
    // Protected, so only the mapping kinds build it; value starts at initialValue in real units,
    // and decimals sets the precision of getText.
    CustomAudioParameterContinuous (const String& parameterID, const String& name, const String& nameForDisplay,
                                    ValueType initialValue, ValueType defaultVal, int decimals,
                                    std::function<void()> callback, const String& label,
                                    AudioProcessor::WrapperType type, int versionHint,
                                    bool isMeta, bool isAutomatable, bool inverted)
        : CustomAudioParameterGeneral (parameterID, name, nameForDisplay, label, type, versionHint,
                                       isMeta, isAutomatable, inverted, std::move (callback)),
          value (initialValue),
          defaultValue (defaultVal),
          numDecimals (decimals)
    {
    }

    /** Real units to [0, 1], clamped. */
    virtual float normalise (ValueType realValue) const = 0;

    /** [0, 1] to real units, always within the range. */
    virtual ValueType denormalise (float normalisedValue) const = 0;

private:
    // Atomic so that setValue and get() may run on different threads without a torn read.
    std::atomic<ValueType> value;
    // In real units, like value.
    ValueType defaultValue;
    int numDecimals;
};

//==============================================================================
/** Linear float parameter; value in real units. */
class CustomAudioParameterFloat : public CustomAudioParameterContinuous<float>
{
public:
    // Uses name as the display name too.
    CustomAudioParameterFloat (const String& parameterID, const String& name,
                               float minimum, float maximum, float defaultValue, float initialValue,
                               std::function<void()> callback, const String& label,
                               AudioProcessor::WrapperType wrapperType, int versionHint,
                               bool meta, bool automatable, bool orientationInverted);

    CustomAudioParameterFloat (const String& parameterID, const String& name, const String& nameForDisplay,
                               float minimum, float maximum, float defaultValue, float initialValue,
                               std::function<void()> callback, const String& label,
                               AudioProcessor::WrapperType wrapperType, int versionHint,
                               bool meta, bool automatable, bool orientationInverted);

    // The linear range, with an interval of 0 and a skew of 1, for controls that need the ends.
    const NormalisableRange<float>& getRange() const noexcept { return range; }

private:
    float normalise (float realValue) const override;
    float denormalise (float normalisedValue) const override;

    NormalisableRange<float> range;
};

//==============================================================================
/** Logarithmic parameter in double precision (rates, times); value in real units. */
class CustomAudioParameterDoubleLog : public CustomAudioParameterContinuous<double>
{
public:
    // Uses name as the display name too.
    CustomAudioParameterDoubleLog (const String& parameterID, const String& name,
                                   double minimum, double maximum, double defaultValue, double initialValue,
                                   std::function<void()> callback, const String& label,
                                   AudioProcessor::WrapperType wrapperType, int versionHint,
                                   bool meta, bool automatable, bool orientationInverted);

    CustomAudioParameterDoubleLog (const String& parameterID, const String& name, const String& nameForDisplay,
                                   double minimum, double maximum, double defaultValue, double initialValue,
                                   std::function<void()> callback, const String& label,
                                   AudioProcessor::WrapperType wrapperType, int versionHint,
                                   bool meta, bool automatable, bool orientationInverted);

    double getMinimum() const noexcept { return minValue; }
    double getMaximum() const noexcept { return maxValue; }

private:
    float normalise (double realValue) const override;
    double denormalise (float normalisedValue) const override;

    // Both positive, with minValue below maxValue, as the constructor asserts.
    double minValue, maxValue;
};

//==============================================================================
/** On/off switch with its two texts. */
class CustomAudioParameterBool : public CustomAudioParameterGeneral
{
public:
    // No label; the two texts take its place.
    CustomAudioParameterBool (const String& parameterID, const String& name,
                              bool defaultValue, bool initialValue,
                              std::function<void()> callback,
                              const String& textOff, const String& textOn,
                              AudioProcessor::WrapperType wrapperType, int versionHint,
                              bool meta, bool automatable, bool orientationInverted);

    float getValue() const override;
    void setValue (float newValue) override;
    // Two steps and boolean, so hosts can present it as a switch.
    int getNumSteps() const override { return 2; }
    bool isDiscrete() const override { return true; }
    bool isBoolean() const override { return true; }
    String getText (float normalisedValue, int maximumStringLength) const override;
    float getValueForText (const String& text) const override;
    float getRealDefaultValue() const override;

    // Reads the atomic state directly, for the DSP.
    bool get() const noexcept { return value.load(); }

private:
    // Atomic for the same reason as the continuous value.
    std::atomic<bool> value;
    bool defaultValue;
    String textOff, textOn;
};

//==============================================================================
/** A list of texts; the value is an index. */
class CustomAudioParameterChoice : public CustomAudioParameterGeneral
{
public:
    // numChoices is fixed from the list at construction.
    CustomAudioParameterChoice (const String& parameterID, const String& name,
                                const StringArray& choices, int defaultIndex, int initialIndex,
                                std::function<void()> callback,
                                AudioProcessor::WrapperType wrapperType, int versionHint,
                                bool meta, bool automatable, bool orientationInverted);

    float getValue() const override;
    void setValue (float newValue) override;
    // Reports one step per choice.
    int getNumSteps() const override { return numChoices; }
    bool isDiscrete() const override { return true; }
    String getText (float normalisedValue, int maximumStringLength) const override;
    float getValueForText (const String& text) const override;
    float getRealDefaultValue() const override;

    // Inside the list after any setValue; the initial index is stored as given.
    int getIndex() const noexcept { return index.load(); }
    int getNumChoices() const noexcept { return numChoices; }
    const StringArray& getChoices() const noexcept { return choices; }

private:
    float normaliseIndex (int i) const;
    int indexForNormalised (float v) const;

    StringArray choices;
    std::atomic<int> index;
    int defaultIndex;
    // The cached size of choices, which every mapping uses.
    int numChoices;
};

} // namespace zenko
} // namespace juce
