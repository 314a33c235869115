#pragma once

namespace juce
{
namespace zenko
{

/** A scrolling min/max picture of several signals, one band per trace, newest on the right.

    The audio side condenses every `samplesPerPixel` samples of a trace into one column (its
    minimum and maximum), so the rings hold columns rather than samples; a fractional value gives
    columns at the exact average rate.
*/
class WaveformDisplayComponent : public AudioVisualisationComponent
{
public:
    explicit WaveformDisplayComponent (int numTraces);

    /** Any thread. A column holds at least one sample: smaller values, and values that are not
        numbers, count as 1 (a column count per sample without bound would never let the audio
        thread finish a block). */
    void setInputSamplesPerPixel (float samplesPerPixel) noexcept
    {
        inputSamplesPerPixel = samplesPerPixel >= 1.0f ? samplesPerPixel : 1.0f;
    }

    float getInputSamplesPerPixel() const noexcept { return inputSamplesPerPixel.load(); }

    void processAudio (dsp::AudioBlock<float> block, int trace, float gain) override;
    void processRefresh() override;
    void processRendering (Graphics& g) override;
    void resetAudio() override;
    void updateParametersRefresh() override;

    /** Columns of the last refresh, oldest first (message thread). */
    const std::vector<float>& getMinima (int trace) const noexcept { return minima[(size_t) trace]; }
    const std::vector<float>& getMaxima (int trace) const noexcept { return maxima[(size_t) trace]; }

    Colour traceColour = Colours::lightblue;
    bool filled = true;

private:
    struct TraceState
    {
        float runningMinimum = 1.0e9f, runningMaximum = -1.0e9f, countdown = 0.0f;
    };

    const int numTraces;
    std::vector<TraceState> traces;
    std::atomic<float> inputSamplesPerPixel { 256.0f };
    std::vector<std::vector<float>> minima, maxima;
};

} // namespace zenko
} // namespace juce
