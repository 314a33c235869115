#pragma once

namespace juce
{
namespace zenko
{

/** Pulls audio from another source at a different rate, with linear or 5-point Lagrange
    interpolation.

    Aliasing is held back by a second-order Butterworth low-pass, placed as the framework's own
    resampler places it: before the interpolation when reducing the rate (cut-off at 0.5 / ratio
    of the source band) and after it when raising the rate (cut-off at 0.5 * ratio).

    Unlike a streaming interpolator with a history line, the Lagrange kernel here is centred on
    the read position (two samples either side), so a resampled impulse response stays aligned
    with the original instead of arriving two source samples late.

    Meant for offline work on the loader thread: getNextAudioBlock may grow its buffer.
*/
class ResamplingAudioSource : public AudioSource
{
public:
    enum class Interpolation
    {
        linear = 0,
        lagrange = 1
    };

    ResamplingAudioSource (AudioSource* inputSource, bool deleteInputWhenDeleted, int numChannels);

    /** Source samples consumed per output sample, e.g. 44100 / 48000 to go from 44.1 to 48 kHz. */
    void setResamplingRatio (double samplesInPerOutputSample);
    void setInterpolation (Interpolation newInterpolation) noexcept { interpolation = newInterpolation; }

    void prepareToPlay (int samplesPerBlockExpected, double sampleRate) override;
    void releaseResources() override;
    void getNextAudioBlock (const AudioSourceChannelInfo& info) override;

    /** Forgets all buffered input and filter state. */
    void flushBuffers();

private:
    struct FilterState
    {
        double x1 = 0, x2 = 0, y1 = 0, y2 = 0;
    };

    void createLowPass (double frequencyRatio);
    void applyFilter (float* samples, int numSamples, FilterState& state) noexcept;
    void pullInput (int numSamplesWanted);
    float interpolate (const float* history, double frac) const noexcept;

    // Samples kept before the read position: the Lagrange kernel reaches two back.
    static constexpr int historyLength = 2;
    // Samples needed from the read position on: the kernel reaches two ahead.
    static constexpr int lookAhead = 3;

    OptionalScopedPointer<AudioSource> input;
    const int numChannels;
    double ratio = 1.0, lastRatio = 0.0;
    Interpolation interpolation = Interpolation::lagrange;

    // Linear store: [0, readPos) is history, [readPos, numBuffered) is unread input.
    AudioBuffer<float> buffer;
    int readPos = historyLength, numBuffered = historyLength;
    double subSampleOffset = 0.0;

    double coefficients[5] {};
    std::vector<FilterState> filterStates;
};

} // namespace zenko
} // namespace juce
