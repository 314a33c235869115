/*
 * Builds and runs the plug-in window around a processor that owns the state meant to outlive it:
 * the current page, the UI size, the help switch, the LEDs, the waveform display and the images.
 * The constructor binds the controls to the processor's parameters, adds the pages as hidden
 * children and reopens the page saved in the processor. Page changes go through showPage and
 * closePage, which write currentPage and call updateVisibility, which the timer also calls on
 * every tick. setNewSize rescales everything and rebuilds a noise texture under noiseLock; paint
 * only tries that lock. Typing secretWord while the editor has focus opens the hidden game.
 */
#include "PluginEditor.h"

#include <BinaryData.h>

#include "SettingsMenu.h"

using namespace juce;

namespace
{
    // The processor's page numbers.
    enum Pages
    {
        // Values written to and read from the processor's currentPage, so they must keep matching
        // what the processor stores; pageError reuses the processor's own constant.
        pageControls = 0,
        pageWaveforms = 1,
        pageAbout = 2,
        pageManual = 3,
        pageTutorial = 4,
        pageError = SkelvaneAudioProcessor::errorPage
    };

    // A fixed seed, so each rebuild of the noise texture draws the same dots in the same places.
    constexpr int noiseSeed = 145;
    constexpr int aboutFadeInMilliseconds = 500;

    // The colour is applied at full alpha when lit and at 0.2 alpha when dark, and the ramp runs
    // between those two over 0 to 1.
    void setUpLED (CrushLEDComponent& led, Colour base)
    {
        led.bezelSize = 0.55f;
        led.lensSize = 0.45f;
        led.onColour = base.withAlpha (1.0f);
        led.offColour = base.withAlpha (0.2f);
        led.colourRamp = ColourGradient (led.offColour, 0.0f, 0.0f, led.onColour, 1.0f, 1.0f, false);
    }

    // Reads the help XML bundled into the binary as UTF-8, using its stored size rather than
    // looking for a terminator.
    String getHelpDocument()
    {
        return String::fromUTF8 (BinaryData::SkelvaneHelp_xml, BinaryData::SkelvaneHelp_xmlSize);
    }
}

