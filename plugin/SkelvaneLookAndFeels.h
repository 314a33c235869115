#pragma once

#include <JuceHeader.h>

/** The editor's dark grey look: window, buttons, combo box and popup menus. Fonts follow the UI
    scale factor (16 pixels at 1). */
class SkelvaneLookAndFeel : public juce::zenko::CustomLookAndFeel_V4
{
public:
    SkelvaneLookAndFeel();

    void setUIScaleFactor (float newScaleFactor) { uiScaleFactor = newScaleFactor; }
    float getUIScaleFactor() const noexcept { return uiScaleFactor; }

    juce::Font getPopupMenuFont() override;
    /** At most 60 % of the box's height, so a thin box keeps its text inside. */
    juce::Font getComboBoxFont (juce::ComboBox&) override;
    void drawPopupMenuBackground (juce::Graphics&, int width, int height) override;
    /** Opens with the first item in view and nothing pre-selected, as wide as the box. */
    juce::PopupMenu::Options getOptionsForComboBoxPopupMenu (juce::ComboBox&, juce::Label&) override;

private:
    float uiScaleFactor = 1.0f;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (SkelvaneLookAndFeel)
};

//==============================================================================
/** The framework's V3 look with fonts that follow the UI scale factor: the tutorial's light
    theme. */
class SkelvaneLookAndFeelLight : public juce::LookAndFeel_V3
{
public:
    SkelvaneLookAndFeelLight() = default;

    void setUIScaleFactor (float newScaleFactor) { uiScaleFactor = newScaleFactor; }
    float getUIScaleFactor() const noexcept { return uiScaleFactor; }

    juce::Font getPopupMenuFont() override;
    juce::Font getComboBoxFont (juce::ComboBox&) override;

private:
    float uiScaleFactor = 1.0f;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (SkelvaneLookAndFeelLight)
};

//==============================================================================
/** Vector-drawn rotary controls in black and white for the tutorial's light theme: a knurled
    knob whose scallops turn with the value, or (with switchStyle) a three-position toggle switch
    whose lever points at the LFO-shape icons drawn to its right. */
class SkelvaneAltLookAndFeel : public juce::zenko::CustomLookAndFeel_V4
{
public:
    SkelvaneAltLookAndFeel() = default;

    void drawRotarySlider (juce::Graphics&, int x, int y, int width, int height, float sliderPos,
                           float rotaryStartAngle, float rotaryEndAngle, juce::Slider&) override;

    /** Set by the owner right after construction. */
    bool switchStyle = false;

private:
    void drawKnob (juce::Graphics&, juce::Rectangle<float> square, float side, float angle);
    void drawSwitch (juce::Graphics&, juce::Rectangle<float> square, float side, float sliderPos,
                     int x, int y, int width, int height);

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (SkelvaneAltLookAndFeel)
};
