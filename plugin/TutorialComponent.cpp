/*
 * Shows the tutorial as pages read from embedded markdown. Each page has a header with its title,
 * body text, and a footer with navigation and a theme icon. Pages that have one also get a side
 * panel of up to four live controls bound to the processor's parameters. The current page and the
 * theme flag live in the processor, so they outlast the editor. Every page change goes through
 * goToPage, which stores the page and calls updateCurrentContent to refill the panel, show only
 * its controls and lay out again. The timer repeats that when the sync parameter changes, and the
 * reverb toggle follows whether the MIX control is on screen.
 */
#include "TutorialComponent.h"

#include <BinaryData.h>

#include "PluginProcessor.h"

using namespace juce;

namespace
{
    // The panel has four equal rows. Known keys beyond the fourth on a page are ignored.
    constexpr int panelRows = 4;

    // Caption font 16, plus the label's border of 1 above and below.
    constexpr double captionBand = 18.0;

    // The lever switch beside the text is drawn at the proportion of the small knobs.
    constexpr float smallSwitchScale = 0.75f;
} // namespace

//==============================================================================
TutorialComponent::TutorialComponent (SkelvaneAudioProcessor& p)
    : SuperAudioProcessorEditor (&p, true),
      processor (p)
{
    // The dark theme draws the controls with the shared filmstrips.
    processor.imagesManager.loadImages();

    // The dark theme's lever reuses the processor's three-position lever strip, drawn at the small
    // scale.
    const auto& lever = *processor.imagesManager.switch3LookAndFeel;
    lookAndFeelSmallSwitch = std::make_unique<zenko::StripSliderLookAndFeel> (lever.strip, lever.numFrames, lever.vertical,
                                                                             smallSwitchScale);

    // The light theme draws switches with this look, which updateDarkMode hands to the LFO lever.
    lookAndFeelSwitch.switchStyle = true;
    setLookAndFeel (&lookAndFeelLight);
    getValueBubble().setColour (BubbleComponent::backgroundColourId, Colours::white);

    pageLabel.setJustificationType (Justification::centredLeft);
    // The page number can be edited by double-clicking it and typing, and losing focus keeps the
    // typed text. labelTextChanged turns that text into a page.
    pageLabel.setEditable (false, true, false);
    pageLabel.addListener (this);
    addAndMakeVisible (pageLabel);

    // The connected edges draw Previous, Pages and Next as one segmented strip.
    previousButton.setConnectedEdges (Button::ConnectedOnRight);
    pagesButton.setConnectedEdges (Button::ConnectedOnLeft | Button::ConnectedOnRight);
    nextButton.setConnectedEdges (Button::ConnectedOnLeft);

    for (auto* button : { &pagesButton, &previousButton, &nextButton, &backButton })
    {
        button->addListener (this);
        addAndMakeVisible (button);
    }

    // The order must match TutorialContent::getControlKeys. controls, controlWrappers and
    // controlKeys share indices, and the assertions below check length and order.
    const std::pair<Component*, zenko::CustomAudioParameterGeneral*> bindings[] {
        { &sliderSpeed, p.prmSpeed },
        { &sliderDepth, p.prmDepth },
        { &sliderSymmetry, p.prmSymmetry },
        { &sliderVolume, p.prmVolume },
        { &sliderPolaritySpeed, p.prmPolaritySpeed },
        { &sliderPolarityDepth, p.prmPolarityDepth },
        { &sliderThreshold, p.prmThreshold },
        { &sliderRelease, p.prmRelease },
        { &sliderLFOType, p.prmLFOType },
        { &toggleSpring, p.prmSpring },
        { &sliderMix, p.prmMix },
        { &sliderTone, p.prmTone },
        { &sliderSyncSpeed, p.prmSyncSpeed },
    };

    controlKeys = TutorialContent::getControlKeys();
    jassert ((size_t) controlKeys.size() == std::size (bindings));

    for (const auto& [control, parameter] : bindings)
    {
        jassert (controlKeys[controls.size()] == parameter->getParameterID());

        // toggleSpring is the only binding that is not a slider, so the cast to Button holds for
        // the else branch.
        if (auto* slider = dynamic_cast<Slider*> (control))
        {
            slider->setSliderStyle (Slider::RotaryVerticalDrag);
            slider->setTextBoxStyle (Slider::NoTextBox, true, 0, 0);
            registerSlider (slider, parameter, true, zenko::SuperComponentLayout::nameOnBottom);
        }
        else
        {
            registerToggle (static_cast<Button*> (control), parameter, true, zenko::SuperComponentLayout::nameOnBottom);
        }

        controls.add (control);
        // The wrapper created by the register call carries the control's caption. Layout and
        // visibility work on wrappers, not on the bare controls.
        controlWrappers.add (getAudioComponentForComponent (control));
    }

    // A three-position lever wants a longer drag per step than a knob.
    sliderLFOType.setMouseDragSensitivity (50);
    // The light looks are set here. updateDarkMode below replaces them if the stored theme is
    // dark.
    setControlLookAndFeels (false);

    setOpaque (false);

    loadContent();
    updateCurrentContent();
    updateDarkMode();
    startAutomation();

    // Opening a window leaves the reverb as it is; pages shown from now on decide.
    springFollowsPage = true;
}

