#pragma once

namespace juce
{
namespace zenko
{

/** A level meter: the audio side stores magnitudes, the refresh side measures the last window
    (RMS, peak, smallest magnitude), the rendering side runs the ballistics and draws. */
class StereoMeterComponent : public AudioVisualisationComponent
{
public:
    struct Options
    {
        float lowestLeveldB = -100.0f;
        float highestLeveldB = 0.0f;
        bool minimumMode = false;       // follow the smallest magnitude instead of the peak
        bool showScale = true;
        bool showHold = true;
        float warningLeveldB = -6.0f;
        float clipLeveldB = 1.0f;
        bool horizontal = false;
    };

    explicit StereoMeterComponent (bool stereo);

    Options getOptions() const;
    void setOptions (const Options& newOptions);

    void processAudio (dsp::AudioBlock<float> block, int channel, float gain) override;
    void processRefresh() override;
    void processRendering (Graphics& g) override;

    void resetAudio() override;
    void resetRefresh() override;
    void resetRendering() override;
    void updateParametersRendering() override;

    /** Drawing hook; the default draws plain bars. */
    virtual void paintData (Graphics& g);

    void mouseDown (const MouseEvent&) override;

    //==============================================================================
    /** Statistics of the last window, as the refresh stage measured them. */
    float getWindowRMS (int channel) const noexcept      { return stats[(size_t) channel].rms.load(); }
    float getWindowPeak (int channel) const noexcept     { return stats[(size_t) channel].peak.load(); }
    float getWindowSmallest (int channel) const noexcept { return stats[(size_t) channel].smallest.load(); }

    /** Displayed values, after the ballistics (message thread). */
    float getLevel (int channel) const noexcept          { return display[(size_t) channel].level; }
    float getRMSLevel (int channel) const noexcept       { return display[(size_t) channel].rmsLevel; }
    float getHoldLevel (int channel) const noexcept      { return display[(size_t) channel].hold; }

protected:
    /** Runs the ballistics over the latest window statistics. */
    void processData();

private:
    struct WindowStatistics
    {
        std::atomic<float> rms { 0.0f }, peak { 0.0f }, smallest { 10.0f };
        std::atomic<float> runningSmallest { 10.0f }, runningLargest { 0.0f };
    };

    struct DisplayedValues
    {
        float level = 0.0f, rmsLevel = 0.0f, hold = 0.0f;
    };

    mutable CriticalSection optionsLock;
    Options options;

    std::unique_ptr<WindowStatistics[]> stats;
    std::vector<DisplayedValues> display;
    std::vector<float> scratch;

    BallisticsFilter<float> peakFilter;
    BallisticsRMSFilter<float> rmsFilter;
};

} // namespace zenko
} // namespace juce
