#pragma once

namespace juce
{
namespace zenko
{

/** Common root of our look-and-feels, so that a page can ask whether a look-and-feel is one of
    ours whatever framework generation it extends. */
class CustomLookAndFeelGeneral
{
public:
    virtual ~CustomLookAndFeelGeneral() = default;
};

//==============================================================================
/** The framework's V4 look (default colour scheme) with our toggle buttons: the tick box sized
    from the button's height, and centred when the button has no text. */
class CustomLookAndFeel_V4 : public LookAndFeel_V4,
                             public CustomLookAndFeelGeneral
{
public:
    CustomLookAndFeel_V4() = default;

    void drawToggleButton (Graphics&, ToggleButton&, bool shouldDrawButtonAsHighlighted,
                           bool shouldDrawButtonAsDown) override;

private:
    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (CustomLookAndFeel_V4)
};

} // namespace zenko
} // namespace juce
