/*
 * Runs the triode stage's recurrence over blocks of audio, keeping each channel's circuit state in
 * arrays padded to whole lanes so that groups of channels can be stepped side by side. prepare
 * sizes those arrays and the warm-up buffer; reset then loads the type's quiescent point and runs
 * silence through process to settle it. updateCoefficients runs after a change of sample rate or
 * type. process loads each group into Lanes, steps every sample and stores back only the channels
 * in use.
 */
namespace juce
{
namespace zenko
{

// Rounds the double constant to the nearest float and, if that rounded up past it, steps one float
// further down, leaving the largest float below the constant.
const float CommonCathodeTriodeAmplifierStage::gridCutOff = []
{
    constexpr double cutOff = -0.251096833179776;
    const auto nearest = (float) cutOff;
    return (double) nearest < cutOff ? nearest : std::nextafter (nearest, -1.0f);
}();

CommonCathodeTriodeAmplifierStage::CommonCathodeTriodeAmplifierStage()
    : parameters (getTypeParameters (2))
{
    // The time step over the 100 uF capacitor, dt / C: at the default 44.1 kHz this is 10000 /
    // 44100, about 0.2268.
    timeStep = (float) inverseSampleRate * 10000.0f;
    updateCoefficients();
}

void CommonCathodeTriodeAmplifierStage::updateCoefficients()
{
    const auto t = (double) timeStep;
    // The midpoint factor t (1 - t / 2000): at t = 0.2268 it comes to about 0.22677.
    const auto cathodeStep = t * (1.0 - 0.0005 * t);
    cathodeGain = (float) cathodeStep;

    const auto v = (double) parameters.plateCurveOffset;
    plateCurveShift = 1.5f + parameters.biasOffset;
    // Type 2 (offset 0) rests at 200 V and swings by 100; type 0 (offset 0.3) gives 230 and 130.
    plateAtRest = (float) (200.0 + v * (double) plateCurveScale);
    plateSwing = (float) ((v + 1.0) * (double) plateCurveScale);

    // 20 Hz, Q = 1/sqrt(2), with the coefficients formed as TPTFilterSVF forms them.
    constexpr auto cutoffHz = 20.0f;
    constexpr auto resonance = 0.70710677f;
    // At 44.1 kHz g is about 0.001425, and h = 1 / (1 + g (g + 1.41421)) is about 0.998.
    highPassG = (float) std::tan ((double) (MathConstants<float>::pi * cutoffHz) / sampleRate);
    const auto r2 = 1.0f / resonance;
    highPassH = 1.0f / (1.0f + highPassG * (highPassG + r2));
    highPassR2PlusG = r2 + highPassG;
}

CommonCathodeTriodeAmplifierStage::TypeParameters CommonCathodeTriodeAmplifierStage::getTypeParameters (int type) noexcept
{
    // Quiescent points at 44.1 kHz. Type 2 sits there at every rate; types 0, 1 and 3, which
    // the plug-in never selects, keep these values at every rate.
    switch (type)
    {
        case 0:  return { { 1.2273903f, 0.0012271276f, 0.0f, 177.28723f }, 0.3f, 0.6f, 0.2f, 0.06f };
        case 1:  return { { 1.0956166f, 0.0010953539f, 0.0f, 190.46461f }, 0.2f, 0.1f, 0.4f, 0.02f };
        case 3:  return { { 1.0942782f, 0.0010923059f, 0.0f, 190.76941f }, 0.22f, 0.12f, 0.45f, 0.02f };
        case 2:
        // Any other value also gets type 2's parameters.
        default: return { { 1.1655107f, 0.0011655081f, 0.0f, 183.44919f }, 0.0f, 0.0f, 1.0f, 0.016f };
    }
}

void CommonCathodeTriodeAmplifierStage::setTriodeType (int newType)
{
    // An out-of-range type leaves the type, the parameters and the states unchanged.
    if (newType < 0 || newType > 3)
    {
        jassertfalse;
        return;
    }

    triodeType = newType;
    parameters = getTypeParameters (newType);
    updateCoefficients();

    // Before prepare the state arrays are empty, so only the coefficients change, and prepare's
    // own reset later picks up the new quiescent point.
    if (isPrepared)
        reset();
}

void CommonCathodeTriodeAmplifierStage::prepare (double newSampleRate, int /*maximumBlockSize*/, int numChannels)
{
    jassert (newSampleRate > 0.0 && numChannels > 0);
    sampleRate = newSampleRate;
    inverseSampleRate = 1.0 / newSampleRate;
    timeStep = (float) inverseSampleRate * 10000.0f;
    updateCoefficients();

    numPreparedChannels = numChannels;
    // Rounds up to whole lanes because loadLanes copies a full Vec from each group's first
    // channel; with four lanes, 3 channels become 4 and 5 become 8.
    const auto padded = (size_t) ((numChannels + FloatLanes::size - 1) / FloatLanes::size * FloatLanes::size);

    for (auto* states : { &cathodeVolts, &plateAmps, &gridAmps, &highPass1, &highPass2 })
        states->assign (padded, 0.0f);

    warmUpBuffer.setSize (numChannels, warmUpSamples, false, false, false);
    // Set before reset, and after numPreparedChannels, so the warm-up covers every channel and a
    // later setTriodeType warms up again.
    isPrepared = true;
    reset();
}

void CommonCathodeTriodeAmplifierStage::reset()
{
    const auto& q = parameters.quiescent;
    // Spare lanes get the quiescent values too, which keeps them finite when they are loaded
    // beside real channels.
    std::fill (cathodeVolts.begin(), cathodeVolts.end(), q.cathodeVolts);
    std::fill (plateAmps.begin(), plateAmps.end(), q.plateAmps);
    std::fill (gridAmps.begin(), gridAmps.end(), q.gridAmps);
    std::fill (highPass1.begin(), highPass1.end(), 0.0f);
    std::fill (highPass2.begin(), highPass2.end(), 0.0f);

    // process works in place, so the buffer has to be cleared again for each warm-up to feed
    // silence; its output is discarded and only the advanced states matter.
    warmUpBuffer.clear();
    process (dsp::AudioBlock<float> (warmUpBuffer));
}

CommonCathodeTriodeAmplifierStage::Lanes CommonCathodeTriodeAmplifierStage::loadLanes (int firstChannel) const noexcept
{
    jassert (firstChannel >= 0 && firstChannel % FloatLanes::size == 0
             && (size_t) firstChannel + FloatLanes::size <= cathodeVolts.size());

    const auto load = [firstChannel] (const std::vector<float>& states)
    {
        Vec v;
        std::memcpy (&v, states.data() + firstChannel, sizeof (v));
        return v;
    };

    return { load (cathodeVolts), load (plateAmps), load (gridAmps), load (highPass1), load (highPass2) };
}

void CommonCathodeTriodeAmplifierStage::storeLanes (const Lanes& lanes, int firstChannel, int numChannels) noexcept
{
    // Only the channels in use: a spare lane never overwrites a channel that was not processed.
    const auto count = (size_t) jlimit (0, FloatLanes::size, numChannels);
    const auto store = [firstChannel, count] (std::vector<float>& states, Vec v)
    {
        for (size_t lane = 0; lane < count; ++lane)
            states[(size_t) firstChannel + lane] = v[lane];
    };

    store (cathodeVolts, lanes.cathodeVolts);
    store (plateAmps, lanes.plateAmps);
    store (gridAmps, lanes.gridAmps);
    store (highPass1, lanes.highPass1);
    store (highPass2, lanes.highPass2);
}

void CommonCathodeTriodeAmplifierStage::process (dsp::AudioBlock<float> block) noexcept
{
    // Block channels beyond the prepared count pass through untouched.
    const auto numChannels = jmin ((int) block.getNumChannels(), numPreparedChannels);
    const auto numSamples = block.getNumSamples();

    // Up to four channels at a time, one per lane.
    for (int first = 0; first < numChannels; first += FloatLanes::size)
    {
        const auto count = jmin (FloatLanes::size, numChannels - first);
        float* channels[FloatLanes::size] {};

        for (int lane = 0; lane < count; ++lane)
            channels[lane] = block.getChannelPointer ((size_t) (first + lane));

        auto lanes = loadLanes (first);

        if (count == 2)
        {
            // The stereo case, with the lanes filled and emptied directly.
            auto* left = channels[0];
            auto* right = channels[1];

            for (size_t i = 0; i < numSamples; ++i)
            {
                // The two unused lanes get zero input; their states advance only in this local
                // copy, and storeLanes drops them.
                const auto y = processFrame (lanes, Vec { left[i], right[i], 0.0f, 0.0f });
                left[i] = y[0];
                right[i] = y[1];
            }
        }
        else
        {
            for (size_t i = 0; i < numSamples; ++i)
            {
                Vec x {};

                for (int lane = 0; lane < count; ++lane)
                    x[lane] = channels[lane][i];

                const auto y = processFrame (lanes, x);

                for (int lane = 0; lane < count; ++lane)
                    channels[lane][i] = y[lane];
            }
        }

        storeLanes (lanes, first, count);
    }
}

float CommonCathodeTriodeAmplifierStage::processSample (int channel, float x) noexcept
{
    const auto c = (size_t) channel;
    // Reads and writes the arrays directly, so channel must be below the padded state size.
    return step (cathodeVolts[c], plateAmps[c], gridAmps[c], highPass1[c], highPass2[c], x);
}

} // namespace zenko
} // namespace juce
