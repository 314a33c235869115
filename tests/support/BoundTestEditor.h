#pragma once

#include <JuceHeader.h>

#include "PluginProcessor.h"

namespace skelvane::test
{

/** A small editor on the real processor, built the way the plug-in's editors use the editor base:
    knobs bound to SPEED, DEPTH and LFOT (host parameters) and TONE (internal), toggles bound to
    BYPASS (host) and SPRING (internal), and the presets drop-down with its save commands and
    star. With captions, every control is wrapped with its name underneath. */
class BoundTestEditor : public juce::zenko::SuperAudioProcessorEditor
{
public:
    explicit BoundTestEditor (SkelvaneAudioProcessor& p, bool withCaptions = false)
        : SuperAudioProcessorEditor (&p, true)
    {
        const auto layout = withCaptions ? juce::zenko::SuperComponentLayout::nameOnBottom
                                         : juce::zenko::SuperComponentLayout::noLabels;

        for (auto* knob : { &speed, &depth, &lfoType, &tone })
        {
            knob->setSliderStyle (juce::Slider::RotaryVerticalDrag);
            knob->setTextBoxStyle (juce::Slider::NoTextBox, true, 0, 0);
        }

        registerSlider (&speed, p.prmSpeed, withCaptions, layout);
        registerSlider (&depth, p.prmDepth, withCaptions, layout);
        registerSlider (&lfoType, p.prmLFOType, withCaptions, layout);
        registerSlider (&tone, p.prmTone, withCaptions, layout);
        registerToggle (&bypass, p.prmBypass, withCaptions, layout);
        registerToggle (&spring, p.prmSpring, withCaptions, layout);

        addAndMakeVisible (presets);
        startPresetsHandling (nullptr, nullptr, &presets, true, true, true, false);
        startAutomation();

        setSize (400, 200);
    }

    void resized() override
    {
        presets.setBounds (10, 5, 260, 24);

        int x = 10;
        for (auto* control : controls())
        {
            auto* wrapper = getAudioComponentForComponent (control);
            auto* placed = wrapper != nullptr && ! wrapper->isPlaceholder() ? (juce::Component*) wrapper : control;
            placed->setBounds (x, 40, 60, 80);
            x += 64;
        }
    }

    std::vector<juce::Component*> controls() { return { &speed, &depth, &lfoType, &tone, &bypass, &spring }; }

    juce::Slider speed, depth, lfoType, tone;
    juce::ToggleButton bypass, spring;
    juce::ComboBox presets;
};

} // namespace skelvane::test