//==============================================================================
SkelvaneAudioProcessorEditor::SkelvaneAudioProcessorEditor (SkelvaneAudioProcessor& p)
    : SuperAudioProcessorEditor (&p, true),
      errorPage (p),
      tutorialPage (std::make_unique<TutorialComponent> (p)),
      interactiveHelp (p, *this, getHelpDocument(), false, false),
      pedal (p),
      game (&p),
      audioProcessor (p)
{
    // Set first, so every child added below picks up this look-and-feel unless it is given its
    // own.
    setLookAndFeel (&lookAndFeel);
    setWantsKeyboardFocus (true);
    auto& images = audioProcessor.imagesManager;
    // Must run before the knobs, switch and footswitch below take their look-and-feels from the
    // images manager.
    images.loadImages();
    getValueBubble().setColour (BubbleComponent::backgroundColourId, Colours::black.brighter (0.1f));

    presetsBox.addItem ("default preset", 1);
    // Selected without notification, so nothing reacts to the combo box before
    // startPresetsHandling has taken it over.
    presetsBox.setSelectedId (1, dontSendNotification);
    presetsBox.addListener (this);
    addAndMakeVisible (presetsBox);

    // The display belongs to the processor and is only borrowed as a hidden child; initRefresh and
    // initRendering here are matched by releaseRefresh and releaseRendering in the destructor.
    auto& waveforms = *audioProcessor.waveformDisplay;
    addChildComponent (waveforms);
    waveforms.initRefresh();
    waveforms.initRendering();
    waveforms.traceColour = Colours::lightblue;
    waveforms.setInputSamplesPerPixel (200.0f);

    addAndMakeVisible (pedal);

    // All eleven sliders, including the LFO switch and the hidden sync slider, are vertical-drag
    // rotaries with no text box; their pictures come from look-and-feels.
    for (auto* slider : { &speedKnob, &depthKnob, &symKnob, &volKnob, &plspKnob, &pldpKnob, &relKnob, &thrKnob,
                          &lfoTypeSwitch, &syncSlider, &syncSpeedKnob })
    {
        slider->setSliderStyle (Slider::RotaryVerticalDrag);
        slider->setTextBoxStyle (Slider::NoTextBox, true, 0, 0);
    }

    const auto noLabels = zenko::SuperComponentLayout::noLabels;
    const std::pair<Slider*, zenko::CustomAudioParameterGeneral*> whiteKnobs[] {
        { &speedKnob, p.prmSpeed }, { &depthKnob, p.prmDepth }, { &symKnob, p.prmSymmetry }, { &volKnob, p.prmVolume } };
    const std::pair<Slider*, zenko::CustomAudioParameterGeneral*> blackKnobs[] {
        { &plspKnob, p.prmPolaritySpeed }, { &pldpKnob, p.prmPolarityDepth }, { &relKnob, p.prmRelease }, { &thrKnob, p.prmThreshold } };

    // Each knob gets its filmstrip before registerSlider binds it to its parameter, with no labels
    // drawn by the base editor.
    for (auto [knob, parameter] : whiteKnobs)
    {
        knob->setLookAndFeel (images.whiteKnobLookAndFeel.get());
        registerSlider (knob, parameter, false, noLabels);
    }

    for (auto [knob, parameter] : blackKnobs)
    {
        knob->setLookAndFeel (images.blackKnobLookAndFeel.get());
        registerSlider (knob, parameter, false, noLabels);
    }

    lfoTypeSwitch.setLookAndFeel (images.switch3LookAndFeel.get());
    // The drag distance for the full range, kept short so a small drag moves the switch through
    // its three positions.
    lfoTypeSwitch.setMouseDragSensitivity (50);
    // The sync slider is bound to SYNC like the knobs but is never shown; the settings menu
    // changes it.
    registerSlider (&lfoTypeSwitch, p.prmLFOType, false, noLabels);
    registerSlider (&syncSlider, p.prmSync, false, noLabels);
    syncSpeedKnob.setLookAndFeel (images.whiteKnobLookAndFeel.get());
    registerSlider (&syncSpeedKnob, p.prmSyncSpeed, false, noLabels);

    // Envelope blue, LFO green, bypass red; the LEDs live in the processor, so these settings last
    // beyond this editor.
    setUpLED (*audioProcessor.ledEnvelope, Colour (64, 128, 255));
    setUpLED (*audioProcessor.ledLFO, Colour (64, 255, 64));
    setUpLED (*audioProcessor.ledBypass, Colour (255, 64, 64));

    // Each LED becomes a child of this editor; the destructor gives them up again only if it is
    // still their parent.
    for (auto* led : { audioProcessor.ledEnvelope.get(), audioProcessor.ledLFO.get(), audioProcessor.ledBypass.get() })
    {
        addAndMakeVisible (led);
        led->initRefresh();
        led->initRendering();
    }

    // The hidden button holds the BYPASS binding; the visible footswitch only forwards clicks to
    // it through buttonClicked.
    registerToggle (&bypassButton, p.prmBypass, false, noLabels);
    bypassButton.setVisible (false);
    footswitch.setLookAndFeel (images.bypassLookAndFeel.get());
    footswitch.addListener (this);
    addAndMakeVisible (footswitch);

    // The pages start hidden; each one signals through its change broadcast when it wants to
    // close, and changeListenerCallback answers by calling closePage.
    addChildComponent (aboutPage);
    addChildComponent (errorPage);
    addChildComponent (manualPage);
    addChildComponent (*tutorialPage);
    aboutPage.addChangeListener (this);
    errorPage.addChangeListener (this);
    manualPage.addChangeListener (this);
    tutorialPage->addChangeListener (this);

    for (auto* button : { &settingsButton, &waveformsButton, &tutorialButton })
    {
        addAndMakeVisible (button);
        button->addListener (this);
    }

    // The connected edges join the three buttons into one strip: Tutorial on the left, Waveforms
    // in the middle, Settings on the right.
    tutorialButton.setConnectedEdges (Button::ConnectedOnRight);
    waveformsButton.setConnectedEdges (Button::ConnectedOnLeft | Button::ConnectedOnRight);
    settingsButton.setConnectedEdges (Button::ConnectedOnLeft);

    addAndMakeVisible (interactiveHelp);
    addAndMakeVisible (helpLine);
    initInteractiveHelp();
    // The help line follows the setting saved in the processor; the settings menu switches it
    // later.
    helpLine.setVisible (audioProcessor.helpEnabled.load());

    // Started only after every slider and toggle has been registered, so automation and presets
    // see all of the bound controls.
    startAutomation();
    startPresetsHandling (nullptr, nullptr, &presetsBox, true, true, true, false);

    addChildComponent (game);
    game.addChangeListener (this);

    // Runs before sizing, so the speed and sync-speed knobs and the page controls already match
    // the processor's state.
    updateVisibility();
    {
        const ScopedLock lock (noiseLock);
        // Cleared under the lock, so the next generateImageNoise cannot reuse an old image and
        // builds the texture afresh.
        noiseImage = {};
    }
    setNewSize();

    // Reopens the page the last editor left. Controls and Waveforms need nothing more, because
    // updateVisibility has already handled them, and About appears here at once with no fade-in.
    switch (audioProcessor.currentPage.load())
    {
        case pageAbout:     aboutPage.setVisible (true); break;
        case pageError:     errorPage.setVisible (true); break;
        case pageManual:    manualPage.setVisible (true); break;
        case pageTutorial:  displayTutorialComponent(); break;
        default:            break;
    }
}

