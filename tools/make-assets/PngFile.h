#pragma once

#include <JuceHeader.h>

namespace assets
{

/** Encodes a picture as an 8-bit RGB or RGBA PNG with the system's libpng: every row gets the
    filter that gives the smallest sum of absolute differences, and zlib compresses at its
    highest level (the framework's writer leaves both at their defaults, while the strips are
    large enough for the difference to matter). Empty when libpng fails. */
juce::MemoryBlock encodePng (const juce::Image& image, bool keepAlpha);

/** Grows an encoded PNG to exactly targetBytes with a tEXt chunk placed before IEND (decoders
    skip it). Returns false, leaving the data alone, when the picture is already too large. */
bool padPng (juce::MemoryBlock& png, size_t targetBytes, const juce::String& note);

} // namespace assets
