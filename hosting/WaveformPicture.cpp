#include "WaveformPicture.h"

namespace skelvane::hosting
{

namespace
{
const juce::Colour background { 0xff16181c };
const juce::Colour panel { 0xff20242a };
const juce::Colour grid { 0xff343a42 };
const juce::Colour textColour { 0xffd8dde3 };
const juce::Colour channelColours[] { juce::Colour (0xff4fc3f7), juce::Colour (0xffffb74d) };

void drawSignal (juce::Graphics& g, juce::Rectangle<int> area, const juce::AudioBuffer<float>& signal, const juce::String& label)
{
    g.setColour (panel);
    g.fillRect (area);

    const auto channels = juce::jmin (2, signal.getNumChannels());
    const auto laneHeight = area.getHeight() / juce::jmax (1, channels);
    const auto numSamples = signal.getNumSamples();

    for (int ch = 0; ch < channels; ++ch)
    {
        const auto lane = area.withY (area.getY() + ch * laneHeight).withHeight (laneHeight).reduced (0, 4);
        const auto centre = (float) lane.getCentreY();
        const auto halfHeight = (float) lane.getHeight() * 0.5f;

        g.setColour (grid);
        g.drawHorizontalLine ((int) centre, (float) lane.getX(), (float) lane.getRight());

        if (numSamples == 0)
            continue;

        g.setColour (channelColours[ch]);
        const auto* data = signal.getReadPointer (ch);

        for (int x = 0; x < lane.getWidth(); ++x)
        {
            const auto first = (int) ((juce::int64) x * numSamples / lane.getWidth());
            const auto last = juce::jmax (first + 1, (int) ((juce::int64) (x + 1) * numSamples / lane.getWidth()));
            const auto range = juce::FloatVectorOperations::findMinAndMax (data + first, juce::jmin (last, numSamples) - first);
            const auto top = centre - juce::jlimit (-1.0f, 1.0f, range.getEnd()) * halfHeight;
            const auto bottom = centre - juce::jlimit (-1.0f, 1.0f, range.getStart()) * halfHeight;
            g.drawVerticalLine (lane.getX() + x, top, juce::jmax (top + 1.0f, bottom));
        }
    }

    g.setColour (textColour);
    g.setFont (15.0f);
    g.drawText (label, area.reduced (8, 4), juce::Justification::topLeft);
}
} // namespace

bool writeWaveformPicture (const juce::File& png,
                           const juce::AudioBuffer<float>& input,
                           const juce::AudioBuffer<float>& output,
                           double sampleRate,
                           const juce::String& title,
                           juce::String& error)
{
    constexpr int width = 1400, height = 760, margin = 16, titleHeight = 36, axisHeight = 24;

    juce::Image image (juce::Image::RGB, width, height, true);

    {
        juce::Graphics g (image);
        g.fillAll (background);

        g.setColour (textColour);
        g.setFont (18.0f);
        g.drawText (title, margin, 8, width - 2 * margin, titleHeight - 8, juce::Justification::centredLeft);

        const auto panelHeight = (height - titleHeight - axisHeight - 3 * margin) / 2;
        const juce::Rectangle<int> inputArea (margin, titleHeight + margin, width - 2 * margin, panelHeight);
        const auto outputArea = inputArea.translated (0, panelHeight + margin);

        drawSignal (g, inputArea, input, "Input");
        drawSignal (g, outputArea, output, "Output");

        // One tick per second, or per ten seconds for long signals.
        const auto seconds = sampleRate > 0.0 ? (double) juce::jmax (input.getNumSamples(), output.getNumSamples()) / sampleRate : 0.0;
        const auto step = seconds > 30.0 ? 10.0 : 1.0;
        g.setFont (13.0f);

        for (double t = 0.0; seconds > 0.0 && t <= seconds; t += step)
        {
            const auto x = outputArea.getX() + (int) (t / seconds * outputArea.getWidth());
            g.setColour (grid);
            g.drawVerticalLine (x, (float) inputArea.getY(), (float) outputArea.getBottom() + 4.0f);
            g.setColour (textColour);
            g.drawText (juce::String ((int) t) + " s", x + 3, outputArea.getBottom() + 4, 60, axisHeight - 4, juce::Justification::centredLeft);
        }
    }

    png.deleteFile();
    juce::FileOutputStream stream (png);

    if (! stream.openedOk())
    {
        error = "cannot write " + png.getFullPathName();
        return false;
    }

    juce::PNGImageFormat format;

    if (! format.writeImageToStream (image, stream))
    {
        error = "cannot encode the picture " + png.getFullPathName();
        return false;
    }

    return true;
}

} // namespace skelvane::hosting