SkelvaneAudioProcessorEditor::~SkelvaneAudioProcessorEditor()
{
    // Stopped first, so timerCallback cannot run against members that are being torn down below.
    stopTimer();
    // Ends the About fade-in, if one is running, before the pages are destroyed.
    animator.cancelAllAnimations (false);

    interactiveHelp.removeChangeListener (this);
    game.removeChangeListener (this);
    aboutPage.removeChangeListener (this);
    errorPage.removeChangeListener (this);
    manualPage.removeChangeListener (this);
    tutorialPage->removeChangeListener (this);
    footswitch.removeListener (this);
    for (auto* button : { &settingsButton, &waveformsButton, &tutorialButton })
        button->removeListener (this);
    presetsBox.removeListener (this);

    // The filmstrips belong to the processor and outlive us; our own look-and-feel does not.
    for (auto* child : getChildren())
        child->setLookAndFeel (nullptr);
    for (auto* slider : { &speedKnob, &depthKnob, &symKnob, &volKnob, &plspKnob, &pldpKnob, &relKnob, &thrKnob,
                          &lfoTypeSwitch, &syncSlider, &syncSpeedKnob })
        slider->setLookAndFeel (nullptr);
    footswitch.setLookAndFeel (nullptr);
    setLookAndFeel (nullptr);

    // The displays stay alive in the processor, fed by the audio thread; only their drawing stops.
    // A newer editor of the same processor may have taken them over already: then they stay its.
    for (auto* display : { (zenko::AudioVisualisationComponent*) audioProcessor.ledEnvelope.get(),
                           (zenko::AudioVisualisationComponent*) audioProcessor.ledLFO.get(),
                           (zenko::AudioVisualisationComponent*) audioProcessor.ledBypass.get(),
                           (zenko::AudioVisualisationComponent*) audioProcessor.waveformDisplay.get() })
    {
        // A newer editor that has already re-parented the display owns its refresh and rendering,
        // so this one must not release them.
        if (display->getParentComponent() != this)
            continue;

        display->releaseRefresh();
        display->releaseRendering();
        removeChildComponent (display);
    }
}

//==============================================================================
void SkelvaneAudioProcessorEditor::setNewSize()
{
    // The factor follows the processor's uiSize, so every editor built on the same processor opens
    // at the same scale.
    const auto s = getScaleFactor();
    const auto window = EditorLayout::getWindowBounds (s);

    lookAndFeel.setUIScaleFactor ((float) s);
    // The texture is rebuilt before setSize, so the repaint that follows the resize can already
    // find it.
    generateImageNoise (window.getWidth(), window.getHeight());
    audioProcessor.imagesManager.setUIScaleFactor ((float) s);

    aboutPage.sizeRatio = s;
    game.setSizeRatio (s);
    pedal.setScaleFactor (s);
    errorPage.sizeRatio = s;
    tutorialPage->setSizeRatio (s);
    aboutPage.repaint();
    pedal.repaint();
    errorPage.repaint();

    helpLine.setFont (Font ((float) (16.0 * s)));
    // Done last, so resized sees the new scale in getLayout and in every child that was rescaled
    // above.
    setSize (window.getWidth(), window.getHeight());
}

