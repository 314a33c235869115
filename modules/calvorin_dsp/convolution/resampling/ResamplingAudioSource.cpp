/*
 * Resamples another source in blocks on demand. getNextAudioBlock first works out how many source
 * samples the block needs. pullInput then slides the unread input, with its two history samples,
 * to the front of a linear buffer and tops it up from the source, low-passing the new part when
 * the rate goes down. Each output sample is interpolated at readPos plus subSampleOffset, and the
 * position then steps by ratio. When the rate goes up, the same per-channel biquad runs on the
 * output instead. prepareToPlay must come first, since it sizes the buffer and filter states that
 * the other calls index.
 */
namespace juce
{
namespace zenko
{

ResamplingAudioSource::ResamplingAudioSource (AudioSource* inputSource, bool deleteInputWhenDeleted, int channels)
    : input (inputSource, deleteInputWhenDeleted),
      numChannels (channels)
{
    jassert (input != nullptr && numChannels > 0);
}

void ResamplingAudioSource::setResamplingRatio (double samplesInPerOutputSample)
{
    jassert (samplesInPerOutputSample > 0.0);
    // The clamp keeps the read position advancing even for a zero or negative ratio, which the
    // assertion only catches in debug builds.
    ratio = jmax (1.0e-6, samplesInPerOutputSample);
}

void ResamplingAudioSource::prepareToPlay (int samplesPerBlockExpected, double sampleRate)
{
    // For example, 512 output samples at 48 kHz with ratio 44100 / 48000 ask the source for 470
    // samples at 44100 Hz.
    const auto scaledBlockSize = roundToInt (samplesPerBlockExpected * ratio);
    input->prepareToPlay (scaledBlockSize, sampleRate * ratio);

    // The 32 extra samples are slack; pullInput still grows the buffer if a block needs more.
    buffer.setSize (numChannels, historyLength + scaledBlockSize + 32);
    filterStates.assign ((size_t) numChannels, {});
    createLowPass (ratio);
    lastRatio = ratio;
    flushBuffers();
}

void ResamplingAudioSource::releaseResources()
{
    input->releaseResources();
    buffer.setSize (numChannels, 0);
}

void ResamplingAudioSource::flushBuffers()
{
    buffer.clear();
    // The history starts as two zeros, so the kernel's x[-2] and x[-1] read silence before the
    // first input sample.
    readPos = historyLength;
    numBuffered = historyLength;
    subSampleOffset = 0.0;
    std::fill (filterStates.begin(), filterStates.end(), FilterState {});
}

void ResamplingAudioSource::pullInput (int numSamplesWanted)
{
    if (numBuffered - readPos >= numSamplesWanted)
        return;

    // Slide the unread part (with its history) to the front, then top up from the source.
    const auto keepFrom = readPos - historyLength;
    const auto numKept = numBuffered - keepFrom;

    for (int ch = 0; ch < numChannels; ++ch)
        std::memmove (buffer.getWritePointer (ch), buffer.getReadPointer (ch, keepFrom), (size_t) numKept * sizeof (float));

    readPos = historyLength;
    numBuffered = numKept;

    const auto needed = historyLength + numSamplesWanted;

    // Existing samples are kept, so the slid input survives the resize.
    if (buffer.getNumSamples() < needed)
        buffer.setSize (numChannels, needed + 32, true, true);

    const auto numToRead = needed - numBuffered;
    AudioSourceChannelInfo readInfo (&buffer, numBuffered, numToRead);
    input->getNextAudioBlock (readInfo);

    // Reducing the rate: band-limit the source before it is interpolated.
    if (ratio > 1.0001)
        for (int ch = 0; ch < numChannels; ++ch)
            applyFilter (buffer.getWritePointer (ch, numBuffered), numToRead, filterStates[(size_t) ch]);

    numBuffered = needed;
}

float ResamplingAudioSource::interpolate (const float* x, double frac) const noexcept
{
    // x points at the sample at the read position; frac in [0, 1) lies between x[0] and x[1].
    const auto t = (float) frac;

    if (interpolation == Interpolation::linear)
        return x[0] + t * (x[1] - x[0]);

    // Lagrange basis over the nodes -2 ... 2, evaluated at t.
    const auto tp2 = t + 2.0f, tp1 = t + 1.0f, tm1 = t - 1.0f, tm2 = t - 2.0f;
    // At t = 0, l0 is 1 and the other weights are 0, so whole-sample positions reproduce the input
    // exactly.
    const auto lm2 = tp1 * t * tm1 * tm2 * (1.0f / 24.0f);
    const auto lm1 = tp2 * t * tm1 * tm2 * (-1.0f / 6.0f);
    const auto l0 = tp2 * tp1 * tm1 * tm2 * (1.0f / 4.0f);
    const auto l1 = tp2 * tp1 * t * tm2 * (-1.0f / 6.0f);
    const auto l2 = tp2 * tp1 * t * tm1 * (1.0f / 24.0f);

    return lm2 * x[-2] + lm1 * x[-1] + l0 * x[0] + l1 * x[1] + l2 * x[2];
}

void ResamplingAudioSource::getNextAudioBlock (const AudioSourceChannelInfo& info)
{
    // Only the coefficients change; the filter states carry on, so a ratio change does not clear
    // the filter.
    if (lastRatio != ratio)
    {
        createLowPass (ratio);
        lastRatio = ratio;
    }

    const auto channelsToProcess = jmin (numChannels, info.buffer->getNumChannels());
    // Ratio 0.91875, 512 samples and offset 0.5 give ceil (470.9) = 471, plus 3 for the kernel's
    // reach ahead, so 474.
    const auto numNeeded = (int) std::ceil (info.numSamples * ratio + subSampleOffset) + lookAhead;
    pullInput (numNeeded);

    for (int m = 0; m < info.numSamples; ++m)
    {
        for (int ch = 0; ch < channelsToProcess; ++ch)
            info.buffer->setSample (ch, info.startSample + m,
                                    interpolate (buffer.getReadPointer (ch, readPos), subSampleOffset));

        // The whole part moves readPos and the fraction stays in [0, 1); from 0.5, a step of
        // 0.91875 gives readPos + 1 and 0.41875.
        subSampleOffset += ratio;
        const auto whole = (int) subSampleOffset;
        readPos += whole;
        subSampleOffset -= whole;
    }

    // Raising the rate: remove the images the interpolation left above the old band.
    if (ratio < 0.9999)
    {
        for (int ch = 0; ch < channelsToProcess; ++ch)
            applyFilter (info.buffer->getWritePointer (ch, info.startSample), info.numSamples, filterStates[(size_t) ch]);
    }
    else if (ratio <= 1.0001 && info.numSamples > 0)
    {
        // Keep the idle filter fed with the latest output, so that a later ratio change starts
        // without a step.
        for (int ch = 0; ch < channelsToProcess; ++ch)
        {
            const auto* end = info.buffer->getReadPointer (ch, info.startSample + info.numSamples - 1);
            auto& fs = filterStates[(size_t) ch];

            // With a single sample there is no earlier output in the block, so the previous newest
            // values shift down instead.
            if (info.numSamples > 1)
                fs.y2 = fs.x2 = *(end - 1);
            else
            {
                fs.y2 = fs.y1;
                fs.x2 = fs.x1;
            }

            fs.y1 = fs.x1 = *end;
        }
    }
}

void ResamplingAudioSource::createLowPass (double frequencyRatio)
{
    // A ratio of 2 puts the cut-off at 0.25 of the filtered rate; the 0.001 floor keeps tan away
    // from zero.
    const auto proportionalRate = frequencyRatio > 1.0 ? 0.5 / frequencyRatio : 0.5 * frequencyRatio;

    // Bilinear-transformed Butterworth, Q = 1/sqrt 2.
    const auto n = 1.0 / std::tan (MathConstants<double>::pi * jmax (0.001, proportionalRate));
    const auto nSquared = n * n;
    const auto c1 = 1.0 / (1.0 + MathConstants<double>::sqrt2 * n + nSquared);

    coefficients[0] = c1;
    coefficients[1] = c1 * 2.0;
    coefficients[2] = c1;
    // These two are feedback terms, which applyFilter subtracts.
    coefficients[3] = c1 * 2.0 * (1.0 - nSquared);
    coefficients[4] = c1 * (1.0 - MathConstants<double>::sqrt2 * n + nSquared);
}

void ResamplingAudioSource::applyFilter (float* samples, int numSamples, FilterState& fs) noexcept
{
    for (int i = 0; i < numSamples; ++i)
    {
        // The state persists across calls, so successive blocks filter as one continuous signal.
        const double in = samples[i];
        const auto out = coefficients[0] * in + coefficients[1] * fs.x1 + coefficients[2] * fs.x2
                         - coefficients[3] * fs.y1 - coefficients[4] * fs.y2;

        fs.x2 = fs.x1;
        fs.x1 = in;
        fs.y2 = fs.y1;
        fs.y1 = out;
        samples[i] = (float) out;
    }
}

} // namespace zenko
} // namespace juce