TutorialComponent::~TutorialComponent()
{
    // The look-and-feel members are destroyed with this object, so every component still pointing
    // at one is detached first.
    pageLabel.removeListener (this);

    for (auto* control : controls)
        control->setLookAndFeel (nullptr);

    setLookAndFeel (nullptr);
}

//==============================================================================
void TutorialComponent::loadContent()
{
    loadContent (String::fromUTF8 (BinaryData::Tutorial_md, BinaryData::Tutorial_mdSize));
}

void TutorialComponent::loadContent (const String& text)
{
    content.load (text);
}

zenko::SuperAudioComponent* TutorialComponent::getWrapper (const String& key) const
{
    // An unknown key gives index -1. updateCurrentContent treats the null result as a key with no
    // control.
    return controlWrappers[controlKeys.indexOf (key)];
}

Component* TutorialComponent::getControl (const String& key) const
{
    return controls[controlKeys.indexOf (key)];
}

int TutorialComponent::currentPage() const
{
    return processor.tutorialPage.load();
}

bool TutorialComponent::hasPanel() const
{
    // Panel presence is stored per page in the parsed content.
    return content.hasPanel[currentPage()];
}

int TutorialComponent::scaled (double length) const
{
    // Rounds to the nearest pixel. For example, 20 at ratio 1.5 gives 30.
    return roundToInt (length * sizeRatio);
}

//==============================================================================
void TutorialComponent::setSizeRatio (double newSizeRatio)
{
    sizeRatio = newSizeRatio;

    pageLabel.setFont (Font ((float) (16.0 * sizeRatio)));
    lookAndFeelLight.setUIScaleFactor ((float) sizeRatio);
    lookAndFeelDark.setUIScaleFactor ((float) sizeRatio);
    // The small switch keeps its 0.75 proportion at every UI size.
    lookAndFeelSmallSwitch->setScale (smallSwitchScale * (float) sizeRatio);

    for (auto* wrapper : controlWrappers)
    {
        wrapper->font = Font ((float) (16.0 * sizeRatio));
        wrapper->labelName->setFont (wrapper->font);
        wrapper->labelPrm->setFont (wrapper->font);
        // The caption band holds the whole font with the label's border: descenders stay whole.
        wrapper->labelsSize = scaled (captionBand);
    }
}

bool TutorialComponent::speedReplacedBySync() const
{
    // True only while SPEED has a cell on the current page and sync is on.
    return panelHasSpeed && processor.prmSync->get();
}