void SkelvaneAudioProcessorEditor::generateImageNoise (int width, int height)
{
    const ScopedLock lock (noiseLock);

    // The texture leaves out 40 * s pixels at the top and at the bottom; paint draws it at that
    // offset. At s = 1.5 and a height of 900 it is 900 - 2 * 60 = 780 tall.
    const auto imageHeight = jmax (0, height - 2 * roundToInt (40.0 * getScaleFactor()));

    // Skips the rebuild when the size is unchanged, so repeated setNewSize calls keep the same
    // Image; comparing getNoiseImage copies shows whether a rebuild took place.
    if (noiseImage.isValid() && noiseImage.getWidth() == width && noiseImage.getHeight() == imageHeight)
        return;

    // Leaves an invalid image when the window is too small for one, and paint then draws no
    // texture.
    if (width <= 0 || imageHeight <= 0)
    {
        noiseImage = {};
        return;
    }

    Image image (Image::RGB, width, imageHeight, true);
    const auto background = lookAndFeel.findColour (ResizableWindow::backgroundColourId);

    {
        Graphics g (image);
        // A diagonal gradient from the background colour at the top-left to a brighter shade
        // toward the far corner, given as (width, height).
        g.setGradientFill (ColourGradient (background, 0.0f, 0.0f, background.brighter (0.3f), (float) width, (float) height, false));
        g.fillAll();
    }

    // One faint grey dot on every pixel: the same blend a 1 x 1 fill at alpha 0.04 makes, without
    // a third of a million calls through the renderer.
    Random random (noiseSeed);
    // Writes the pixels directly; the image was created as RGB, which is why each pixel pointer
    // below is read as PixelRGB.
    Image::BitmapData pixels (image, Image::BitmapData::readWrite);

    // Columns run on the outside and rows inside, so the seeded random sequence is used column by
    // column; swapping the loops would change the pattern.
    for (int x = 0; x < width; ++x)
    {
        for (int y = 0; y < imageHeight; ++y)
        {
            // nextFloat lies between 0 and 1, so grey runs from 0 to 255; 0.5 gives roundToInt
            // (127.5) = 128.
            const auto grey = (uint8) roundToInt (random.nextFloat() * 255.0f);
            const auto dot = Colour (grey, grey, grey).withAlpha (0.04f).getPixelARGB();
            reinterpret_cast<PixelRGB*> (pixels.getPixelPointer (x, y))->blend (dot);
        }
    }

    // Swapped in only once it is finished, still under the lock, so paint never draws a texture
    // that is half built.
    noiseImage = image;
}

Image SkelvaneAudioProcessorEditor::getNoiseImage() const
{
    const ScopedLock lock (noiseLock);
    // Returns a copy of the Image handle, still taken under the lock so the rebuild cannot swap it
    // mid-copy.
    return noiseImage;
}

//==============================================================================
void SkelvaneAudioProcessorEditor::resized()
{
    // A zero width means the size has not been applied yet; setNewSize calls setSize, which brings
    // resized back with the layout's size.
    if (getWidth() == 0)
    {
        setNewSize();
        return;
    }

    const auto l = getLayout();

    // The help overlay covers the whole editor; initInteractiveHelp brings it to the front.
    interactiveHelp.setBounds (getLocalBounds());

    for (auto* page : getPages())
        page->setBounds (l.middleArea);
    pedal.setBounds (l.middleArea);
    game.setBounds (l.middleArea);

    audioProcessor.waveformDisplay->setBounds (l.waveformDisplay);
    helpLine.setBounds (l.helpLine);
    audioProcessor.ledBypass->setBounds (l.bypassLED);

    settingsButton.setBounds (l.settingsButton);
    waveformsButton.setBounds (l.waveformsButton);
    tutorialButton.setBounds (l.tutorialButton);
    presetsBox.setBounds (l.presetsBox);

    plspKnob.setBounds (l.plspKnob);
    pldpKnob.setBounds (l.pldpKnob);
    relKnob.setBounds (l.relKnob);
    thrKnob.setBounds (l.thrKnob);
    speedKnob.setBounds (l.speedKnob);
    // Shares the speed knob's place; updateVisibility shows only one of the two, depending on
    // sync.
    syncSpeedKnob.setBounds (l.speedKnob);
    depthKnob.setBounds (l.depthKnob);
    symKnob.setBounds (l.symKnob);
    volKnob.setBounds (l.volKnob);
    audioProcessor.ledEnvelope->setBounds (l.envelopeLED);
    audioProcessor.ledLFO->setBounds (l.lfoLED);
    lfoTypeSwitch.setBounds (l.lfoTypeSwitch);
    footswitch.setBounds (l.footswitch);
}

