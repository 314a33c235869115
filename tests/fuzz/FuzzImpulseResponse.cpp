// The impulse-response loader's decoding: a response with sane size, rate and samples, or a
// refusal (which leaves the spring transparent).
#include "FuzzSupport.h"

extern "C" int LLVMFuzzerTestOneInput (const uint8_t* data, size_t size)
{
    skelvane::fuzz::setUpEnvironment();
    using juce::zenko::AudioDataProcessing;

    juce::AudioBuffer<float> response;
    double rate = 0.0;
    const auto decoded = AudioDataProcessing::decodeAudioData (data, size, 2, response, rate);

    if (! decoded)
    {
        FUZZ_CHECK (response.getNumSamples() == 0);
        return 0;
    }

    FUZZ_CHECK (rate >= AudioDataProcessing::minimumResponseRateHz && rate <= AudioDataProcessing::maximumResponseRateHz);
    FUZZ_CHECK (response.getNumChannels() >= 1 && response.getNumChannels() <= 2);
    FUZZ_CHECK (response.getNumSamples() > 0 && (size_t) response.getNumSamples() <= size);

    for (int ch = 0; ch < response.getNumChannels(); ++ch)
        for (int i = 0; i < response.getNumSamples(); ++i)
            FUZZ_CHECK (std::isfinite (response.getSample (ch, i)));

    // The response also survives the rest of the loader: resampling to a host rate.
    const auto resampled = AudioDataProcessing::resampleAudioData (response, rate, 48000.0, 1);
    FUZZ_CHECK (resampled.getNumSamples() >= 1);
    return 0;
}
