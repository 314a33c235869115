#pragma once

namespace juce
{
namespace zenko
{

/** The icon font compiled into the module. */
struct FontAwesomeIcons
{
    /** The icon typeface, created from the embedded font at the first call (from any thread) and
        shared by every caller until the process ends. */
    static Typeface::Ptr getTypeface();

    /** The crescent moon: the theme switch's icon. */
    static constexpr juce_wchar moon = 0xF186;
};

} // namespace zenko
} // namespace juce
