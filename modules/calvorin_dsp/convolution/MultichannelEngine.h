#pragma once

namespace juce
{
namespace zenko
{

/** How the tail of a split response is computed (the numbers are those of the load options). */
enum class ConvolutionMode
{
    nonUniformCanonical = 0,       // tail computed once per tail block
    nonUniformTimeDistributed = 1, // tail work spread over the calls of each tail block
    nonUniformMultiThread = 2,     // treated as time-distributed: no worker thread is used
    uniform = 3                    // one engine over the whole response, no head/tail split
};

/** One complete set of convolution engines for a given response and processing setup: per
    channel a zero-latency head engine and, for long responses, a tail engine that starts where
    the head ends and runs one head size late, so that head + tail is the full convolution with
    no latency.

    The zero-latency head transforms whatever part of its block has arrived at each call, so
    its rounding follows the host's block sizes. A repeatable set (offline processing) splits
    the response three ways instead, each part working on fixed frames: the first directLength
    taps sample by sample, the rest of the head in blocks of directLength run that much late,
    the tail as usual; all transforms are the repeatable ones.

    Built on the loader thread (or in prepare), handed to the audio thread whole, and destroyed
    off the audio thread. processSamples and reset are allocation-free.
*/
class MultichannelEngine
{
public:
    /** What a set was built for; a set is only ever run under the setup it was built for. */
    struct Setup
    {
        double sampleRateHz = 44100.0;
        int maximumBlockSize = 128;
        int numChannels = 2;

        /** Offline: the same bits whatever the host's block sizes and on every run (see
            MultichannelEngine), at a higher cost per sample. */
        bool repeatable = false;

        bool operator== (const Setup& other) const noexcept
        {
            return sampleRateHz == other.sampleRateHz && maximumBlockSize == other.maximumBlockSize
                   && numChannels == other.numChannels && repeatable == other.repeatable;
        }

        bool operator!= (const Setup& other) const noexcept { return ! operator== (other); }
    };

    /** response: already resampled and scaled for setup.sampleRateHz. headSizeSamples: 0 for no
        split, otherwise a power of two of at least 64.
    */
    MultichannelEngine (const AudioBuffer<float>& response, const Setup& setup, int headSizeSamples, ConvolutionMode mode);

    void reset() noexcept;

    /** Convolves min (input, output) samples of each channel; output may alias input. Output
        channels without an engine or input get channel 0. Audio thread.
    */
    void processSamples (const dsp::AudioBlock<const float>& input, dsp::AudioBlock<float>& output) noexcept;

    const Setup& getSetup() const noexcept { return setup; }
    int getResponseLength() const noexcept { return responseLength; }
    bool hasTail() const noexcept { return ! tail.empty(); }
    ConvolutionMode getTailMode() const noexcept { return tailMode; }
    const SuperConvolutionEngine* getHeadEngine (int channel) const noexcept { return head[(size_t) channel].get(); }
    const SuperConvolutionEngine* getTailEngine (int channel) const noexcept { return tail.empty() ? nullptr : tail[(size_t) channel].get(); }

    /** The first taps a repeatable set computes sample by sample. */
    static constexpr int directLength = 64;

private:
    void processRepeatable (size_t channel, const float* in, float* out, int numSamples) noexcept;

    Setup setup;
    int responseLength = 0;
    ConvolutionMode tailMode = ConvolutionMode::nonUniformCanonical;

    std::vector<std::unique_ptr<SuperConvolutionEngine>> head, tail;
    AudioBuffer<float> tailScratch;

    // Repeatable sets: the response's first taps reversed, per channel, and each channel's last
    // inputs written twice over (a window of directLength contiguous samples at every step).
    AudioBuffer<float> directTaps, directHistory, headScratch;
    std::vector<int> directPosition;

    JUCE_DECLARE_NON_COPYABLE (MultichannelEngine)
};

} // namespace zenko
} // namespace juce
