#include "SpringTankModel.h"

#include <algorithm>
#include <cmath>
#include <random>

namespace springir
{

namespace
{
constexpr double pi = 3.14159265358979323846;
using cd = std::complex<double>;

// Group delay of one transit and its integral (the phase divided by 2 pi).
struct Dispersion
{
    const Spring& s;

    double groupDelay (double f) const
    {
        return s.lowDelaySeconds + s.dispersionSeconds * std::pow (f / s.transitionHz, s.dispersionExponent);
    }

    double phaseCycles (double f) const
    {
        const auto p = s.dispersionExponent;
        return s.lowDelaySeconds * f + s.dispersionSeconds * s.transitionHz / (p + 1.0) * std::pow (f / s.transitionHz, p + 1.0);
    }
};

cd butterworthLowPass2 (double f, double cutoffHz, double q)
{
    const cd s (0.0, f / cutoffHz);
    return 1.0 / (s * s + s / q + 1.0);
}

cd butterworthHighPass2 (double f, double cutoffHz)
{
    const cd s (0.0, f / cutoffHz);
    return (s * s) / (s * s + s * std::sqrt (2.0) + 1.0);
}

cd peaking (double f, double centreHz, double gainDb, double q)
{
    const auto a = std::pow (10.0, gainDb / 40.0);
    const cd s (0.0, f / centreHz);
    return (s * s + s * (a / q) + 1.0) / (s * s + s / (a * q) + 1.0);
}
} // namespace

TankSettings defaultTank()
{
    TankSettings t;
    // Three springs of different lengths, as in a long three-spring tank; their echoes never
    // line up, which thickens the tail without turning it into noise.
    t.springs = {
        { 0.0331, 0.0240, 0.85, 4300.0, -0.995, 1.00 },
        { 0.0389, 0.0275, 0.80, 4100.0, -0.993, 0.85 },
        { 0.0437, 0.0300, 0.90, 4500.0, 0.994, 0.70 },
    };
    return t;
}

void fft (std::vector<cd>& a, bool inverse)
{
    const auto n = a.size();

    for (size_t i = 1, j = 0; i < n; ++i)
    {
        auto bit = n >> 1;
        for (; j & bit; bit >>= 1)
            j ^= bit;
        j ^= bit;

        if (i < j)
            std::swap (a[i], a[j]);
    }

    for (size_t len = 2; len <= n; len <<= 1)
    {
        const auto angle = 2.0 * pi / (double) len * (inverse ? 1.0 : -1.0);
        const cd wLen (std::cos (angle), std::sin (angle));

        for (size_t i = 0; i < n; i += len)
        {
            cd w (1.0);

            for (size_t j = 0; j < len / 2; ++j)
            {
                const auto u = a[i + j], v = a[i + j + len / 2] * w;
                a[i + j] = u + v;
                a[i + j + len / 2] = u - v;
                w *= wLen;
            }
        }
    }
}

std::vector<double> renderImpulseResponse (const TankSettings& t)
{
    // Synthesised in the frequency domain, where each spring with its endless train of echoes
    // is a closed form. The transform is long enough that the echoes wrapping around from past
    // its end are far below the 16-bit floor.
    size_t n = 1;
    while (n < (size_t) t.numSamples * 2)
        n <<= 1;

    std::vector<cd> spectrum (n, cd (0.0));

    // Irregular coils scatter a little of each wave into a diffuse wash that builds up after
    // the first arrival and dies with the mid-band decay; it stays well under the chirps.
    std::vector<cd> scatter (n, cd (0.0));
    {
        std::mt19937 rng (t.seed);
        std::normal_distribution<double> noise (0.0, 1.0);
        const auto onset = t.springs.front().lowDelaySeconds;

        for (size_t i = 0; i < (size_t) t.numSamples; ++i)
        {
            const auto time = (double) i / t.sampleRateHz;
            const auto buildUp = time < onset ? 0.0 : 1.0 - std::exp (-(time - onset) / 0.15);
            scatter[i] = t.scatterLevel * buildUp * std::pow (10.0, -3.0 * time / t.lowT60Seconds) * noise (rng);
        }

        fft (scatter, false);
    }

    for (size_t k = 1; k < n / 2; ++k)
    {
        const auto f = (double) k * t.sampleRateHz / (double) n;

        auto t60 = t.lowT60Seconds / (1.0 + std::pow (f / t.highT60Hz, 2.0)) / (1.0 + std::pow (t.bassT60Hz / f, 2.0));
        t60 = std::max (t60, 0.05);

        cd sum (0.0);

        for (const auto& spring : t.springs)
        {
            const Dispersion d { spring };
            const auto transit = d.groupDelay (f);
            // Amplitude left after one transit: 60 dB per T60.
            const auto loss = std::pow (10.0, -3.0 * transit / t60);
            const auto oneWay = std::polar (loss, -2.0 * pi * d.phaseCycles (f));
            sum += spring.gain * oneWay / (1.0 - spring.reflection * oneWay * oneWay);
        }

        const auto band = butterworthHighPass2 (f, t.highPassHz)
                          * butterworthLowPass2 (f, t.lowPassHz, 0.5412) * butterworthLowPass2 (f, t.lowPassHz, 1.3066)
                          * peaking (f, t.brightnessHz, t.brightnessBoostDb, 1.2);

        spectrum[k] = (sum + scatter[k]) * band;
        spectrum[n - k] = std::conj (spectrum[k]);
    }

    fft (spectrum, true);

    std::vector<double> h ((size_t) t.numSamples);
    for (size_t i = 0; i < h.size(); ++i)
        h[i] = spectrum[i].real() / (double) n;

    // A short fade keeps the truncation from clicking.
    const auto fadeLength = (size_t) (t.fadeOutSeconds * t.sampleRateHz);
    for (size_t i = 0; i < fadeLength; ++i)
        h[h.size() - 1 - i] *= 0.5 - 0.5 * std::cos (pi * (double) i / (double) fadeLength);

    const auto peak = std::abs (*std::max_element (h.begin(), h.end(), [] (double a, double b) { return std::abs (a) < std::abs (b); }));
    for (auto& v : h)
        v /= peak;

    return h;
}

std::vector<double> convolve (const std::vector<double>& x, const std::vector<double>& h)
{
    const auto length = x.size() + h.size() - 1;
    size_t n = 1;
    while (n < length)
        n <<= 1;

    std::vector<cd> a (n, cd (0.0)), b (n, cd (0.0));
    std::copy (x.begin(), x.end(), a.begin());
    std::copy (h.begin(), h.end(), b.begin());
    fft (a, false);
    fft (b, false);

    for (size_t i = 0; i < n; ++i)
        a[i] *= b[i];

    fft (a, true);

    std::vector<double> y (length);
    for (size_t i = 0; i < length; ++i)
        y[i] = a[i].real() / (double) n;

    return y;
}

} // namespace springir