void SkelvaneAudioProcessorEditor::paint (Graphics& g)
{
    const auto s = getScaleFactor();
    const auto l = getLayout();
    const auto W = getWidth(), H = getHeight();
    const auto T = l.topBarHeight, B = l.bottomBarHeight;
    const auto background = getLookAndFeel().findColour (ResizableWindow::backgroundColourId);

    // The top and bottom bars are drawn a shade darker than the background; the texture fills the
    // band between them.
    g.setColour (background.darker (0.2f));
    g.fillRect (0, 0, W, T);
    g.fillRect (0, H - B, W, B);

    // The texture is rebuilt under its lock when the size changes; rather than wait, this frame
    // goes without it.
    {
        const ScopedTryLock lock (noiseLock);
        if (lock.isLocked() && noiseImage.isValid())
            g.drawImageAt (noiseImage, 0, roundToInt (40.0 * s));
    }

    auto& images = audioProcessor.imagesManager;

    // The logo is scaled by s, right-aligned and centred in the bottom bar: with B = 40 and h =
    // 30, its top sits at H - 40 + 5.
    if (const auto& logo = images.logoImage; logo.isValid())
    {
        const auto w = roundToInt (logo.getWidth() * s), h = roundToInt (logo.getHeight() * s);
        g.drawImage (logo, W - w, (H - B) + (B - h) / 2, w, h, 0, 0, logo.getWidth(), logo.getHeight());
    }

    if (images.logoNameDrawable != nullptr)
    {
        // The name drawing fits a box 29% of the width wide, inset by T / 4.8 above and below: T =
        // 48 gives a 10-pixel margin and a box 28 pixels tall.
        const auto margin = (float) T / 4.8f;
        images.logoNameDrawable->drawWithin (g, { 0.0f, margin, jmax (0.0f, 0.29f * (float) W), jmax (0.0f, (float) T - 2.0f * margin) },
                                             RectanglePlacement::centred, 0.96f);
    }

    // Titles for the waveform display's three bands. A middle area 600 tall gives first = 200 and
    // second = 200, so the titles sit 0, 200 and 400 pixels below the starting y.
    if (audioProcessor.currentPage.load() == pageWaveforms)
    {
        g.setColour (Colours::white);
        g.setFont (Font ((float) (16.0 * s)));

        const auto margin = roundToInt (20.0 * s);
        const auto height = l.middleArea.getHeight();
        const auto first = height / 3;
        const auto second = (height - first) / 2;
        const auto lineHeight = roundToInt (g.getCurrentFont().getHeight()) + 2;
        auto y = T + roundToInt (10.0 * s);

        const char* titles[] { "Envelope", "LFO", "Signal" };
        const int bands[] { first, second, 0 };

        for (int i = 0; i < 3; ++i)
        {
            g.drawText (titles[i], margin, y, W - 2 * margin, lineHeight, Justification::topLeft, false);
            y += bands[i];
        }
    }
}

