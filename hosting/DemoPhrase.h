#pragma once

#include <juce_audio_basics/juce_audio_basics.h>

namespace skelvane::hosting
{

/** A short plucked-string melody made in code (Karplus-Strong strings, a little stereo spread),
    about seven seconds long; the same samples at every call for a given rate. */
juce::AudioBuffer<float> makeDemoPhrase (double sampleRate);

} // namespace skelvane::hosting
