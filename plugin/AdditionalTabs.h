#pragma once

#include <JuceHeader.h>

class SkelvaneAudioProcessor;

/** The dark rounded panel that the About and Error pages draw over the pedal, and the area its
    text goes into. Both follow the pedal face's proportions, with small per-size trims so that the
    panel lines up with the enclosure drawn underneath.
*/
struct SidePagePanel
{
    /** The panel in the coordinates of a page with these bounds, at the UI scale factor s. */
    static juce::Rectangle<int> getPanelBounds (juce::Rectangle<int> pageBounds, double s);

    /** Where the text of a panel goes. */
    static juce::Rectangle<int> getTextBounds (juce::Rectangle<int> panel, double s);

    /** Fills the page with the look-and-feel's window colour, draws the panel and the text. */
    static void paint (juce::Graphics&, juce::Component& page, double s, const juce::String& text);
};

//==============================================================================
/** The About page: credits on a translucent panel over the pedal. A click anywhere asks the
    editor, through a change message, to close it.
*/
class AboutComponent : public juce::Component,
                       public juce::ChangeBroadcaster
{
public:
    /** `mode` 0 shows the credits; the editor always passes 0. */
    explicit AboutComponent (int mode);

    void paint (juce::Graphics&) override;
    void resized() override;
    void mouseDown (const juce::MouseEvent&) override;

    /** Ten lines: version, years, maker, developer, pedal, presets and thanks. */
    static juce::String getAboutText();

    const int mode;
    /** The UI scale factor; the editor writes it whenever the UI size changes, then repaints. */
    double sizeRatio = 1.0;

private:
    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (AboutComponent)
};

//==============================================================================
/** The page shown when the plug-in starts without its data folder: where the presets folder
    belongs, and a button that shows the user's home folder in the file manager. A click outside
    the button asks the editor to close the page.
*/
class ErrorComponent : public juce::Component,
                       public juce::ChangeBroadcaster,
                       public juce::Button::Listener
{
public:
    explicit ErrorComponent (SkelvaneAudioProcessor& processor);
    ~ErrorComponent() override;

    void paint (juce::Graphics&) override;
    void resized() override;
    void mouseDown (const juce::MouseEvent&) override;
    void buttonClicked (juce::Button*) override;

    /** The credits' first lines and the install instructions with the presets folder's path,
        built from the current home folder at every call. */
    juce::String getErrorText() const;

    juce::TextButton openFolderButton { "Open the folder in Finder/Explorer" };

    /** The UI scale factor; the editor writes it whenever the UI size changes, then repaints. */
    double sizeRatio = 1.0;

private:
    SkelvaneAudioProcessor* processor;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (ErrorComponent)
};

//==============================================================================
/** The scan of the hardware pedal's printed manual: the whole page, and under the pointer the
    high-resolution scan moved so that the pointer's place in the magnifying zone shows the same
    place of the page. A click asks the editor to close it.

    Mouse moves only store the pointer's position in the zone; the repaint goes through the async
    updater, so that a burst of moves costs one repaint.
*/
class OriginalManualComponent : public juce::Component,
                                public juce::AsyncUpdater,
                                public juce::ChangeBroadcaster
{
public:
    OriginalManualComponent();
    ~OriginalManualComponent() override;

    void paint (juce::Graphics&) override;
    void mouseMove (const juce::MouseEvent&) override;
    void mouseExit (const juce::MouseEvent&) override;
    void mouseDown (const juce::MouseEvent&) override;
    void handleAsyncUpdate() override;

    /** Where the whole scan is drawn: as tall as the page plus 10 pixels above and below,
        centred. */
    juce::Rectangle<float> getOverviewBounds() const;

    /** The magnifying zone: the overview widened by 100 pixels on each side, the page's height. */
    juce::Rectangle<int> getMagnifyingZone() const;

    /** The pointer's relative position in the zone, each in [0, 1); (-1, -1) shows the
        overview. */
    juce::Point<double> getHoverPosition() const noexcept  { return { hoverX.load(), hoverY.load() }; }
    bool isMagnified() const noexcept                      { return hoverX.load() >= 0.0; }

    /** Top-left corner of the large scan for the current pointer position. */
    juce::Point<int> getMagnifiedImagePosition() const;

private:
    void setHoverPosition (double x, double y);
    int getOverviewWidth() const;

    juce::Image imageLow, imageHigh;
    std::atomic<double> hoverX { -1.0 }, hoverY { -1.0 };

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (OriginalManualComponent)
};
