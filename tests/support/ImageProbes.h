#pragma once

#include <JuceHeader.h>

namespace skelvane::test
{

/** The smallest rectangle holding every pixel that differs from `background` by more than
    `threshold` in any channel; empty when there is none. */
inline juce::Rectangle<int> inkBounds (const juce::Image& image, juce::Colour background, int threshold = 40)
{
    juce::Rectangle<int> ink;
    const juce::Image::BitmapData pixels (image, juce::Image::BitmapData::readOnly);

    for (int y = 0; y < image.getHeight(); ++y)
    {
        for (int x = 0; x < image.getWidth(); ++x)
        {
            const auto c = pixels.getPixelColour (x, y);
            const auto difference = juce::jmax (std::abs ((int) c.getAlpha() - (int) background.getAlpha()),
                                                std::abs ((int) c.getRed() - (int) background.getRed()),
                                                std::abs ((int) c.getGreen() - (int) background.getGreen()),
                                                std::abs ((int) c.getBlue() - (int) background.getBlue()));

            if (difference > threshold)
            {
                const juce::Rectangle<int> pixel (x, y, 1, 1);
                ink = ink.isEmpty() ? pixel : ink.getUnion (pixel);
            }
        }
    }

    return ink;
}

/** An opaque image filled with `background`, drawn into by `draw`. */
template <typename Draw>
juce::Image drawnImage (int width, int height, juce::Colour background, Draw&& draw)
{
    juce::Image image (juce::Image::ARGB, width, height, true);
    juce::Graphics g (image);
    g.fillAll (background);
    draw (g);
    return image;
}

} // namespace skelvane::test
