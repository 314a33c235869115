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

    //==============================================================================
    using Vec = FloatLanes::Vec;

    /** The states of up to four channels side by side, for a caller that runs the stage
        inside a per-sample loop of its own (the channels' chains then overlap). */
    struct Lanes
    {
        Vec cathodeVolts, plateAmps, gridAmps, highPass1, highPass2;
    };

    /** Lanes 0..n-1 hold channels firstChannel..firstChannel+n-1; lanes beyond the prepared
        channels hold a quiet spare state, so they stay finite. */
    Lanes loadLanes (int firstChannel) const noexcept;
    void storeLanes (const Lanes& lanes, int firstChannel, int numChannels) noexcept;

    /** One sample frame of the channels in the lanes: the same arithmetic as processSample. */
    Vec processFrame (Lanes& lanes, Vec x) const noexcept
    {
        return step (lanes.cathodeVolts, lanes.plateAmps, lanes.gridAmps, lanes.highPass1, lanes.highPass2, x);
    }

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

    void updateCoefficients();

    // Written once over float and Vec, so that one channel and four side by side give the same bits.
    template <typename T>
    T step (T& vk, T& ip, T& ig, T& s1, T& s2, T x) const noexcept
    {
        const auto u = parameters.biasOffset;

        // Cathode node: the midpoint step of dVk = (I - Vk / 1 kOhm) t, which comes to
        // Vk + t (1 - t / 2000) (I - Vk / 1000). Kept as an increment: folding it into
        // Vk (1 - small) would lose the small part's digits to the float's rounding of 1.
        vk = vk + cathodeGain * (ip + ig - 0.001f * vk);

        const auto drive = FloatLanes::limit (-8.0f, 8.0f, x) * parameters.inputGain;
        const auto vgk = drive - vk;

        // Plate curve: a rational tanh(w / 2), bounded by +-1, so no transcendental per sample.
        // w = vgk + 1.5 + u, A B = A^3 + 3 A^2 + 6 A, grouped to keep the chain short.
        const auto w = (drive + plateCurveShift) - vk;
        const auto A = FloatLanes::abs (w);
        const auto B = (A + 3.0f) * A + 6.0f;
        const auto S = w * B / ((A * A) * (A + 3.0f) + (6.0f * A + 12.0f));
        auto vp = plateAtRest - S * plateSwing;

        // A conducting grid loads the input and squashes the plate swing.
        vp = FloatLanes::select (vgk > 0.0f, vp * (1.0f - (u + vgk) * 0.006f), vp);

        // The 20 Hz output coupling, a state-variable high-pass.
        const auto hp = (vp - parameters.quiescent.plateVolts - highPassR2PlusG * s1 - s2) * highPassH;
        const auto bp = highPassG * hp + s1;
        s1 = highPassG * hp + bp;
        const auto lp = highPassG * bp + s2;
        s2 = highPassG * bp + lp;

        const auto y = FloatLanes::limit (-12.0f, 12.0f, -hp * parameters.outputGain);

        // Fitted grid-current curve, zero below its cut-off.
        const auto vgk2 = vgk * vgk;
        const auto vgk3 = vgk2 * vgk;
        const auto p = 0.02942225f * vgk - 0.22971919f - 0.0006697137f * vgk2
                     + vgk3 * (0.00000842395f - 0.000000000009449697f * vgk3);
        ig = FloatLanes::select (vgk > gridCutOff, (vgk - p) * 0.000005f, FloatLanes::broadcast<T> (0.0f));

        ip = (300.0f - vp) * 0.00001f;
        return y;
    }

    // The grid conducts above -0.251096833179776 V, a constant with more digits than a float:
    // this is the largest float below it, so that vgk > gridCutOff exactly when vgk, widened
    // to double, is above the constant.
    static const float gridCutOff;

    static constexpr int warmUpSamples = 2048;

    AudioBuffer<float> warmUpBuffer;
    float highPassG = 0.0f, highPassH = 0.0f, highPassR2PlusG = 0.0f;
    // The recurrence's constants for the time step and the type.
    float cathodeGain = 0.0f, plateCurveShift = 1.5f, plateAtRest = 200.0f, plateSwing = 100.0f;

    double sampleRate = 44100.0, inverseSampleRate = 1.0 / 44100.0;
    // Time step over the 100 uF cathode capacitor.
    float timeStep = 0.0f;

    int triodeType = 2;
    TypeParameters parameters;
    float plateCurveScale = 100.0f;
    bool isPrepared = false;

    // Per channel, padded to whole lanes.
    std::vector<float> cathodeVolts, plateAmps, gridAmps, highPass1, highPass2;
    int numPreparedChannels = 0;
};

} // namespace zenko
} // namespace juce
