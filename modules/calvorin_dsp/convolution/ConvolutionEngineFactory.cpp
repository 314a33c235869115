/*
 * Keeps one impulse response with its rate and load options, plus the engine setup, and builds
 * MultichannelEngine instances from them. Public setters and getters take the mutex and forward to
 * Locked variants, which a caller already holding getLock() may call directly.
 * setImpulseResponseLocked cuts and trims the response and replaces an empty one with a unit
 * impulse. makeEngineLocked resamples and scales a copy on each build, so the stored response
 * keeps its own rate.
 */
namespace juce
{
namespace zenko
{

namespace
{
// A single sample of 1 on one channel, which convolves to an unchanged signal.
AudioBuffer<float> makeUnitImpulse()
{
    AudioBuffer<float> unit (1, 1);
    unit.setSample (0, 0, 1.0f);
    return unit;
}
} // namespace

// Until a response is set, the factory holds the unit impulse at the default rate.
ConvolutionEngineFactory::ConvolutionEngineFactory (int headSizeSamples, ConvolutionMode convolutionMode)
    : impulseResponse (makeUnitImpulse()),
      headSize (headSizeSamples),
      mode (convolutionMode)
{
}

void ConvolutionEngineFactory::setImpulseResponse (AudioBuffer<float> response, double responseRateHz, const ConvolutionLoadOptions& newOptions)
{
    const std::lock_guard<std::mutex> lock (mutex);
    setImpulseResponseLocked (std::move (response), responseRateHz, newOptions);
}

void ConvolutionEngineFactory::setImpulseResponseLocked (AudioBuffer<float> response, double responseRateHz, const ConvolutionLoadOptions& newOptions)
{
    // trimLength keeps only the first samples: 48000 on a 96000-sample response keeps half, while
    // 0 or a value at least the length keeps all.
    if (newOptions.trimLength > 0 && newOptions.trimLength < response.getNumSamples())
        response.setSize (response.getNumChannels(), newOptions.trimLength, true);

    if (newOptions.trim == 1)
        AudioDataProcessing::trimAudioData (response);

    // Checked after trimming, since trimming a silent response leaves it empty.
    if (response.getNumChannels() == 0 || response.getNumSamples() == 0 || responseRateHz <= 0.0)
    {
        response = makeUnitImpulse();
        // The unit impulse takes the setup's rate, so a zero or negative rate is never stored.
        responseRateHz = setup.sampleRateHz;
        isUnitImpulse = true;
    }
    else
    {
        isUnitImpulse = false;
    }

    impulseResponse = std::move (response);
    impulseResponseRate = responseRateHz;
    options = newOptions;
}

void ConvolutionEngineFactory::setSetup (const MultichannelEngine::Setup& newSetup)
{
    const std::lock_guard<std::mutex> lock (mutex);
    setup = newSetup;
}

MultichannelEngine::Setup ConvolutionEngineFactory::getSetup() const
{
    const std::lock_guard<std::mutex> lock (mutex);
    return setup;
}

int ConvolutionEngineFactory::getImpulseResponseLength() const
{
    const std::lock_guard<std::mutex> lock (mutex);
    return impulseResponse.getNumSamples();
}

double ConvolutionEngineFactory::getImpulseResponseRate() const
{
    const std::lock_guard<std::mutex> lock (mutex);
    return impulseResponseRate;
}

std::unique_ptr<MultichannelEngine> ConvolutionEngineFactory::makeEngine() const
{
    const std::lock_guard<std::mutex> lock (mutex);
    return makeEngineLocked();
}

std::unique_ptr<MultichannelEngine> ConvolutionEngineFactory::makeEngineLocked() const
{
    // The unit impulse means "pass unchanged" at any rate: resampling would smear it.
    if (isUnitImpulse)
        return std::make_unique<MultichannelEngine> (impulseResponse, setup, headSize, mode);

    const auto hostRate = setup.sampleRateHz;
    // Options 1 and 2 map to interpolation modes 0 (linear) and 1 (Lagrange); 0 uses the response
    // as stored.
    const auto resampled = options.resampling == 0
                               ? impulseResponse
                               : AudioDataProcessing::resampleAudioData (impulseResponse, impulseResponseRate, hostRate,
                                                                         options.resampling - 1);
    AudioBuffer<float> response (resampled);

    // Normalising to peak 1 takes the place of the rate scaling; otherwise a 48 kHz response on a
    // 96 kHz host, about twice as long after resampling, is scaled by 48000 / 96000 = 0.5.
    if (options.normalise == 1)
    {
        AudioDataProcessing::normaliseAudioData (response);
    }
    else
    {
        // A response stretched to more samples per second would gain level with every extra
        // sample; scaling by the rate ratio keeps its energy per second, hence its loudness.
        response.applyGain ((float) (impulseResponseRate / hostRate));
    }

    // The engine is built from this scaled copy, leaving the stored response untouched for later
    // builds.
    return std::make_unique<MultichannelEngine> (response, setup, headSize, mode);
}

} // namespace zenko
} // namespace juce
