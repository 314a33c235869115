#pragma once

namespace juce
{
namespace zenko
{

/** A real-input FFT of one power-of-two size. The spectrum holds the size/2 + 1 bins from DC
    to Nyquist as interleaved (re, im) pairs, the library's native layout: its split-array
    variant measured about 50 % slower at the sizes the convolution uses, far more than the
    multiply-accumulate gains from split arrays.

    Construction plans the transforms (message or loader thread). Plans are shared by every
    object of the same size and made under one process-wide lock, since the planner of the
    underlying library is not thread-safe. forward() and inverse() only execute a plan and are
    safe on the audio thread. All arrays passed to them must be 64-byte aligned (AlignedBuffer).

    Neither direction is normalised: inverse (forward (x)) = size * x.
*/
class RealFFT
{
public:
    explicit RealFFT (int fftSize);

    int getSize() const noexcept { return size; }
    int getNumBins() const noexcept { return size / 2 + 1; }

    /** timeIn: size samples; spectrum: 2 * getNumBins() floats. */
    void forward (const float* timeIn, float* spectrum) const noexcept;

    /** spectrum is overwritten as scratch; timeOut: size samples. */
    void inverse (float* spectrum, float* timeOut) const noexcept;

    /** How many plans the process has made so far; lets tests prove that processing never plans. */
    static int getNumPlansCreated() noexcept;

private:
    int size = 0;
    void* forwardPlan = nullptr;
    void* inversePlan = nullptr;
};

} // namespace zenko
} // namespace juce
