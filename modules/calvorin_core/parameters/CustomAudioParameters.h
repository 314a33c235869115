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
    CustomAudioParameterGeneral (const String& parameterID, const String& name,
                                 const String& nameForDisplay, const String& label,
                                 AudioProcessor::WrapperType wrapperType, int versionHint,
                                 bool meta, bool automatable, bool orientationInverted);

    String getName (int maximumStringLength) const override;
    String getLabel() const override;
    bool isOrientationInverted() const override { return orientationInverted; }
    bool isAutomatable() const override { return automatable; }
    bool isMetaParameter() const override { return meta; }

    /** The host default, normalised. */
    virtual float getRealDefaultValue() const = 0;
    virtual float getNormalisedValue() const = 0;

    /** The initial value (default preset), normalised. */
    float getInitValue() const noexcept { return initValue; }
    String getNameForDisplay() const { return nameForDisplay; }

    /** The text the editor shows: decimals optionally cut, label appended. */
    String getTextForCurrentValue (bool withDecimals) const;

protected:
    /** AAX hosts are given the initial value as default; every other format the host default. */
    bool reportsInitValueAsDefault() const noexcept { return wrapperType == AudioProcessor::wrapperType_AAX; }

    bool meta;
    bool automatable;
    bool orientationInverted;
    float initValue = 0.0f;
    String nameForDisplay;
    AudioProcessor::WrapperType wrapperType;

private:
    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (CustomAudioParameterGeneral)
};

//==============================================================================
/** Linear float parameter; value in real units. */
class CustomAudioParameterFloat : public CustomAudioParameterGeneral
{
public:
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

    float getValue() const override;
    void setValue (float newValue) override;
    float getDefaultValue() const override;
    int getNumSteps() const override { return AudioProcessor::getDefaultNumParameterSteps(); }
    bool isDiscrete() const override { return false; }
    String getText (float normalisedValue, int maximumStringLength) const override;
    float getValueForText (const String& text) const override;
    float getRealDefaultValue() const override;
    float getNormalisedValue() const override { return getValue(); }

    /** Current value in real units. */
    float get() const noexcept { return value.load(); }
    const NormalisableRange<float>& getRange() const noexcept { return range; }

private:
    float normalise (float realValue) const;

    std::atomic<float> value;
    float defaultValue;
    NormalisableRange<float> range;
    std::function<void()> callback;
    int numDecimals = 1;
};

//==============================================================================
/** Logarithmic parameter in double precision (rates, times); value in real units. */
class CustomAudioParameterDoubleLog : public CustomAudioParameterGeneral
{
public:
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

    float getValue() const override;
    void setValue (float newValue) override;
    float getDefaultValue() const override;
    int getNumSteps() const override { return AudioProcessor::getDefaultNumParameterSteps(); }
    bool isDiscrete() const override { return false; }
    String getText (float normalisedValue, int maximumStringLength) const override;
    float getValueForText (const String& text) const override;
    float getRealDefaultValue() const override;
    float getNormalisedValue() const override { return getValue(); }

    double get() const noexcept { return value.load(); }
    double getMinimum() const noexcept { return minValue; }
    double getMaximum() const noexcept { return maxValue; }

private:
    float normalise (double realValue) const;
    double denormalise (float normalisedValue) const;

    std::atomic<double> value;
    double defaultValue, minValue, maxValue;
    std::function<void()> callback;
    int numDecimals = 2;
};

//==============================================================================
/** On/off switch with its two texts. */
class CustomAudioParameterBool : public CustomAudioParameterGeneral
{
public:
    CustomAudioParameterBool (const String& parameterID, const String& name,
                              bool defaultValue, bool initialValue,
                              std::function<void()> callback,
                              const String& textOff, const String& textOn,
                              AudioProcessor::WrapperType wrapperType, int versionHint,
                              bool meta, bool automatable, bool orientationInverted);

    float getValue() const override;
    void setValue (float newValue) override;
    float getDefaultValue() const override;
    int getNumSteps() const override { return 2; }
    bool isDiscrete() const override { return true; }
    bool isBoolean() const override { return true; }
    String getText (float normalisedValue, int maximumStringLength) const override;
    float getValueForText (const String& text) const override;
    float getRealDefaultValue() const override;
    float getNormalisedValue() const override { return getValue(); }

    bool get() const noexcept { return value.load(); }

private:
    std::atomic<bool> value;
    bool defaultValue;
    String textOff, textOn;
    std::function<void()> callback;
};

//==============================================================================
/** A list of texts; the value is an index. */
class CustomAudioParameterChoice : public CustomAudioParameterGeneral
{
public:
    CustomAudioParameterChoice (const String& parameterID, const String& name,
                                const StringArray& choices, int defaultIndex, int initialIndex,
                                std::function<void()> callback,
                                AudioProcessor::WrapperType wrapperType, int versionHint,
                                bool meta, bool automatable, bool orientationInverted);

    float getValue() const override;
    void setValue (float newValue) override;
    float getDefaultValue() const override;
    int getNumSteps() const override { return numChoices; }
    bool isDiscrete() const override { return true; }
    String getText (float normalisedValue, int maximumStringLength) const override;
    float getValueForText (const String& text) const override;
    float getRealDefaultValue() const override;
    float getNormalisedValue() const override { return getValue(); }

    int getIndex() const noexcept { return index.load(); }
    int getNumChoices() const noexcept { return numChoices; }
    const StringArray& getChoices() const noexcept { return choices; }

private:
    float normaliseIndex (int i) const;
    int indexForNormalised (float v) const;

    StringArray choices;
    std::atomic<int> index;
    int defaultIndex;
    int numChoices;
    std::function<void()> callback;
};

} // namespace zenko
} // namespace juce
