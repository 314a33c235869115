/*
 * Binds one control to a parameter and arranges a name caption and a value caption around it or
 * over it, as the layout value says. The constructor creates both labels and wires the listeners.
 * resized carves the name band from the full bounds, the value band from what is left, and the
 * control's area from the margins. Typing into an editable caption sets the parameter through its
 * text parser. In the two shared-band layouts, both captions share one band: moving or hovering
 * over a slider shows the value, and a 2 s timer brings the name back.
 */
namespace juce
{
namespace zenko
{

namespace
{
    using Layout = SuperComponentLayout;

    // A linear search; each layout predicate below is one such membership test.
    bool isOneOf (Layout layout, std::initializer_list<Layout> layouts) noexcept
    {
        return std::find (layouts.begin(), layouts.end(), layout) != layouts.end();
    }

    // Captions below this height get a smaller font from the band they sit in.
    constexpr float smallestUnscaledFont = 14.0f;
}

SuperAudioComponent::SuperAudioComponent() = default;

SuperAudioComponent::SuperAudioComponent (Component* control, CustomAudioParameterGeneral* bound,
                                          SuperComponentLayout arrangement, bool editable)
    : component (control), parameter (bound), layout (arrangement)
{
    jassert (control != nullptr && bound != nullptr);

    labelName = std::make_unique<Label>();
    addAndMakeVisible (*labelName);
    labelName->setJustificationType (Justification::centred);
    labelName->setText (getDisplayName(), dontSendNotification);

    // A name laid over the control lets clicks through, so the control under it still gets them.
    if (isNameOnCenter())
    {
        labelName->setMouseClickGrabsKeyboardFocus (false);
        labelName->setInterceptsMouseClicks (false, false);
    }

    labelPrm = std::make_unique<Label>();
    addAndMakeVisible (*labelPrm);
    labelPrm->setJustificationType (Justification::centred);
    labelPrm->addListener (this);

    // A value caption over the control is never editable and passes clicks through; in every other
    // layout it is editable only if editable is true.
    if (isPrmOnCenter())
    {
        labelPrm->setEditable (false);
        labelPrm->setMouseClickGrabsKeyboardFocus (false);
        labelPrm->setInterceptsMouseClicks (false, false);
    }
    else
    {
        labelPrm->setEditable (editable, false, false);
    }

    // The control is added after the labels, so it sits above them; a centred caption is then
    // brought to the front so it draws over the control.
    addAndMakeVisible (control);

    if (isNameOnCenter())
        labelName->toFront (false);
    else if (isPrmOnCenter())
        labelPrm->toFront (false);

    // One band holds both captions. The value label starts hidden, and the slider's value and
    // mouse callbacks swap it in. The name label takes the edits because it is the one showing.
    if (isSharedBand())
    {
        labelPrm->setVisible (false);

        if (auto* slider = dynamic_cast<Slider*> (control))
        {
            slider->addListener (this);
            slider->addMouseListener (this, false);
        }

        labelName->addListener (this);
        labelName->setEditable (editable, false, false);
    }
}

SuperAudioComponent::~SuperAudioComponent()
{
    // Stopping the timer first keeps a callback from landing during teardown.
    stopTimer();

    if (isSharedBand())
    {
        if (auto* slider = dynamic_cast<Slider*> (component.getComponent()))
        {
            slider->removeListener (this);
            slider->removeMouseListener (this);
        }
    }

    labelPrm.reset();
    labelName.reset();
}

//==============================================================================
bool SuperAudioComponent::isLayoutVertical() const noexcept
{
    // Vertical means some band sits above or below the control; the value of measured in resized
    // follows from this.
    return isOneOf (layout, { Layout::nameOnTop, Layout::nameOnBottom, Layout::prmOnTop, Layout::prmOnBottom,
                              Layout::nameOnTopPrmOnBottom, Layout::nameOnBottomPrmOnTop,
                              Layout::nameAndPrmOnTop, Layout::nameAndPrmOnBottom });
}

bool SuperAudioComponent::isNameOnTop() const noexcept    { return isOneOf (layout, { Layout::nameOnTop, Layout::nameOnTopPrmOnBottom, Layout::nameAndPrmOnTop }); }
bool SuperAudioComponent::isNameOnBottom() const noexcept { return isOneOf (layout, { Layout::nameOnBottom, Layout::nameOnBottomPrmOnTop, Layout::nameAndPrmOnBottom }); }
bool SuperAudioComponent::isNameOnLeft() const noexcept   { return isOneOf (layout, { Layout::nameOnLeft, Layout::nameOnLeftPrmOnRight }); }
bool SuperAudioComponent::isNameOnRight() const noexcept  { return isOneOf (layout, { Layout::nameOnRight, Layout::nameOnRightPrmOnLeft }); }
bool SuperAudioComponent::isNameOnCenter() const noexcept { return layout == Layout::nameOnCenter; }
bool SuperAudioComponent::isPrmOnTop() const noexcept     { return isOneOf (layout, { Layout::prmOnTop, Layout::nameOnBottomPrmOnTop, Layout::nameAndPrmOnTop }); }
bool SuperAudioComponent::isPrmOnBottom() const noexcept  { return isOneOf (layout, { Layout::prmOnBottom, Layout::nameOnTopPrmOnBottom, Layout::nameAndPrmOnBottom }); }
bool SuperAudioComponent::isPrmOnLeft() const noexcept    { return isOneOf (layout, { Layout::prmOnLeft, Layout::nameOnRightPrmOnLeft }); }
bool SuperAudioComponent::isPrmOnRight() const noexcept   { return isOneOf (layout, { Layout::prmOnRight, Layout::nameOnLeftPrmOnRight }); }
bool SuperAudioComponent::isPrmOnCenter() const noexcept  { return layout == Layout::prmOnCenter; }
bool SuperAudioComponent::isSharedBand() const noexcept   { return isOneOf (layout, { Layout::nameAndPrmOnTop, Layout::nameAndPrmOnBottom }); }

String SuperAudioComponent::getDisplayName() const
{
    const auto name = parameter->getNameForDisplay();

    // Only a caption laid over the control has the room for a second line.
    return isNameOnCenter() ? name : name.removeCharacters ("\r\n");
}

String SuperAudioComponent::getValueText() const
{
    const auto text = parameter->getTextForCurrentValue (true);
    return isPrmOnCenter() ? text : text.removeCharacters ("\r\n");
}

//==============================================================================
void SuperAudioComponent::updateDisplay()
{
    // A default-constructed component has no parameter and shows nothing.
    if (parameter == nullptr)
        return;

    // The value caption is left alone while it is being edited or when it holds custom text.
    if (! labelPrm->isBeingEdited() && ! labelPrmCustom)
        labelPrm->setText (getValueText(), dontSendNotification);

    // A caption over a vertical fader rides on its thumb.
    auto* slider = dynamic_cast<Slider*> (component.getComponent());

    // A scrollbar, or a vertical fader whose value caption rides its thumb, needs a fresh layout
    // whenever its value moves.
    if (dynamic_cast<ScrollBar*> (component.getComponent()) != nullptr
        || (slider != nullptr && slider->getSliderStyle() == Slider::LinearVertical))
        resized();
}

void SuperAudioComponent::resized()
{
    if (parameter == nullptr || getWidth() <= 0 || getHeight() <= 0)
        return;

    const auto width = getWidth();
    const auto height = getHeight();
    const auto measured = isLayoutVertical() ? height : width;
    // Negative sizes mean automatic. A vertical layout 200 px tall gets a band of 30 px and a
    // margin of 8 px.
    const auto bandSize = labelsSize >= 0 ? labelsSize : roundToInt (0.15 * measured);
    const auto margin = marginsSize >= 0 ? marginsSize : roundToInt (0.04 * measured);

    // The name band comes off the full bounds.
    Rectangle<int> nameArea, rest (0, 0, width, height);
    std::optional<float> nameFont;

    if (isNameOnTop() || isNameOnBottom())
    {
        const auto t = jmin (height, bandSize);
        nameArea = isNameOnTop() ? rest.removeFromTop (t) : rest.removeFromBottom (t);
        // A top or bottom band sizes its font at 1.2 times its own thickness; a side band uses the
        // full height instead.
        nameFont = 1.2f * (float) t;
    }
    else if (isNameOnLeft() || isNameOnRight())
    {
        const auto w = jmin (bandSize, width);
        nameArea = isNameOnLeft() ? rest.removeFromLeft (w) : rest.removeFromRight (w);
        nameFont = 1.2f * (float) height;
    }

    // The value band comes off what the name left.
    Rectangle<int> valueArea;
    auto hasValueBand = true;

    // With nameOnTopPrmOnBottom at 200 px, the name takes 0 to 30, and the value takes the last 30
    // px of the remaining 30 to 200, that is 170 to 200.
    if (isSharedBand())
        valueArea = nameArea;
    else if (isPrmOnTop())
        valueArea = rest.withHeight (jmin (rest.getHeight(), bandSize));
    else if (isPrmOnBottom())
        valueArea = rest.withTrimmedTop (rest.getHeight() - jmin (rest.getHeight(), bandSize));
    else if (isPrmOnLeft())
        valueArea = rest.withWidth (jmin (bandSize, rest.getWidth()));
    else if (isPrmOnRight())
        valueArea = rest.withTrimmedLeft (rest.getWidth() - jmin (rest.getWidth(), bandSize));
    else
        hasValueBand = false;

    // Thin bands shrink both captions' fonts; a caption over the control never grows past the
    // font a band would have given it.
    auto captionFont = smallestUnscaledFont;

    // A band 10 px thick gives a name font of 12, below 14, so both captions shrink to 12;
    // otherwise a thin value band decides.
    if (nameFont.has_value() && *nameFont < smallestUnscaledFont)
    {
        captionFont = *nameFont;
        labelName->setFont (font.withHeight (captionFont));
        labelPrm->setFont (font.withHeight (captionFont));
    }
    else if (hasValueBand && 1.2f * (float) valueArea.getHeight() < smallestUnscaledFont)
    {
        captionFont = 1.2f * (float) valueArea.getHeight();
        labelName->setFont (font.withHeight (captionFont));
        labelPrm->setFont (font.withHeight (captionFont));
    }

    // The control.
    Rectangle<int> controlArea (0, 0, width, height);
    const auto bandAndMargin = bandSize + margin;

    // This mode cuts band plus margin only from the sides that have a caption. The other modes
    // reserve it at both ends: 200 px tall with 38 px each gives the control y 38 and height 124.
    if (changePositionIfNoLabel)
    {
        if (isNameOnTop() || isPrmOnTop())
            controlArea.removeFromTop (jmin (controlArea.getHeight(), bandAndMargin));
        if (isNameOnBottom() || isPrmOnBottom())
            controlArea.removeFromBottom (jmin (controlArea.getHeight(), bandAndMargin));
        if (isNameOnLeft() || isPrmOnLeft())
            controlArea.removeFromLeft (jmin (controlArea.getWidth(), bandAndMargin));
        if (isNameOnRight() || isPrmOnRight())
            controlArea.removeFromRight (jmin (controlArea.getWidth(), bandAndMargin));
    }
    else if (isLayoutVertical())
    {
        controlArea = { 0, bandAndMargin, width, jmax (0, height - 2 * bandAndMargin) };
    }
    else
    {
        controlArea = { bandAndMargin, 0, jmax (0, width - 2 * bandAndMargin), height };
    }

    // A fixed size is clamped to the area and centred in it.
    if (fixedHeight >= 0)
    {
        const auto h = jmin (fixedHeight, controlArea.getHeight());
        controlArea = controlArea.withY (controlArea.getY() + (controlArea.getHeight() - h) / 2).withHeight (h);
    }

    if (fixedWidth >= 0)
    {
        const auto w = jmin (fixedWidth, controlArea.getWidth());
        controlArea = controlArea.withX (controlArea.getX() + (controlArea.getWidth() - w) / 2).withWidth (w);
    }

    if (component != nullptr)
        component->setBounds (controlArea);

    // The captions.
    const auto centreFont = font.withHeight (jmin (0.25f * (float) controlArea.getHeight(), captionFont));

    if (isNameOnCenter())
    {
        labelName->setBounds (controlArea);
        labelName->setFont (centreFont);
    }
    else
    {
        labelName->setBounds (nameArea);
    }

    if (isPrmOnCenter())
    {
        auto area = controlArea;
        auto* slider = dynamic_cast<Slider*> (component.getComponent());

        // The caption box is two thumb radii tall and tracks the thumb: height 124, radius 8 and
        // proportion 0.25 put its top 108 × 0.75 = 81 px down.
        if (slider != nullptr && slider->getSliderStyle() == Slider::LinearVertical)
        {
            const auto thumb = slider->getLookAndFeel().getSliderThumbRadius (*slider);
            const auto proportion = slider->valueToProportionOfLength (slider->getValue());
            area = { controlArea.getX(),
                     controlArea.getY() + roundToInt ((controlArea.getHeight() - 2 * thumb) * (1.0 - proportion)),
                     controlArea.getWidth(), 2 * thumb };
        }

        labelPrm->setBounds (area);
        labelPrm->setFont (centreFont);
    }
    else
    {
        labelPrm->setBounds (valueArea);
    }

    // The offset is a fraction of the whole height, applied after the bounds are set. In a shared
    // band the name moves with the value so that both stay in one place.
    const auto shift = roundToInt ((float) height * labelPrmYOffset);
    labelPrm->setTopLeftPosition (labelPrm->getPosition().translated (0, shift));

    if (isSharedBand())
        labelName->setTopLeftPosition (labelName->getPosition().translated (0, shift));

    // An explicit font height is applied last and overrides every font chosen above.
    if (fontHeight != -1.0f)
    {
        labelName->setFont (font.withHeight (fontHeight));
        labelPrm->setFont (font.withHeight (fontHeight));
    }
}

//==============================================================================
bool SuperAudioComponent::readsAsValue (const String& text) const
{
    if (text.trim().isEmpty())
        return false;

    // A continuous parameter would read a text without digits as zero and jump to whatever zero
    // means on its range; such a text is refused instead.
    return parameter->isDiscrete() || text.containsAnyOf ("0123456789");
}

// In a shared band the timer stops so the captions don't swap mid-edit, and the editor starts from
// the value text even though the name label is the one being edited.
void SuperAudioComponent::editorShown (Label* label, TextEditor& editor)
{
    if (parameter == nullptr)
        return;

    if (isSharedBand())
        stopTimer();

    editor.setInputRestrictions (maximumTypedLength, allowedCharacters);
    editor.setFont (label->getFont());

    const auto start = isSharedBand() ? labelPrm->getText() : label->getText();
    editor.setText (start, false);
    editor.selectAll();

    textWhenEditingStarted = start;
    captionWhenEditingStarted = label->getText();
}

void SuperAudioComponent::editorHidden (Label* label, TextEditor& editor)
{
    if (parameter == nullptr)
        return;

    const auto typed = editor.getText();
    // Text left equal to the starting value or caption counts as untouched, so closing the editor
    // without typing never re-parses formatted text into a new value.
    const auto somethingTyped = typed != textWhenEditingStarted && typed != captionWhenEditingStarted;

    if (somethingTyped && readsAsValue (typed))
    {
        // Sets the value and notifies the host, then tells change listeners.
        parameter->setValueNotifyingHost (parameter->getValueForText (typed));
        sendChangeMessage();
    }

    // The caption shows the value as the parameter formats it (or the name), never the raw typed
    // text. The label copies the editor's text after this call when it was hidden without
    // discarding, and before it when Return closed it, so both get it.
    String shown;

    // The name label always returns to the name. The value label returns to the freshly formatted
    // value, or to its custom text when it holds one.
    if (label == labelName.get())
        shown = getDisplayName();
    else
        shown = labelPrmCustom ? captionWhenEditingStarted : getValueText();

    editor.setText (shown, false);
    label->setText (shown, dontSendNotification);

    if (isSharedBand())
        showNameInSharedBand (true);
}

//==============================================================================
void SuperAudioComponent::showNameInSharedBand (bool showName)
{
    labelName->setVisible (showName);
    labelPrm->setVisible (! showName);
}

// Each slider move shows the value and restarts the 2 s countdown, so continuous movement keeps it
// showing.
void SuperAudioComponent::sliderValueChanged (Slider* slider)
{
    if (! isSharedBand() || slider != component.getComponent())
        return;

    showNameInSharedBand (false);
    startTimer (2000);
}

void SuperAudioComponent::mouseEnter (const MouseEvent& e)
{
    if (isSharedBand() && e.eventComponent == component.getComponent())
        showNameInSharedBand (false);
}

void SuperAudioComponent::mouseMove (const MouseEvent& e)
{
    // Moving over the control shows the value again if the timer has already brought the name back
    // while the mouse stayed.
    mouseEnter (e);
}

void SuperAudioComponent::mouseExit (const MouseEvent& e)
{
    // While the countdown runs, leaving the control keeps the value showing until the timer ends.
    if (isSharedBand() && e.eventComponent == component.getComponent() && ! isTimerRunning())
        showNameInSharedBand (true);
}

void SuperAudioComponent::timerCallback()
{
    // The timer is one-shot. In shared bands it restores the name; in other layouts it makes both
    // captions visible.
    stopTimer();

    if (parameter == nullptr)
        return;

    if (isSharedBand())
    {
        showNameInSharedBand (true);
    }
    else
    {
        labelName->setVisible (true);
        labelPrm->setVisible (true);
    }
}

} // namespace zenko
} // namespace juce
