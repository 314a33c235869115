/*
 * Tests for the plug-in's look-and-feels. Colours, popup fonts and combo-box popup options are
 * read back directly. Knob and switch drawings are rendered into images with drawnImage and probed
 * at chosen pixels, using darkAngle to find where the knob's pointer lies. A WidgetPanel holding
 * all the widgets is then shown on screen with its preset menu open and compared with stored
 * reference images for each theme and scale. In every screenshot test the look-and-feels are
 * declared before the panel, so they outlive it, and the panel's destructor detaches them from
 * every component.
 */
#include <gtest/gtest.h>

#include <JuceHeader.h>

#include "SkelvaneLookAndFeels.h"
#include "support/OnScreen.h"
#include "support/ImageProbes.h"
#include "support/ReferenceImages.h"
#include "support/TestEnvironment.h"

using namespace juce;
using skelvane::test::drawnImage;

namespace
{
// Each colour id the dark look-and-feel overrides is compared as ARGB; on failure the id is
// printed in hex.
TEST (SkelvaneLookAndFeel, DarkGreysOverTheDefaultScheme)
{
    SkelvaneLookAndFeel lf;

    const std::vector<std::pair<int, uint32>> colours {
        { ResizableWindow::backgroundColourId, 0xFF2A2A2A },
        { ComboBox::backgroundColourId, 0xFF2A2A2A },
        { TextButton::buttonColourId, 0xFF2A2A2A },
        { TextButton::buttonOnColourId, 0xFF484848 },
        { ComboBox::outlineColourId, 0xFF717171 },
        { PopupMenu::backgroundColourId, 0xFF2A2A2A },
        { PopupMenu::highlightedBackgroundColourId, 0xFF0C0C0C } };

    for (auto [id, argb] : colours)
        EXPECT_EQ (lf.findColour (id).getARGB(), argb) << "colour id 0x" << String::toHexString (id);
}

TEST (SkelvaneLookAndFeel, PopupMenuAtTheLargestSizeDrawsItsFontAndGreys)
{
    SkelvaneLookAndFeel lf;
    // At scale 1.25 the popup font is 16 × 1.25 = 20 pixels, the same rule the light theme is held
    // to below.
    lf.setUIScaleFactor (1.25f);
    EXPECT_FLOAT_EQ (lf.getPopupMenuFont().getHeight(), 20.0f);

    // The whole background, borders included, in one grey.
    const auto background = drawnImage (120, 60, Colours::red, [&] (Graphics& g) { lf.drawPopupMenuBackground (g, 120, 60); });
    for (auto [x, y] : std::initializer_list<std::pair<int, int>> { { 0, 0 }, { 119, 59 }, { 60, 30 } })
        EXPECT_EQ (background.getPixelAt (x, y).getARGB(), 0xFF2A2A2Au);

    const auto row = drawnImage (200, 30, Colours::red, [&] (Graphics& g)
    {
        // The arguments are: not a separator, active, highlighted, not ticked, no submenu. Even
        // the corner pixel at (2, 2) must show the highlighted background grey.
        lf.drawPopupMenuItem (g, { 0, 0, 200, 30 }, false, true, true, false, false, "Warm", {}, nullptr, nullptr);
    });
    EXPECT_EQ (row.getPixelAt (2, 2).getARGB(), 0xFF0C0C0Cu);
}

/** The combo box font: at most 60 % of the box, at most 16 pixels times the scale. */
struct ComboFontCase
{
    // The UI scale factor given to both look-and-feels.
    float scale;
    // The height of the combo box in pixels.
    int boxHeight;
    // The font height expected for this scale and box height.
    float fontHeight;
};

class SkelvaneComboBoxFont : public ::testing::TestWithParam<ComboFontCase> {};

TEST_P (SkelvaneComboBoxFont, FollowsTheBoxAndTheScale)
{
    const auto& c = GetParam();
    ComboBox box;
    box.setSize (200, c.boxHeight);

    SkelvaneLookAndFeel dark;
    SkelvaneLookAndFeelLight light;
    dark.setUIScaleFactor (c.scale);
    light.setUIScaleFactor (c.scale);

    // Worked through the cases: a 40-pixel box allows 24 (60 %), so the cap 16 × scale decides,
    // giving 12, 16 or 20. A 20-pixel box allows 12, which is under every cap, so all three scales
    // give 12.
    EXPECT_FLOAT_EQ (dark.getComboBoxFont (box).getHeight(), c.fontHeight);
    EXPECT_FLOAT_EQ (light.getComboBoxFont (box).getHeight(), c.fontHeight);
    EXPECT_FLOAT_EQ (light.getPopupMenuFont().getHeight(), 16.0f * c.scale);
}

INSTANTIATE_TEST_SUITE_P (ScalesAndHeights, SkelvaneComboBoxFont, ::testing::Values (
    ComboFontCase { 0.75f, 20, 12.0f }, ComboFontCase { 1.0f, 20, 12.0f }, ComboFontCase { 1.25f, 20, 12.0f },
    ComboFontCase { 0.75f, 40, 12.0f }, ComboFontCase { 1.0f, 40, 16.0f }, ComboFontCase { 1.25f, 40, 20.0f }));

// Warm is selected, yet the popup must scroll to item 1 and preselect nothing. It must also be at
// least as wide as the 260-pixel box, and zero columns and zero item height leave both choices to
// the menu.
TEST (SkelvaneLookAndFeel, ComboBoxPopupShowsTheFirstItemAndPreselectsNothing)
{
    SkelvaneLookAndFeel lf;
    ComboBox box;
    Label label;
    box.setSize (260, 24);
    box.addItem ("default preset", 1);
    box.addItem ("Warm", 1000);
    box.setSelectedId (1000, dontSendNotification);

    const auto options = lf.getOptionsForComboBoxPopupMenu (box, label);

    EXPECT_EQ (options.getTargetComponent(), &box);
    EXPECT_EQ (options.getItemThatMustBeVisible(), 1);
    EXPECT_EQ (options.getInitiallySelectedItemId(), 0);
    EXPECT_EQ (options.getMinimumWidth(), 260);
    EXPECT_EQ (options.getMaximumNumColumns(), 0);
    EXPECT_EQ (options.getStandardItemHeight(), 0);
}

//==============================================================================
/** The angle, measured clockwise from straight up, at which the dark pixels on a circle of
    `radius` around `centre` gather. */
double darkAngle (const Image& image, Point<float> centre, float radius)
{
    // Every dark sample adds its unit vector, so the return value is the mean direction of the
    // dark pixels. With none, atan2 (0, 0) returns 0.
    double sumX = 0.0, sumY = 0.0;

    // The circle is sampled at 720 points, one every half degree.
    for (int step = 0; step < 720; ++step)
    {
        const auto angle = MathConstants<double>::twoPi * step / 720.0;
        const auto x = roundToInt (centre.x + radius * (float) std::sin (angle));
        // Screen y grows downward, so subtracting the cosine puts angle 0 straight up, with angles
        // growing clockwise.
        const auto y = roundToInt (centre.y - radius * (float) std::cos (angle));

        if (image.getPixelAt (x, y).getBrightness() < 0.3f)
        {
            sumX += std::sin (angle);
            sumY += std::cos (angle);
        }
    }

    // The sine sum is the first argument, so the result is measured from straight up, in -π..π.
    // Example: dark pixels only to the right give sumX > 0 and sumY ≈ 0, which returns π/2.
    return std::atan2 (sumX, sumY);
}

struct KnobCase
{
    // The slider position is 0..1, and the start and end angles are in radians as given to
    // drawRotarySlider.
    float sliderPos, startAngle, endAngle;
};

class SkelvaneAltKnob : public ::testing::TestWithParam<KnobCase> {};

TEST_P (SkelvaneAltKnob, PointsAtTheSlidersAngle)
{
    const auto& c = GetParam();
    SkelvaneAltLookAndFeel lf;
    Slider slider;

    // 126 pixels: the drawing square is (1, 1, 124, 124), centred on (63, 63). At 0.39 of the
    // size from the centre only the pointer crosses: the inner ring is nearer, the scallops
    // and the back tick further out.
    const auto image = drawnImage (126, 126, Colours::white, [&] (Graphics& g)
    {
        lf.drawRotarySlider (g, 0, 0, 126, 126, c.sliderPos, c.startAngle, c.endAngle, slider);
    });

    // Example: position 0.25 between -2.5 and 2.5 gives -2.5 + 0.25 × 5 = -1.25. The last case,
    // 0.5 between -1 and 3, gives 1.0. The probe radius is 0.39 × 126 ≈ 49 pixels, and 0.03 rad of
    // error is allowed.
    const auto expected = c.startAngle + c.sliderPos * (c.endAngle - c.startAngle);
    EXPECT_NEAR (darkAngle (image, { 63.0f, 63.0f }, 0.39f * 126.0f), expected, 0.03);
}

INSTANTIATE_TEST_SUITE_P (Positions, SkelvaneAltKnob, ::testing::Values (
    KnobCase { 0.0f, -2.5f, 2.5f }, KnobCase { 0.25f, -2.5f, 2.5f }, KnobCase { 0.5f, -2.5f, 2.5f },
    KnobCase { 1.0f, -2.5f, 2.5f }, KnobCase { 0.5f, -1.0f, 3.0f }));

/** The switch at three positions, probed straight above and below the centre: far out where only
    a lever reaches, and just above the centre where the middle position's dot sits. */
struct SwitchCase
{
    // The switch's slider position: 0, 0.5 or 1.
    float sliderPos;
    // The expected shade 39 pixels above the centre.
    const char* farAbove;
    // The expected shade 6 pixels above the centre.
    const char* nearAbove;
    // The expected shade 39 pixels below the centre.
    const char* farBelow;
};

// Makes GoogleTest name a failing case by its position rather than dumping the struct's bytes.
void PrintTo (const SwitchCase& c, std::ostream* os) { *os << "position " << c.sliderPos; }

// Brightness above 0.9 reads as white and below 0.15 as black; anything else, the 0x808080
// background included, reads as grey.
const char* shade (Colour c)
{
    const auto level = c.getBrightness();
    return level > 0.9f ? "white" : level < 0.15f ? "black" : "grey";
}

class SkelvaneAltSwitch : public ::testing::TestWithParam<SwitchCase> {};

TEST_P (SkelvaneAltSwitch, LeverDownDotOrLeverUp)
{
    const auto& c = GetParam();
    SkelvaneAltLookAndFeel lf;
    // Selects the switch drawing in place of the knob.
    lf.switchStyle = true;
    Slider slider;

    const auto image = drawnImage (126, 126, Colour (0xFF808080), [&] (Graphics& g)
    {
        lf.drawRotarySlider (g, 0, 0, 126, 126, c.sliderPos, -2.5f, 2.5f, slider);
    });

    EXPECT_STREQ (shade (image.getPixelAt (63, 63 - 39)), c.farAbove);
    EXPECT_STREQ (shade (image.getPixelAt (63, 63 - 6)), c.nearAbove);
    EXPECT_STREQ (shade (image.getPixelAt (63, 63 + 39)), c.farBelow);
}

INSTANTIATE_TEST_SUITE_P (Positions, SkelvaneAltSwitch, ::testing::Values (
    SwitchCase { 0.0f, "grey", "black", "white" },
    SwitchCase { 0.5f, "grey", "white", "grey" },
    SwitchCase { 1.0f, "white", "white", "grey" }));

//==============================================================================
/** One look-and-feel's widgets on one panel: knob, switch, toggles, combo box with its popup
    menu open, and a value bubble. */
class WidgetPanel : public Component
{
public:
    // panelLook covers the panel and every child that sets no look of its own. The knob and the
    // lever get knobLook and switchLook. All three must outlive the panel.
    WidgetPanel (LookAndFeel& panelLook, LookAndFeel& knobLook, LookAndFeel& switchLook, Colour backgroundColour)
        : background (backgroundColour)
    {
        setLookAndFeel (&panelLook);
        setSize (440, 300);

        for (auto* slider : { &knob, &lever })
        {
            slider->setSliderStyle (Slider::RotaryVerticalDrag);
            slider->setTextBoxStyle (Slider::NoTextBox, true, 0, 0);
            addAndMakeVisible (slider);
        }

        knob.setLookAndFeel (&knobLook);
        knob.setRange (0.0, 1.0);
        knob.setValue (0.3, dontSendNotification);
        knob.setBounds (10, 10, 100, 100);

        lever.setLookAndFeel (&switchLook);
        // An interval of 0.5 gives the lever the same three positions as the switch cases above;
        // it is set to the top one.
        lever.setRange (0.0, 1.0, 0.5);
        lever.setValue (1.0, dontSendNotification);
        lever.setBounds (10, 180, 150, 92);

        // Without the focus the window gives its first child, which would draw a focus ring.
        withText.setWantsKeyboardFocus (false);
        withoutText.setWantsKeyboardFocus (false);
        withText.setButtonText ("Spring reverb");
        withText.setToggleState (true, dontSendNotification);
        withText.setBounds (150, 10, 140, 24);
        withoutText.setBounds (300, 10, 40, 24);
        addAndMakeVisible (withText);
        addAndMakeVisible (withoutText);

        presets.addItem ("default preset", 1);
        presets.addSeparator();
        presets.addItem ("Save preset", 2);
        presets.addItem ("Save preset as...", 3);
        presets.addSeparator();
        presets.addItem ("Bright", 1000);
        presets.addItem ("Warm", 1001);
        presets.setSelectedId (1001, dontSendNotification);
        presets.setBounds (150, 80, 260, 24);
        addAndMakeVisible (presets);

        AttributedString value;
        // The colour is found after setLookAndFeel above, so it comes from panelLook.
        value.append ("50.0 %", Font (15.0f), findColour (TextButton::textColourOffId));
        value.setJustification (Justification::centred);
        addChildComponent (bubble);
        bubble.setAllowedPlacement (BubbleComponent::below);
        // The bubble is placed below the knob. A delay of 0 keeps it shown, and it must not delete
        // itself because it is a member.
        bubble.showAt (&knob, value, 0, false, false);
    }

