namespace juce
{
namespace zenko
{

namespace
{
// The channel count a WAV file's format chunk declares, or 0 when the data is not a WAV file
// or has no format chunk.
int declaredWaveChannels (const void* data, size_t sizeInBytes) noexcept
{
    const auto* bytes = static_cast<const char*> (data);

    if (sizeInBytes < 12 || (std::memcmp (bytes, "RIFF", 4) != 0 && std::memcmp (bytes, "RF64", 4) != 0)
        || std::memcmp (bytes + 8, "WAVE", 4) != 0)
        return 0;

    for (size_t pos = 12; pos + 8 <= sizeInBytes;)
    {
        const auto chunkSize = (size_t) ByteOrder::littleEndianInt (bytes + pos + 4);

        if (std::memcmp (bytes + pos, "fmt ", 4) == 0)
            return pos + 12 <= sizeInBytes ? (int) ByteOrder::littleEndianShort (bytes + pos + 10) : 0;

        if (chunkSize > sizeInBytes)
            break;

        pos += 8 + chunkSize + (chunkSize & 1);
    }

    return 0;
}
} // namespace

bool AudioDataProcessing::decodeAudioData (const void* data, size_t sizeInBytes, int maxChannels,
                                           AudioBuffer<float>& result, double& sampleRateHz)
{
    result.setSize (0, 0);
    sampleRateHz = 0.0;

    if (data == nullptr || sizeInBytes == 0)
        return false;

    // The framework's WAV reader names the channels of a layout as it opens the file, and its
    // channel type only reaches so far; a header claiming more channels is damaged anyway.
    constexpr int maximumFileChannels = 128;

    if (declaredWaveChannels (data, sizeInBytes) > maximumFileChannels)
        return false;

    AudioFormatManager formats;
    formats.registerBasicFormats();

    auto stream = std::make_unique<MemoryInputStream> (data, sizeInBytes, false);
    std::unique_ptr<AudioFormatReader> reader (formats.createReaderFor (std::move (stream)));

    // A header may claim any length and rate: the length is held to what the data can carry,
    // and only rates a response can really have are taken, so that a damaged file can neither
    // ask for gigabytes here nor for an absurd resampling ratio later.
    if (reader == nullptr || reader->numChannels == 0 || reader->bitsPerSample <= 0
        || ! (reader->sampleRate >= minimumResponseRateHz && reader->sampleRate <= maximumResponseRateHz))
        return false;

    const auto bytesPerFrame = jmax ((int64) 1, (int64) reader->numChannels * (int64) reader->bitsPerSample / 8);
    const auto framesInData = (int64) sizeInBytes / bytesPerFrame;
    const auto framesInDuration = (int64) (maximumResponseSeconds * reader->sampleRate);
    const auto numSamples = (int) jmin (reader->lengthInSamples, framesInData, framesInDuration, (int64) maximumResponseLength);

    if (numSamples <= 0)
        return false;

    const auto numChannels = jmin ((int) reader->numChannels, maxChannels);
    result.setSize (numChannels, numSamples);

    if (! reader->read (&result, 0, numSamples, 0, true, numChannels > 1))
    {
        result.setSize (0, 0);
        return false;
    }

    // A float file may hold NaN or infinity, which would poison every later output.
    for (int ch = 0; ch < numChannels; ++ch)
    {
        const auto* samples = result.getReadPointer (ch);

        for (int i = 0; i < numSamples; ++i)
        {
            if (! std::isfinite (samples[i]))
            {
                result.setSize (0, 0);
                return false;
            }
        }
    }

    sampleRateHz = reader->sampleRate;
    return true;
}

AudioBuffer<float> AudioDataProcessing::resampleAudioData (const AudioBuffer<float>& source, double sourceRateHz,
                                                           double destRateHz, int interpolationMode)
{
    if (sourceRateHz == destRateHz || source.getNumSamples() == 0)
        return source;

    const auto ratio = sourceRateHz / destRateHz;
    const auto numChannels = source.getNumChannels();
    const auto numOut = jmax (1, (int) std::lround (source.getNumSamples() / ratio));

    // MemoryAudioSource plays from its own copy and gives silence past the end, which is what
    // the interpolator's look-ahead should see.
    AudioBuffer<float> sourceCopy (source);
    MemoryAudioSource memorySource (sourceCopy, false, false);
    ResamplingAudioSource resampler (&memorySource, false, numChannels);
    resampler.setResamplingRatio (ratio);
    resampler.setInterpolation (interpolationMode == 0 ? ResamplingAudioSource::Interpolation::linear
                                                       : ResamplingAudioSource::Interpolation::lagrange);

    constexpr int chunk = 4096;
    resampler.prepareToPlay (chunk, destRateHz);

    AudioBuffer<float> result (numChannels, numOut);

    for (int start = 0; start < numOut; start += chunk)
        resampler.getNextAudioBlock (AudioSourceChannelInfo (&result, start, jmin (chunk, numOut - start)));

    resampler.releaseResources();
    return result;
}

void AudioDataProcessing::trimAudioData (AudioBuffer<float>& buffer, float thresholdDb)
{
    const auto threshold = Decibels::decibelsToGain (thresholdDb);
    const auto numSamples = buffer.getNumSamples();

    auto isAudible = [&] (int i)
    {
        for (int ch = 0; ch < buffer.getNumChannels(); ++ch)
            if (std::abs (buffer.getSample (ch, i)) > threshold)
                return true;

        return false;
    };

    int first = 0;
    while (first < numSamples && ! isAudible (first))
        ++first;

    int last = numSamples - 1;
    while (last >= first && ! isAudible (last))
        --last;

    const auto newLength = last - first + 1;

    if (newLength <= 0)
    {
        buffer.setSize (buffer.getNumChannels(), 0);
        return;
    }

    if (first > 0)
        for (int ch = 0; ch < buffer.getNumChannels(); ++ch)
            std::memmove (buffer.getWritePointer (ch), buffer.getReadPointer (ch, first), (size_t) newLength * sizeof (float));

    buffer.setSize (buffer.getNumChannels(), newLength, true);
}

void AudioDataProcessing::normaliseAudioData (AudioBuffer<float>& buffer)
{
    const auto peak = buffer.getMagnitude (0, buffer.getNumSamples());

    if (peak > 0.0f)
        buffer.applyGain (1.0f / peak);
}

} // namespace zenko
} // namespace juce
