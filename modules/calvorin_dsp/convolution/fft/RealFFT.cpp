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

RealFFT::RealFFT (int fftSize)
    : size (fftSize)
{
    jassert (isPowerOfTwo (fftSize) && fftSize >= 2);
    const auto p = FFTWPlanCache::getInstance().getPlans (fftSize);
    forwardPlan = p.forward;
    inversePlan = p.inverse;
}

void RealFFT::forward (const float* timeIn, float* spectrum) const noexcept
{
    // The r2c transform never writes its input; the library's signature just lacks the const.
    fftwf_execute_dft_r2c (static_cast<fftwf_plan> (forwardPlan), const_cast<float*> (timeIn),
                           reinterpret_cast<fftwf_complex*> (spectrum));
}

void RealFFT::inverse (float* spectrum, float* timeOut) const noexcept
{
    fftwf_execute_dft_c2r (static_cast<fftwf_plan> (inversePlan), reinterpret_cast<fftwf_complex*> (spectrum), timeOut);
}

int RealFFT::getNumPlansCreated() noexcept
{
    return FFTWPlanCache::getInstance().numPlansCreated.load();
}

} // namespace zenko
} // namespace juce
