/*
 * Builds the side pages of the editor. SidePagePanel draws a translucent panel of text over a
 * page, sized from the page bounds and the scale factor s. The about and error pages paint through
 * it and notify their change listeners when clicked. The error page also has a button that reveals
 * a folder to the user. OriginalManualComponent shows a scan that fits the page and switches to a
 * larger scan that follows the pointer, repainting through an async update.
 */
#include "AdditionalTabs.h"

#include <BinaryData.h>

#include "PluginProcessor.h"

using namespace juce;

namespace
{
    // The pedal face's width over its height; the panel takes the same shape.
    constexpr double faceAspectRatio = 1.3060645161290323;

    // The list is built once on first use and shared by the about and error pages.
    const StringArray& aboutLines()
    {
        static const StringArray lines {
            "Skelvane version 1.2.0",
            "2021 - 2026",
            "",
            "Skelvane is a calvorin plug-in",
            "Developed by the calvorin team in collaboration with Voltgrove",
            "",
            "Based on original Voltgrove \"Skelvane\" dynamic tremolo hardware pedal",
            "",
            "Presets by Ambrel and calvorin",
            "Thanks to the calvorin beta testers for the Linux port and the web site",
        };
        return lines;
    }

    /** Takes up to `amount` pixels off one side, never more than the rectangle holds. */
    Rectangle<int> trimLeft (Rectangle<int> r, int amount)   { r.removeFromLeft (jmin (amount, r.getWidth()));  return r; }
    // Clamping the amount keeps the width from going below zero.
    Rectangle<int> trimRight (Rectangle<int> r, int amount)  { r.removeFromRight (jmin (amount, r.getWidth())); return r; }

    // This adds 10 pixels on each side and never returns a negative width.
    Rectangle<int> widenByTen (Rectangle<int> r)
    {
        return { r.getX() - 10, r.getY(), jmax (0, r.getWidth() + 20), r.getHeight() };
    }
}

//==============================================================================
Rectangle<int> SidePagePanel::getPanelBounds (Rectangle<int> pageBounds, double s)
{
    // f is the scaled top and bottom margin. The panel keeps the face's aspect ratio and is
    // centred horizontally.
    const auto f = roundToInt (20.0 * s);
    const auto height = jmax (0, pageBounds.getHeight() - 2 * f);
    const auto width = roundToInt (height * faceAspectRatio);
    Rectangle<int> panel ((jmax (0, pageBounds.getWidth()) - width) / 2, f, width, height);

    // The enclosure under the panel is drawn from rounded lengths, so the panel needs a few
    // pixels of correction at each size to sit on it.
    if (s == 1.0)
        return trimLeft (trimRight (panel, 3), 2);

    // Net change below 0.9: x moves right by 1 and the width shrinks by 3. At exactly 1.0 the
    // earlier branch moves x by 2 and shrinks the width by 5.
    if (s < 0.9)
        return trimRight (trimLeft (widenByTen (panel), 11), 12);

    // Above 1.1, x moves by 3 and the width shrinks by 6. Scales between 0.9 and 1.1, other than
    // 1.0, leave the panel as computed.
    if (s > 1.1)
        return trimRight (trimLeft (widenByTen (panel), 13), 13);

    return panel;
}

// The two reductions apply the inset twice per side. At s = 1, text sits 40 pixels inside the
// panel and 10 more from its right edge.
Rectangle<int> SidePagePanel::getTextBounds (Rectangle<int> panel, double s)
{
    const auto inset = roundToInt (20.0 * s);
    return trimRight (panel, roundToInt (10.0 * s)).reduced (inset).reduced (inset);
}

// The whole page is dimmed first; the panel and text are drawn over it, with the text fitted into
// at most 12 lines.
void SidePagePanel::paint (Graphics& g, Component& page, double s, const String& text)
{
    g.fillAll (page.getLookAndFeel().findColour (ResizableWindow::backgroundColourId).withAlpha (0.4f));

    const auto panel = getPanelBounds (page.getLocalBounds(), s);
    g.setColour (Colours::black.withAlpha (0.5f));
    g.fillRoundedRectangle (panel.toFloat(), (float) (20.0 * s));

    g.setColour (Colours::white);
    g.setFont (Font ((float) (16.0 * s), Font::plain));
    g.drawFittedText (text, getTextBounds (panel, s), Justification::topLeft, 12);
}

//==============================================================================
AboutComponent::AboutComponent (int displayMode) : mode (displayMode) {}

String AboutComponent::getAboutText()
{
    return aboutLines().joinIntoString ("\n");
}

void AboutComponent::paint (Graphics& g)
{
    SidePagePanel::paint (g, *this, sizeRatio, getAboutText());
}

void AboutComponent::resized() {}

// Any click on the page notifies the change listeners.
void AboutComponent::mouseDown (const MouseEvent&)
{
    sendChangeMessage();
}

//==============================================================================
ErrorComponent::ErrorComponent (SkelvaneAudioProcessor& p) : processor (&p)
{
    addAndMakeVisible (openFolderButton);
    openFolderButton.addListener (this);
}

// The listener is removed here because the button is a member and still exists at this point.
ErrorComponent::~ErrorComponent()
{
    openFolderButton.removeListener (this);
}

