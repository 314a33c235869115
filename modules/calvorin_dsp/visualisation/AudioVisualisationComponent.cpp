/*
 * Collects audio pushed from the processing thread into rings of atomic floats and shows it
 * through three stages (audio, refresh, rendering), each with its own lock and initialised flag. A
 * timer posts an async update while the component is showing; that update rebuilds the refresh and
 * rendering stages when the rings were resized, then repaints. Settings and size changes release
 * the running stages in reverse order, change state under the parameter lock, and restart only the
 * stages that were running. The parameter lock is always taken before a stage lock.
 */
namespace juce
{
namespace zenko
{

void AudioVisualisationComponent::RingBuffer::allocate (int newCapacity)
{
    // Reallocates only when the capacity changes or nothing is allocated yet; either way the
    // contents and positions are zeroed, so a call with the same capacity only clears.
    if (newCapacity != capacity || data == nullptr)
    {
        data.reset (new std::atomic<float>[(size_t) newCapacity]);
        capacity = newCapacity;
    }

    clear();
}

void AudioVisualisationComponent::RingBuffer::clear()
{
    for (int i = 0; i < capacity; ++i)
        data[(size_t) i].store (0.0f, std::memory_order_relaxed);

    writePosition.store (0);
    numWritten.store (0);
}

void AudioVisualisationComponent::RingBuffer::write (float value) noexcept
{
    writeEach (1, [value] (int) { return value; });
}

// Copies the newest count values, oldest first, capped at capacity; returns the number copied, 0
// when nothing is allocated. Example: capacity 8, write position 2, count 4: position starts at -2
// + 8 = 6 and reads 6, 7, 0, 1.
int AudioVisualisationComponent::RingBuffer::readLast (float* dest, int count) const noexcept
{
    if (capacity == 0)
        return 0;

    count = jmin (count, capacity);
    const auto end = writePosition.load (std::memory_order_acquire);
    auto position = end - count;

    if (position < 0)
        position += capacity;

    for (int i = 0; i < count; ++i)
    {
        dest[i] = data[(size_t) position].load (std::memory_order_relaxed);

        if (++position >= capacity)
            position = 0;
    }

    return count;
}

//==============================================================================
AudioVisualisationComponent::AudioVisualisationComponent (int channels, int numRingBuffers)
    : numChannels (channels),
      numRings (numRingBuffers < 0 ? channels : numRingBuffers),
      rings (new RingBuffer[(size_t) (numRingBuffers < 0 ? channels : numRingBuffers)])
{
    setOpaque (false);
}

AudioVisualisationComponent::~AudioVisualisationComponent()
{
    // Stops the timer and drops any pending async update before members are destroyed, so neither
    // reaches a dead component.
    refreshTimer.stopTimer();
    cancelPendingUpdate();
}

int AudioVisualisationComponent::lengthInSamples (double length, bool inMilliseconds, double rate)
{
    // Milliseconds are converted with the rate; otherwise the length is already in samples.
    // Rounded and never below 1: 20 ms at 48000 Hz gives 960.
    return jmax (1, roundToInt (inMilliseconds ? length * rate / 1000.0 : length));
}

AudioVisualisationComponent::AnalysisSettings AudioVisualisationComponent::getAnalysisSettings() const
{
    const ScopedLock sl (parameterLock);
    return settings;
}

void AudioVisualisationComponent::setAnalysisSettings (const AnalysisSettings& newSettings)
{
    const ScopedLock sl (parameterLock);

    // Only the stages that ran are restarted; releasing runs rendering, refresh, audio, the
    // reverse of the order they are rebuilt.
    const auto wasAudio = audioInitialised.load();
    const auto wasRefresh = refreshInitialised.load();
    const auto wasRendering = renderingInitialised.load();

    releaseRendering();
    releaseRefresh();
    releaseAudio();

    settings = newSettings;

    // No reset needed: allocate clears every ring anyway.
    if (wasAudio)
        initAudio (sampleRate, maximumBlockSize, false);
    if (wasRefresh)
        initRefresh();
    if (wasRendering)
        initRendering();
}

//==============================================================================
void AudioVisualisationComponent::pushSamples (dsp::AudioBlock<float> block, int startChannel, bool wholeBlock, float gain)
{
    // Unlocked early-out, so a disabled or unprepared component costs the audio thread no lock
    // attempt.
    if (! audioInitialised.load() || ! enabled.load())
        return;

    // The audio thread never waits: while a stage change holds the lock, the block is not shown.
    const ScopedTryLock stl (audioLock);

    // Checked again under the lock, since releaseAudio clears the flag before taking the lock.
    if (! stl.isLocked() || ! audioInitialised.load())
        return;

    // A whole block goes to processAudio at once; otherwise each channel goes on its own, stopping
    // at numChannels.
    if (wholeBlock)
    {
        processAudio (block, startChannel, gain);
        return;
    }

    for (size_t ch = 0; ch < block.getNumChannels(); ++ch)
    {
        const auto target = startChannel + (int) ch;

        if (target >= numChannels)
            break;

        processAudio (block.getSingleChannelBlock (ch), target, gain);
    }
}

//==============================================================================
void AudioVisualisationComponent::updateParametersAudio()
{
    const ScopedLock sl (parameterLock);
    const auto length = lengthInSamples (settings.audioWindowLength, settings.audioWindowInMilliseconds, sampleRate);
    // Ring 0's old capacity shows whether the rings are actually changing size.
    const auto previousCapacity = getRing (0).capacity;

    windowLength = length;

    // Each ring holds eight windows: a 960-sample window gives 7680 floats.
    for (int i = 0; i < numRings; ++i)
        getRing (i).allocate (8 * length);

    // The rebuild happens later on the message thread, in processRefresh.
    if (previousCapacity != 8 * length)
        resizePending = true;
}

// Lock order: the parameter lock before any stage lock, everywhere both are held, because a
// settings change restarts the stages while it holds the parameter lock.
void AudioVisualisationComponent::initAudio (double newSampleRate, int blockSize, bool reset)
{
    const ScopedLock pl (parameterLock);
    const ScopedLock sl (audioLock);
    audioInitialised = false;

    sampleRate = newSampleRate;
    maximumBlockSize = blockSize;
    updateParametersAudio();

    if (reset)
        resetAudio();

    audioInitialised = true;
}

void AudioVisualisationComponent::resetAudio()
{
    for (int i = 0; i < numRings; ++i)
        getRing (i).clear();
}

void AudioVisualisationComponent::releaseAudio()
{
    // The flag is cleared first so that pushes starting now return early.
    audioInitialised = false;
    // Taking the lock once waits for a push in progress to finish.
    const ScopedLock sl (audioLock);
}

void AudioVisualisationComponent::initRefresh()
{
    const ScopedLock pl (parameterLock);
    const ScopedLock sl (refreshLock);
    refreshInitialised = false;
    updateParametersRefresh();
    resetRefresh();
    refreshInitialised = true;
}

void AudioVisualisationComponent::releaseRefresh()
{
    refreshInitialised = false;
    const ScopedLock sl (refreshLock);
}

void AudioVisualisationComponent::initRendering()
{
    const ScopedLock pl (parameterLock);
    const ScopedLock sl (renderingLock);
    renderingInitialised = false;
    updateParametersRendering();
    resetRendering();
    renderingInitialised = true;
}

void AudioVisualisationComponent::releaseRendering()
{
    renderingInitialised = false;
    const ScopedLock sl (renderingLock);
    refreshTimer.stopTimer();
}

void AudioVisualisationComponent::updateParametersRendering()
{
    int rate;
    {
        const ScopedLock sl (parameterLock);
        rate = jmax (1, settings.refreshRateHz);
    }

    // Period in whole milliseconds, with the rate held at 1 Hz or more: 60 Hz gives 17 ms.
    refreshTimer.startTimer (roundToInt (1000.0 / rate));
}

//==============================================================================
void AudioVisualisationComponent::RefreshTimer::hiResTimerCallback()
{
    // Runs on the timer's own thread, so it only posts to the message thread, and only while
    // showing.
    if (owner.showing.load())
        owner.triggerAsyncUpdate();
}

void AudioVisualisationComponent::handleAsyncUpdate()
{
    if (! isShowing())
        return;

    // Refresh work needs the audio and refresh stages ready, but the repaint below happens anyway.
    if (audioInitialised.load() && refreshInitialised.load() && enabled.load())
    {
        const ScopedLock pl (parameterLock);
        const ScopedLock sl (refreshLock);
        processRefresh();
    }

    repaint();
}

void AudioVisualisationComponent::processRefresh()
{
    // exchange reads and clears the flag in one step, so one resize leads to one rebuild.
    if (resizePending.exchange (false))
    {
        initRefresh();
        initRendering();
    }
}

void AudioVisualisationComponent::paint (Graphics& g)
{
    // Draws nothing unless every stage is ready and the component is enabled.
    if (! (audioInitialised.load() && refreshInitialised.load() && renderingInitialised.load() && enabled.load()))
        return;

    const ScopedLock sl (renderingLock);
    processRendering (g);
}

void AudioVisualisationComponent::resized()
{
    // Only the refresh and rendering stages depend on the size; the audio stage keeps running.
    const auto wasRefresh = refreshInitialised.load();
    const auto wasRendering = renderingInitialised.load();

    releaseRendering();
    releaseRefresh();

    {
        const ScopedLock sl (parameterLock);
        lastWidth = getWidth();
        lastHeight = getHeight();
    }

    if (wasRefresh)
        initRefresh();
    if (wasRendering)
        initRendering();
}

void AudioVisualisationComponent::visibilityChanged()
{
    // Cached in an atomic so the timer thread can read it without calling into the component.
    showing = isShowing();
}

void AudioVisualisationComponent::parentHierarchyChanged()
{
    showing = isShowing();
}

} // namespace zenko
} // namespace juce
