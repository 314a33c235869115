#pragma once

#include <JuceHeader.h>

namespace assets
{

/** Our own PNG encoder: the framework's writer leaves compression and row filters at their
    defaults, while the strips are large enough for a best-effort encoding to matter. Every row
    gets the filter that gives the smallest sum of absolute differences. */
juce::MemoryBlock encodePng (const juce::Image& image, bool keepAlpha);

/** Grows an encoded PNG to exactly targetBytes with a tEXt chunk placed before IEND (decoders
    skip it). Returns false, leaving the data alone, when the picture is already too large. */
bool padPng (juce::MemoryBlock& png, size_t targetBytes, const juce::String& note);

uint32_t crc32 (const uint8_t* data, size_t size, uint32_t crc = 0);

} // namespace assets
