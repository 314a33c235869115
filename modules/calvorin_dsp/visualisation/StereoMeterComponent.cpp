/*
 * Shows signal level per channel across three threads. On the audio thread, processAudio stores
 * the magnitude of each gained sample in that channel's ring and records the smallest and largest
 * magnitude seen since the last reset. The refresh stage reads the last window from each ring and
 * stores its RMS, peak and smallest magnitude in the atomic WindowStatistics that both threads
 * share. At paint time, processData runs those values through the ballistics filters into
 * DisplayedValues, and paintData draws them.
 */
namespace juce
{
namespace zenko
{

namespace
{
// On failure, compare_exchange_weak reloads current, so the loop retries until the store succeeds
// or another thread has already stored a value at or below this one.
void lowerTo (std::atomic<float>& target, float value) noexcept
{
    auto current = target.load (std::memory_order_relaxed);
    while (value < current && ! target.compare_exchange_weak (current, value, std::memory_order_relaxed)) {}
}

void raiseTo (std::atomic<float>& target, float value) noexcept
{
    auto current = target.load (std::memory_order_relaxed);
    while (value > current && ! target.compare_exchange_weak (current, value, std::memory_order_relaxed)) {}
}
} // namespace

// The constructor sets a 50 ms analysis window in place of the base default.
StereoMeterComponent::StereoMeterComponent (bool stereo)
    : AudioVisualisationComponent (stereo ? 2 : 1),
      stats (new WindowStatistics[stereo ? 2u : 1u]),
      display ((size_t) (stereo ? 2 : 1))
{
    auto s = getAnalysisSettings();
    s.audioWindowLength = 50.0;
    s.audioWindowInMilliseconds = true;
    setAnalysisSettings (s);
}

StereoMeterComponent::Options StereoMeterComponent::getOptions() const
{
    const ScopedLock sl (optionsLock);
    return options;
}

void StereoMeterComponent::setOptions (const Options& newOptions)
{
    const ScopedLock sl (optionsLock);
    options = newOptions;
}

//==============================================================================
void StereoMeterComponent::processAudio (dsp::AudioBlock<float> block, int channel, float gain)
{
    // The block is capped at 7 L - 1 samples, below the 8 L ring capacity; with L = 2400 the cap
    // is 16799. Magnitudes are stored rather than signed samples, so peak and RMS need no abs
    // later.
    auto& ring = getRing (channel);
    const auto maxSamples = 7 * getWindowLengthSamples() - 1;
    const auto numSamples = jmin ((int) block.getNumSamples(), maxSamples);
    const auto* samples = block.getChannelPointer (0);

    if (numSamples <= 0)
        return;

    // smallest starts at the largest float, so the first magnitude always replaces it; largest can
    // start at 0 because magnitudes are never negative.
    auto smallest = std::numeric_limits<float>::max();
    auto largest = 0.0f;
    const auto magnitudeAt = [samples, gain] (int i) { return std::abs (gain * samples[i]); };

    ring.writeEach (numSamples, magnitudeAt);
    FloatLanes::extendRange (smallest, largest, numSamples, magnitudeAt);

    lowerTo (stats[(size_t) channel].runningSmallest, smallest);
    raiseTo (stats[(size_t) channel].runningLargest, largest);
}

void StereoMeterComponent::processRefresh()
{
    AudioVisualisationComponent::processRefresh();

    // scratch only grows, so a smaller window later reuses the same buffer without allocating.
    const auto window = getWindowLengthSamples();

    if ((int) scratch.size() < window)
        scratch.resize ((size_t) window);

    for (int ch = 0; ch < getNumChannels(); ++ch)
    {
        const auto& ring = getRing (ch);
        // Capping at numWritten keeps a partly filled ring from yielding slots that were never
        // written.
        const auto count = ring.readLast (scratch.data(), jmin (window, ring.numWritten.load()));

        double sumOfSquares = 0.0;
        auto peak = 0.0f;
        // If nothing has been written yet, smallest stays at 1.0e6 and rms is reported as 0.
        auto smallest = 1.0e6f;

        for (int i = 0; i < count; ++i)
        {
            const auto x = scratch[(size_t) i];
            sumOfSquares += (double) x * x;
            peak = jmax (peak, x);
            smallest = jmin (smallest, x);
        }

        auto& s = stats[(size_t) ch];
        s.rms = count > 0 ? (float) std::sqrt (sumOfSquares / count) : 0.0f;
        s.peak = peak;
        s.smallest = smallest;
    }
}

// Runs once per paint, so both filters advance one step per rendered frame.
void StereoMeterComponent::processData()
{
    const auto minimumMode = getOptions().minimumMode;

    for (int ch = 0; ch < getNumChannels(); ++ch)
    {
        auto& s = stats[(size_t) ch];
        auto& d = display[(size_t) ch];

        if (! minimumMode)
        {
            d.level = peakFilter.processSample (ch, s.peak.load());
            d.rmsLevel = rmsFilter.processSample (ch, s.rms.load());
            // The hold shows the largest magnitude since the last reset, not a value from the
            // window.
            d.hold = s.runningLargest.load();
        }
        else
        {
            // The smallest magnitude rises as fast as the peak falls: run its inverse through the
            // peak ballistics.
            const auto m = s.smallest.load();

            // An inverse this large would swamp the filter. Feeding 1 keeps its state moving, and
            // the bar shows 0.
            if (m < 1.0e-10f)
            {
                peakFilter.processSample (ch, 1.0f);
                d.level = 0.0f;
            }
            else
            {
                // Example: the smallest magnitude drops from 0.5 to 0.01, so the input jumps from
                // 2 to 100. With zero attack the display shows 0.01 at once; when the magnitude
                // rises again, the inverse falls only at the release rate.
                d.level = 1.0f / peakFilter.processSample (ch, 1.0f / m);
            }

            d.rmsLevel = rmsFilter.processSample (ch, s.rms.load());
            d.hold = s.runningSmallest.load();
        }
    }

    peakFilter.snapToZero();
}

void StereoMeterComponent::processRendering (Graphics& g)
{
    processData();
    paintData (g);
}

void StereoMeterComponent::paintData (Graphics& g)
{
    const auto o = getOptions();
    const auto bounds = getLocalBounds().toFloat();
    const auto barWidth = bounds.getWidth() / (float) getNumChannels();

    for (int ch = 0; ch < getNumChannels(); ++ch)
    {
        // Example: lowest -100 dB, highest 0 dB, level 0.1 gives -20 dB and a bar filled to 0.8 of
        // its height.
        const auto dB = Decibels::gainToDecibels (getLevel (ch), o.lowestLeveldB);
        const auto proportion = jlimit (0.0f, 1.0f, (dB - o.lowestLeveldB) / (o.highestLeveldB - o.lowestLeveldB));
        auto bar = bounds.withX (bounds.getX() + barWidth * (float) ch).withWidth (barWidth).reduced (1.0f);

        g.setColour (Colours::black);
        g.fillRect (bar);
        g.setColour (dB > o.warningLeveldB ? Colours::orange : Colours::limegreen);
        g.fillRect (bar.removeFromBottom (bar.getHeight() * proportion));
    }
}

//==============================================================================
void StereoMeterComponent::resetAudio()
{
    AudioVisualisationComponent::resetAudio();

    for (int ch = 0; ch < getNumChannels(); ++ch)
    {
        // 10 acts as the start value for the running minimum, so the first smaller magnitude
        // replaces it.
        stats[(size_t) ch].runningSmallest = 10.0f;
        stats[(size_t) ch].runningLargest = 0.0f;
    }
}

void StereoMeterComponent::resetRefresh()
{
    for (int ch = 0; ch < getNumChannels(); ++ch)
    {
        auto& s = stats[(size_t) ch];
        s.smallest = 10.0f;
        s.runningSmallest = 10.0f;
        s.peak = 0.0f;
        s.rms = 0.0f;
        s.runningLargest = 0.0f;
    }
}

void StereoMeterComponent::resetRendering()
{
    // In minimum mode the peak filter holds inverses, so starting it at 1 makes the display start
    // at 1/1.
    peakFilter.reset (getOptions().minimumMode ? 1.0f : 0.0f);
    rmsFilter.reset (0.0f);

    for (auto& d : display)
        d = {};
}

void StereoMeterComponent::updateParametersRendering()
{
    AudioVisualisationComponent::updateParametersRendering();

    const auto s = getAnalysisSettings();

    // The filters run once per refresh, so the refresh rate is their sample rate.
    peakFilter.setAttackTime (0.0f);
    // With zero attack the peak display jumps up at once and falls only at the release rate.
    peakFilter.setReleaseTime (s.ballisticsReleaseMs);
    rmsFilter.setAttackTime (s.ballisticsAttackMs);
    rmsFilter.setReleaseTime (s.ballisticsReleaseMs);
    rmsFilter.setMustApplySqrt (true);
    peakFilter.prepare ((double) s.refreshRateHz, 1, 2);
    // One sample per block and two channels cover both the mono and the stereo meter.
    rmsFilter.prepare ((double) s.refreshRateHz, 1, 2);
}

void StereoMeterComponent::mouseDown (const MouseEvent&)
{
    // A click clears the window statistics and both running holds.
    resetRefresh();
}

} // namespace zenko
} // namespace juce
