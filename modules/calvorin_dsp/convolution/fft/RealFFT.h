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

    Planning::measured lets the library time its candidate algorithms and keep the fastest, so
    the rounding of the results can differ from one process to the next. Planning::repeatable
    runs a plain radix-2 transform of our own instead: slower, but every run on a machine gives
    the same bits, which offline renders need (a null test against an earlier bounce). Its
    transforms use scratch of the object's own, so one object serves one thread at a time.
*/
class RealFFT
{
public:
    enum class Planning { measured, repeatable };

    explicit RealFFT (int fftSize, Planning planning = Planning::measured);

    int getSize() const noexcept { return size; }
    Planning getPlanning() const noexcept { return planning; }
    int getNumBins() const noexcept { return size / 2 + 1; }

    /** timeIn: size samples; spectrum: 2 * getNumBins() floats. */
    void forward (const float* timeIn, float* spectrum) const noexcept;

    /** spectrum is overwritten as scratch; timeOut: size samples. */
    void inverse (float* spectrum, float* timeOut) const noexcept;

    /** How many plans the process has made so far; lets tests prove that processing never plans. */
    static int getNumPlansCreated() noexcept;

private:
    void transformRepeatable (float* data, bool inverse) const noexcept;

    int size = 0;
    Planning planning = Planning::measured;
    void* forwardPlan = nullptr;
    void* inversePlan = nullptr;

    // Planning::repeatable: twiddles cos/sin (2 pi k / size) for k < size / 2, the bit-reversal
    // order and a complex work array of size points.
    std::vector<float> twiddles;
    std::vector<int> bitReversed;
    mutable AlignedBuffer work;
};

} // namespace zenko
} // namespace juce
