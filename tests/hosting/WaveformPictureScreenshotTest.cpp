#include <gtest/gtest.h>

#include "support/ReferenceImages.h"

#include <hosting/DemoPhrase.h>
#include <hosting/WaveformPicture.h>

using namespace skelvane::test;
using namespace skelvane::hosting;

namespace
{
/** The demo phrase, repeated or cut to the length, in one or two channels, at a gain. */
juce::AudioBuffer<float> phrase (double seconds, int channels, float gain)
{
    const auto source = makeDemoPhrase (44100.0);
    juce::AudioBuffer<float> out (channels, (int) (seconds * 44100.0));

    for (int ch = 0; ch < channels; ++ch)
        for (int i = 0; i < out.getNumSamples(); ++i)
            out.setSample (ch, i, gain * source.getSample (ch, i % source.getNumSamples()));

    return out;
}

/** A decaying tail after the signal, as the spring leaves it. */
juce::AudioBuffer<float> withTail (const juce::AudioBuffer<float>& signal, double seconds)
{
    juce::AudioBuffer<float> out (2, signal.getNumSamples() + (int) (seconds * 44100.0));
    juce::Random random (7);

    for (int ch = 0; ch < 2; ++ch)
        for (int i = 0; i < out.getNumSamples(); ++i)
            out.setSample (ch, i, (i < signal.getNumSamples() ? signal.getSample (juce::jmin (ch, signal.getNumChannels() - 1), i) : 0.0f)
                                      + 0.2f * (random.nextFloat() - 0.5f) * std::exp (-(float) i / 30000.0f));

    return out;
}
} // namespace

// Short, middle and long signals, mono and stereo, with and without stretches over full scale:
// scale, legend, labels and the red marks must stay readable and inside the picture.
TEST (WaveformPictureScreenshot, LengthsChannelsAndClipping)
{
    struct Case { const char* name; juce::AudioBuffer<float> input, output; const char* title; };
    const auto pluck = phrase (0.3, 1, 1.0f);
    const auto middle = phrase (5.0, 2, 1.0f);
    const auto long60 = phrase (60.0, 2, 1.0f);

    const Case cases[] {
        { "WaveformPicture-0.3s-mono-tail", pluck, withTail (pluck, 5.0), "Skelvane 1.2.0 (CLAP): pluck.wav   SPRING=ON MIX=50%" },
        { "WaveformPicture-0.3s-mono-clipped", pluck, phrase (0.3, 2, 4.0f), "Skelvane 1.2.0 (CLAP): pluck.wav   VOL=0.0dB" },
        { "WaveformPicture-5s-stereo-clipped", middle, phrase (5.0, 2, 3.0f),
          "Skelvane 1.2.0 (VST3): guitar.wav, preset \"Surf Tremolo\"   SPEED=6.80Hz DEPTH=80.0% VOL=0.0dB REL=1.00s SPRING=ON MIX=35% TONE=20% SYNC=Sync. SYNCSPEED=1/8 LFOT=Square" },
        { "WaveformPicture-60s-stereo", long60, long60, "Skelvane 1.2.0 (CLAP): long.wav" },
    };

    for (const auto& c : cases)
    {
        SCOPED_TRACE (c.name);
        EXPECT_TRUE (matchesReference (drawWaveformPicture (c.input, c.output, 44100.0, c.title), c.name));
    }
}