void TutorialComponent::updateCurrentContent()
{
    const auto page = currentPage();
    const auto numPages = getNumPages();

    // Pages are numbered from 1 for display: index 2 of 12 reads "3 / 12".
    pageLabel.setText (String (page + 1) + " / " + String (numPages), dontSendNotification);

    // The first four known keys of the page each get a cell of the panel; a control with no cell
    // stays hidden rather than sit wherever it was last laid out.
    panelCells.clear();

    // The page index is checked against the page count before the per-page arrays are read.
    if (page < numPages && content.hasPanel[page])
        for (const auto& key : content.panelKeys[page])
            if (auto* wrapper = getWrapper (key); wrapper != nullptr && panelCells.size() < panelRows)
                panelCells.add (wrapper);

    // A tempo-locked speed takes the free speed knob's cell.
    auto* speed = getWrapper ("SPEED");
    auto* syncSpeed = getWrapper ("SYNCSPEED");
    panelHasSpeed = panelCells.contains (speed);
    syncSwapShown = speedReplacedBySync();

    if (syncSwapShown)
    {
        // Named on its own as well, it already has its place in the SPEED cell.
        const auto ownCell = panelCells.indexOf (syncSpeed);
        // For example, keys SPEED, DEPTH and SYNCSPEED with sync on give the cells SYNCSPEED,
        // DEPTH and an empty cell. The empty cell keeps the remaining rows where they were.
        if (ownCell >= 0)
            panelCells.set (ownCell, nullptr);

        panelCells.set (panelCells.indexOf (speed), syncSpeed);
    }

    // The free speed knob, no longer in any cell, is hidden along with every control absent from
    // this page.
    for (auto* wrapper : controlWrappers)
        wrapper->setVisible (panelCells.contains (wrapper));

    // Runs after visibility is set, because updateSpring reads whether MIX is visible.
    updateSpring();
    resized();
}

void TutorialComponent::updateSpring()
{
    // The page that teaches the reverb is the only place where its controls are; the reverb
    // plays while they are on screen and stops when the page goes or is hidden.
    if (! springFollowsPage)
        return;

    const auto wanted = isVisible() && getWrapper ("MIX")->isVisible();

    // First the button is brought to the parameter's value silently. The notifying call then acts
    // only when the wanted state differs from the parameter.
    toggleSpring.setToggleState (processor.prmSpring->get(), dontSendNotification);
    toggleSpring.setToggleState (wanted, sendNotificationSync);
}

void TutorialComponent::visibilityChanged()
{
    // Hiding the tutorial therefore stops the reverb, and showing it again on the reverb page
    // restarts it.
    updateSpring();
}

void TutorialComponent::goToPage (int page)
{
    // Stored in the processor, so a reopened editor returns to the same page.
    processor.tutorialPage = page;
    updateCurrentContent();
    repaint();
}

//==============================================================================
PopupMenu TutorialComponent::createPagesMenu() const
{
    PopupMenu menu;
    String lastSection;

    for (int page = 0; page < getNumPages(); ++page)
    {
        const auto& chapter = content.chapters[page];

        // A header is added whenever the chapter differs from the previous page's. Pages are
        // assumed to be grouped by chapter.
        if (chapter != lastSection)
        {
            menu.addSectionHeader (chapter);
            lastSection = chapter;
        }

        // IDs start at 1 because a result of 0 means the menu was dismissed. The current page is
        // ticked.
        menu.addItem (page + 1, content.titles[page], true, page == currentPage());
    }

    return menu;
}

void TutorialComponent::pageChosenFromMenu (int menuResult)
{
    // 0 (dismissed) and out-of-range results are ignored.
    if (menuResult > 0 && menuResult <= getNumPages())
        goToPage (menuResult - 1);
}

