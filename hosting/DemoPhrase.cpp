#include "DemoPhrase.h"

#include <cmath>
#include <vector>

namespace skelvane::hosting
{

namespace
{
struct Note
{
    int midiNote;
    double startBeat, lengthBeats;
};

/** One plucked string: a noise burst circulating in a delay line with a damped averaging loop. */
void addPluckedString (juce::AudioBuffer<float>& out, double sampleRate, const Note& note, double bpm, float pan, juce::Random& random)
{
    const auto frequency = 440.0 * std::pow (2.0, (note.midiNote - 69) / 12.0);
    const auto start = (int) std::lround (note.startBeat * 60.0 / bpm * sampleRate);
    const auto ringSamples = (int) std::lround ((note.lengthBeats * 60.0 / bpm + 1.2) * sampleRate);
    const auto releaseStart = (int) std::lround (note.lengthBeats * 60.0 / bpm * sampleRate);
    // The averaging in the loop adds half a sample to the line's length.
    const auto length = juce::jmax (2, (int) std::lround (sampleRate / frequency - 0.5));
    std::vector<float> line ((size_t) length);

    // A slightly low-passed burst sounds like a pick rather than a hiss.
    float previous = 0.0f;

    for (auto& s : line)
    {
        const auto noise = random.nextFloat() * 2.0f - 1.0f;
        s = 0.6f * noise + 0.4f * previous;
        previous = s;
    }

    const auto leftGain = std::cos ((pan + 1.0f) * juce::MathConstants<float>::pi / 4.0f);
    const auto rightGain = std::sin ((pan + 1.0f) * juce::MathConstants<float>::pi / 4.0f);
    size_t readIndex = 0;

    for (int i = 0; i < ringSamples && start + i < out.getNumSamples(); ++i)
    {
        const auto next = (readIndex + 1) % line.size();
        const auto current = line[readIndex];
        const auto tap = line[next];

        // Damping grows after the note's written length, as a player's hand would mute it.
        const auto damping = i < releaseStart ? 0.4985f : 0.47f;
        line[readIndex] = damping * (current + tap);
        readIndex = next;

        out.addSample (0, start + i, current * leftGain);
        out.addSample (1, start + i, current * rightGain);
    }
}
} // namespace

juce::AudioBuffer<float> makeDemoPhrase (double sampleRate)
{
    constexpr double bpm = 100.0;

    // A minor-pentatonic line in eighths with a held ending.
    const Note melody[] {
        { 64, 0.0, 0.5 }, { 67, 0.5, 0.5 }, { 69, 1.0, 0.5 }, { 72, 1.5, 0.5 },
        { 74, 2.0, 1.0 }, { 72, 3.0, 0.5 }, { 69, 3.5, 0.5 },
        { 67, 4.0, 0.5 }, { 69, 4.5, 0.5 }, { 64, 5.0, 1.0 }, { 62, 6.0, 0.5 }, { 64, 6.5, 0.5 },
        { 57, 7.0, 0.5 }, { 60, 7.5, 0.5 }, { 64, 8.0, 2.0 }, { 45, 8.0, 2.0 },
    };

    const auto totalSeconds = 10.0 * 60.0 / bpm + 1.5;
    juce::AudioBuffer<float> out (2, (int) std::lround (totalSeconds * sampleRate));
    out.clear();

    juce::Random random (0x5ce1);
    float pan = -0.35f;

    for (const auto& note : melody)
    {
        addPluckedString (out, sampleRate, note, bpm, pan, random);
        pan = -pan;
    }

    const auto peak = out.getMagnitude (0, out.getNumSamples());

    if (peak > 0.0f)
        out.applyGain (0.5f / peak);

    return out;
}

} // namespace skelvane::hosting
