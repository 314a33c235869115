namespace juce
{
namespace zenko
{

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

void WaveformDisplayComponent::processAudio (dsp::AudioBlock<float> block, int trace, float gain)
{
    auto& state = traces[(size_t) trace];
    auto& minimumRing = getRing (2 * trace);
    auto& maximumRing = getRing (2 * trace + 1);
    const auto samplesPerPixel = inputSamplesPerPixel.load();
    const auto* samples = block.getChannelPointer (0);

    for (size_t i = 0; i < block.getNumSamples(); ++i)
    {
        const auto v = gain * samples[i];
        state.runningMinimum = jmin (state.runningMinimum, v);
        state.runningMaximum = jmax (state.runningMaximum, v);

        while (state.countdown <= 0.0f)
        {
            minimumRing.write (state.runningMinimum);
            maximumRing.write (state.runningMaximum);
            state.countdown += samplesPerPixel;
            state.runningMinimum = 1.0e9f;
            state.runningMaximum = -1.0e9f;
        }

        state.countdown -= 1.0f;
    }
}

void WaveformDisplayComponent::resetAudio()
{
    AudioVisualisationComponent::resetAudio();

    for (auto& t : traces)
        t = {};
}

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
        getRing (2 * t).readLast (mins.data(), (int) mins.size());
        getRing (2 * t + 1).readLast (maxs.data(), (int) maxs.size());
    }
}

void WaveformDisplayComponent::processRendering (Graphics& g)
{
    const auto bounds = getLocalBounds();
    const auto width = (float) bounds.getWidth();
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

        if (n < 2)
            continue;

        Path upper, lower;
        const auto xOf = [&] (int j) { return (width - 1.0f) * (float) j / (float) (n - 1); };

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

        for (int j = n - 1; j >= 0; --j)
        {
            upper.lineTo (xOf (j), centre - halfHeight * maxs[(size_t) j]);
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