//==============================================================================
void SkelvaneAudioProcessorEditor::updateVisibility()
{
    const auto page = audioProcessor.currentPage.load();
    const auto onControls = page == pageControls;

    audioProcessor.waveformDisplay->setVisible (page == pageWaveforms);
    // The pedal stays behind About and Error as well as Controls, as their backdrop.
    pedal.setVisible (page == pageControls || page == pageAbout || page == pageError);

    speedKnob.setVisible (onControls && ! isSyncOn());
    syncSpeedKnob.setVisible (onControls && isSyncOn());
    // The sync slider is never shown; the settings menu changes it.
    syncSlider.setVisible (false);

    for (auto* knob : { &depthKnob, &symKnob, &volKnob, &plspKnob, &pldpKnob, &relKnob, &thrKnob })
        knob->setVisible (onControls);

    lfoTypeSwitch.setVisible (onControls);
    footswitch.setVisible (onControls);
    audioProcessor.ledEnvelope->setVisible (onControls);
    audioProcessor.ledLFO->setVisible (onControls);
    // The bypass LED sits in the top bar, so it stays visible on every page.
    audioProcessor.ledBypass->setVisible (true);

    // Each of these buttons becomes the way back to Controls while its own page is open.
    waveformsButton.setButtonText (page == pageWaveforms ? "Controls" : "Waveforms");
    tutorialButton.setButtonText (page == pageTutorial ? "Controls" : "Tutorial");
}

Array<Component*> SkelvaneAudioProcessorEditor::getPages()
{
    return { &aboutPage, &errorPage, &manualPage, tutorialPage.get() };
}

void SkelvaneAudioProcessorEditor::showPage (Component* page, int pageNumber)
{
    // Every page other than the one asked for is hidden; passing nullptr hides all of them, which
    // About and Waveforms rely on.
    for (auto* other : getPages())
        if (other != page)
            other->setVisible (false);

    game.setVisible (false);

    if (page != nullptr)
        page->setVisible (true);

    // Any page change throws away a partly typed secret word.
    secretWordCount = 0;
    audioProcessor.currentPage.exchange (pageNumber);
    updateVisibility();
    repaint();
}

void SkelvaneAudioProcessorEditor::closePage (Component& page)
{
    page.setVisible (false);
    audioProcessor.currentPage = pageControls;
    updateVisibility();
    repaint();
}

void SkelvaneAudioProcessorEditor::displayAboutComponent()
{
    // About is not shown by showPage; the animator fades it in, starting from hidden.
    showPage (nullptr, pageAbout);
    animator.fadeIn (&aboutPage, aboutFadeInMilliseconds);
}

void SkelvaneAudioProcessorEditor::displayManualComponent()
{
    showPage (&manualPage, pageManual);
}

void SkelvaneAudioProcessorEditor::displayTutorialComponent()
{
    // The content is refreshed before the page becomes visible, so it does not first appear with
    // out-of-date content.
    tutorialPage->updateCurrentContent();
    showPage (tutorialPage.get(), pageTutorial);
}

void SkelvaneAudioProcessorEditor::displayWaveformComponent()
{
    showPage (nullptr, pageWaveforms);
}

//==============================================================================
void SkelvaneAudioProcessorEditor::buttonClicked (Button* button)
{
    if (button == &settingsButton)
    {
        // The menu returns asynchronously; the SafePointer drops the result if the editor has been
        // destroyed while the menu was open.
        createSettingsMenu().showMenuAsync (PopupMenu::Options().withTargetComponent (&settingsButton),
                                            [safeThis = SafePointer<SkelvaneAudioProcessorEditor> (this)] (int result)
                                            {
                                                if (safeThis != nullptr)
                                                    safeThis->handleSettingsMenuResult (result);
                                            });
    }
    else if (button == &waveformsButton)
    {
        // The button toggles: it closes the waveform page when the display is visible and opens it
        // otherwise. The tutorial button below works the same way.
        if (audioProcessor.waveformDisplay->isVisible())
            closePage (*audioProcessor.waveformDisplay);
        else
            displayWaveformComponent();
    }
    else if (button == &tutorialButton)
    {
        if (tutorialPage->isVisible())
            closePage (*tutorialPage);
        else
            displayTutorialComponent();
    }
    else if (button == &footswitch)
    {
        // The footswitch never toggles itself: its picture follows the mouse, the bypass LED shows
        // the state, and the hidden button's click writes the parameter.
        bypassButton.setToggleState (! bypassButton.getToggleState(), sendNotificationSync);
    }
    else
    {
        // Any other button, such as the one bound to a parameter, goes to the base editor.
        SuperAudioProcessorEditor::buttonClicked (button);
    }
}

