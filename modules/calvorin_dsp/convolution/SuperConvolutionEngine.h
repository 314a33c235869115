#pragma once

namespace juce
{
namespace zenko
{

/** A uniformly partitioned overlap-add convolver for one channel and one part of an impulse
    response.

    The block size B is rounded up to a power of two; the FFT size F is 2B, or 4B for small
    blocks over long responses, where fewer, longer segments cost less per block. Each of the
    N segments of the response holds F - B samples and is stored as a spectrum; the input
    spectra of the last M blocks sit in a ring that is walked M / N slots per segment.

    Three ways to run it, all allocation-free and safe on the audio thread:
    - processSamples: no latency; every call costs one forward and one inverse FFT, and the
      older segments are multiplied in once per block.
    - processSamplesWithAddedLatency: output B samples late; all work happens once per block.
    - processSamplesTimeDistributed: output B samples late, with the per-block work spread
      evenly over the calls of the block (see the .cpp for the schedule).
    A tail engine over samples [B, ...) of a response run in either late mode therefore joins a
    zero-latency head engine seamlessly.
*/
class SuperConvolutionEngine
{
public:
    /** Copies and partitions numSamples samples; blockSize is rounded up to a power of two.
        Message or loader thread.
    */
    SuperConvolutionEngine (const float* samples, int numSamples, int blockSize,
                            RealFFT::Planning planning = RealFFT::Planning::measured);

    /** A fresh engine that shares the (read-only) response spectra of another one, for a
        second channel served by the same response channel.
    */
    static std::unique_ptr<SuperConvolutionEngine> sharingSpectraOf (const SuperConvolutionEngine& other);

    /** Clears every input, overlap and pipeline state; the response stays. */
    void reset() noexcept;

    /** Time-distributed mode: starts each half-block's work this many samples late (at most
        D / 6), so that engines running side by side do their transforms in different calls.
    */
    void setScheduleLag (int lagSamples) noexcept;

    void processSamples (const float* input, float* output, int numSamples) noexcept;
    void processSamplesWithAddedLatency (const float* input, float* output, int numSamples) noexcept;
    void processSamplesTimeDistributed (const float* input, float* output, int numSamples) noexcept;

    int getBlockSize() const noexcept { return blockSize; }
    int getFFTSize() const noexcept { return fftSize; }
    int getNumSegments() const noexcept { return numSegments; }
    int getNumInputSegments() const noexcept { return numInputSegments; }
    int getResponseLength() const noexcept { return responseLength; }

private:
    // Interleaved complex spectra, one every spectrumStride floats.
    struct Spectra
    {
        AlignedBuffer data;
    };

    struct SharedSpectraTag {};
    SuperConvolutionEngine (SharedSpectraTag, const SuperConvolutionEngine& other);

    void allocateState();

    const float* irSpectrum (int segment) const noexcept { return spectra->data.get (segment * spectrumStride); }
    float* ringSpectrum (int slot) noexcept { return ring.data.get (slot * spectrumStride); }
    float* accumulator (int index) noexcept { return accumulators.data.get (index * spectrumStride); }
    int ringSlotForSegment (int segment) const noexcept { return (ringIndex + segment * ringStep) % numInputSegments; }

    // The block's running spectrum: the input frame as far as it is filled.
    void transformInputFrame() noexcept;
    void accumulateOlderSegments (float* acc, int firstSegment, int endSegment) noexcept;
    // spectrum <- acc + newest input spectrum * segment 0
    void addNewestSegment (const float* acc) noexcept;
    // After the last sample of a block: keep what spills into later blocks, step the ring.
    void finishBlock() noexcept;

    // Time-distributed pipeline
    enum class Stage
    {
        transform,
        accumulateRest,
        newest,
        inverse,
        output,
        accumulateEarly,
        done
    };

    void startPendingHalfBlock() noexcept;
    void runPipelineUntil (int targetWeight) noexcept;
    bool runPipelineStep() noexcept;
    int weightOf (Stage stage) const noexcept;

    int blockSize = 0, fftSize = 0, numBins = 0, spectrumStride = 0;
    int numSegments = 0, numInputSegments = 0, ringStep = 1, responseLength = 0;

    RealFFT fft;
    std::shared_ptr<const Spectra> spectra;
    Spectra ring, spectrum, accumulators;
    AlignedBuffer inputFrame, resultFrame, overlap;

    int position = 0, ringIndex = 0;

    // Time-distributed state: half-block D = B / 2.
    int halfBlock = 0, fftWeight = 1, earlySegments = 0, scheduleLagSamples = 0;
    AlignedBuffer halfBlockBuffers, outputBuffer;
    int collectorIndex = 0, halfBlockPosition = 0, cyclePosition = 0;
    bool hasPending = false;
    int pendingHalf = 0;
    Stage stage = Stage::done;
    int segmentsDone = 0, weightDone = 0, weightTotal = 0;
    int accumulatorInUse = 0;

    JUCE_DECLARE_NON_COPYABLE (SuperConvolutionEngine)
};

} // namespace zenko
} // namespace juce
