namespace juce
{
namespace zenko
{

namespace
{
// The framework's WAV reader trusts a header further than a damaged file deserves: it allocates
// and walks whatever size a metadata chunk claims, and names the channels of any count it is
// told, beyond what its channel type can hold. Such headers are refused before it sees them;
// only the audio data chunk may claim more than the file holds (it is cut later).
bool isPlausibleWave (const void* data, size_t sizeInBytes) noexcept
{
    constexpr int maximumFileChannels = 128;
    const auto* bytes = static_cast<const char*> (data);

    if (sizeInBytes < 12 || (std::memcmp (bytes, "RIFF", 4) != 0 && std::memcmp (bytes, "RF64", 4) != 0)
        || std::memcmp (bytes + 8, "WAVE", 4) != 0)
        return true;

    for (size_t pos = 12; pos + 8 <= sizeInBytes;)
    {
        const auto* chunk = bytes + pos;
        const auto chunkSize = (size_t) ByteOrder::littleEndianInt (chunk + 4);
        const auto remaining = sizeInBytes - pos - 8;

        if (std::memcmp (chunk, "data", 4) == 0)
        {
            if (chunkSize > remaining)
                break;
        }
        else if (chunkSize > remaining)
        {
            return false;
        }

        if (std::memcmp (chunk, "fmt ", 4) == 0 && chunkSize >= 4
            && ByteOrder::littleEndianShort (chunk + 10) > maximumFileChannels)
            return false;

        pos += 8 + chunkSize + (chunkSize & 1);
    }

    return true;
}
} // namespace

bool AudioDataProcessing::decodeAudioData (const void* data, size_t sizeInBytes, int maxChannels,
                                           AudioBuffer<float>& result, double& sampleRateHz)
{
    result.setSize (0, 0);
    sampleRateHz = 0.0;

    if (data == nullptr || sizeInBytes == 0)
        return false;

    if (! isPlausibleWave (data, sizeInBytes))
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
