#pragma once

namespace juce
{
namespace zenko
{

/** Per-sample model of one common-cathode triode gain stage: 300 V supply through a 100 kOhm
    plate resistor, 1 kOhm cathode resistor bypassed by 100 uF, a saturating plate curve, grid
    conduction above 0 V and a 20 Hz output coupling high-pass.

    Each reset settles the operating point and the coupling filter by running 2048 silent
    samples, so the first real samples carry no switch-on thump.
*/
class CommonCathodeTriodeAmplifierStage
{
public:
    CommonCathodeTriodeAmplifierStage();

    /** 0 to 3; type 2 is the clean, high-headroom stage. Once prepared, this warms up again. */
    void setTriodeType (int newType);
    int getTriodeType() const noexcept { return triodeType; }

    /** Allocates the states and the warm-up buffer, then warms up. */
    void prepare (double newSampleRate, int maximumBlockSize, int numChannels);

    /** Back to the quiescent operating point, then warms up (2048 samples per channel). */
    void reset();

    /** In place; channel c of the block uses state set c. */
    void process (dsp::AudioBlock<float> block) noexcept;

    /** One sample of one channel; the output stays within [-12, 12]. */
    float processSample (int channel, float x) noexcept;

private:
    struct OperatingPoint
    {
        float cathodeVolts, plateAmps, gridAmps, plateVolts;
    };

    struct TypeParameters
    {
        OperatingPoint quiescent;
        float plateCurveOffset, biasOffset, inputGain, outputGain;
    };

    static TypeParameters getTypeParameters (int type) noexcept;

    static constexpr int warmUpSamples = 2048;

    TPTFilterSVF<float> outputHighPass;
    AudioBuffer<float> warmUpBuffer;

    double sampleRate = 44100.0, inverseSampleRate = 1.0 / 44100.0;
    // Time step over the 100 uF cathode capacitor.
    float timeStep = 0.0f;

    int triodeType = 2;
    TypeParameters parameters;
    float plateCurveScale = 100.0f;
    bool isPrepared = false;

    std::vector<float> cathodeVolts, plateAmps, gridAmps, plateVolts;
};

} // namespace zenko
} // namespace juce