void SkelvaneAudioProcessorEditor::sliderValueChanged (Slider* slider)
{
    if (slider == &lfoTypeSwitch)
    {
        // A switch has three places a user can see: no value bubble for it.
        const auto index = slidersRegistered.components.indexOf (slider);
        // Writes the parameter here instead of going through the base editor, then refreshes the
        // bound wrapper's display.
        if (auto* parameter = getBoundParameter (slidersRegistered, index))
            parameter->setValueNotifyingHost ((float) slider->getValue());

        if (auto* wrapper = audioComponents[slidersRegistered.audioComponentIndices[index]])
            wrapper->updateDisplay();
        return;
    }

    // The sync slider, after the base editor handles it, also swaps the speed and sync-speed knobs
    // at once instead of waiting for the next timer tick.
    SuperAudioProcessorEditor::sliderValueChanged (slider);

    if (slider == &syncSlider)
    {
        updateVisibility();
        repaint();
    }
}

void SkelvaneAudioProcessorEditor::changeListenerCallback (ChangeBroadcaster* source)
{
    if (source == &aboutPage)
        closePage (aboutPage);
    else if (source == &errorPage)
        closePage (errorPage);
    else if (source == &manualPage)
        closePage (manualPage);
    else if (source == tutorialPage.get())
        closePage (*tutorialPage);
    else if (source == &game)
    {
        // Closing the game also restarts the secret word from nothing.
        game.setVisible (false);
        secretWordCount = 0;
    }
    else if (source == &interactiveHelp)
        timerCallback();
    else
        SuperAudioProcessorEditor::changeListenerCallback (source);
}

void SkelvaneAudioProcessorEditor::timerCallback()
{
    // The base tick runs first; updateVisibility then picks up changes the host made, such as SYNC
    // being automated.
    SuperAudioProcessorEditor::timerCallback();
    updateVisibility();
    helpLine.setText (interactiveHelp.getCurrentText());

    // Only keyPressed moves the count, and it reaches the word's length only when the whole word
    // has been typed in order.
    if (secretWordCount == String (secretWord).length())
    {
        game.setVisible (true);
        game.toFront (false);
        secretWordCount = 0;
    }
}

void SkelvaneAudioProcessorEditor::mouseDown (const MouseEvent& e)
{
    // A click in the logo corner opens About; every other click does nothing here.
    if (getLayout().logoCorner.contains (e.getPosition()))
        displayAboutComponent();
}

bool SkelvaneAudioProcessorEditor::keyPressed (const KeyPress& key)
{
    // While the game is open, it takes every key and the word count does not move.
    if (game.isVisible())
        return true;

    const String word (secretWord);
    const auto typed = key.getTextDescription();

    // A key equal to the next expected letter moves the count on and is consumed.
    if (secretWordCount < word.length() && typed == word.substring (secretWordCount, secretWordCount + 1))
    {
        ++secretWordCount;
        return true;
    }

    // Any other key restarts the match, at 1 if it is the word's first letter: with 3 matched and
    // a wrong key equal to the first letter, the count becomes 1. The key is passed on.
    secretWordCount = typed == word.substring (0, 1) ? 1 : 0;
    return false;
}

