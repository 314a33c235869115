#pragma once

namespace juce
{
namespace zenko
{

/** Base of the components that display audio while it plays.

    Three independent stages, each with its own lock and flag:
    - audio: the audio thread pushes samples into per-channel rings (pushSamples);
    - refresh: at the refresh rate, the message thread condenses what was pushed;
    - rendering: paint() draws the condensed data.
    A high-resolution timer only triggers the asynchronous refresh, so no drawing work ever runs
    on the timer thread, and nothing here blocks the audio thread.
*/
class AudioVisualisationComponent : public Component,
                                    public AsyncUpdater
{
public:
    /** What the analysis looks at; changed whole through setAnalysisSettings. */
    struct AnalysisSettings
    {
        int refreshRateHz = 60;
        double audioWindowLength = 1.0;
        bool audioWindowInMilliseconds = false;
        double refreshLength = 1.0;
        bool refreshLengthInMilliseconds = false;
        float ballisticsAttackMs = 50.0f;
        float ballisticsReleaseMs = 400.0f;
    };

    /** numRingBuffers defaults to one ring per channel. */
    explicit AudioVisualisationComponent (int numChannels, int numRingBuffers = -1);
    ~AudioVisualisationComponent() override;

    /** Audio thread. Copies the block into the rings; ignored until initAudio and while a stage
        change holds the audio lock. */
    void pushSamples (dsp::AudioBlock<float> block, int startChannel, bool wholeBlock, float gain);

    //==============================================================================
    virtual void initAudio (double sampleRate, int blockSize, bool reset);
    virtual void resetAudio();
    virtual void releaseAudio();
    virtual void initRefresh();
    virtual void resetRefresh() {}
    virtual void releaseRefresh();
    virtual void initRendering();
    virtual void resetRendering() {}
    virtual void releaseRendering();

    void handleAsyncUpdate() override;

    /** Audio thread, under the audio lock: one channel's block. */
    virtual void processAudio (dsp::AudioBlock<float> block, int channel, float gain) = 0;
    /** Message thread, under the refresh lock. */
    virtual void processRefresh();
    /** Message thread, under the rendering lock. */
    virtual void processRendering (Graphics& g) = 0;

    virtual void updateParametersAudio();
    virtual void updateParametersRefresh() {}
    virtual void updateParametersRendering();

    //==============================================================================
    void paint (Graphics& g) override;
    void resized() override;
    void visibilityChanged() override;
    void parentHierarchyChanged() override;

    AnalysisSettings getAnalysisSettings() const;
    /** Message thread. Stops the running stages, changes the settings, starts them again. */
    void setAnalysisSettings (const AnalysisSettings& newSettings);

    bool isAudioInitialised() const noexcept { return audioInitialised.load(); }
    bool isRefreshInitialised() const noexcept { return refreshInitialised.load(); }
    bool isRenderingInitialised() const noexcept { return renderingInitialised.load(); }

    int getNumChannels() const noexcept { return numChannels; }
    /** Samples per analysis window (L); each ring holds 8 L. */
    int getWindowLengthSamples() const noexcept { return windowLength.load(); }
    double getAudioSampleRate() const noexcept { return sampleRate; }

protected:
    /** One ring of samples written by the audio thread and read by the refresh stage. Samples are
        relaxed atomics so the two threads may meet on the same slot without a data race. */
    struct RingBuffer
    {
        void allocate (int newCapacity);
        void clear();
        void write (float value) noexcept;

        /** Writes valueAt (0) .. valueAt (count - 1) and publishes them together, so a block
            costs one position update instead of one per sample. */
        template <typename ValueAt>
        void writeEach (int count, ValueAt&& valueAt) noexcept
        {
            if (capacity <= 0 || count <= 0)
                return;

            // More than the ring holds: only the newest fit.
            const auto skip = jmax (0, count - capacity);
            auto position = writePosition.load (std::memory_order_relaxed);

            // In at most two runs, up to the end of the ring and on from its start, so the
            // loop itself has no wrap test.
            for (int k = skip; k < count;)
            {
                const auto run = jmin (count - k, capacity - position);

                for (int j = 0; j < run; ++j)
                    data[(size_t) (position + j)].store (valueAt (k + j), std::memory_order_relaxed);

                k += run;
                position += run;

                if (position >= capacity)
                    position = 0;
            }

            writePosition.store (position, std::memory_order_release);
            const auto written = numWritten.load (std::memory_order_relaxed);

            if (written < capacity)
                numWritten.store (jmin (capacity, written + count - skip), std::memory_order_relaxed);
        }
        /** Copies the last count samples before the write position, oldest first. */
        int readLast (float* dest, int count) const noexcept;

        std::unique_ptr<std::atomic<float>[]> data;
        int capacity = 0;
        std::atomic<int> writePosition { 0 };
        std::atomic<int> numWritten { 0 };
    };

    RingBuffer& getRing (int index) noexcept { return rings[(size_t) index]; }
    const RingBuffer& getRing (int index) const noexcept { return rings[(size_t) index]; }
    int getNumRings() const noexcept { return numRings; }

    /** The settings as they stood when the stages were last started. */
    AnalysisSettings settings;
    mutable CriticalSection parameterLock;
    CriticalSection audioLock, refreshLock, renderingLock;

    int lastWidth = 0, lastHeight = 0;

private:
    static int lengthInSamples (double length, bool inMilliseconds, double sampleRate);

    const int numChannels;
    const int numRings;
    std::unique_ptr<RingBuffer[]> rings;
    double sampleRate = 44100.0;
    int maximumBlockSize = 512;
    std::atomic<int> windowLength { 1 };

    std::atomic<bool> audioInitialised { false }, refreshInitialised { false }, renderingInitialised { false };
    std::atomic<bool> enabled { true }, resizePending { false }, showing { false };

    // A member rather than a base class: its thread then never makes a virtual call on a
    // component whose derived parts are already being destroyed. Declared last, so it stops first.
    struct RefreshTimer final : public HighResolutionTimer
    {
        explicit RefreshTimer (AudioVisualisationComponent& o) : owner (o) {}
        ~RefreshTimer() override { stopTimer(); }
        void hiResTimerCallback() override;

        AudioVisualisationComponent& owner;
    };

    RefreshTimer refreshTimer { *this };

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (AudioVisualisationComponent)
};

} // namespace zenko
} // namespace juce