String ErrorComponent::getErrorText() const
{
    String text;

    // Only the first seven about lines are used, so the credit lines are left out.
    for (int i = 0; i < 7; ++i)
        text << aboutLines()[i] << "\n";

    return text << "\n"
                << "To install the data of Skelvane, copy and paste the folder you got with the plug-in archive "
                   "so that the presets are in that specific folder:  "
                << processor->getPresetsFolder (true).getFullPathName() << ".\n\n";
}

void ErrorComponent::paint (Graphics& g)
{
    SidePagePanel::paint (g, *this, sizeRatio, getErrorText());
}

// The button's position is a fixed layout scaled by sizeRatio.
void ErrorComponent::resized()
{
    const auto s = sizeRatio;
    openFolderButton.setBounds (roundToInt (193.0 * s), roundToInt (328.0 * s), roundToInt (398.0 * s), roundToInt (22.0 * s));
}

void ErrorComponent::mouseDown (const MouseEvent&)
{
    sendChangeMessage();
}

void ErrorComponent::buttonClicked (Button* button)
{
    if (button != &openFolderButton)
        return;

    // The folder that holds the data folder (the home folder), so that the user sees where the
    // hidden ".Calvorin" folder has to go, whether or not it exists yet.
    zenko::DesktopServices::current().revealToUser (processor->getSettingsFolder().getParentDirectory().getParentDirectory());
}

//==============================================================================
OriginalManualComponent::OriginalManualComponent()
    : imageLow (ImageCache::getFromMemory (BinaryData::OriginalManualLow_png, BinaryData::OriginalManualLow_pngSize)),
      imageHigh (ImageCache::getFromMemory (BinaryData::OriginalManualHigh_png, BinaryData::OriginalManualHigh_pngSize))
{
    // Both views cover the whole page: the overview on white, the large scan always overhangs.
    setOpaque (true);
}

// Cancelling here keeps a queued update from calling repaint on a destroyed component.
OriginalManualComponent::~OriginalManualComponent()
{
    cancelPendingUpdate();
}

int OriginalManualComponent::getOverviewWidth() const
{
    if (! imageLow.isValid())
        return 0;

    // The scan is scaled to the component's full height and keeps its aspect ratio. The width is 0
    // when the image failed to load.
    return roundToInt ((double) imageLow.getWidth() / (double) imageLow.getHeight() * getHeight());
}

// The overview is centred and enlarged by 10 pixels on every side, so it overhangs the component's
// edges.
Rectangle<float> OriginalManualComponent::getOverviewBounds() const
{
    const auto overviewWidth = getOverviewWidth();
    return { (float) ((getWidth() - overviewWidth) / 2 - 10), -10.0f,
             (float) jmax (0, overviewWidth + 20), (float) jmax (0, getHeight() + 20) };
}

// The zone extends 100 pixels beyond the overview on each side, so the pointer can reach the
// scan's edges without leaving the scan itself.
Rectangle<int> OriginalManualComponent::getMagnifyingZone() const
{
    const auto overviewWidth = getOverviewWidth();
    return { (getWidth() - overviewWidth) / 2 - 100, 0, jmax (0, overviewWidth + 200), jmax (0, getHeight()) };
}

// Hover fractions from 0 to 1 move the large scan from its left or top edge to its right or bottom
// edge. Because it is larger than the component, these offsets are zero or negative.
Point<int> OriginalManualComponent::getMagnifiedImagePosition() const
{
    return { roundToInt ((getWidth() - imageHigh.getWidth()) * hoverX.load()),
             roundToInt ((getHeight() - imageHigh.getHeight()) * hoverY.load()) };
}

void OriginalManualComponent::paint (Graphics& g)
{
    if (! isMagnified())
    {
        g.fillAll (Colours::white);
        g.drawImage (imageLow, getOverviewBounds(), RectanglePlacement::stretchToFit);
        return;
    }

    const auto position = getMagnifiedImagePosition();
    g.drawImageAt (imageHigh, position.x, position.y);
}

// Storing the position and triggering an async update collapses many mouse moves into one repaint
// on the message thread.
void OriginalManualComponent::setHoverPosition (double x, double y)
{
    hoverX = x;
    hoverY = y;
    triggerAsyncUpdate();
}

void OriginalManualComponent::mouseMove (const MouseEvent& e)
{
    const auto zone = getMagnifyingZone();
    const auto x = (double) e.position.x, y = (double) e.position.y;

    // Inside the zone both fractions fall in [0, 1). Outside it, -1, -1 is passed, which no
    // position in the zone produces.
    if (y >= 0.0 && x >= zone.getX() && x < zone.getRight() && y < zone.getHeight())
        setHoverPosition ((x - zone.getX()) / zone.getWidth(), y / zone.getHeight());
    else
        setHoverPosition (-1.0, -1.0);
}

void OriginalManualComponent::mouseExit (const MouseEvent&)
{
    setHoverPosition (-1.0, -1.0);
}

void OriginalManualComponent::mouseDown (const MouseEvent&)
{
    sendChangeMessage();
}

void OriginalManualComponent::handleAsyncUpdate()
{
    repaint();
}
