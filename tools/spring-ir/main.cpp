// Builds the embedded spring-tank impulse response (resources/Reverb-10.wav) from the model in
// SpringTankModel, and leaves material for judging it by eye and ear in tools/spring-ir/output:
// spectrograms of the response and of two renders through it, and the renders themselves.

#include <JuceHeader.h>

#include "SpringTankModel.h"

#include <cstdio>
#include <random>

namespace
{
using springir::convolve;

constexpr double sampleRateHz = 44100.0;

// The response's level: an RMS gain (square root of the energy) of -6 dB, so that after the
// plug-in's +15 dB make-up the wet signal sits a little above the dry one. A 5.8 s decay to
// -60 dB does not fit into 16 bits at a level that leaves the wet path usable, so the very end
// of the stored tail rounds to silence rather than carry a dither floor (which a convolution
// would turn into a faint noise reverb across the whole band).
constexpr double targetEnergyGainDb = -6.0;

/** 16-bit PCM with the plain 44-byte header and nothing else. */
bool writePcm16 (const juce::File& file, const std::vector<std::vector<int16_t>>& channels, int rateHz)
{
    const auto numChannels = (uint16_t) channels.size();
    const auto numFrames = (uint32_t) channels[0].size();
    const auto dataBytes = numFrames * numChannels * 2u;

    juce::MemoryOutputStream out;
    out.write ("RIFF", 4);
    out.writeInt ((int) (36 + dataBytes));
    out.write ("WAVEfmt ", 8);
    out.writeInt (16);
    out.writeShort (1);
    out.writeShort ((short) numChannels);
    out.writeInt (rateHz);
    out.writeInt (rateHz * numChannels * 2);
    out.writeShort ((short) (numChannels * 2));
    out.writeShort (16);
    out.write ("data", 4);
    out.writeInt ((int) dataBytes);

    for (uint32_t i = 0; i < numFrames; ++i)
        for (const auto& ch : channels)
            out.writeShort (ch[i]);

    file.getParentDirectory().createDirectory();
    return file.replaceWithData (out.getData(), out.getDataSize());
}

std::vector<int16_t> quantise (const std::vector<double>& x, unsigned int seed, bool dither)
{
    // Triangular dither for the listening renders; the response itself is rounded (see above).
    std::mt19937 rng (seed);
    std::uniform_real_distribution<double> u (-0.5, 0.5);
    std::vector<int16_t> q (x.size());

    for (size_t i = 0; i < x.size(); ++i)
    {
        const auto d = dither ? u (rng) + u (rng) : 0.0;
        const auto v = std::round (x[i] * 32767.0 + d);
        q[i] = (int16_t) juce::jlimit (-32768.0, 32767.0, v);
    }

    return q;
}

std::vector<double> normalisedToPeak (std::vector<double> x, double peak)
{
    double m = 0.0;
    for (auto v : x)
        m = std::max (m, std::abs (v));

    for (auto& v : x)
        v *= peak / m;

    return x;
}

/** Prints the envelope (RMS over 100 ms) at a few times against the loudest 100 ms. */
void reportDecay (const char* name, const std::vector<double>& x)
{
    const auto window = (size_t) (0.1 * sampleRateHz);

    auto windowRms = [&] (size_t from)
    {
        double s = 0.0;
        for (size_t i = from; i < from + window && i < x.size(); ++i)
            s += x[i] * x[i];
        return std::sqrt (s / (double) window);
    };

    double loudest = 0.0;
    for (size_t i = 0; i + window < x.size(); i += window / 2)
        loudest = std::max (loudest, windowRms (i));

    std::printf ("%s, envelope against the loudest 100 ms:", name);
    for (const auto t : { 1.0, 2.0, 3.0, 4.0, 5.0, 5.45 })
        std::printf ("  %.2f s %.1f dB", t, 20.0 * std::log10 (windowRms ((size_t) (t * sampleRateHz)) / loudest + 1.0e-12));
    std::printf ("\n");
}

//==============================================================================
juce::Colour heat (float level) // level 0..1
{
    const juce::Colour stops[] = { juce::Colour (0xff000004), juce::Colour (0xff3b0f70), juce::Colour (0xff8c2981),
                                   juce::Colour (0xffde4968), juce::Colour (0xfffe9f6d), juce::Colour (0xfffcfdbf) };
    const auto x = juce::jlimit (0.0f, 1.0f, level) * 5.0f;
    const auto i = juce::jmin (4, (int) x);
    return stops[i].interpolatedWith (stops[i + 1], x - (float) i);
}

/** Draws a spectrogram (linear frequency up to maxHz) of x[start, end) into area. */
void drawSpectrogram (juce::Graphics& g, juce::Rectangle<int> area, const std::vector<double>& x, int start, int end,
                      int windowSize, double maxHz, float floorDb, const juce::String& title)
{
    const auto width = area.getWidth(), height = area.getHeight();
    juce::Image image (juce::Image::RGB, width, height, true);

    std::vector<std::complex<double>> frame ((size_t) windowSize);
    std::vector<std::vector<float>> columns ((size_t) width);
    float maxLevel = -300.0f;

    for (int col = 0; col < width; ++col)
    {
        const auto centre = start + (int) ((double) col / width * (end - start));

        for (int i = 0; i < windowSize; ++i)
        {
            const auto idx = centre - windowSize / 2 + i;
            const auto w = 0.5 - 0.5 * std::cos (2.0 * juce::MathConstants<double>::pi * i / windowSize);
            frame[(size_t) i] = (idx >= 0 && idx < (int) x.size()) ? x[(size_t) idx] * w : 0.0;
        }

        springir::fft (frame, false);
        auto& column = columns[(size_t) col];
        column.resize ((size_t) height);

        for (int row = 0; row < height; ++row)
        {
            const auto hz = maxHz * (height - 1 - row) / (height - 1);
            const auto bin = juce::jlimit (0, windowSize / 2, (int) std::lround (hz / sampleRateHz * windowSize));
            const auto db = (float) (10.0 * std::log10 (std::norm (frame[(size_t) bin]) + 1.0e-30));
            column[(size_t) row] = db;
            maxLevel = std::max (maxLevel, db);
        }
    }

    for (int col = 0; col < width; ++col)
        for (int row = 0; row < height; ++row)
            image.setPixelAt (col, row, heat ((columns[(size_t) col][(size_t) row] - maxLevel - floorDb) / -floorDb));

    g.drawImageAt (image, area.getX(), area.getY());

    // Axes: a tick every kHz and every 100 ms (or second on long views).
    g.setColour (juce::Colours::white.withAlpha (0.6f));
    g.setFont (12.0f);

    for (int khz = 1; khz <= (int) (maxHz / 1000.0); ++khz)
    {
        const auto y = area.getY() + (int) ((1.0 - khz * 1000.0 / maxHz) * (height - 1));
        g.drawHorizontalLine (y, (float) area.getX(), (float) area.getX() + 6.0f);
        g.drawText (juce::String (khz) + " kHz", area.getX() + 8, y - 7, 60, 14, juce::Justification::centredLeft);
    }

    const auto seconds = (end - start) / sampleRateHz;
    const auto tick = seconds > 2.0 ? 1.0 : 0.1;

    for (double t = tick; t < seconds; t += tick)
    {
        const auto px = area.getX() + (int) (t / seconds * width);
        g.drawVerticalLine (px, (float) area.getBottom() - 6.0f, (float) area.getBottom());
        g.drawText (juce::String (t + start / sampleRateHz, tick < 1.0 ? 1 : 0) + " s", px - 30, area.getBottom() - 20, 60, 12,
                    juce::Justification::centred);
    }

    g.setColour (juce::Colours::white);
    g.setFont (14.0f);
    g.drawText (title, area.reduced (8, 4), juce::Justification::topRight);
}

bool writePng (const juce::File& file, const juce::Image& image)
{
    file.deleteFile();
    juce::FileOutputStream out (file);
    return out.openedOk() && juce::PNGImageFormat().writeImageToStream (image, out);
}

//==============================================================================
std::vector<double> makeSnare()
{
    // A drum-like hit: a pitched body that drops from 240 to 180 Hz under a burst of filtered noise.
    std::mt19937 rng (3);
    std::normal_distribution<double> noise (0.0, 1.0);
    std::vector<double> x ((size_t) (0.4 * sampleRateHz));
    double phase = 0.0, lp = 0.0, hp = 0.0;

    for (size_t i = 0; i < x.size(); ++i)
    {
        const auto t = (double) i / sampleRateHz;
        phase += 2.0 * juce::MathConstants<double>::pi * (180.0 + 60.0 * std::exp (-t / 0.02)) / sampleRateHz;
        const auto body = std::sin (phase) * std::exp (-t / 0.05);
        const auto n = noise (rng);
        lp += 0.5 * (n - lp);
        hp = n - lp;
        x[i] = 0.6 * body + 0.5 * hp * std::exp (-t / 0.07);
    }

    return normalisedToPeak (x, 0.7);
}

std::vector<double> makePluck()
{
    // A plucked string (Karplus-Strong at 196 Hz, the guitar's G string).
    std::mt19937 rng (4);
    std::uniform_real_distribution<double> u (-1.0, 1.0);
    const auto period = (size_t) std::lround (sampleRateHz / 196.0);
    std::vector<double> line (period);
    for (auto& v : line)
        v = u (rng);

    std::vector<double> x ((size_t) (2.5 * sampleRateHz));
    size_t pos = 0;
    double previous = 0.0;

    for (auto& v : x)
    {
        const auto current = line[pos];
        line[pos] = 0.996 * 0.5 * (current + previous);
        previous = current;
        v = current;
        pos = (pos + 1) % period;
    }

    return normalisedToPeak (x, 0.7);
}

/** Dry + spring, as the plug-in mixes them at MIX 50 % (with its +15 dB make-up on the wet). */
std::vector<double> throughTank (const std::vector<double>& dry, const std::vector<double>& h)
{
    auto wet = convolve (dry, h);
    const auto makeUp = std::pow (10.0, 15.0 / 20.0);

    for (size_t i = 0; i < wet.size(); ++i)
        wet[i] = 0.5 * (i < dry.size() ? dry[i] : 0.0) + 0.5 * makeUp * wet[i];

    return normalisedToPeak (wet, 0.9);
}
} // namespace

