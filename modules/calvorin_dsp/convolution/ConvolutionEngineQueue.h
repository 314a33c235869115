#pragma once

namespace juce
{
namespace zenko
{

/** Passes finished engine sets from the loader thread to the audio thread, and retired ones
    back for destruction.

    The pending slot holds at most one set; a newer one replaces it. The audio thread only ever
    tries the slot's spin lock and goes on without a set when it is busy, so it never waits.
*/
class ConvolutionEngineQueue
{
public:
    ConvolutionEngineQueue (int headSizeSamples, ConvolutionMode mode);
    ~ConvolutionEngineQueue();

    ConvolutionEngineFactory& getFactory() noexcept { return factory; }

    /** Loader thread (or prepare, with publish false): stores the response and, when publish
        is true, builds a set for the setup current at this moment and makes it pending. Build
        and publication happen under the factory lock, so a concurrent prepare either sees and
        discards the new set or makes it be built for its own setup: a set built for an older
        setup can never be left waiting in the slot.
    */
    void loadImpulseResponse (AudioBuffer<float> response, double responseRateHz,
                              const ConvolutionLoadOptions& options, bool publish);

    /** Stores a new setup, discards any pending set (it was built for the old one) and returns
        a set built for the new setup. Message thread, or audio thread while stopped.
    */
    std::unique_ptr<MultichannelEngine> prepare (const MultichannelEngine::Setup& setup);

    /** Audio thread: the pending set, if the slot is free and holds one; never waits. */
    std::unique_ptr<MultichannelEngine> tryTakePending() noexcept;

    /** Audio thread: hands a set over for destruction on the loader thread. Returns false and
        leaves the set with the caller when the list is busy or full; try again later.
    */
    bool tryRetire (std::unique_ptr<MultichannelEngine>& engine) noexcept;

    /** Loader thread: destroys every retired set. */
    void destroyRetired();

    bool hasPendingEngine() const noexcept;

private:
    ConvolutionEngineFactory factory;

    mutable SpinLock pendingLock;
    std::unique_ptr<MultichannelEngine> pending;

    SpinLock retiredLock;
    std::array<std::unique_ptr<MultichannelEngine>, 16> retired;

    JUCE_DECLARE_NON_COPYABLE (ConvolutionEngineQueue)
};

} // namespace zenko
} // namespace juce
