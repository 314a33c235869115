/*
 * Draws a 1400 by 800 picture of an input and an output signal, one panel above the other, and can
 * write it as PNG. drawWaveformPicture lays out the title, the two panels and a time axis that
 * both panels share. drawSignal draws each panel's header with its name and legend, then one lane
 * per channel, at most two, each with a dB scale and a min-max column per pixel. Both panels are
 * scaled to the longer signal's length, so a shorter signal ends before the right edge.
 */
#include "WaveformPicture.h"

namespace skelvane::hosting
{

namespace
{
const juce::Colour background { 0xff16181c };
const juce::Colour panel { 0xff20242a };
const juce::Colour grid { 0xff343a42 };
const juce::Colour textColour { 0xffd8dde3 };
const juce::Colour dimText { 0xff8f98a3 };
const juce::Colour clipColour { 0xffff3b30 };
const juce::Colour channelColours[] { juce::Colour (0xff4fc3f7), juce::Colour (0xffffb74d) };

constexpr int scaleWidth = 64;      // the dB labels left of each panel
constexpr int headerHeight = 22;    // a panel's name and legend, above its waveform

/** Amplitudes marked on each lane, with their level in dBFS. */
constexpr float scaleLevels[] { 1.0f, 0.5f, 0.25f };

juce::String dbText (float gain)
{
    // Rounded to whole decibels: 0.5 gives -6 dB and 0.25 gives -12 dB.
    return juce::String (juce::roundToInt (juce::Decibels::gainToDecibels (gain))) + " dB";
}

/** totalSamples: the length the picture's width stands for, the same for every panel. */
void drawSignal (juce::Graphics& g, juce::Rectangle<int> area, const juce::AudioBuffer<float>& signal, const juce::String& label,
                 int totalSamples)
{
    // Channels past the second are not drawn; lanes and colours exist for two at most.
    const auto channels = juce::jmin (2, signal.getNumChannels());
    auto header = area.removeFromTop (headerHeight);
    // The plot is the area below the header, minus the dB scale column on the left.
    const auto plot = area.withTrimmedLeft (scaleWidth);

    g.setColour (panel);
    g.fillRect (plot);

    // The name and the legend sit above the waveform, so no signal ever covers them.
    g.setFont (15.0f);
    g.setColour (textColour);
    header.removeFromLeft (scaleWidth);
    g.drawText (label, header.removeFromLeft (120), juce::Justification::centredLeft);

    auto clipped = false;
    const auto numSamples = signal.getNumSamples();

    // Stops at the first channel whose magnitude reaches 1.0; the result only decides whether the
    // legend gets a clip entry.
    for (int ch = 0; ch < channels && ! clipped; ++ch)
        clipped = signal.getMagnitude (ch, 0, numSamples) >= 1.0f;

    g.setFont (13.0f);
    juce::StringArray names;

    if (channels == 1)
        names.add ("Mono");
    else
        names.addArray ({ "Left", "Right" });

    if (clipped)
        names.add ("At or over full scale");

    // Entries are placed from the right, last first, so they read left to right in order. An index
    // at or past the channel count is the clip entry and takes the clip colour.
    for (int i = names.size(); --i >= 0;)
    {
        const auto entry = header.removeFromRight (g.getCurrentFont().getStringWidth (names[i]) + 30);
        g.setColour (i < channels ? channelColours[i] : clipColour);
        g.fillRect (entry.getX() + 4, entry.getCentreY() - 5, 10, 10);
        g.setColour (textColour);
        g.drawText (names[i], entry.withTrimmedLeft (18), juce::Justification::centredLeft);
    }

    // Integer division leaves any spare pixels unused at the bottom; with zero channels the
    // divisor is 1 but no lane is drawn.
    const auto laneHeight = plot.getHeight() / juce::jmax (1, channels);

    for (int ch = 0; ch < channels; ++ch)
    {
        // Each lane loses 6 pixels at top and bottom, the room the clip ticks above and below it
        // use.
        const auto lane = plot.withY (plot.getY() + ch * laneHeight).withHeight (laneHeight).reduced (0, 6);
        const auto centre = (float) lane.getCentreY();
        const auto halfHeight = (float) lane.getHeight() * 0.5f;

        // The dB scale: lines at 0, -6 and -12 dBFS on both sides of the centre.
        g.setFont (11.0f);

        for (const auto level : scaleLevels)
        {
            for (const auto sign : { 1.0f, -1.0f })
            {
                // Full scale in either direction reaches the reduced lane's edge, and level 0.5
                // sits halfway between the centre and that edge.
                const auto y = centre - sign * level * halfHeight;
                g.setColour (grid);
                g.drawHorizontalLine (juce::roundToInt (y), (float) lane.getX(), (float) lane.getRight());

                // Labels only where the lane leaves room for them; the edge between two lanes
                // carries the lower lane's label alone.
                if (level * halfHeight >= 8.0f && ! (level == 1.0f && sign < 0.0f && ch + 1 < channels))
                {
                    g.setColour (dimText);
                    g.drawText (dbText (level), plot.getX() - scaleWidth, juce::roundToInt (y) - 7, scaleWidth - 6, 14,
                                juce::Justification::centredRight);
                }
            }
        }

        g.setColour (grid.brighter (0.2f));
        g.drawHorizontalLine ((int) centre, (float) lane.getX(), (float) lane.getRight());

        if (numSamples == 0)
            continue;

        const auto* data = signal.getReadPointer (ch);

        for (int x = 0; x < lane.getWidth(); ++x)
        {
            // Each pixel column takes samples from x*total/width up to (x+1)*total/width, always
            // at least one, with 64-bit products so long signals cannot overflow. With 48000
            // samples over 1304 pixels, column 0 takes samples 0 to 35.
            const auto first = (int) ((juce::int64) x * totalSamples / lane.getWidth());
            const auto last = juce::jmin (numSamples, juce::jmax (first + 1, (int) ((juce::int64) (x + 1) * totalSamples / lane.getWidth())));

            // A signal shorter than totalSamples stops here, leaving the rest of its lane empty.
            if (first >= numSamples)
                break;

            const auto range = juce::FloatVectorOperations::findMinAndMax (data + first, last - first);
            // Values are clamped to ±1 for drawing, so peaks over full scale flatten at the lane
            // edge and the colour marks them instead.
            const auto top = centre - juce::jlimit (-1.0f, 1.0f, range.getEnd()) * halfHeight;
            const auto bottom = centre - juce::jlimit (-1.0f, 1.0f, range.getStart()) * halfHeight;
            const auto overFullScale = range.getEnd() >= 1.0f || range.getStart() <= -1.0f;

            g.setColour (overFullScale ? clipColour : channelColours[ch]);
            // Kept at least one pixel tall, so silence still shows as a line at the centre.
            g.drawVerticalLine (lane.getX() + x, top, juce::jmax (top + 1.0f, bottom));

            // A clipped stretch is also marked on the lane's edge, where a thin spike would hide.
            if (overFullScale)
            {
                g.fillRect ((float) (lane.getX() + x), (float) lane.getY() - 5.0f, 1.0f, 4.0f);
                g.fillRect ((float) (lane.getX() + x), (float) lane.getBottom() + 1.0f, 1.0f, 4.0f);
            }
        }
    }
}

/** A tick step that leaves at least minimumSpacing pixels between labels. */
double timeStep (double seconds, int width, int minimumSpacing)
{
    // The first step that gives minimumSpacing pixels or more wins. For 10 s over 1304 pixels with
    // 90 pixels of spacing, 0.5 gives 65 pixels and 1.0 gives 130, so 1.0 is chosen.
    static constexpr double steps[] { 0.01, 0.02, 0.05, 0.1, 0.2, 0.25, 0.5, 1.0, 2.0, 5.0, 10.0, 15.0, 30.0, 60.0, 120.0, 300.0, 600.0, 1200.0, 1800.0, 3600.0 };

    for (const auto step : steps)
        if (step / seconds * width >= minimumSpacing)
            return step;

    // When even an hour per step is too dense, the whole length becomes one step, giving ticks
    // only at the start and the end.
    return seconds;
}

juce::String timeText (double t, double step)
{
    // Steps of a minute or more, and times from ten minutes on, print as m:ss: 754 s gives 12:34.
    if (step >= 60.0 || t >= 600.0)
        return juce::String ((int) t / 60) + ":" + juce::String ((int) t % 60).paddedLeft ('0', 2);

    // The decimals follow the step: none from 1 s up, one from 0.1 to 0.5 except 0.25, and two
    // otherwise, so 0.25 s steps read 0.25, 0.50.
    const auto decimals = step >= 1.0 ? 0 : step >= 0.1 && std::abs (step - 0.25) > 1.0e-9 ? 1 : 2;
    return (decimals == 0 ? juce::String (juce::roundToInt (t)) : juce::String (t, decimals)) + " s";
}
} // namespace

juce::Image drawWaveformPicture (const juce::AudioBuffer<float>& input,
                                 const juce::AudioBuffer<float>& output,
                                 double sampleRate,
                                 const juce::String& title)
{
    constexpr int width = 1400, height = 800, margin = 16, titleHeight = 48, axisHeight = 24;

    // The Graphics below lives in its own scope, so all drawing is finished before the image is
    // returned.
    juce::Image image (juce::Image::RGB, width, height, true);

    {
        juce::Graphics g (image);
        g.fillAll (background);

        // Long titles (a preset and many settings) wrap onto a second line, then shrink.
        g.setColour (textColour);
        g.setFont (17.0f);
        g.drawFittedText (title, margin, 6, width - 2 * margin, titleHeight - 8, juce::Justification::centredLeft, 2, 0.8f);

        // Two equal panels share what is left after the title, the axis and three margins: (800 -
        // 48 - 24 - 48) / 2 = 340 pixels each.
        const auto panelHeight = (height - titleHeight - axisHeight - 3 * margin) / 2;
        const juce::Rectangle<int> inputArea (margin, titleHeight + margin, width - 2 * margin, panelHeight);
        const auto outputArea = inputArea.translated (0, panelHeight + margin);

        // One length for both panels, so the same time sits at the same x in each; it is at least
        // 1 even when both signals are empty.
        const auto totalSamples = juce::jmax (1, input.getNumSamples(), output.getNumSamples());
        drawSignal (g, inputArea, input, "Input", totalSamples);
        drawSignal (g, outputArea, output, "Output", totalSamples);

        // Both panels share one time axis: the longer signal's length.
        const auto plotLeft = outputArea.getX() + scaleWidth;
        const auto plotWidth = outputArea.getWidth() - scaleWidth;
        // A sample rate of zero or less, or two empty signals, give zero seconds and no time axis.
        const auto seconds = sampleRate > 0.0 ? (double) juce::jmax (input.getNumSamples(), output.getNumSamples()) / sampleRate : 0.0;

        if (seconds > 0.0)
        {
            g.setFont (13.0f);
            const auto step = timeStep (seconds, plotWidth, 90);
            auto lastLabelEnd = std::numeric_limits<int>::min();

            for (int i = 0;; ++i)
            {
                const auto t = i * step;

                // The small slack keeps the tick at the very end despite rounding in i * step.
                if (t > seconds + 1.0e-9)
                    break;

                const auto x = plotLeft + (int) std::lround (t / seconds * plotWidth);
                g.setColour (grid);
                // A tick at the very end is drawn one pixel in, so it stays inside the plot.
                g.drawVerticalLine (juce::jmin (x, plotLeft + plotWidth - 1), (float) inputArea.getY() + headerHeight,
                                    (float) outputArea.getBottom() + 4.0f);

                // Labels start at their tick; one that would leave the picture ends at it instead,
                // and one that would touch the previous label is left out.
                const auto text = timeText (t, step);
                const auto textWidth = g.getCurrentFont().getStringWidth (text) + 6;
                auto left = x + 3;

                if (left + textWidth > width - 4)
                    left = x - textWidth - 3;

                if (left <= lastLabelEnd + 8)
                    continue;

                g.setColour (textColour);
                g.drawText (text, left, outputArea.getBottom() + 4, textWidth, axisHeight - 4, juce::Justification::centredLeft);
                lastLabelEnd = left + textWidth;
            }
        }
    }

    return image;
}

bool writeWaveformPicture (const juce::File& png,
                           const juce::AudioBuffer<float>& input,
                           const juce::AudioBuffer<float>& output,
                           double sampleRate,
                           const juce::String& title,
                           juce::String& error)
{
    const auto image = drawWaveformPicture (input, output, sampleRate, title);
    juce::FileOutputStream stream (png);

    // The file is rewound and truncated after opening, so nothing of an existing file remains
    // after the new picture.
    if (! stream.openedOk() || ! stream.setPosition (0) || ! stream.truncate().wasOk())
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
