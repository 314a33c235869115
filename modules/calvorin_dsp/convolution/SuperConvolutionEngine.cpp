namespace juce
{
namespace zenko
{

namespace
{
// The spectral loops are most of the convolution's cost; an AVX2/FMA build of them, picked at
// load time where the processor has it, runs 20-30 % faster even where memory bandwidth limits.
// ThreadSanitizer cannot run the load-time resolver (it runs before the sanitizer's own start).
#if defined(__x86_64__) && defined(__GNUC__) && ! defined(__clang__) && ! defined(__SANITIZE_THREAD__)
 #define CALVORIN_SPECTRAL_LOOP __attribute__ ((target_clones ("arch=x86-64-v3", "default")))
#else
 #define CALVORIN_SPECTRAL_LOOP
#endif

int blockSizeFor (int requested) noexcept
{
    return (int) nextPowerOfTwo (jmax (1, requested));
}

// Long parts under small blocks would need very many short segments; a 4B transform makes
// each segment three blocks long at the price of a ring three times longer.
int fftSizeFor (int blockSize, int numSamples) noexcept
{
    constexpr int longResponse = 8191;
    return (blockSize > 128 || numSamples <= longResponse) ? 2 * blockSize : 4 * blockSize;
}

// acc += a * b over interleaved complex arrays (numFloats = 2 * bins).
CALVORIN_SPECTRAL_LOOP void multiplyAccumulate (float* __restrict acc, const float* __restrict a, const float* __restrict b, int numFloats) noexcept
{
    for (int i = 0; i < numFloats; i += 2)
    {
        const auto ar = a[i], ai = a[i + 1], br = b[i], bi = b[i + 1];
        acc[i] += ar * br - ai * bi;
        acc[i + 1] += ar * bi + ai * br;
    }
}

// out = acc + a * b over interleaved complex arrays.
CALVORIN_SPECTRAL_LOOP void multiplyAdd (float* __restrict out, const float* __restrict acc, const float* __restrict a,
                  const float* __restrict b, int numFloats) noexcept
{
    for (int i = 0; i < numFloats; i += 2)
    {
        const auto ar = a[i], ai = a[i + 1], br = b[i], bi = b[i + 1];
        out[i] = acc[i] + ar * br - ai * bi;
        out[i + 1] = acc[i + 1] + ar * bi + ai * br;
    }
}

CALVORIN_SPECTRAL_LOOP void addTo (float* __restrict dest, const float* __restrict a, const float* __restrict b, int n) noexcept
{
    for (int i = 0; i < n; ++i)
        dest[i] = a[i] + b[i];
}
} // namespace

//==============================================================================
SuperConvolutionEngine::SuperConvolutionEngine (const float* samples, int numSamples, int requestedBlockSize, RealFFT::Planning planning)
    : blockSize (blockSizeFor (requestedBlockSize)),
      fftSize (fftSizeFor (blockSize, numSamples)),
      fft (fftSize, planning)
{
    responseLength = jmax (0, numSamples);
    numBins = fftSize / 2 + 1;
    spectrumStride = AlignedBuffer::roundUpToAlignedLength (2 * numBins);

    const auto segmentLength = fftSize - blockSize;
    numSegments = responseLength / segmentLength + 1;
    numInputSegments = (responseLength > 8191 && blockSize <= 128) ? 3 * numSegments : numSegments;
    ringStep = numInputSegments / numSegments;

    auto ownSpectra = std::make_shared<Spectra>();
    ownSpectra->data.allocate (numSegments * spectrumStride);

    // The transforms are not normalised; folding 1/F into the response saves a pass per block.
    const auto scale = 1.0f / (float) fftSize;
    AlignedBuffer frame (fftSize);

    for (int s = 0; s < numSegments; ++s)
    {
        frame.clear();
        const auto start = s * segmentLength;
        const auto count = jmin (segmentLength, responseLength - start);

        for (int i = 0; i < count; ++i)
            frame.get()[i] = samples[start + i] * scale;

        fft.forward (frame.get(), ownSpectra->data.get (s * spectrumStride));
    }

    spectra = std::move (ownSpectra);
    allocateState();
}

SuperConvolutionEngine::SuperConvolutionEngine (SharedSpectraTag, const SuperConvolutionEngine& other)
    : blockSize (other.blockSize),
      fftSize (other.fftSize),
      numBins (other.numBins),
      spectrumStride (other.spectrumStride),
      numSegments (other.numSegments),
      numInputSegments (other.numInputSegments),
      ringStep (other.ringStep),
      responseLength (other.responseLength),
      fft (other.fftSize, other.fft.getPlanning()),
      spectra (other.spectra)
{
    allocateState();
}

std::unique_ptr<SuperConvolutionEngine> SuperConvolutionEngine::sharingSpectraOf (const SuperConvolutionEngine& other)
{
    return std::unique_ptr<SuperConvolutionEngine> (new SuperConvolutionEngine (SharedSpectraTag {}, other));
}

void SuperConvolutionEngine::allocateState()
{
    ring.data.allocate (numInputSegments * spectrumStride);
    spectrum.data.allocate (spectrumStride);
    accumulators.data.allocate (2 * spectrumStride);
    inputFrame.allocate (fftSize);
    resultFrame.allocate (fftSize);
    overlap.allocate (fftSize - blockSize);

    halfBlock = jmax (1, blockSize / 2);
    halfBlockBuffers.allocate (2 * AlignedBuffer::roundUpToAlignedLength (halfBlock));
    outputBuffer.allocate (blockSize);

    // Relative cost of one transform against one segment's multiply-accumulate: measured at
    // about 4.5 for F = 4096 (7 us against 1.5 us); log2 F / 2 - 1.5 follows it well enough.
    fftWeight = jmax (1, roundToInt (std::log2 ((double) fftSize) / 2.0 - 1.5));
    earlySegments = (numSegments - 1) / 2;

    reset();
}

void SuperConvolutionEngine::reset() noexcept
{
    ring.data.clear();
    accumulators.data.clear();
    inputFrame.clear();
    resultFrame.clear();
    overlap.clear();
    halfBlockBuffers.clear();
    outputBuffer.clear();

    position = 0;
    ringIndex = 0;
    collectorIndex = 0;
    halfBlockPosition = 0;
    cyclePosition = 0;
    hasPending = false;
    pendingHalf = 0;
    stage = Stage::done;
    segmentsDone = 0;
    weightDone = 0;
    weightTotal = 0;
    accumulatorInUse = 0;
}

//==============================================================================
void SuperConvolutionEngine::setScheduleLag (int lagSamples) noexcept
{
    scheduleLagSamples = jlimit (0, halfBlock / 6, lagSamples);
}

void SuperConvolutionEngine::transformInputFrame() noexcept
{
    fft.forward (inputFrame.get(), ringSpectrum (ringIndex));
}

void SuperConvolutionEngine::accumulateOlderSegments (float* acc, int firstSegment, int endSegment) noexcept
{
    for (int s = firstSegment; s < endSegment; ++s)
        multiplyAccumulate (acc, ringSpectrum (ringSlotForSegment (s)), irSpectrum (s), 2 * numBins);
}

void SuperConvolutionEngine::addNewestSegment (const float* acc) noexcept
{
    multiplyAdd (spectrum.data.get(), acc, ringSpectrum (ringIndex), irSpectrum (0), 2 * numBins);
}

void SuperConvolutionEngine::finishBlock() noexcept
{
    std::fill (inputFrame.get(), inputFrame.get() + blockSize, 0.0f);

    // With F = 4B the overlap reaches two blocks further than the next one.
    auto* result = resultFrame.get();
    auto* ov = overlap.get();

    for (int i = 0; i < fftSize - 2 * blockSize; ++i)
        result[blockSize + i] += ov[blockSize + i];

    std::copy (result + blockSize, result + fftSize, ov);

    ringIndex = ringIndex > 0 ? ringIndex - 1 : numInputSegments - 1;
}

//==============================================================================
void SuperConvolutionEngine::processSamples (const float* input, float* output, int numSamples) noexcept
{
    auto* acc = accumulator (0);

    for (int done = 0; done < numSamples;)
    {
        const auto n = jmin (numSamples - done, blockSize - position);

        std::copy (input + done, input + done + n, inputFrame.get() + position);
        transformInputFrame();

        if (position == 0)
        {
            std::fill (acc, acc + spectrumStride, 0.0f);
            accumulateOlderSegments (acc, 1, numSegments);
        }

        addNewestSegment (acc);
        fft.inverse (spectrum.data.get(), resultFrame.get());
        addTo (output + done, resultFrame.get (position), overlap.get (position), n);

        position += n;
        done += n;

        if (position == blockSize)
        {
            finishBlock();
            position = 0;
        }
    }
}

void SuperConvolutionEngine::processSamplesWithAddedLatency (const float* input, float* output, int numSamples) noexcept
{
    auto* acc = accumulator (0);

    for (int done = 0; done < numSamples;)
    {
        const auto n = jmin (numSamples - done, blockSize - position);

        std::copy (input + done, input + done + n, inputFrame.get() + position);
        // outputBuffer holds the previous block's finished samples.
        std::copy (outputBuffer.get (position), outputBuffer.get (position + n), output + done);

        position += n;
        done += n;

        if (position == blockSize)
        {
            transformInputFrame();
            std::fill (acc, acc + spectrumStride, 0.0f);
            accumulateOlderSegments (acc, 1, numSegments);
            addNewestSegment (acc);
            fft.inverse (spectrum.data.get(), resultFrame.get());
            addTo (outputBuffer.get(), resultFrame.get(), overlap.get(), blockSize);
            finishBlock();
            position = 0;
        }
    }
}

//==============================================================================
/*  Time-distributed schedule.

    Input is collected in half-blocks of D = B / 2 samples. When a half-block is complete it
    becomes the pending one and is processed during the next half-block; its D output samples
    are played during the one after that, so the output is B samples late, as with
    processSamplesWithAddedLatency.

    Processing a pending half-block is a short pipeline: transform the frame, multiply in the
    newest segment, inverse transform, write the output (and, after the second half, finish
    the block). The expensive part, the N - 1 older segments, only depends on spectra of
    blocks that are already complete, so the sum for the next block starts as soon as the
    current block's second half is out, and is spread over two half-blocks instead of one:
    roughly half of it while the second half is pending, the rest while the next first half
    is pending, before its newest-segment stage. Two accumulators alternate so that the second
    half can still use the sum of its own block.

    Each call does as many weighted steps as keep the pipeline 1.5 times ahead of an even
    pace through the half-block, so it is normally done after two thirds of it; whatever is
    left at the boundary is finished there. A schedule lag of up to D / 6 shifts that pace, so
    that the channels of a set do their transforms in different calls.
*/
int SuperConvolutionEngine::weightOf (Stage s) const noexcept
{
    switch (s)
    {
        case Stage::transform:
        case Stage::inverse:         return fftWeight;
        case Stage::accumulateRest:  return jmax (0, numSegments - 1 - segmentsDone);
        case Stage::accumulateEarly: return jmax (0, earlySegments - segmentsDone);
        case Stage::newest:
        case Stage::output:          return 1;
        case Stage::done:            return 0;
    }

    return 0;
}

void SuperConvolutionEngine::startPendingHalfBlock() noexcept
{
    stage = Stage::transform;
    weightDone = 0;
    weightTotal = weightOf (Stage::transform) + weightOf (Stage::newest) + weightOf (Stage::inverse)
                  + weightOf (Stage::output)
                  + (pendingHalf == 0 ? weightOf (Stage::accumulateRest) : earlySegments);
}

bool SuperConvolutionEngine::runPipelineStep() noexcept
{
    const auto nextAccumulator = 1 - accumulatorInUse;
    auto* nextAcc = accumulator (nextAccumulator);

    switch (stage)
    {
        case Stage::transform:
        {
            const auto* pending = halfBlockBuffers.get ((1 - collectorIndex) * AlignedBuffer::roundUpToAlignedLength (halfBlock));
            std::copy (pending, pending + halfBlock, inputFrame.get (pendingHalf * halfBlock));
            transformInputFrame();
            weightDone += fftWeight;
            stage = pendingHalf == 0 ? Stage::accumulateRest : Stage::newest;
            return true;
        }

        case Stage::accumulateRest:
        case Stage::accumulateEarly:
        {
            const auto end = stage == Stage::accumulateRest ? numSegments - 1 : earlySegments;

            if (segmentsDone < end)
            {
                // Segment s (1-based) pairs with the ring slot s steps behind the current one.
                accumulateOlderSegments (nextAcc, segmentsDone + 1, segmentsDone + 2);
                ++segmentsDone;
                ++weightDone;
                return true;
            }

            if (stage == Stage::accumulateEarly)
            {
                stage = Stage::done;
                return false;
            }

            // The new block's sum is complete: it becomes the one in use for both halves.
            accumulatorInUse = nextAccumulator;
            segmentsDone = 0;
            stage = Stage::newest;
            return true;
        }

        case Stage::newest:
        {
            addNewestSegment (accumulator (accumulatorInUse));
            ++weightDone;
            stage = Stage::inverse;
            return true;
        }

        case Stage::inverse:
            fft.inverse (spectrum.data.get(), resultFrame.get());
            weightDone += fftWeight;
            stage = Stage::output;
            return true;

        case Stage::output:
        {
            // The half of the output buffer that is not being played now is the one played next.
            const auto offset = pendingHalf * halfBlock;
            addTo (outputBuffer.get (offset), resultFrame.get (offset), overlap.get (offset), halfBlock);
            ++weightDone;

            if (pendingHalf == 0)
            {
                stage = Stage::done;
                return false;
            }

            finishBlock();
            std::fill (nextAcc, nextAcc + spectrumStride, 0.0f);
            segmentsDone = 0;
            stage = Stage::accumulateEarly;
            return true;
        }

        case Stage::done:
            return false;
    }

    return false;
}

void SuperConvolutionEngine::runPipelineUntil (int targetWeight) noexcept
{
    while (weightDone < targetWeight && runPipelineStep())
    {
    }
}

void SuperConvolutionEngine::processSamplesTimeDistributed (const float* input, float* output, int numSamples) noexcept
{
    const auto collectorStride = AlignedBuffer::roundUpToAlignedLength (halfBlock);

    for (int done = 0; done < numSamples;)
    {
        const auto n = jmin (numSamples - done, halfBlock - halfBlockPosition);

        std::copy (input + done, input + done + n, halfBlockBuffers.get (collectorIndex * collectorStride + halfBlockPosition));
        std::copy (outputBuffer.get (cyclePosition), outputBuffer.get (cyclePosition + n), output + done);

        done += n;
        halfBlockPosition += n;
        cyclePosition = (cyclePosition + n) % blockSize;

        if (hasPending && halfBlockPosition > scheduleLagSamples)
        {
            // 1.5 x the even pace, rounded up, in integer arithmetic.
            const auto elapsed = (int64) (halfBlockPosition - scheduleLagSamples);
            const auto target = (int) std::min<int64> ((int64) weightTotal, (3 * weightTotal * elapsed + 2 * halfBlock - 1) / (2 * halfBlock));
            runPipelineUntil (target);
        }

        if (halfBlockPosition == halfBlock)
        {
            if (hasPending)
                runPipelineUntil (std::numeric_limits<int>::max());

            // The half just collected is the first half of the block when the cycle is at D.
            pendingHalf = cyclePosition == halfBlock ? 0 : 1;
            collectorIndex = 1 - collectorIndex;
            halfBlockPosition = 0;
            hasPending = true;
            startPendingHalfBlock();
        }
    }
}

} // namespace zenko
} // namespace juce
