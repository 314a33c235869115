#pragma once

#include <JuceHeader.h>

#include "SkelvaneLookAndFeels.h"
#include "TutorialContent.h"

class SkelvaneAudioProcessor;

/** The tutorial page: one page of the embedded "Tutorial.md" at a time, with its title, its
    wrapped text and, on some pages, a strip of live controls bound to the plug-in's parameters.
    The footer holds the editable page number, the moon icon that switches the light and dark
    themes, Previous / Pages / Next and Back.

    It is an editor of its own on the processor the main editor edits, so its controls are bound
    and kept in step with automation exactly like the pedal's. The current page and the theme
    live in the processor, so a reopened window comes back on both. Back sends a change message;
    the owner hides the page. Message thread only.
*/
class TutorialComponent : public juce::zenko::SuperAudioProcessorEditor,
                          public juce::AsyncUpdater,
                          public juce::ChangeBroadcaster,
                          public juce::Label::Listener
{
public:
    explicit TutorialComponent (SkelvaneAudioProcessor&);
    ~TutorialComponent() override;

    /** Takes the UI scale factor for fonts, captions and the look-and-feels; the owner's next
        setBounds lays the page out again. */
    void setSizeRatio (double newSizeRatio);
    double getSizeRatio() const noexcept { return sizeRatio; }

    /** Shows the processor's current page: page number, which controls are on the panel, the
        spring reverb switched on only beside its own controls, then the layout. */
    void updateCurrentContent();

    /** Applies the processor's theme to the page and its controls. */
    void updateDarkMode();

    /** Reads the embedded tutorial. */
    void loadContent();
    /** Reads a tutorial text of the same format instead (the owner calls updateCurrentContent). */
    void loadContent (const juce::String& text);

    const TutorialContent& getContent() const noexcept { return content; }
    int getNumPages() const noexcept { return content.getNumPages(); }

    /** The chapters as section headers, then one item per page (id = page index + 1), the
        current page ticked. */
    juce::PopupMenu createPagesMenu() const;
    /** What choosing `menuResult` in the pages menu does: 0 (dismissed) nothing, else that page. */
    void pageChosenFromMenu (int menuResult);

    /** The wrapper (control with its caption) of a control key, null for an unknown key. */
    juce::zenko::SuperAudioComponent* getWrapper (const juce::String& key) const;
    /** The bound control of a key, null for an unknown key. */
    juce::Component* getControl (const juce::String& key) const;

    /** Where the theme icon reacts to the mouse. */
    juce::Rectangle<int> getThemeIconHitBox() const;
    bool isThemeIconHovered() const noexcept { return iconHovered; }
    bool isThemeIconPressed() const noexcept { return iconPressed; }

    /** Title band, footer band and the width left to the text beside the panel. */
    juce::Rectangle<int> getHeaderBounds() const;
    juce::Rectangle<int> getFooterBounds() const;
    int getTextAreaWidth() const;
    /** Where the body text is drawn. */
    juce::Rectangle<int> getBodyBounds() const;

    //==============================================================================
    void paint (juce::Graphics&) override;
    void resized() override;
    void visibilityChanged() override;
    void lookAndFeelChanged() override;
    void mouseMove (const juce::MouseEvent&) override;
    void mouseDown (const juce::MouseEvent&) override;
    void mouseUp (const juce::MouseEvent&) override;
    void mouseExit (const juce::MouseEvent&) override;

    void timerCallback() override;
    void handleAsyncUpdate() override;
    void buttonClicked (juce::Button*) override;
    void labelTextChanged (juce::Label*) override;

    //==============================================================================
    juce::Label pageLabel;
    juce::TextButton pagesButton { "Pages" }, previousButton { "Previous" }, nextButton { "Next" }, backButton { "Back" };

private:
    int currentPage() const;
    void goToPage (int page);
    void showPagesMenu();
    /** Whether the free speed knob gives its cell to the tempo-synchronised one on this page. */
    bool speedReplacedBySync() const;
    /** The spring reverb is on only while its controls are on screen. */
    void updateSpring();
    bool hasPanel() const;
    void setControlLookAndFeels (bool dark);
    int scaled (double length) const;

    SkelvaneAudioProcessor& processor;
    TutorialContent content;

    SkelvaneLookAndFeelLight lookAndFeelLight;
    SkelvaneLookAndFeel lookAndFeelDark;
    SkelvaneAltLookAndFeel lookAndFeelKnob, lookAndFeelSwitch;
    /** The pedal's lever strip at the small knobs' proportion: at the pedal's own size its lever
        would reach past a panel cell and be cut. Shares the image store's pixels. */
    std::unique_ptr<juce::zenko::StripSliderLookAndFeel> lookAndFeelSmallSwitch;

    juce::Slider sliderSpeed, sliderDepth, sliderSymmetry, sliderVolume, sliderPolaritySpeed, sliderPolarityDepth,
                 sliderThreshold, sliderRelease, sliderLFOType, sliderMix, sliderTone, sliderSyncSpeed;
    juce::ToggleButton toggleSpring;

    /** Index-aligned with TutorialContent::getControlKeys(). */
    juce::StringArray controlKeys;
    juce::Array<juce::Component*> controls;
    juce::Array<juce::zenko::SuperAudioComponent*> controlWrappers;

    /** The wrappers in the panel's cells, top to bottom; a cell may be empty. */
    juce::Array<juce::zenko::SuperAudioComponent*> panelCells;
    bool panelHasSpeed = false, syncSwapShown = false;
    bool springFollowsPage = false;

    double sizeRatio = 1.0;
    bool iconHovered = false, iconPressed = false;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (TutorialComponent)
};
