/*
 * Tests the CustomAudioParameter float, log, bool and choice types through small factories that
 * fix each parameter's id, name and trailing constructor arguments. Each test builds fresh
 * parameters and checks how normalized values map to real ones, how texts are formatted and parsed
 * back, when callbacks run, and how the default depends on the wrapper type.
 */
#include <gtest/gtest.h>

#include <JuceHeader.h>

using namespace juce;
using namespace juce::zenko;

namespace
{
constexpr auto noWrapper = AudioProcessor::wrapperType_Undefined;

struct CallbackCounter
{
    int calls = 0;
    // The lambda captures this, so the counter must outlive any parameter holding the callback.
    std::function<void()> callback() { return [this] { ++calls; }; }
};

std::unique_ptr<CustomAudioParameterFloat> makeFloat (float minimum, float maximum, float def, float init,
                                                      const char* label = "%",
                                                      AudioProcessor::WrapperType type = noWrapper,
                                                      std::function<void()> cb = {})
{
    return std::make_unique<CustomAudioParameterFloat> ("F", "Float", minimum, maximum, def, init, std::move (cb),
                                                        label, type, 0, false, true, false);
}

std::unique_ptr<CustomAudioParameterDoubleLog> makeLog (double minimum, double maximum, double def, double init,
                                                        AudioProcessor::WrapperType type = noWrapper)
{
    return std::make_unique<CustomAudioParameterDoubleLog> ("L", "Log", minimum, maximum, def, init, nullptr,
                                                            "Hz", type, 0, false, true, false);
}

std::unique_ptr<CustomAudioParameterBool> makeBool (bool def, bool init, AudioProcessor::WrapperType type = noWrapper)
{
    return std::make_unique<CustomAudioParameterBool> ("B", "Bool", def, init, nullptr, "Free", "Sync.",
                                                       type, 0, false, true, false);
}

std::unique_ptr<CustomAudioParameterChoice> makeChoice (int def = 2, int init = 2)
{
    return std::make_unique<CustomAudioParameterChoice> ("C", "Choice", StringArray { "Square", "Sine", "Tri" }, def, init,
                                                         nullptr, noWrapper, 0, false, true, false);
}
} // namespace

TEST (CustomAudioParameterFloat, MapsLinearlyAndFormatsWithOneDecimal)
{
    auto p = makeFloat (-100.0f, 100.0f, 0.0f, 0.0f);
    // Linear map: -100 + 0.5 * 200 = 0.
    p->setValue (0.5f);
    EXPECT_FLOAT_EQ (p->get(), 0.0f);
    // The second argument of getText is a length limit; 0 leaves the text whole, while 2 cuts
    // "0.0" to "0.".
    EXPECT_EQ (p->getText (0.5f, 0), "0.0");
    EXPECT_EQ (p->getTextForCurrentValue (true), "0.0 %");
    EXPECT_EQ (p->getTextForCurrentValue (false), "0 %");

    p->setValue (0.75f);
    EXPECT_FLOAT_EQ (p->get(), 50.0f);
    EXPECT_EQ (p->getTextForCurrentValue (true), "50.0 %");
    EXPECT_EQ (p->getTextForCurrentValue (false), "50 %");

    // Out-of-range host values are clamped, and texts parse back into the range.
    p->setValue (1.7f);
    EXPECT_FLOAT_EQ (p->get(), 100.0f);
    // getValueForText returns a normalized value: -50 gives (-50 + 100) / 200 = 0.25, and 500 is
    // clamped to 1.
    EXPECT_FLOAT_EQ (p->getValueForText ("-50"), 0.25f);
    EXPECT_FLOAT_EQ (p->getValueForText ("500"), 1.0f);
    EXPECT_EQ (p->getText (0.5f, 2), "0.");
}

TEST (CustomAudioParameterFloat, ValueBetweenMinusOneAndZeroReadsZeroWithoutDecimals)
{
    auto p = makeFloat (-24.0f, 0.0f, -12.0f, -0.4f, "dB");
    EXPECT_EQ (p->getTextForCurrentValue (true), "-0.4 dB");
    // Without decimals, -0.4 reads "0 dB" rather than "-0 dB".
    EXPECT_EQ (p->getTextForCurrentValue (false), "0 dB");
}

TEST (CustomAudioParameterFloat, CallbackRunsAfterEverySetValueButNotAtConstruction)
{
    CallbackCounter counter;
    auto p = makeFloat (0.0f, 100.0f, 50.0f, 50.0f, "%", noWrapper, counter.callback());
    EXPECT_EQ (counter.calls, 0);

    p->setValue (0.5f);
    // The callback runs even when the value does not change.
    p->setValue (0.5f);
    EXPECT_EQ (counter.calls, 2);
}

