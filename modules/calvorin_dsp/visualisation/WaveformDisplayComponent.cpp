/*
 * Draws a scrolling min/max waveform. Each trace owns two rings: ring 2t holds column minima and
 * ring 2t + 1 holds column maxima. On the audio thread, processAudio condenses samples into
 * columns, with a fractional countdown that carries over between blocks. updateParametersRefresh
 * sizes the per-trace minima and maxima vectors to the window length. processRefresh then copies
 * the newest columns into those vectors, and processRendering draws them as one band per trace.
 */
namespace juce
{
namespace zenko
{

// Two rings per trace: one for minima, one for maxima.
WaveformDisplayComponent::WaveformDisplayComponent (int numberOfTraces)
    : AudioVisualisationComponent (numberOfTraces, 2 * numberOfTraces),
      numTraces (numberOfTraces),
      traces ((size_t) numberOfTraces),
      minima ((size_t) numberOfTraces),
      maxima ((size_t) numberOfTraces)
{
    auto s = getAnalysisSettings();
    s.audioWindowLength = 50.0;
    s.audioWindowInMilliseconds = true;
    setAnalysisSettings (s);
}

// Example with 2.5 samples per pixel and a fresh countdown of 0: the first column takes one sample
// and leaves the countdown at 1.5. The next takes three samples and leaves 1.0, and the next takes
// two and leaves 1.5. From there the columns average 2.5 samples each.
void WaveformDisplayComponent::processAudio (dsp::AudioBlock<float> block, int trace, float gain)
{
    auto& state = traces[(size_t) trace];
    auto& minimumRing = getRing (2 * trace);
    auto& maximumRing = getRing (2 * trace + 1);
    const auto samplesPerPixel = inputSamplesPerPixel.load();
    const auto* samples = block.getChannelPointer (0);

    const auto numSamples = (int) block.getNumSamples();
    const auto valueAt = [samples, gain] (int i) { return gain * samples[i]; };
    auto countdown = state.countdown;
    int i = 0;

    // A pixel closes at the sample where the countdown, lowered by one per sample, is no longer
    // above zero. Between closings the samples only widen the pixel's range, so they are taken
    // as a run. Lowering by whole samples is exact while the countdown stays at or above one,
    // so a run of m samples moves it by (countdown - (m - 1)) - 1, as m single steps would.
    const auto lowered = [] (float value, int steps)
    {
        return steps <= 0 ? value : (value - (float) (steps - 1)) - 1.0f;
    };

    while (i < numSamples)
    {
        // A countdown at or below zero means the current sample already closes the pixel.
        const auto untilClosing = countdown > 0.0f ? (int) std::ceil (countdown) : 0;

        // The closing sample falls beyond this block, so the rest of the block only widens the
        // range and the countdown carries over to the next block.
        if (i + untilClosing >= numSamples)
        {
            const auto run = numSamples - i;
            FloatLanes::extendRange (state.runningMinimum, state.runningMaximum, run,
                                     [&valueAt, i] (int k) { return valueAt (i + k); });
            countdown = lowered (countdown, run);
            break;
        }

        // The closing sample belongs to the pixel it closes.
        FloatLanes::extendRange (state.runningMinimum, state.runningMaximum, untilClosing + 1,
                                 [&valueAt, i] (int k) { return valueAt (i + k); });
        countdown = lowered (countdown, untilClosing);

        // The loop writes one column per pass, and adding samplesPerPixel raises the countdown
        // above zero again.
        while (countdown <= 0.0f)
        {
            minimumRing.write (state.runningMinimum);
            maximumRing.write (state.runningMaximum);
            countdown += samplesPerPixel;
            // These sentinels lie outside any normal sample range, so the first sample of the next
            // column replaces both.
            state.runningMinimum = 1.0e9f;
            state.runningMaximum = -1.0e9f;
        }

        // This accounts for the closing sample itself, which the lowered call did not count.
        countdown -= 1.0f;
        i += untilClosing + 1;
    }

    state.countdown = countdown;
}

void WaveformDisplayComponent::resetAudio()
{
    AudioVisualisationComponent::resetAudio();

    for (auto& t : traces)
        t = {};
}

// The window length is used here as a column count, not a sample count, because the rings hold
// columns.
void WaveformDisplayComponent::updateParametersRefresh()
{
    const auto columns = (size_t) getWindowLengthSamples();

    for (int t = 0; t < numTraces; ++t)
    {
        minima[(size_t) t].assign (columns, 0.0f);
        maxima[(size_t) t].assign (columns, 0.0f);
    }
}

void WaveformDisplayComponent::processRefresh()
{
    AudioVisualisationComponent::processRefresh();

    for (int t = 0; t < numTraces; ++t)
    {
        auto& mins = minima[(size_t) t];
        auto& maxs = maxima[(size_t) t];
        // The vectors are already sized, so readLast fills them in place without allocating.
        getRing (2 * t).readLast (mins.data(), (int) mins.size());
        getRing (2 * t + 1).readLast (maxs.data(), (int) maxs.size());
    }
}

void WaveformDisplayComponent::processRendering (Graphics& g)
{
    const auto bounds = getLocalBounds();
    const auto width = (float) bounds.getWidth();
    // Integer division: pixels left over at the bottom belong to no band.
    const auto bandHeight = bounds.getHeight() / jmax (1, numTraces);
    auto remaining = bounds.getHeight();
    auto top = bounds.getY();

    g.setColour (traceColour);

    for (int t = 0; t < numTraces; ++t)
    {
        const auto& mins = minima[(size_t) t];
        const auto& maxs = maxima[(size_t) t];
        const auto n = (int) mins.size();
        const auto e = jmin (remaining, bandHeight);
        const auto centre = (float) top + (float) e * 0.5f;
        const auto halfHeight = (float) e * 0.5f;
        top += e;
        remaining -= e;

        // Fewer than two columns would make xOf divide by zero.
        if (n < 2)
            continue;

        Path upper, lower;
        // This maps column 0 to x = 0 and the newest column, n - 1, to width - 1.
        const auto xOf = [&] (int j) { return (width - 1.0f) * (float) j / (float) (n - 1); };

        // A filled shape starts and ends on the centre line, so closing it encloses the area
        // between the trace and the centre.
        if (filled)
        {
            upper.startNewSubPath (width - 1.0f, centre + 1.0f);
            lower.startNewSubPath (width - 1.0f, centre);
        }
        else
        {
            upper.startNewSubPath (xOf (n - 1), centre - halfHeight * maxs[(size_t) (n - 1)]);
            lower.startNewSubPath (xOf (n - 1), centre - halfHeight * mins[(size_t) (n - 1)] + 1.0f);
        }

        // The paths run from newest to oldest, right to left. A value of 1 reaches the top of the
        // band and -1 the bottom.
        for (int j = n - 1; j >= 0; --j)
        {
            upper.lineTo (xOf (j), centre - halfHeight * maxs[(size_t) j]);
            // The lower edge sits one pixel down, so a silent trace still shows a line.
            lower.lineTo (xOf (j), centre - halfHeight * mins[(size_t) j] + 1.0f);
        }

        if (filled)
        {
            upper.lineTo (0.0f, centre + 1.0f);
            lower.lineTo (0.0f, centre);
            upper.closeSubPath();
            lower.closeSubPath();
            g.fillPath (upper);
            g.fillPath (lower);
        }
        else
        {
            g.strokePath (upper, PathStrokeType (2.0f));
            g.strokePath (lower, PathStrokeType (2.0f));
        }
    }
}

} // namespace zenko
} // namespace juce
