#pragma once

namespace juce
{
namespace zenko
{

/** Zero-latency partitioned convolution with a long impulse response, loaded and prepared in
    the background.

    Loading decodes, resamples and partitions on the "Convolution background loader" thread;
    the finished engine set reaches the audio thread through a slot the audio thread only tries
    to take, and replaces the previous set with a short crossfade. prepare() installs a set for
    the new setup at once, so a response loaded before it is in place from the first block.

    Threads: construction, loads and destruction on the message thread; prepare, reset and
    processSamples on the audio thread (prepare and reset while processing is stopped or from
    the audio thread itself). processSamples never allocates, plans FFTs or waits for a lock.
*/
class SuperConvolution
{
public:
    /** Construction options: the head size in samples (rounded up to a power of two of at
        least 64; 0 for no head/tail split).
    */
    struct Uniform { int headSizeInSamples = 0; };
    struct NonUniformCanonical { int headSizeInSamples = 2048; };
    struct NonUniformTimeDistributed { int headSizeInSamples = 2048; };
    struct NonUniformMultiThread { int headSizeInSamples = 2048; };

    enum class Trim { no = 0, yes = 1 };
    enum class Normalise { no = 0, peak = 1, loudness = 2, loudnessOfNoise = 3 };
    enum class MinimumPhase { no = 0, yes = 1 };
    enum class Resampling { no = 0, linear = 1, lagrange = 2, third = 3 };

    explicit SuperConvolution (const Uniform&);
    explicit SuperConvolution (const NonUniformCanonical&);
    explicit SuperConvolution (const NonUniformTimeDistributed&);
    explicit SuperConvolution (const NonUniformMultiThread&);
    SuperConvolution();
    ~SuperConvolution();

    /** Copies the encoded file (WAV, AIFF) and queues its load; returns at once. Normalise::no
        scales the response by (response rate / host rate), so that a resampled response keeps
        its loudness; loudness normalisation, minimum phase and the third resampler are not
        available and fall back to Normalise::no, MinimumPhase::no and Resampling::lagrange.
        Message thread.
    */
    void loadImpulseResponse (const void* data, size_t sizeInBytes, Trim trim, int trimLengthSamples,
                              Normalise normalise, MinimumPhase minimumPhase, Resampling resampling);

    /** As above, from a decoded buffer (copied) at its own rate. */
    void loadImpulseResponse (const AudioBuffer<float>& response, double responseRateHz, Trim trim,
                              int trimLengthSamples, Normalise normalise, MinimumPhase minimumPhase,
                              Resampling resampling);

    /** Runs queued loads, then builds and installs the engine set for this setup. A repeatable
        set (for offline processing) gives the same bits whatever the block sizes and on every
        run, at a higher cost per sample; see MultichannelEngine. */
    void prepare (const dsp::ProcessSpec& processSpec, bool repeatable = false);

    /** Clears all convolution state; the response stays. */
    void reset() noexcept;

    /** Writes the convolution of input into output (they may be the same block). Does nothing
        until prepared. While isBypassed the input passes unchanged, after a 0.05 s crossfade.
    */
    void processSamples (const dsp::AudioBlock<const float>& input, dsp::AudioBlock<float>& output, bool isBypassed) noexcept;

    /** Always 0: the head engine works sample by sample and hides the tail's block delay. */
    int getLatency() const noexcept { return 0; }

    /** Length of the crossfade when a new response replaces the old one, and how long the old
        one keeps full level before it starts.
    */
    void setInterpolationTime (double interpolationSeconds, double holdSeconds = 0.0);

    /** True while a queued load has not finished building its engine set. Message thread. */
    bool isLoading() const noexcept;

    /** Length in samples of the response now installed for processing (after resampling). */
    int getCurrentResponseLength() const noexcept;

    /** The head size, rounded, and whether the installed set computes its tail time-distributed. */
    int getHeadSize() const noexcept;
    bool isTailTimeDistributed() const noexcept;

    /** Crossfades between the convolved and the unchanged signal when bypass is switched. */
    class Mixer
    {
    public:
        void prepare (const dsp::ProcessSpec& processSpec);
        void reset() noexcept;

        /** Runs process (input, output) unless fully bypassed, and mixes per the bypass ramps. */
        template <typename ProcessFn>
        void processSamples (const dsp::AudioBlock<const float>& input, dsp::AudioBlock<float>& output,
                             bool isBypassed, ProcessFn&& process) noexcept;

        bool isFullyBypassed() const noexcept { return ! wetGain.isSmoothing (0) && wetGain.getTargetValue (0) == 0.0f; }

    private:
        AudioBuffer<float> dryBuffer;
        LinearSmoothedValue<float> wetGain;
    };

private:
    class Impl;
    class ConvolverThread;

    SuperConvolution (ConvolutionMode mode, int headSizeInSamples);

    void postCommand (ConvolutionMessageQueue::Command command);
    ConvolutionLoadOptions makeOptions (Trim, int trimLengthSamples, Normalise, MinimumPhase, Resampling) const;

    float referenceLoudnessLufs = -60.0f;
    double lastLoadRequestMs = 0.0;
    int maximumBlockSize = 0;
    std::unique_ptr<ConvolutionMessageQueue> messageQueue;
    std::unique_ptr<ConvolverThread> convolverThread;
    std::unique_ptr<Impl> impl;
    Mixer mixer;
    bool isPrepared = false;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (SuperConvolution)
};

/** Queues a load of an impulse-response file, with the options the plug-in uses. Message thread;
    returns false when the file cannot be read.
*/
bool setImpulseResponse (SuperConvolution& convolution, const File& file,
                         SuperConvolution::Resampling resampling = SuperConvolution::Resampling::lagrange);

} // namespace zenko
} // namespace juce