//==============================================================================
void SkelvaneAudioProcessorEditor::initInteractiveHelp()
{
    auto& p = audioProcessor;
    // Brought to the front, so the overlay sits above every control it explains.
    interactiveHelp.toFront (false);
    interactiveHelp.setInteractiveHelpEnabled (p.helpEnabled.load());

    // The footswitch and the hidden bypass button both explain BYPASS, so the help is the same
    // whichever one the pointer is over.
    const std::pair<Component*, zenko::CustomAudioParameterGeneral*> byParameter[] {
        { &speedKnob, p.prmSpeed }, { &depthKnob, p.prmDepth }, { &symKnob, p.prmSymmetry }, { &volKnob, p.prmVolume },
        { &plspKnob, p.prmPolaritySpeed }, { &pldpKnob, p.prmPolarityDepth }, { &relKnob, p.prmRelease },
        { &thrKnob, p.prmThreshold }, { &lfoTypeSwitch, p.prmLFOType }, { &footswitch, p.prmBypass },
        { &syncSpeedKnob, p.prmSyncSpeed }, { &bypassButton, p.prmBypass } };

    for (auto [component, parameter] : byParameter)
        interactiveHelp.registerComponent (component, parameter, true, true);

    // Controls without a parameter are looked up by key in the help document; the LEDs are
    // registered with false in the last argument.
    interactiveHelp.registerComponent (&settingsButton, "SETTINGS", {}, true);
    interactiveHelp.registerComponent (&presetsBox, "PRESETS", {}, true);
    interactiveHelp.registerComponent (&waveformsButton, "WAVEFORMS", {}, true);
    interactiveHelp.registerComponent (&tutorialButton, "TUTORIAL", {}, true);
    interactiveHelp.registerComponent (p.ledLFO.get(), "LEDLFO", {}, false);
    interactiveHelp.registerComponent (p.ledEnvelope.get(), "LEDENV", {}, false);
    interactiveHelp.registerComponent (p.ledBypass.get(), "LEDBYP", {}, false);

    // The tutorial's own copies of the controls explain themselves the same way.
    const std::pair<const char*, zenko::CustomAudioParameterGeneral*> tutorialControls[] {
        { "SPEED", p.prmSpeed }, { "DEPTH", p.prmDepth }, { "SYM", p.prmSymmetry }, { "VOL", p.prmVolume },
        { "SYNCSPEED", p.prmSyncSpeed }, { "PLSP", p.prmPolaritySpeed }, { "PLDP", p.prmPolarityDepth },
        { "REL", p.prmRelease }, { "THR", p.prmThreshold }, { "LFOT", p.prmLFOType }, { "SPRING", p.prmSpring },
        { "MIX", p.prmMix }, { "TONE", p.prmTone } };

    // The tutorial page's copies of the controls are found by key and explained through the same
    // parameters as the pedal's controls.
    for (auto [key, parameter] : tutorialControls)
        interactiveHelp.registerComponent (tutorialPage->getControl (key), parameter, true, true);

    // Added last, so no change from the overlay can arrive before the registration above is
    // complete.
    interactiveHelp.addChangeListener (this);
}

//==============================================================================
PopupMenu SkelvaneAudioProcessorEditor::createSettingsMenu()
{
    // A snapshot of the current state, used for the menu's ticks: the help switch, the UI size,
    // and sync read from the hidden slider.
    return SettingsMenu::create ({ audioProcessor.helpEnabled.load(), audioProcessor.uiSize.load(), syncSlider.getValue() >= 0.5 },
                                 &lookAndFeel);
}

void SkelvaneAudioProcessorEditor::handleSettingsMenuResult (int itemId)
{
    using namespace SettingsMenu;

    switch (itemId)
    {
        case openPresetsFolder:
            SettingsMenu::revealPresetsFolder (audioProcessor.getPresetsFolder (true), this);
            break;

        case displayInteractiveHelp:
        {
            // Flipped from the processor's value, so the help line, the overlay and the saved
            // setting change together.
            const auto enabled = ! audioProcessor.helpEnabled.load();
            helpLine.setVisible (enabled);
            interactiveHelp.setInteractiveHelpEnabled (enabled);
            audioProcessor.helpEnabled = enabled;
            audioProcessor.saveSettings();
            break;
        }

        case originalManual:  displayManualComponent(); break;
        case tutorial:        displayTutorialComponent(); break;
        case about:           displayAboutComponent(); break;

        case visitMakerWebsite:
        case visitPedalMakerWebsite:
        case visitPartnerWebsite:
            zenko::DesktopServices::current().openWebPage (getWebsite (itemId));
            break;

        case syncWithHostTempo:
            // At once: a notification left for later could meet the editor timer first, which
            // would see the slider differ from SYNC and put it back.
            syncSlider.setValue (syncSlider.getValue() >= 0.5 ? 0.0 : 1.0, sendNotificationSync);
            break;

        default:
            // Size items are numbered in a row: firstUISize + 2 stores size 2. The new size is
            // saved and then applied at once.
            if (itemId >= firstUISize && itemId <= lastUISize)
            {
                audioProcessor.uiSize = itemId - firstUISize;
                audioProcessor.saveSettings();
                setNewSize();
                repaint();
            }
            break;
    }
}
