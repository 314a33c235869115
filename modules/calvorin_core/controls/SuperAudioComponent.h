#pragma once

namespace juce
{
namespace zenko
{

/** Where a bound control's name and value captions go around (or over) it. The vertical
    arrangements (captions above or below) measure their automatic sizes on the height, the
    others on the width. In the two shared arrangements one band shows the name at rest and the
    value while the control is handled. */
enum class SuperComponentLayout : int32
{
    noLabels = 0,
    nameOnTop,
    nameOnBottom,
    prmOnTop,
    prmOnBottom,
    nameOnTopPrmOnBottom,
    nameOnBottomPrmOnTop,
    nameOnLeft,
    nameOnRight,
    prmOnLeft,
    prmOnRight,
    nameOnLeftPrmOnRight,
    nameOnRightPrmOnLeft,
    nameOnCenter,
    prmOnCenter,
    nameAndPrmOnTop,
    nameAndPrmOnBottom
};

//==============================================================================
/** One control bound to a parameter, laid out with up to two captions: its name and its value.

    The value caption follows the parameter (`updateDisplay`) and accepts a typed value, which is
    read through the parameter's own text parser and sent to the host; the component then sends a
    change message. A default-constructed instance is an empty placeholder that ignores
    everything, so that an editor's per-control tables stay aligned for controls shown without
    captions.

    The sizes and fonts below are public: an owner sets them and they apply at the next layout
    pass. The control and the parameter are not owned. Message thread only.
*/
class SuperAudioComponent : public Component,
                            public Label::Listener,
                            public ChangeBroadcaster,
                            public Slider::Listener,
                            public Timer
{
public:
    /** A placeholder. */
    SuperAudioComponent();

    /** Wraps `control` (which becomes this component's child) with the captions of `layout`.
        With `editable`, a single click on the value caption opens it for typing. */
    SuperAudioComponent (Component* control, CustomAudioParameterGeneral* parameter,
                         SuperComponentLayout layout, bool editable);

    ~SuperAudioComponent() override;

    /** Refreshes the value caption from the parameter, unless the user is typing into it. */
    void updateDisplay();

    bool isPlaceholder() const noexcept { return parameter == nullptr; }
    SuperComponentLayout getLayout() const noexcept { return layout; }

    bool isLayoutVertical() const noexcept;
    bool isNameOnTop() const noexcept;
    bool isNameOnBottom() const noexcept;
    bool isNameOnLeft() const noexcept;
    bool isNameOnRight() const noexcept;
    bool isNameOnCenter() const noexcept;
    bool isPrmOnTop() const noexcept;
    bool isPrmOnBottom() const noexcept;
    bool isPrmOnLeft() const noexcept;
    bool isPrmOnRight() const noexcept;
    bool isPrmOnCenter() const noexcept;
    /** Name and value take turns in one band. */
    bool isSharedBand() const noexcept;

    //==============================================================================
    void resized() override;

    void editorShown (Label*, TextEditor&) override;
    void editorHidden (Label*, TextEditor&) override;
    void labelTextChanged (Label*) override {}
    void sliderValueChanged (Slider*) override;
    void mouseEnter (const MouseEvent&) override;
    void mouseMove (const MouseEvent&) override;
    void mouseExit (const MouseEvent&) override;
    void timerCallback() override;

    /** The characters a typed value may use. */
    static constexpr const char* allowedCharacters = "abcdefghijklmnopqrstuvwxyzABCDEFGHIJKLMNOPQRSTUVWXYZ0123456789.- ";
    static constexpr int maximumTypedLength = 50;

    //==============================================================================
    /** Base font of both captions; the layout pass applies it at computed heights. */
    Font font { 16.0f };
    /** When not -1, both captions use `font` at this height after every layout pass. */
    float fontHeight = -1.0f;
    /** Thickness of a caption band in pixels; -1: 15 % of the measured side. */
    int labelsSize = -1;
    /** Gap between a caption band and the control; -1: 4 % of the measured side. */
    int marginsSize = -1;
    /** True: the control takes the room no caption uses; false: room is kept on both sides. */
    bool changePositionIfNoLabel = true;
    /** When >= 0, the control is at most this wide / high, centred in its area. */
    int fixedWidth = -1, fixedHeight = -1;
    /** When true, updateDisplay() leaves the value caption's text to the owner. */
    bool labelPrmCustom = false;
    /** Extra downward shift of the value caption, as a fraction of the component's height. */
    float labelPrmYOffset = 0.0f;

    std::unique_ptr<Label> labelPrm;
    std::unique_ptr<Label> labelName;

    /** The wrapped control; it may go before this wrapper, hence the safe pointer. */
    Component::SafePointer<Component> component;
    CustomAudioParameterGeneral* parameter = nullptr;

private:
    void showNameInSharedBand (bool showName);
    String getDisplayName() const;
    String getValueText() const;
    bool readsAsValue (const String& text) const;

    const SuperComponentLayout layout = SuperComponentLayout::noLabels;

    // What the open text editor started from: typing that ends on one of these (Escape, or
    // Return without a change) applies nothing.
    String textWhenEditingStarted, captionWhenEditingStarted;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (SuperAudioComponent)
};

} // namespace zenko
} // namespace juce