void TutorialComponent::showPagesMenu()
{
    auto menu = createPagesMenu();
    // The menu uses whichever theme the tutorial has at the moment.
    menu.setLookAndFeel (&getLookAndFeel());
    menu.showMenuAsync (PopupMenu::Options().withTargetComponent (&pagesButton)
                                            .withPreferredPopupDirection (PopupMenu::Options::PopupDirection::downwards),
                        [safeThis = SafePointer<TutorialComponent> (this)] (int result)
                        {
                            // The menu may close after the editor is gone. The SafePointer then
                            // reads null and the choice is dropped.
                            if (safeThis != nullptr)
                                safeThis->pageChosenFromMenu (result);
                        });
}

void TutorialComponent::buttonClicked (Button* button)
{
    const auto page = currentPage();

    if (button == &previousButton)
    {
        // Previous does nothing on the first page and Next on the last.
        if (page >= 1)
            goToPage (page - 1);
    }
    else if (button == &nextButton)
    {
        if (page < getNumPages() - 1)
            goToPage (page + 1);
    }
    else if (button == &pagesButton)
    {
        showPagesMenu();
    }
    else if (button == &backButton)
    {
        // Listeners decide what Back does. This component only announces it.
        sendChangeMessage();
    }
    else
    {
        // Other buttons, such as registered toggles, are handled by the base editor.
        SuperAudioProcessorEditor::buttonClicked (button);
    }
}

void TutorialComponent::labelTextChanged (Label* label)
{
    if (label != &pageLabel)
        return;

    // With no pages, the last page is taken as 0, so the clamp below stays valid.
    const auto lastPage = jmax (0, getNumPages() - 1);
    // The number the text starts with, as typed ("12", " 12 of 21"); saturated, so absurdly long
    // numbers land on the last page.
    const auto typed = (int64) zenko::DecimalText::toInt (pageLabel.getText());
    // Typed numbers count from 1. "12" goes to index 11, "0" or a negative number to the first
    // page, and 99 with 21 pages to the last.
    goToPage ((int) jlimit ((int64) 0, (int64) lastPage, typed - 1));
}

//==============================================================================
void TutorialComponent::updateDarkMode()
{
    const auto dark = processor.tutorialDark.load();

    // Changing the look and feel makes JUCE call lookAndFeelChanged, which repaints.
    setLookAndFeel (dark ? static_cast<LookAndFeel*> (&lookAndFeelDark) : &lookAndFeelLight);
    getValueBubble().setColour (BubbleComponent::backgroundColourId, dark ? Colours::black : Colours::white);
    setControlLookAndFeels (dark);
    repaint();
}

void TutorialComponent::setControlLookAndFeels (bool dark)
{
    auto& images = processor.imagesManager;

    for (int i = 0; i < controls.size(); ++i)
    {
        const auto& key = controlKeys[i];
        LookAndFeel* look = nullptr;

        // The reverb toggle gets no look of its own and falls back to the one it inherits.
        if (key == "SPRING")
            look = nullptr;
        else if (key == "LFOT")
            look = dark ? static_cast<LookAndFeel*> (lookAndFeelSmallSwitch.get()) : &lookAndFeelSwitch;
        else if (! dark)
            look = &lookAndFeelKnob;
        else if (key == "SPEED" || key == "DEPTH" || key == "SYM" || key == "VOL" || key == "SYNCSPEED")
            look = images.smallWhiteKnobLookAndFeel.get();
        else
            look = images.smallBlackKnobLookAndFeel.get();

        controls[i]->setLookAndFeel (look);
    }
}

void TutorialComponent::lookAndFeelChanged()
{
    repaint();
}

void TutorialComponent::handleAsyncUpdate()
{
    repaint();
}

void TutorialComponent::timerCallback()
{
    // The base editor's timer work runs first. Then the sync state is polled.
    SuperAudioProcessorEditor::timerCallback();

    // SYNC is switched from the pedal's settings menu, which stays reachable over this page.
    if (speedReplacedBySync() != syncSwapShown)
        updateCurrentContent();
}

//==============================================================================
Rectangle<int> TutorialComponent::getHeaderBounds() const
{
    const auto bounds = getLocalBounds();
    // The header is 60 scaled pixels tall, but never taller than the component.
    return bounds.withHeight (jmin (scaled (60.0), bounds.getHeight()));
}

