/*
 * Moves engine sets between threads. The loader builds a set through the factory under the factory
 * mutex and drops it into a single pending slot. The audio thread takes that set with a try-lock
 * only. Sets the audio thread no longer needs go into a fixed list of 16, which the loader
 * empties. Each set moved out of a slot is held in a local declared outside the locked block, so
 * it is destroyed after the locks are released.
 */
namespace juce
{
namespace zenko
{

ConvolutionEngineQueue::ConvolutionEngineQueue (int headSizeSamples, ConvolutionMode mode)
    : factory (headSizeSamples, mode)
{
}

ConvolutionEngineQueue::~ConvolutionEngineQueue() = default;

void ConvolutionEngineQueue::loadImpulseResponse (AudioBuffer<float> response, double responseRateHz,
                                                  const ConvolutionLoadOptions& options, bool publish)
{
    std::unique_ptr<MultichannelEngine> replaced;

    {
        const std::lock_guard<std::mutex> factoryLock (factory.getLock());
        factory.setImpulseResponseLocked (std::move (response), responseRateHz, options);

        // Without publish the response is only stored, and prepare builds the set itself
        // afterwards.
        if (! publish)
            return;

        // The set is built and published under the factory lock, so the setup cannot change
        // between building and publishing.
        auto engine = factory.makeEngineLocked();

        const SpinLock::ScopedLockType slot (pendingLock);
        replaced = std::move (pending);
        pending = std::move (engine);
    }

    // `replaced` (a set the audio thread never took) is freed here, outside both locks.
}

std::unique_ptr<MultichannelEngine> ConvolutionEngineQueue::prepare (const MultichannelEngine::Setup& setup)
{
    std::unique_ptr<MultichannelEngine> stale;
    std::unique_ptr<MultichannelEngine> engine;

    {
        const std::lock_guard<std::mutex> factoryLock (factory.getLock());
        factory.setSetupLocked (setup);

        {
            // The slot is emptied under the factory lock and before building, so no loader can
            // publish an old-setup set in between.
            const SpinLock::ScopedLockType slot (pendingLock);
            stale = std::move (pending);
        }

        engine = factory.makeEngineLocked();
    }

    return engine;
}

std::unique_ptr<MultichannelEngine> ConvolutionEngineQueue::tryTakePending() noexcept
{
    const SpinLock::ScopedTryLockType slot (pendingLock);

    if (! slot.isLocked())
        return {};

    // Moving out leaves the slot empty, so each set is handed over once.
    return std::move (pending);
}

bool ConvolutionEngineQueue::tryRetire (std::unique_ptr<MultichannelEngine>& engine) noexcept
{
    if (engine == nullptr)
        return true;

    const SpinLock::ScopedTryLockType list (retiredLock);

    if (! list.isLocked())
        return false;

    // The first free slot of the 16 takes the set; when all are taken, the set stays with the
    // caller.
    for (auto& slot : retired)
    {
        if (slot == nullptr)
        {
            slot = std::move (engine);
            return true;
        }
    }

    return false;
}

void ConvolutionEngineQueue::destroyRetired()
{
    std::array<std::unique_ptr<MultichannelEngine>, 16> toDestroy;

    {
        const SpinLock::ScopedLockType list (retiredLock);
        std::swap (toDestroy, retired);
    }

    // Destroyed here, after the lock is released, so the audio thread never finds it held long.
}

bool ConvolutionEngineQueue::hasPendingEngine() const noexcept
{
    const SpinLock::ScopedLockType slot (pendingLock);
    return pending != nullptr;
}

} // namespace zenko
} // namespace juce
