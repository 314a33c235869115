/*
 * Paints the pedal from the processor's shared images according to its current page. The waveforms
 * page gets nothing. The controls page gets the enclosure and the face with the background
 * drawing, and any other page gets them with the About background instead. The three cables are
 * drawn last. The face rectangle follows the component's size and the scale factor last set.
 */
#include "PedalComponent.h"

#include "PluginProcessor.h"

using namespace juce;

namespace
{
    constexpr int waveformsPage = 1;
    constexpr int controlsPage = 0;

    // Input and output jacks on the enclosure's top edge, as fractions of the face width. The small
    // offsets line the plugs up with the jacks printed on the face.
    constexpr double outputJackFraction = 0.2446288023824718;
    constexpr double inputJackFraction = 0.7551584769198043;

    void drawScaled (Graphics& g, const Image& image, int x, int y, double s)
    {
        if (! image.isValid())
            return;

        // At scale 1 the image is drawn pixel for pixel with no resampling; otherwise it is
        // stretched to round(width s) x round(height s).
        if (s == 1.0)
        {
            g.drawImageAt (image, x, y);
            return;
        }

        g.drawImage (image, x, y, roundToInt (image.getWidth() * s), roundToInt (image.getHeight() * s),
                     0, 0, image.getWidth(), image.getHeight());
    }
}

PedalComponent::PedalComponent (SkelvaneAudioProcessor& p) : processor (p)
{
    // Neither this component nor any child takes clicks, so clicks reach the controls laid over
    // it.
    setInterceptsMouseClicks (false, false);
}

Rectangle<int> PedalComponent::getFaceBounds() const
{
    const auto s = scaleFactor;
    const auto bounds = getLocalBounds();
    const auto rim = roundToInt (8.0 * s), hang = roundToInt (20.0 * s);
    // With s = 1 and an 800 x 420 component, the face is 420 − 40 − 16 = 364 high and 475 wide, at
    // (162, 28); this is the same arithmetic as EditorLayout's face.
    const auto faceHeight = jmax (0, bounds.getHeight() - 2 * hang - 2 * rim);
    const auto faceWidth = roundToInt (faceHeight * faceAspectRatio);

    return { bounds.getX() + (bounds.getWidth() - faceWidth) / 2, bounds.getY() + hang + rim, faceWidth, faceHeight };
}

Rectangle<int> PedalComponent::getEnclosureBounds() const
{
    const auto face = getFaceBounds();
    const auto rim = roundToInt (8.0 * scaleFactor);
    // The top is hang pixels down, which is the face's top less the rim.
    return { face.getX() - rim, getLocalBounds().getY() + roundToInt (20.0 * scaleFactor),
             jmax (0, face.getWidth() + 2 * rim), jmax (0, face.getHeight() + 2 * rim) };
}

void PedalComponent::paint (Graphics& g)
{
    const auto page = processor.currentPage.load();

    if (page == waveformsPage)
        return;

    const auto s = scaleFactor;
    const auto bounds = getLocalBounds();
    const auto face = getFaceBounds();
    const auto enclosure = getEnclosureBounds();
    const auto corner = (float) (20.0 * s);
    auto& images = processor.imagesManager;

    // The enclosure is darker only on the controls page; on other pages it takes the face's shade.
    g.setColour (Colours::white.darker (page == controlsPage ? 0.1f : 0.03f));
    g.fillRoundedRectangle (enclosure.toFloat(), corner);

    g.setColour (Colours::white.darker (0.03f));
    g.fillRoundedRectangle (face.toFloat(), corner);

    if (page == controlsPage)
    {
        if (images.backgroundDrawable != nullptr)
            images.backgroundDrawable->drawWithin (g, face.toFloat(), RectanglePlacement::centred, 0.96f);
    }
    else
    {
        drawScaled (g, images.aboutBackgroundImage, face.getX(), face.getY(), s);
    }

    // The cables hang from the top edge into the jacks. Both audio plugs are placed with the supply
    // plug's half width rather than their own; the jack offsets above were tuned with that placement.
    const auto& supply = images.supplyWireImage;
    const auto& audio = images.audioWireImage;
    const auto halfSupplyWidth = supply.isValid() ? roundToInt (supply.getWidth() * s) / 2 : 0;

    drawScaled (g, supply, bounds.getX() + bounds.getWidth() / 2 - halfSupplyWidth, bounds.getY(), s);
    drawScaled (g, audio, face.getX() + roundToInt (face.getWidth() * inputJackFraction) + roundToInt (2.0 * s) - halfSupplyWidth,
                bounds.getY(), s);
    drawScaled (g, audio, face.getX() + roundToInt (face.getWidth() * outputJackFraction) + roundToInt (4.0 * s) - halfSupplyWidth,
                bounds.getY(), s);
}
