#pragma once

namespace juce
{
namespace zenko
{

/** Offline helpers that shape an impulse response before it is partitioned. They allocate and
    belong on the loader thread (or wherever processing is stopped).
*/
struct AudioDataProcessing
{
    /** Longest response taken from a file, in samples and in seconds (which bounds what
        resampling to a host rate makes of it); longer ones are cut. */
    static constexpr int maximumResponseLength = 1 << 22;
    static constexpr double maximumResponseSeconds = 60.0;
    /** Rates outside this range mark a damaged file. */
    static constexpr double minimumResponseRateHz = 1000.0, maximumResponseRateHz = 768000.0;

    /** Decodes any basic format (WAV here) into at most maxChannels channels. Returns false, with
        the buffer emptied, when the data cannot be decoded, holds non-finite samples or claims a
        rate outside [minimumResponseRateHz, maximumResponseRateHz].
    */
    static bool decodeAudioData (const void* data, size_t sizeInBytes, int maxChannels,
                                 AudioBuffer<float>& result, double& sampleRateHz);

    /** Runs the buffer once through a ResamplingAudioSource (interpolationMode 0 linear,
        1 Lagrange), giving round (length * destRate / sourceRate) samples, at least one.
        Equal rates copy.
    */
    static AudioBuffer<float> resampleAudioData (const AudioBuffer<float>& source, double sourceRateHz,
                                                 double destRateHz, int interpolationMode);

    /** Cuts leading and trailing samples that stay below thresholdDb (relative to full scale)
        on every channel. An all-silent buffer becomes empty.
    */
    static void trimAudioData (AudioBuffer<float>& buffer, float thresholdDb = -80.0f);

    /** Scales the buffer so that its peak is 1 (a silent buffer is left alone). */
    static void normaliseAudioData (AudioBuffer<float>& buffer);
};

} // namespace zenko
} // namespace juce