    // Menus are dismissed and messages pumped while the look-and-feels still exist. Then every
    // component is detached from them, so none still refers to one when it is destroyed.
    ~WidgetPanel() override
    {
        PopupMenu::dismissAllActiveMenus();
        skelvane::test::pumpMessages (20);

        for (auto* c : getChildren())
            c->setLookAndFeel (nullptr);
        setLookAndFeel (nullptr);
    }

    /** Opens the drop-down's menu inside the panel (on screen and focused), the way the combo
        box opens it. */
    void openPresetsMenu()
    {
        Label label;
        // withParentComponent puts the menu inside the panel, so snapshotOf the panel captures it.
        auto options = presets.getLookAndFeel().getOptionsForComboBoxPopupMenu (presets, label)
                                               .withParentComponent (this);
        // A copy of the box's root menu, given the box's look-and-feel so it draws like the combo
        // box's own popup.
        auto menu = *presets.getRootMenu();
        menu.setLookAndFeel (&presets.getLookAndFeel());
        // showMenuAsync returns at once; the menu appears only as messages are pumped.
        menu.showMenuAsync (options);

        // The menu window appears, then fades in.
        skelvane::test::pumpMessages (400);
    }

    void paint (Graphics& g) override { g.fillAll (background); }

    Slider knob, lever;
    ToggleButton withText, withoutText;
    ComboBox presets;
    BubbleMessageComponent bubble;
    Colour background;
};

TEST (SkelvaneLookAndFeelsScreenshot, WidgetsOfTheMainEditorsLook)
{
    // The reference names become lookandfeel-skelvane-100 and lookandfeel-skelvane-75.
    for (auto scale : { 1.0f, 0.75f })
    {
        SkelvaneLookAndFeel lf;
        lf.setUIScaleFactor (scale);
        WidgetPanel panel (lf, lf, lf, lf.findColour (ResizableWindow::backgroundColourId));
        skelvane::test::OnScreen window (panel);
        window.focus();
        panel.openPresetsMenu();

        EXPECT_TRUE (skelvane::test::matchesReference (skelvane::test::snapshotOf (panel),
                                                       "lookandfeel-skelvane-" + String (roundToInt (scale * 100))));
    }
}

TEST (SkelvaneLookAndFeelsScreenshot, WidgetsOfTheTutorialsLightTheme)
{
    SkelvaneLookAndFeelLight lf;
    WidgetPanel panel (lf, lf, lf, lf.findColour (ResizableWindow::backgroundColourId));
    skelvane::test::OnScreen window (panel);
    window.focus();
    panel.openPresetsMenu();

    EXPECT_TRUE (skelvane::test::matchesReference (skelvane::test::snapshotOf (panel), "lookandfeel-light"));
}

TEST (SkelvaneLookAndFeelsScreenshot, VectorKnobAndSwitchOnTheLightTheme)
{
    SkelvaneLookAndFeelLight pageLook;
    SkelvaneAltLookAndFeel knobLook, switchLook;
    switchLook.switchStyle = true;
    // One alt instance draws the knob; a second one, in switch style, draws the lever. Both sit on
    // an explicit light background.
    WidgetPanel panel (pageLook, knobLook, switchLook, Colour (0xFFE8E8E4));
    skelvane::test::OnScreen window (panel);
    window.focus();
    panel.openPresetsMenu();

    EXPECT_TRUE (skelvane::test::matchesReference (skelvane::test::snapshotOf (panel), "lookandfeel-alt"));
}

} // namespace