Rectangle<int> TutorialComponent::getFooterBounds() const
{
    const auto bounds = getLocalBounds();
    const auto header = getHeaderBounds().getHeight();
    // The footer gets 60 scaled pixels or whatever the header leaves. For example, a height of 100
    // at ratio 1 gives a header of 60 and a footer of 40.
    const auto footer = jmin (scaled (60.0), bounds.getHeight() - header);
    return bounds.withTop (bounds.getBottom() - footer);
}

int TutorialComponent::getTextAreaWidth() const
{
    const auto width = getWidth();
    // A page with a panel gives 160 scaled pixels to it, never more than the whole width.
    return hasPanel() ? width - jmin (scaled (160.0), width) : width;
}

Rectangle<int> TutorialComponent::getBodyBounds() const
{
    const auto top = getHeaderBounds().getBottom();
    const auto bottom = getFooterBounds().getY();
    const auto x = scaled (20.0);
    const auto y = top + scaled (20.0);

    // The body has a 20 margin on the left, right and top, and 40 above the footer. Sizes are
    // clamped at 0 so a tiny window yields an empty rectangle rather than a negative one.
    return { x, y, jmax (0, getTextAreaWidth() - 2 * scaled (20.0)), jmax (0, bottom - scaled (40.0) - y) };
}

Rectangle<int> TutorialComponent::getThemeIconHitBox() const
{
    const auto footer = getFooterBounds();
    // The hit box is 30 by 20, centred in the 50-wide icon cell that paint draws at x 105. At
    // ratio 1 it starts at x 115.
    return { scaled (105.0) + (scaled (50.0) - scaled (30.0)) / 2,
             footer.getY() + (footer.getHeight() - scaled (20.0)) / 2,
             scaled (30.0), scaled (20.0) };
}

void TutorialComponent::resized()
{
    const auto bounds = getLocalBounds();
    const auto footer = getFooterBounds();
    const auto textWidth = getTextAreaWidth();

    // Footer: Previous | Pages | Next as one strip centred under the text, the page number on the
    // left and Back on the right.
    const auto stripWidth = scaled (228.0), stripHeight = scaled (24.0);
    // The strip is centred under the text area, not the whole width, so it moves left when a panel
    // appears.
    const Rectangle<int> strip (bounds.getX() + (textWidth - stripWidth) / 2,
                                footer.getY() + (footer.getHeight() - stripHeight) / 2,
                                stripWidth, stripHeight);

    using Track = Grid::TrackInfo;
    Grid buttons;
    // Three equal columns with no gap: 76 pixels each at ratio 1.
    buttons.templateColumns = { Track (Grid::Fr (1)), Track (Grid::Fr (1)), Track (Grid::Fr (1)) };
    buttons.templateRows = { Track (Grid::Fr (1)) };
    buttons.columnGap = Grid::Px (0);
    buttons.items = { GridItem (previousButton), GridItem (pagesButton), GridItem (nextButton) };
    buttons.performLayout (strip);

    const auto next = nextButton.getBounds();
    // The page number sits on the buttons' row, at the left edge.
    pageLabel.setBounds (scaled (16.0), next.getY(), scaled (70.0), next.getHeight());
    // Back takes Next's size, with its right edge 20 scaled pixels inside the text area.
    backButton.setBounds (next.withX (bounds.getX() + textWidth - scaled (20.0) - next.getWidth()));

    // Without a panel the controls are all hidden, so their bounds are left alone.
    if (! hasPanel())
        return;

    const auto panelWidth = bounds.getWidth() - textWidth;
    const auto panel = bounds.withTrimmedLeft (textWidth).withWidth (panelWidth).reduced (scaled (20.0));

    Grid cells;
    cells.templateColumns = { Track (Grid::Fr (1)) };

    for (int row = 0; row < panelRows; ++row)
        cells.templateRows.add (Track (Grid::Fr (1)));

    cells.rowGap = Grid::Px (scaled (20.0));

    // A null cell becomes an empty item that still takes its row, so the remaining controls keep
    // their places. Fewer than four cells leave the lower rows empty and keep every control the
    // same height.
    for (auto* wrapper : panelCells)
        cells.items.add (wrapper != nullptr ? GridItem (*wrapper) : GridItem());

    cells.performLayout (panel);
}

