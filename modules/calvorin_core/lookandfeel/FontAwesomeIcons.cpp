#include <FontAwesomeData.h>

namespace juce
{
namespace zenko
{

Typeface::Ptr FontAwesomeIcons::getTypeface()
{
    // A function-local static: the language guarantees one creation even when the first calls
    // race, and every plug-in instance in the process shares the result.
    static const Typeface::Ptr typeface = Typeface::createSystemTypefaceFor (FontAwesomeData::FontAwesome_otf,
                                                                            (size_t) FontAwesomeData::FontAwesome_otfSize);
    return typeface;
}

} // namespace zenko
} // namespace juce
