#include <fftw3.h>

namespace juce
{
namespace zenko
{

namespace
{
/** Plans live for the whole process: every engine of a size reuses them through the new-array
    execute functions, which are thread-safe, unlike the planner itself.
*/
class FFTWPlanCache
{
public:
    struct Plans
    {
        fftwf_plan forward = nullptr;
        fftwf_plan inverse = nullptr;
    };

    static FFTWPlanCache& getInstance()
    {
        static FFTWPlanCache cache;
        return cache;
    }

    FFTWPlanCache()
    {
        // The planner's state belongs to the one FFTW library of the process, which every copy
        // of this code (a host may load our VST3 and CLAP modules side by side) and any other
        // plug-in share, so our own mutex cannot guard it: FFTW's own planner lock does.
        fftwf_make_planner_thread_safe();
    }

    Plans getPlans (int size)
    {
        const std::lock_guard<std::mutex> lock (plannerMutex);

        if (auto it = plans.find (size); it != plans.end())
            return it->second;

        // FFTW_MEASURE overwrites the arrays while timing; plan on scratch of the same alignment
        // as every array the engines later pass in.
        AlignedBuffer time (size), spectrum (2 * (size / 2 + 1));
        auto* bins = reinterpret_cast<fftwf_complex*> (spectrum.get());

        Plans p;
        p.forward = fftwf_plan_dft_r2c_1d (size, time.get(), bins, FFTW_MEASURE);
        p.inverse = fftwf_plan_dft_c2r_1d (size, bins, time.get(), FFTW_MEASURE | FFTW_DESTROY_INPUT);
        jassert (p.forward != nullptr && p.inverse != nullptr);

        plans.emplace (size, p);
        numPlansCreated.fetch_add (1);
        return p;
    }

    ~FFTWPlanCache()
    {
        const std::lock_guard<std::mutex> lock (plannerMutex);

        for (auto& [size, p] : plans)
        {
            fftwf_destroy_plan (p.forward);
            fftwf_destroy_plan (p.inverse);
        }
    }

    std::atomic<int> numPlansCreated { 0 };

private:
    std::mutex plannerMutex;
    std::map<int, Plans> plans;
};
} // namespace

RealFFT::RealFFT (int fftSize, Planning planningToUse)
    : size (fftSize),
      planning (planningToUse)
{
    jassert (isPowerOfTwo (fftSize) && fftSize >= 2);

    if (planning == Planning::measured)
    {
        const auto p = FFTWPlanCache::getInstance().getPlans (fftSize);
        forwardPlan = p.forward;
        inversePlan = p.inverse;
        return;
    }

    twiddles.resize ((size_t) size);

    for (int k = 0; k < size / 2; ++k)
    {
        const auto angle = MathConstants<double>::twoPi * k / size;
        twiddles[(size_t) (2 * k)] = (float) std::cos (angle);
        twiddles[(size_t) (2 * k + 1)] = (float) std::sin (angle);
    }

    bitReversed.resize ((size_t) size);
    const auto bits = roundToInt (std::log2 ((double) size));

    for (int i = 0; i < size; ++i)
    {
        int r = 0;

        for (int b = 0; b < bits; ++b)
            r |= ((i >> b) & 1) << (bits - 1 - b);

        bitReversed[(size_t) i] = r;
    }

    work.allocate (2 * size);
}

void RealFFT::transformRepeatable (float* data, bool inverse) const noexcept
{
    // In place over size interleaved complex points, already in bit-reversed order:
    // forward e^(-i...), inverse e^(+i...), neither scaled.
    const auto sign = inverse ? 1.0f : -1.0f;

    for (int length = 2; length <= size; length *= 2)
    {
        const auto half = length / 2;
        const auto stride = size / length;

        for (int start = 0; start < size; start += length)
        {
            for (int k = 0; k < half; ++k)
            {
                const auto wr = twiddles[(size_t) (2 * k * stride)];
                const auto wi = sign * twiddles[(size_t) (2 * k * stride + 1)];
                auto* a = data + 2 * (start + k);
                auto* b = data + 2 * (start + k + half);
                const auto br = b[0] * wr - b[1] * wi;
                const auto bi = b[0] * wi + b[1] * wr;
                b[0] = a[0] - br;
                b[1] = a[1] - bi;
                a[0] += br;
                a[1] += bi;
            }
        }
    }
}

void RealFFT::forward (const float* timeIn, float* spectrum) const noexcept
{
    if (planning == Planning::repeatable)
    {
        auto* w = work.get();

        for (int i = 0; i < size; ++i)
        {
            w[2 * bitReversed[(size_t) i]] = timeIn[i];
            w[2 * bitReversed[(size_t) i] + 1] = 0.0f;
        }

        transformRepeatable (w, false);
        std::copy (w, w + 2 * getNumBins(), spectrum);
        return;
    }

    // The r2c transform never writes its input; the library's signature just lacks the const.
    fftwf_execute_dft_r2c (static_cast<fftwf_plan> (forwardPlan), const_cast<float*> (timeIn),
                           reinterpret_cast<fftwf_complex*> (spectrum));
}

void RealFFT::inverse (float* spectrum, float* timeOut) const noexcept
{
    if (planning == Planning::repeatable)
    {
        // The upper half of a real signal's spectrum mirrors the lower one, conjugated.
        auto* w = work.get();

        for (int k = 0; k < size; ++k)
        {
            const auto mirrored = k <= size / 2 ? k : size - k;
            const auto re = spectrum[2 * mirrored];
            const auto im = k <= size / 2 ? spectrum[2 * mirrored + 1] : -spectrum[2 * mirrored + 1];
            w[2 * bitReversed[(size_t) k]] = re;
            w[2 * bitReversed[(size_t) k] + 1] = im;
        }

        transformRepeatable (w, true);

        for (int i = 0; i < size; ++i)
            timeOut[i] = w[2 * i];

        return;
    }

    fftwf_execute_dft_c2r (static_cast<fftwf_plan> (inversePlan), reinterpret_cast<fftwf_complex*> (spectrum), timeOut);
}

int RealFFT::getNumPlansCreated() noexcept
{
    return FFTWPlanCache::getInstance().numPlansCreated.load();
}

} // namespace zenko
} // namespace juce