//==============================================================================
void TutorialComponent::paint (Graphics& g)
{
    const auto dark = processor.tutorialDark.load();
    const auto page = currentPage();
    const auto textWidth = getTextAreaWidth();
    const auto header = getHeaderBounds();
    const auto footer = getFooterBounds();
    const auto margin = scaled (20.0);

    // The dark fill is half transparent. The component is not opaque, so what lies behind shows
    // through.
    if (dark)
        g.fillAll (findColour (ResizableWindow::backgroundColourId).brighter (0.05f).withAlpha (0.5f));
    else
        g.fillAll (Colours::white);

    const auto textColour = findColour (Label::textColourId);

    g.setColour (textColour.withAlpha (0.5f));
    // Divider lines under the header and above the footer, inset by the margin and spanning only
    // the text area.
    for (const auto y : { header.getBottom(), footer.getY() })
        g.drawHorizontalLine (y, (float) margin, (float) (textWidth - margin));

    g.setColour (textColour);
    g.setFont (Font ((float) (30.0 * sizeRatio), Font::bold));
    // The title is fitted into a single line.
    g.drawFittedText (content.titles[page], header.withWidth (textWidth).reduced (margin), Justification::centredLeft, 1);

    g.setFont (Font ((float) (16.0 * sizeRatio)));
    zenko::GraphicsFunctions::drawMultiLineTextIntoRectangle (g, content.texts[page], getBodyBounds(), Justification::topLeft);

    const Rectangle<int> icon (scaled (105.0), footer.getY(), scaled (50.0), footer.getHeight());
    // The icon dims to 0.75 on hover and to 0.5 while pressed.
    g.setColour (textColour.withAlpha (iconPressed ? 0.5f : (iconHovered ? 0.75f : 1.0f)));
    g.setFont (Font (zenko::FontAwesomeIcons::getTypeface()).withHeight ((float) (16.0 * sizeRatio)));
    g.drawText (String::charToString (zenko::FontAwesomeIcons::moon), icon, Justification::centred, false);

    if (hasPanel())
    {
        g.setColour (dark ? Colours::darkgrey : Colours::lightgrey);
        // The divider between the text and the panel.
        g.drawVerticalLine (textWidth, 0.0f, (float) getHeight());
    }
}

//==============================================================================
void TutorialComponent::mouseMove (const MouseEvent& e)
{
    const auto inside = getThemeIconHitBox().contains (e.getPosition());

    // Repaints only when hover enters or leaves the icon, not on every move.
    if (inside != iconHovered)
    {
        iconHovered = inside;
        repaint();
    }
}

void TutorialComponent::mouseDown (const MouseEvent& e)
{
    const auto inside = getThemeIconHitBox().contains (e.getPosition());

    // A press outside the icon clears the pressed look.
    if (inside != iconPressed)
    {
        iconPressed = inside;
        repaint();
    }
}

void TutorialComponent::mouseUp (const MouseEvent& e)
{
    // The theme changes only when the button is released over the icon.
    if (! getThemeIconHitBox().contains (e.getPosition()))
        return;

    processor.tutorialDark = ! processor.tutorialDark.load();
    // The flag is saved at once, so the choice survives without another save.
    processor.saveSettings();
    iconPressed = false;
    updateDarkMode();
    repaint();
}

void TutorialComponent::mouseExit (const MouseEvent&)
{
    // Leaving the component drops the pressed and hover looks, repainting only if hover was shown.
    iconPressed = false;

    if (iconHovered)
    {
        iconHovered = false;
        repaint();
    }
}
