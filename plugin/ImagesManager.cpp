/*
 * Fills the shared image set once from embedded binary data: filmstrip look-and-feels for the
 * knobs, switches and bypass footswitch, two SVG drawings and four bitmaps. Later calls rescale
 * the filmstrips on request. loadImages must come before setUIScaleFactor, which does nothing
 * until the look-and-feels exist.
 */
#include "ImagesManager.h"

#include <BinaryData.h>

using namespace juce;

namespace
{
    // Returns null when the embedded text does not parse as XML, so users of the drawings must
    // check for null, as the pedal's painting does.
    std::unique_ptr<Drawable> parseDrawing (const char* data, int size)
    {
        if (const auto xml = parseXML (String::fromUTF8 (data, size)))
            return Drawable::createFromSVG (*xml);

        return {};
    }
}

void ImagesManager::loadImages()
{
    if (loaded)
        return;

    using Strip = zenko::StripSliderLookAndFeel;
    // The small knobs reuse the full knobs' pictures and differ from them only in the last
    // argument.
    blackKnobLookAndFeel = std::make_unique<Strip> (BinaryData::BlackKnobVoltgrove_png, BinaryData::BlackKnobVoltgrove_pngSize, 96, true, 1.0f);
    whiteKnobLookAndFeel = std::make_unique<Strip> (BinaryData::WhiteKnobVoltgrove_png, BinaryData::WhiteKnobVoltgrove_pngSize, 96, true, 1.0f);
    switch3LookAndFeel = std::make_unique<Strip> (BinaryData::Switch3Voltgrove_png, BinaryData::Switch3Voltgrove_pngSize, 3, true, 1.0f);
    smallBlackKnobLookAndFeel = std::make_unique<Strip> (BinaryData::BlackKnobVoltgrove_png, BinaryData::BlackKnobVoltgrove_pngSize, 96, true, 0.75f);
    smallWhiteKnobLookAndFeel = std::make_unique<Strip> (BinaryData::WhiteKnobVoltgrove_png, BinaryData::WhiteKnobVoltgrove_pngSize, 96, true, 0.75f);
    switch2LookAndFeel = std::make_unique<Strip> (BinaryData::Switch2Voltgrove_png, BinaryData::Switch2Voltgrove_pngSize, 2, true, 1.0f);
    bypassLookAndFeel = std::make_unique<zenko::StripToggleLookAndFeel> (BinaryData::BypassVoltgrove_png, BinaryData::BypassVoltgrove_pngSize,
                                                                         true, false, 1.0f);

    backgroundDrawable = parseDrawing (BinaryData::Background_svg, BinaryData::Background_svgSize);
    logoNameDrawable = parseDrawing (BinaryData::LogoName_svg, BinaryData::LogoName_svgSize);

    // ImageCache gives an invalid image if decoding fails; the pedal's drawing code skips invalid
    // images.
    supplyWireImage = ImageCache::getFromMemory (BinaryData::Supply_Wire_png, BinaryData::Supply_Wire_pngSize);
    audioWireImage = ImageCache::getFromMemory (BinaryData::Audio_Wire_png, BinaryData::Audio_Wire_pngSize);
    aboutBackgroundImage = ImageCache::getFromMemory (BinaryData::AboutBackground_png, BinaryData::AboutBackground_pngSize);
    logoImage = ImageCache::getFromMemory (BinaryData::Logo_png, BinaryData::Logo_pngSize);

    loaded = true;
}

void ImagesManager::setUIScaleFactor (float s)
{
    if (! loaded)
        return;

    for (auto* strip : { blackKnobLookAndFeel.get(), whiteKnobLookAndFeel.get(), switch3LookAndFeel.get() })
        strip->setScale (s);

    bypassLookAndFeel->setScale (s);
    // At s = 1.25 the two-position switch gets 0.825 and the small knobs get 0.9375.
    switch2LookAndFeel->setScale (0.66f * s);
    smallBlackKnobLookAndFeel->setScale (0.75f * s);
    smallWhiteKnobLookAndFeel->setScale (0.75f * s);
}