TEST (CustomAudioParameterDoubleLog, MapsLogarithmically)
{
    // Real value is min * (max / min)^v, so with min 1 a value of 0.5 gives sqrt(22).
    auto p = makeLog (1.0, 22.0, 5.0, 1.0);
    EXPECT_DOUBLE_EQ (p->get(), 1.0);

    p->setValue (0.0f);
    EXPECT_NEAR (p->get(), 1.0, 1e-12);
    p->setValue (1.0f);
    EXPECT_NEAR (p->get(), 22.0, 1e-9);
    p->setValue (0.5f);
    EXPECT_NEAR (p->get(), std::sqrt (22.0), 1e-9);

    EXPECT_NEAR (p->getRealDefaultValue(), std::log10 (5.0) / std::log10 (22.0), 1e-6);
    // log10(5) / log10(22) is about 0.699 / 1.342, which is 0.5207.
    EXPECT_NEAR (p->getDefaultValue(), 0.5207, 1e-4);

    // The result is clamped, not the input.
    p->setValue (1.5f);
    EXPECT_DOUBLE_EQ (p->get(), 22.0);

    // Passing the normalized default back in yields the real value 5.
    p->setValue (p->getRealDefaultValue());
    EXPECT_EQ (p->getTextForCurrentValue (true), "5.00 Hz");
    EXPECT_EQ (p->getTextForCurrentValue (false), "5 Hz");
    // 100 lies above the maximum, so it reads as 1.
    EXPECT_NEAR (p->getValueForText ("100"), 1.0f, 1e-6);
}

TEST (CustomAudioParameterBool, ThresholdAndTexts)
{
    auto p = makeBool (false, false);
    // The threshold is strict: 0.5 is false and anything above it is true.
    p->setValue (0.5f);
    EXPECT_FALSE (p->get());
    p->setValue (0.5001f);
    EXPECT_TRUE (p->get());

    // Texts are parsed as numbers: "ON" reads as 0. The labels are the two strings given to
    // makeBool.
    EXPECT_EQ (p->getValueForText ("ON"), 0.0f);
    EXPECT_EQ (p->getValueForText ("1"), 1.0f);
    EXPECT_EQ (p->getText (1.0f, 0), "Sync.");
    EXPECT_EQ (p->getText (0.0f, 0), "Free");

    // A text containing "." is cut without decimals too.
    EXPECT_EQ (p->getTextForCurrentValue (false), "Sync");
    EXPECT_EQ (p->getNumSteps(), 2);
    EXPECT_TRUE (p->isBoolean());
}

TEST (CustomAudioParameterChoice, RoundsToNearestEntryAndFallsBackToLast)
{
    auto p = makeChoice();

    struct Case { float value; int index; };
    // The index is the value scaled to the last index and rounded: 0.2 * 2 = 0.4 gives 0, 0.3 * 2
    // = 0.6 gives 1, 0.8 * 2 = 1.6 gives 2. Values outside 0-1 clamp to the ends.
    for (auto c : { Case { 0.2f, 0 }, Case { 0.3f, 1 }, Case { 0.8f, 2 }, Case { -3.0f, 0 }, Case { 9.0f, 2 } })
    {
        p->setValue (c.value);
        EXPECT_EQ (p->getIndex(), c.index) << "value " << c.value;
    }

    EXPECT_FLOAT_EQ (p->getValueForText ("Sine"), 0.5f);
    // Matching is case-sensitive; "sine" and unknown texts fall back to the last entry, which is
    // 1.0.
    EXPECT_FLOAT_EQ (p->getValueForText ("sine"), 1.0f);
    EXPECT_FLOAT_EQ (p->getValueForText ("Saw"), 1.0f);
    EXPECT_EQ (p->getText (0.0f, 0), "Square");
    // A value beyond the list gives an empty text.
    EXPECT_EQ (p->getText (2.0f, 0), "");
    EXPECT_EQ (p->getNumSteps(), 3);
}

TEST (CustomAudioParameterGeneral, DefaultIsInitialValueOnlyForAax)
{
    auto aax = makeFloat (0.0f, 100.0f, 50.0f, 0.0f, "%", AudioProcessor::wrapperType_AAX);
    auto vst3 = makeFloat (0.0f, 100.0f, 50.0f, 0.0f, "%", AudioProcessor::wrapperType_VST3);
    // Under AAX the default reported is the normalized initial value (0); otherwise it is the
    // normalized def, 50 / 100 = 0.5.
    EXPECT_FLOAT_EQ (aax->getDefaultValue(), 0.0f);
    EXPECT_FLOAT_EQ (vst3->getDefaultValue(), 0.5f);
    EXPECT_FLOAT_EQ (vst3->getInitValue(), 0.0f);

    auto aaxLog = makeLog (0.2, 10.0, 1.0, 0.2, AudioProcessor::wrapperType_AAX);
    // The log initial value 0.2 equals the minimum, so it normalizes to 0.
    EXPECT_FLOAT_EQ (aaxLog->getDefaultValue(), 0.0f);

    auto aaxBool = makeBool (false, true, AudioProcessor::wrapperType_AAX);
    auto plainBool = makeBool (false, true);
    EXPECT_FLOAT_EQ (aaxBool->getDefaultValue(), 1.0f);
    EXPECT_FLOAT_EQ (plainBool->getDefaultValue(), 0.0f);
}

TEST (CustomAudioParameterGeneral, NameIsCutToTheRequestedLength)
{
    auto p = makeFloat (0.0f, 1.0f, 0.0f, 0.0f);
    // getName cuts to the given length; a longer limit returns the whole name.
    EXPECT_EQ (p->getName (3), "Flo");
    EXPECT_EQ (p->getName (100), "Float");
    EXPECT_EQ (p->getNameForDisplay(), "Float");
}
