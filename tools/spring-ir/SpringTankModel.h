#pragma once

#include <complex>
#include <vector>

namespace springir
{

/** One helical spring between a driving and a pick-up transducer.

    Waves on a helix are dispersive: below the transition frequency the group delay grows with
    frequency, so each pass of a click arrives as a rising chirp (the "drip"). At each
    transducer part of the wave is reflected, so the pick-up hears the first pass after one
    transit and then again after every round trip, each echo more spread out (it has crossed
    the spring 3, 5, 7... times) and duller (losses grow with frequency).
*/
struct Spring
{
    double lowDelaySeconds;     // transit time at low frequencies
    double dispersionSeconds;   // extra transit time at the transition frequency
    double dispersionExponent;  // shape of the group delay curve
    double transitionHz;        // above it the spring barely passes anything
    double reflection;          // transducer reflection (sign gives the echo polarity)
    double gain;                // coupling to the pick-up
};

struct TankSettings
{
    double sampleRateHz = 44100.0;
    int numSamples = 255634;
    std::vector<Spring> springs;
    double lowT60Seconds = 6.6;    // decay time in the mid band
    double highT60Hz = 2600.0;     // above it the decay time falls with the square of frequency
    double bassT60Hz = 110.0;      // below it, too (the transducers' own damping)
    double highPassHz = 95.0;
    double lowPassHz = 4700.0;
    double brightnessBoostDb = 3.0; // the transducers' resonance near the top of the band
    double brightnessHz = 3200.0;
    double scatterLevel = 0.0015;  // diffuse wash, per sample, against chirps of order one
    double fadeOutSeconds = 0.25;
    unsigned int seed = 10;
};

TankSettings defaultTank();

/** The tank's impulse response, peak-normalised to 1 before any output scaling. */
std::vector<double> renderImpulseResponse (const TankSettings& settings);

/** In-place radix-2 complex FFT (size a power of two); inverse is unscaled. */
void fft (std::vector<std::complex<double>>& data, bool inverse);

/** Full linear convolution through the FFT, truncated to x.size() + h.size() - 1. */
std::vector<double> convolve (const std::vector<double>& x, const std::vector<double>& h);

} // namespace springir
