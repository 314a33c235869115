namespace juce
{
namespace zenko
{

CommonCathodeTriodeAmplifierStage::CommonCathodeTriodeAmplifierStage()
    : parameters (getTypeParameters (2))
{
    outputHighPass.setType (TPTFilterSVF<float>::highpass);
    outputHighPass.setCutoffFrequency (20.0f);
    outputHighPass.setResonance (0.70710677f);
    timeStep = (float) inverseSampleRate * 10000.0f;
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
        default: return { { 1.1655107f, 0.0011655081f, 0.0f, 183.44919f }, 0.0f, 0.0f, 1.0f, 0.016f };
    }
}

void CommonCathodeTriodeAmplifierStage::setTriodeType (int newType)
{
    if (newType < 0 || newType > 3)
    {
        jassertfalse;
        return;
    }

    triodeType = newType;
    parameters = getTypeParameters (newType);

    if (isPrepared)
        reset();
}

void CommonCathodeTriodeAmplifierStage::prepare (double newSampleRate, int maximumBlockSize, int numChannels)
{
    jassert (newSampleRate > 0.0 && numChannels > 0);
    sampleRate = newSampleRate;
    inverseSampleRate = 1.0 / newSampleRate;
    timeStep = (float) inverseSampleRate * 10000.0f;

    const auto channels = (size_t) numChannels;
    cathodeVolts.assign (channels, 0.0f);
    plateAmps.assign (channels, 0.0f);
    gridAmps.assign (channels, 0.0f);
    plateVolts.assign (channels, 0.0f);

    outputHighPass.prepare (newSampleRate, maximumBlockSize, numChannels);
    warmUpBuffer.setSize (numChannels, warmUpSamples, false, false, false);
    isPrepared = true;
    reset();
}

void CommonCathodeTriodeAmplifierStage::reset()
{
    outputHighPass.reset (0.0f);

    const auto& q = parameters.quiescent;
    std::fill (cathodeVolts.begin(), cathodeVolts.end(), q.cathodeVolts);
    std::fill (plateAmps.begin(), plateAmps.end(), q.plateAmps);
    std::fill (gridAmps.begin(), gridAmps.end(), q.gridAmps);
    std::fill (plateVolts.begin(), plateVolts.end(), q.plateVolts);

    warmUpBuffer.clear();
    process (dsp::AudioBlock<float> (warmUpBuffer));
}

void CommonCathodeTriodeAmplifierStage::process (dsp::AudioBlock<float> block) noexcept
{
    jassert (block.getNumChannels() <= cathodeVolts.size());

    for (size_t ch = 0; ch < block.getNumChannels(); ++ch)
    {
        auto* samples = block.getChannelPointer (ch);

        for (size_t i = 0; i < block.getNumSamples(); ++i)
            samples[i] = processSample ((int) ch, samples[i]);
    }
}

float CommonCathodeTriodeAmplifierStage::processSample (int channel, float x) noexcept
{
    const auto c = (size_t) channel;
    auto& vk = cathodeVolts[c];
    auto& ip = plateAmps[c];
    auto& ig = gridAmps[c];
    auto& vp = plateVolts[c];

    const auto t = timeStep;
    const auto u = parameters.biasOffset;
    const auto v = parameters.plateCurveOffset;

    // Cathode node: midpoint step of dVk = (I - Vk / 1 kOhm) t.
    const auto current = ip + ig;
    const auto k = current - 0.001f * vk;
    vk = vk + t * (current - 0.001f * (vk + 0.5f * t * k));

    const auto vgk = jlimit (-8.0f, 8.0f, x) * parameters.inputGain - vk;

    // Plate curve: a rational tanh(w / 2), bounded by +-1, so no transcendental per sample.
    const auto w = vgk + 1.5f + u;
    const auto A = std::abs (w);
    const auto B = (A + 3.0f) * A + 6.0f;
    const auto S = w * B / (A * B + 12.0f);
    vp = 200.0f - ((v + 1.0f) * S - v) * plateCurveScale;

    // A conducting grid loads the input and squashes the plate swing.
    if (vgk > 0.0f)
        vp = vp * (1.0f - (u + vgk) * 0.006f);

    const auto y = jlimit (-12.0f, 12.0f,
                           -outputHighPass.processSample (channel, vp - parameters.quiescent.plateVolts) * parameters.outputGain);

    // Fitted grid-current curve. The cut-off constant carries more digits than a float, and
    // comparing in float would move it.
    if ((double) vgk > -0.251096833179776)
    {
        const auto vgk2 = vgk * vgk;
        const auto vgk3 = vgk2 * vgk;
        const auto p = 0.02942225f * vgk - 0.22971919f - 0.0006697137f * vgk2
                     + vgk3 * (0.00000842395f - 0.000000000009449697f * vgk3);
        ig = (vgk - p) * 0.000005f;
    }
    else
    {
        ig = 0.0f;
    }

    ip = (300.0f - vp) * 0.00001f;
    return y;
}

} // namespace zenko
} // namespace juce
