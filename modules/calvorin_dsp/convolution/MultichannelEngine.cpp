/*
 * Builds and runs one set of per-channel convolution engines. The constructor cuts the response
 * into parts, each with a SuperConvolutionEngine per output channel. The parts are a head only, or
 * a head plus a tail starting at the head size. A repeatable set instead uses a direct part of the
 * first 64 taps, a delayed head part and a tail. processSamples cuts each channel into chunks of
 * at most the prepared block size, lets the later parts read the input before anything writes the
 * output, and sums the parts.
 */
namespace juce
{
namespace zenko
{

MultichannelEngine::MultichannelEngine (const AudioBuffer<float>& response, const Setup& s, int headSizeSamples, ConvolutionMode mode)
    : setup (s),
      responseLength (response.getNumSamples())
{
    jassert (response.getNumChannels() > 0 && responseLength > 0);
    jassert (headSizeSamples == 0 || (isPowerOfTwo (headSizeSamples) && headSizeSamples >= 64));

    const auto numResponseChannels = response.getNumChannels();
    // At least 1, so the chunk loops in processSamples always advance.
    const auto maxBlock = jmax (1, setup.maximumBlockSize);

    // Engines fed by the same response channel share its spectra; a mono response thus costs
    // one set of spectra, however many channels it serves.
    const auto planning = setup.repeatable ? RealFFT::Planning::repeatable : RealFFT::Planning::measured;

    // Output channel ch takes response channel ch % numResponseChannels. The first
    // numResponseChannels engines own their spectra and the rest share them, which relies on the
    // vector holding only this call's engines. Example: a mono response for two channels builds
    // engines[0] and shares it for channel 1.
    auto makeEngines = [&] (std::vector<std::unique_ptr<SuperConvolutionEngine>>& engines, int offset, int length, int engineBlockSize)
    {
        for (int ch = 0; ch < setup.numChannels; ++ch)
        {
            const auto source = ch % numResponseChannels;

            if (ch >= numResponseChannels)
                engines.push_back (SuperConvolutionEngine::sharingSpectraOf (*engines[(size_t) source]));
            else
                engines.push_back (std::make_unique<SuperConvolutionEngine> (response.getReadPointer (source, offset), length,
                                                                             engineBlockSize, planning));
        }
    };

    if (setup.repeatable)
    {
        const auto numDirect = jmin (directLength, responseLength);
        // Example: a head size of 1024 and 5000 taps give direct taps 0..63, a head part 64..1023
        // in blocks of 64, and a tail 1024..4999 in blocks of 1024. A head size of 64 or less
        // sends everything after the direct taps to the head part.
        const auto headEnd = headSizeSamples > directLength ? jmin (responseLength, headSizeSamples) : responseLength;

        directTaps.setSize (setup.numChannels, directLength);
        directTaps.clear();

        // Tap k goes to index directLength - 1 - k, so taps[63] holds the first tap and meets the
        // newest input in the window.
        for (int ch = 0; ch < setup.numChannels; ++ch)
            for (int k = 0; k < numDirect; ++k)
                directTaps.setSample (ch, directLength - 1 - k, response.getSample (ch % numResponseChannels, k));

        directHistory.setSize (setup.numChannels, 2 * directLength);
        directPosition.assign ((size_t) setup.numChannels, 0);

        if (headEnd > directLength)
            makeEngines (head, directLength, headEnd - directLength, directLength);

        if (responseLength > headEnd)
            makeEngines (tail, headEnd, responseLength - headEnd, headEnd);

        // Repeatable sets ignore the mode argument: their tail is always computed per tail block.
        tailMode = ConvolutionMode::nonUniformCanonical;
        tailScratch.setSize (1, maxBlock);
        headScratch.setSize (1, maxBlock);
        reset();
        return;
    }

    if (headSizeSamples == 0 || mode == ConvolutionMode::uniform)
    {
        makeEngines (head, 0, responseLength, maxBlock);
        tailMode = ConvolutionMode::uniform;
    }
    else
    {
        // The head is capped at the head size. For the tail mode, a head of 1024 with blocks of
        // 256 gives time-distributed, but blocks of 512 (not below 512) give canonical.
        // nonUniformMultiThread lands in the time-distributed branch.
        makeEngines (head, 0, jmin (responseLength, headSizeSamples), maxBlock);

        // Blocks of half the head or more leave no room to spread the tail within a tail block.
        tailMode = (maxBlock < headSizeSamples / 2 && mode != ConvolutionMode::nonUniformCanonical)
                       ? ConvolutionMode::nonUniformTimeDistributed
                       : ConvolutionMode::nonUniformCanonical;

        if (responseLength > headSizeSamples)
        {
            makeEngines (tail, headSizeSamples, responseLength - headSizeSamples, headSizeSamples);

            // Spread the channels' transforms over different calls instead of stacking them.
            const auto maxLag = headSizeSamples / 2 / 6;
            for (size_t ch = 0; ch < tail.size(); ++ch)
                tail[ch]->setScheduleLag (maxLag * (int) ch / jmax (1, (int) tail.size() - 1));
        }
    }

    // Always sized, even without a tail, because its length sets the chunk size in processSamples.
    tailScratch.setSize (1, maxBlock);
}

void MultichannelEngine::reset() noexcept
{
    for (auto& e : head)
        e->reset();

    for (auto& e : tail)
        e->reset();

    tailScratch.clear();
    headScratch.clear();
    directHistory.clear();
    std::fill (directPosition.begin(), directPosition.end(), 0);
}

void MultichannelEngine::processRepeatable (size_t channel, const float* in, float* out, int numSamples) noexcept
{
    auto* headPart = headScratch.getWritePointer (0);
    auto* tailPart = tailScratch.getWritePointer (0);

    // Both late parts read the input before the direct part may overwrite it in place.
    if (channel < head.size())
        head[channel]->processSamplesWithAddedLatency (in, headPart, numSamples);
    else
        FloatVectorOperations::clear (headPart, numSamples);

    if (channel < tail.size())
        tail[channel]->processSamplesWithAddedLatency (in, tailPart, numSamples);
    else
        FloatVectorOperations::clear (tailPart, numSamples);

    const auto* taps = directTaps.getReadPointer ((int) channel);
    auto* history = directHistory.getWritePointer ((int) channel);
    auto& position = directPosition[channel];

    for (int i = 0; i < numSamples; ++i)
    {
        // history[position + 1 .. position + directLength] holds the last directLength inputs,
        // oldest first, matching the reversed taps.
        history[position] = history[position + directLength] = in[i];
        // Trace with directLength 64 at position p: history[p + 64] has just taken the newest
        // input, and history[p + 1] still holds the input from 63 steps back, written when
        // position was p + 1.
        const auto* window = history + position + 1;
        auto sum = 0.0f;

        for (int k = 0; k < directLength; ++k)
            sum += taps[k] * window[k];

        out[i] = sum + headPart[i] + tailPart[i];
        // position stays within 0 .. directLength - 1, so every window fits the 2 * directLength
        // buffer.
        position = position + 1 < directLength ? position + 1 : 0;
    }
}

void MultichannelEngine::processSamples (const dsp::AudioBlock<const float>& input, dsp::AudioBlock<float>& output) noexcept
{
    // A repeatable set may have no head engines (for a response of 64 taps or fewer), so it counts
    // channels from the setup.
    const auto engineChannels = setup.repeatable ? (size_t) setup.numChannels : head.size();
    const auto numChannels = jmin (engineChannels, input.getNumChannels(), output.getNumChannels());
    const auto numSamples = (int) jmin (input.getNumSamples(), output.getNumSamples());

    // Only one of the two loops runs, since each tests setup.repeatable. Chunks match the scratch
    // size: a block of 300 with a scratch of 128 runs 128, 128, then 44.
    for (size_t ch = 0; ch < numChannels && setup.repeatable; ++ch)
        for (int start = 0; start < numSamples; start += tailScratch.getNumSamples())
            processRepeatable (ch, input.getChannelPointer (ch) + start, output.getChannelPointer (ch) + start,
                               jmin (tailScratch.getNumSamples(), numSamples - start));

    for (size_t ch = 0; ch < numChannels && ! setup.repeatable; ++ch)
    {
        const auto* in = input.getChannelPointer (ch);
        auto* out = output.getChannelPointer (ch);

        // The blocks are at most the prepared size, but stay safe if a caller sends more.
        for (int start = 0; start < numSamples; start += tailScratch.getNumSamples())
        {
            const auto n = jmin (tailScratch.getNumSamples(), numSamples - start);
            auto* scratch = tailScratch.getWritePointer (0);

            // The tail reads the input before the head overwrites it when working in place.
            if (! tail.empty())
            {
                if (tailMode == ConvolutionMode::nonUniformTimeDistributed)
                    tail[ch]->processSamplesTimeDistributed (in + start, scratch, n);
                else
                    tail[ch]->processSamplesWithAddedLatency (in + start, scratch, n);
            }

            head[ch]->processSamples (in + start, out + start, n);

            if (! tail.empty())
                FloatVectorOperations::add (out + start, scratch, n);
        }
    }

    // Copies the processed channel 0, so extra output channels repeat its wet signal. With no
    // processed channel they are left untouched.
    for (auto ch = numChannels; ch < output.getNumChannels(); ++ch)
        if (numChannels > 0)
            FloatVectorOperations::copy (output.getChannelPointer (ch), output.getChannelPointer (0), numSamples);
}

} // namespace zenko
} // namespace juce