int main (int argc, char** argv)
{
    juce::ScopedJuceInitialiser_GUI juceInit;

    const juce::File sourceRoot (argc > 1 ? juce::String (argv[1]) : juce::String (SKELVANE_SOURCE_DIR));
    const auto outputDir = sourceRoot.getChildFile ("tools/spring-ir/output");
    outputDir.createDirectory();

    const auto settings = springir::defaultTank();
    auto h = springir::renderImpulseResponse (settings);

    // Level: fix the energy, then make sure the peak still fits.
    double energy = 0.0;
    for (auto v : h)
        energy += v * v;

    const auto gain = std::pow (10.0, targetEnergyGainDb / 20.0) / std::sqrt (energy);
    for (auto& v : h)
        v *= gain;

    double peak = 0.0;
    for (auto v : h)
        peak = std::max (peak, std::abs (v));

    if (peak > 0.95)
        for (auto& v : h)
            v *= 0.95 / peak;

    const auto quantised = quantise (h, settings.seed, false);
    std::vector<double> stored (quantised.size());
    for (size_t i = 0; i < stored.size(); ++i)
        stored[i] = quantised[i] / 32768.0;

    const auto wavFile = sourceRoot.getChildFile ("resources/Reverb-10.wav");
    if (! writePcm16 (wavFile, { quantised }, (int) sampleRateHz))
        return 1;

    std::printf ("wrote %s: %zu frames, %lld bytes, peak %.3f\n", wavFile.getFullPathName().toRawUTF8(), quantised.size(),
                 (long long) wavFile.getSize(), std::min (peak, 0.95));
    reportDecay ("model", h);
    reportDecay ("16-bit file", stored);

    // Spectrograms of the response: the first 0.6 s, where single chirps can be told apart,
    // and the whole decay.
    {
        juce::Image image (juce::Image::RGB, 1400, 900, true);
        juce::Graphics g (image);
        g.fillAll (juce::Colours::black);
        drawSpectrogram (g, { 0, 0, 1400, 445 }, stored, 0, (int) (0.6 * sampleRateHz), 512, 6000.0, -70.0f,
                         "Reverb-10.wav, first 0.6 s (512-point window)");
        drawSpectrogram (g, { 0, 455, 1400, 445 }, stored, 0, (int) stored.size(), 2048, 6000.0, -90.0f,
                         "Reverb-10.wav, whole response (2048-point window)");
        writePng (outputDir.getChildFile ("spring-ir-sonogram.png"), image);
    }

    // Renders through the stored response, as heard in the plug-in at MIX 50 %.
    const auto snare = throughTank (makeSnare(), stored);
    const auto pluck = throughTank (makePluck(), stored);

    writePcm16 (outputDir.getChildFile ("snare-through-spring.wav"), { quantise (snare, 1, true) }, (int) sampleRateHz);
    writePcm16 (outputDir.getChildFile ("pluck-through-spring.wav"), { quantise (pluck, 2, true) }, (int) sampleRateHz);

    {
        juce::Image image (juce::Image::RGB, 1400, 900, true);
        juce::Graphics g (image);
        g.fillAll (juce::Colours::black);
        drawSpectrogram (g, { 0, 0, 1400, 445 }, snare, 0, (int) std::min (snare.size(), (size_t) (3.0 * sampleRateHz)), 1024,
                         6000.0, -80.0f, "snare-like hit through the spring, dry + wet");
        drawSpectrogram (g, { 0, 455, 1400, 445 }, pluck, 0, (int) std::min (pluck.size(), (size_t) (5.0 * sampleRateHz)), 2048,
                         3000.0, -80.0f, "guitar pluck (196 Hz) through the spring, dry + wet");
        writePng (outputDir.getChildFile ("renders-sonogram.png"), image);
    }

    std::printf ("wrote the spectrograms and renders to %s\n", outputDir.getFullPathName().toRawUTF8());
    return 0;
}
