/*
 * Ties the queues to the audio path. Each load call wraps its data in a command and posts it to
 * the message queue. When the queue is full, the command waits in a one-command deferred slot and
 * the audio thread posts it later. On the loader thread a command decodes and stores the response,
 * then publishes a new engine set. Impl owns the running set on the audio thread, takes a
 * published set only when no crossfade is under way, and fades from old to new after an optional
 * hold. Old sets go back through the engine queue for the loader's idle task to destroy. Mixer
 * fades dry against wet when bypass changes.
 */
namespace juce
{
namespace zenko
{

//==============================================================================
/** Started with the convolution and idle: the time-distributed tail does its work on the audio
    thread, and the multi-thread mode is served by the same schedule.
*/
class SuperConvolution::ConvolverThread : public Thread
{
public:
    // The thread only waits, with no timeout, until it is told to exit.
    ConvolverThread() : Thread ("Convolution") { startThread(); }
    ~ConvolverThread() override { stopThread (1000); }

    void run() override
    {
        while (! threadShouldExit())
            wait (-1);
    }
};

//==============================================================================
class SuperConvolution::Impl
{
public:
    Impl (std::shared_ptr<ConvolutionEngineQueue> queue, ConvolutionMessageQueue& messages)
        : engineQueue (std::move (queue)),
          messageQueue (messages)
    {
        // Built on the constructing thread from whatever response and setup the factory holds now.
        current = engineQueue->getFactory().makeEngine();
        publishCurrentState();
    }

    void prepare (const dsp::ProcessSpec& processSpec, bool repeatable)
    {
        setup = { processSpec.sampleRate, (int) processSpec.maximumBlockSize, (int) processSpec.numChannels, repeatable };

        // Store the setup before anything else is built: from here on every set the loader
        // builds targets it, and the one set built for the old setup that may already wait in
        // the pending slot is thrown away by engineQueue->prepare below.
        engineQueue->getFactory().setSetup (setup);

        // Queued loads only store their response here; the set is built once, below.
        messageQueue.runAll (false);
        // runAll has already run each queued load with publish false, after any command the loader
        // was running, so those loads only stored their responses. The deferred command runs the
        // same way here.
        runDeferredCommand();

        // Sets not yet destroyed were built for the old setup; this is not the audio thread's
        // time, so free them now.
        previous.reset();
        for (auto& e : toRetire)
            e.reset();

        // This assignment destroys the old current set, on this thread.
        current = engineQueue->prepare (setup);

        sampleRateHz = processSpec.sampleRate;
        gainBuffer.setSize (1, setup.maximumBlockSize);
        // At least one channel, so the crossfade's temp block always has a buffer.
        tempBuffer.setSize (jmax (1, setup.numChannels), setup.maximumBlockSize);
        crossfade.reset (sampleRateHz, interpolationSeconds, true, 1);
        crossfade.setCurrentAndTargetValue (1.0f);
        // The ramp and hold lengths are set only in prepare, so setInterpolationTime takes effect
        // at the next prepare. Example: a hold of 0.1 s at 48000 Hz gives 4800 samples.
        holdLengthSamples = (int) std::lround (holdSeconds * sampleRateHz);
        holdCounter = 0;

        publishCurrentState();
    }

    void reset() noexcept
    {
        crossfade.setCurrentAndTargetValue (1.0f);
        holdCounter = 0;
        // The fade ends at once, and the old set goes to the retire path, which never waits.
        retire (previous);

        if (current != nullptr)
            current->reset();
    }

    void setInterpolationTime (double interpolation, double hold)
    {
        interpolationSeconds = jmax (0.0, interpolation);
        holdSeconds = jmax (0.0, hold);
    }

    // Audio thread; blocks are at most the prepared size.
    void processSamples (const dsp::AudioBlock<const float>& input, dsp::AudioBlock<float>& output) noexcept
    {
        // Each block first posts a deferred command, then retries parked sets, then looks for a
        // new set.
        postDeferredCommand();
        retireWaitingSets();
        takePendingEngine();

        // A finished crossfade frees previous. Because takePendingEngine has already returned
        // early, a waiting set is taken on the next block.
        if (previous != nullptr && ! isCrossfading())
            retire (previous);

        if (previous == nullptr)
        {
            current->processSamples (input, output);
            return;
        }

        const auto numSamples = jmin (input.getNumSamples(), output.getNumSamples());
        // temp is limited to the prepared channel count, and to the prepared block size because
        // SuperConvolution cuts blocks to that size.
        const auto numChannels = jmin (output.getNumChannels(), (size_t) tempBuffer.getNumChannels());
        dsp::AudioBlock<float> temp (tempBuffer.getArrayOfWritePointers(), numChannels, numSamples);

        // The old set reads the input first: output may be the same memory.
        previous->processSamples (input, temp);
        current->processSamples (input, output);

        auto* gain = gainBuffer.getWritePointer (0);

        // gain is the old set's weight. It stays at 1 for the first holdLengthSamples samples
        // after a swap, then falls along the smoothed ramp towards 0, giving out = old * gain +
        // new * (1 - gain). With a hold of 0 the fade starts at the first sample.
        for (size_t i = 0; i < numSamples; ++i)
        {
            if (holdCounter < holdLengthSamples)
            {
                ++holdCounter;
                gain[i] = 1.0f;
            }
            else
            {
                gain[i] = crossfade.getNextValue (0);
            }
        }

        for (size_t ch = 0; ch < numChannels; ++ch)
        {
            auto* out = output.getChannelPointer (ch);
            const auto* old = temp.getChannelPointer (ch);

            // Output channels past numChannels keep only the new set's output.
            for (size_t i = 0; i < numSamples; ++i)
                out[i] = old[i] * gain[i] + out[i] * (1.0f - gain[i]);
        }
    }

    void deferCommand (ConvolutionMessageQueue::Command command)
    {
        ConvolutionMessageQueue::Command older;

        {
            const SpinLock::ScopedLockType lock (deferredLock);
            // A newer command replaces one not yet posted, so only the latest load waits. The
            // older one is destroyed outside the spin lock, because older outlives the block.
            older = std::move (deferredCommand);
            deferredCommand = std::move (command);
            hasDeferredCommand = true;
        }
    }

    bool isLoading() const noexcept
    {
        // True while a command waits in the deferred slot or in the queue, or is running.
        return hasDeferredCommand.load() || messageQueue.getNumCommandsInFlight() > 0;
    }

    std::atomic<int> currentResponseLength { 0 };
    std::atomic<bool> currentTailIsTimeDistributed { false };

private:
    bool isCrossfading() const noexcept
    {
        return holdCounter < holdLengthSamples || crossfade.isSmoothing (0);
    }

    void takePendingEngine() noexcept
    {
        // Only one crossfade runs at a time. A set published meanwhile stays in the pending slot,
        // where a newer one may replace it.
        if (previous != nullptr)
            return;

        auto next = engineQueue->tryTakePending();

        if (next == nullptr)
            return;

        // Belt and braces: a set built for another setup would be run with wrongly sized
        // blocks or at the wrong rate. prepare already discards such sets.
        if (next->getSetup() != setup)
        {
            retire (next);
            return;
        }

        // The old set becomes previous, and gain starts at 1 (all old) and aims at 0.
        previous = std::move (current);
        current = std::move (next);
        crossfade.setCurrentAndTargetValue (1.0f);
        crossfade.setTargetValue (0.0f);
        holdCounter = 0;
        lastSwapTimeMs = Time::getMillisecondCounterHiRes();
        publishCurrentState();
    }

    void retire (std::unique_ptr<MultichannelEngine>& engine) noexcept
    {
        // A null engine counts as done. When the engine queue's list is busy or full, the set goes
        // to one of four local slots. If those are full too, the set stays in the caller's
        // pointer, and for previous that means another try on the next block.
        if (engine == nullptr || engineQueue->tryRetire (engine))
            return;

        // The destruction list is busy: park the set and hand it over on a later block.
        for (auto& slot : toRetire)
        {
            if (slot == nullptr)
            {
                slot = std::move (engine);
                return;
            }
        }

        jassertfalse; // the loader thread has stopped freeing sets; keep this one running
    }

    void retireWaitingSets() noexcept
    {
        // tryRetire leaves a set in its slot on failure, so that set is tried again on the next
        // block.
        for (auto& slot : toRetire)
            if (slot != nullptr)
                engineQueue->tryRetire (slot);
    }

    void postDeferredCommand() noexcept
    {
        // The relaxed check skips the spin lock on the usual block, when nothing is deferred.
        if (! hasDeferredCommand.load (std::memory_order_relaxed))
            return;

        // A try-lock, so the audio thread never waits on deferCommand.
        const SpinLock::ScopedTryLockType lock (deferredLock);

        // tryPost moves the command only on success, so on failure it stays for the next block.
        if (lock.isLocked() && messageQueue.tryPost (deferredCommand))
            hasDeferredCommand = false;
    }

    void runDeferredCommand()
    {
        ConvolutionMessageQueue::Command command;

        {
            const SpinLock::ScopedLockType lock (deferredLock);
            command = std::move (deferredCommand);
            // Nulled, because a moved-from std::function is in an unspecified state.
            deferredCommand = nullptr;
            hasDeferredCommand = false;
        }

        // Run with publish false, since prepare builds the set for the new setup itself.
        if (command)
            command (false);
    }

    void publishCurrentState() noexcept
    {
        // Atomics, so the getters may read them from any thread.
        currentResponseLength = current != nullptr ? current->getResponseLength() : 0;
        currentTailIsTimeDistributed = current != nullptr && current->hasTail()
                                       && current->getTailMode() == ConvolutionMode::nonUniformTimeDistributed;
    }

    std::shared_ptr<ConvolutionEngineQueue> engineQueue;
    ConvolutionMessageQueue& messageQueue;

    std::unique_ptr<MultichannelEngine> current, previous;
    // Four parking slots for sets the engine queue could not take yet.
    std::array<std::unique_ptr<MultichannelEngine>, 4> toRetire;

    LogSmoothedValue<float> crossfade;
    AudioBuffer<float> gainBuffer, tempBuffer;
    double interpolationSeconds = 0.05, holdSeconds = 0.0;
    int holdLengthSamples = 0, holdCounter = 0;
    double sampleRateHz = 44100.0, lastSwapTimeMs = 0.0;
    MultichannelEngine::Setup setup;

    SpinLock deferredLock;
    ConvolutionMessageQueue::Command deferredCommand;
    std::atomic<bool> hasDeferredCommand { false };

public:
    std::shared_ptr<ConvolutionEngineQueue> getEngineQueue() const { return engineQueue; }
};

//==============================================================================
namespace
{
int roundHeadSize (int headSizeInSamples) noexcept
{
    // 0 or less means no split. Otherwise the size is at least 64, rounded up to a power of two:
    // 10 gives 64, 100 gives 128, and 1024 stays 1024.
    return headSizeInSamples <= 0 ? 0 : (int) nextPowerOfTwo (jmax (64, headSizeInSamples));
}
} // namespace

SuperConvolution::SuperConvolution (const Uniform& o) : SuperConvolution (ConvolutionMode::uniform, o.headSizeInSamples) {}
SuperConvolution::SuperConvolution (const NonUniformCanonical& o) : SuperConvolution (ConvolutionMode::nonUniformCanonical, o.headSizeInSamples) {}
SuperConvolution::SuperConvolution (const NonUniformTimeDistributed& o) : SuperConvolution (ConvolutionMode::nonUniformTimeDistributed, o.headSizeInSamples) {}
SuperConvolution::SuperConvolution (const NonUniformMultiThread& o) : SuperConvolution (ConvolutionMode::nonUniformMultiThread, o.headSizeInSamples) {}
SuperConvolution::SuperConvolution() : SuperConvolution (NonUniformTimeDistributed {}) {}

SuperConvolution::SuperConvolution (ConvolutionMode mode, int headSizeInSamples)
{
    // Shared between Impl and the idle task, so each keeps it alive.
    auto engineQueue = std::make_shared<ConvolutionEngineQueue> (roundHeadSize (headSizeInSamples), mode);

    messageQueue = std::make_unique<ConvolutionMessageQueue> (1000);
    // The loader thread frees retired sets between commands.
    messageQueue->setIdleTask ([engineQueue] { engineQueue->destroyRetired(); });
    convolverThread = std::make_unique<ConvolverThread>();
    impl = std::make_unique<Impl> (engineQueue, *messageQueue);
}

SuperConvolution::~SuperConvolution()
{
    // The loader may be running a command that refers to the engine queue: stop it first.
    messageQueue->stop();
    convolverThread.reset();
    // impl goes before messageQueue because Impl holds a reference to it.
    impl.reset();
    messageQueue.reset();
}

void SuperConvolution::postCommand (ConvolutionMessageQueue::Command command)
{
    lastLoadRequestMs = Time::getMillisecondCounterHiRes();

    // post gets a copy, so the original can still be moved into the deferred slot when the queue
    // is full.
    if (! messageQueue->post (command))
        impl->deferCommand (std::move (command));
}

void SuperConvolution::loadImpulseResponse (const void* data, size_t sizeInBytes, Trim trim, int trimLengthSamples,
                                            Normalise normalise, MinimumPhase minimumPhase, Resampling resampling)
{
    // The bytes are copied now, so the caller's memory need not outlive the call, and a null
    // pointer gives an empty block. The shared_ptr keeps copies of the command cheap, since
    // std::function needs copyable captures.
    auto encoded = std::make_shared<MemoryBlock> (data, data != nullptr ? sizeInBytes : 0);
    const auto options = makeOptions (trim, trimLengthSamples, normalise, minimumPhase, resampling);
    auto engineQueue = impl->getEngineQueue();

    postCommand ([engineQueue, encoded, options] (bool publish)
    {
        AudioBuffer<float> response;
        double rateHz = 0.0;
        // Decoding happens when the command runs, either on the loader thread or inside prepare.
        AudioDataProcessing::decodeAudioData (encoded->getData(), encoded->getSize(), 2, response, rateHz);
        engineQueue->loadImpulseResponse (std::move (response), rateHz, options, publish);
    });
}

void SuperConvolution::loadImpulseResponse (const AudioBuffer<float>& response, double responseRateHz, Trim trim,
                                            int trimLengthSamples, Normalise normalise, MinimumPhase minimumPhase,
                                            Resampling resampling)
{
    // The caller's buffer is copied at call time.
    auto copy = std::make_shared<AudioBuffer<float>> (response);
    const auto options = makeOptions (trim, trimLengthSamples, normalise, minimumPhase, resampling);
    auto engineQueue = impl->getEngineQueue();

    postCommand ([engineQueue, copy, responseRateHz, options] (bool publish)
    {
        // Copied again on each run, since loadImpulseResponse takes its buffer by value and the
        // shared copy belongs to every copy of the command.
        engineQueue->loadImpulseResponse (AudioBuffer<float> (*copy), responseRateHz, options, publish);
    });
}

ConvolutionLoadOptions SuperConvolution::makeOptions (Trim trim, int trimLengthSamples, Normalise normalise,
                                                      MinimumPhase, Resampling resampling) const
{
    ConvolutionLoadOptions options;
    options.trim = (int) trim;
    options.trimLength = jmax (0, trimLengthSamples);
    options.normalise = normalise == Normalise::peak ? 1 : 0;
    // The MinimumPhase argument is unnamed and unused, so minimumPhase is always 0.
    options.minimumPhase = 0;
    // Resampling::third maps to 2; every other value passes its enum number.
    options.resampling = resampling == Resampling::third ? 2 : (int) resampling;
    options.referenceLoudnessLufs = referenceLoudnessLufs;
    return options;
}

void SuperConvolution::prepare (const dsp::ProcessSpec& processSpec, bool repeatable)
{
    // A setup nothing could run under leaves the object unprepared: processing then does nothing.
    if (processSpec.sampleRate <= 0.0 || processSpec.maximumBlockSize == 0 || processSpec.numChannels == 0)
    {
        isPrepared = false;
        return;
    }

    mixer.prepare (processSpec);
    impl->prepare (processSpec, repeatable);
    // processSamples cuts host blocks into pieces of this size.
    maximumBlockSize = (int) processSpec.maximumBlockSize;
    isPrepared = true;
}

void SuperConvolution::reset() noexcept
{
    mixer.reset();
    impl->reset();
}

void SuperConvolution::processSamples (const dsp::AudioBlock<const float>& input, dsp::AudioBlock<float>& output,
                                       bool isBypassed) noexcept
{
    if (! isPrepared)
        return;

    // Coming back from a full bypass: what the engines hold is from before it.
    if (mixer.isFullyBypassed() && ! isBypassed)
        impl->reset();

    const auto numSamples = jmin (input.getNumSamples(), output.getNumSamples());

    // Example: with 512 prepared and a host block of 1200, the pieces are 512, 512 and 176.
    for (size_t start = 0; start < numSamples; start += (size_t) maximumBlockSize)
    {
        const auto n = jmin ((size_t) maximumBlockSize, numSamples - start);
        const auto in = input.getSubBlock (start, n);
        auto out = output.getSubBlock (start, n);

        // The mixer decides whether the engines run at all.
        mixer.processSamples (in, out, isBypassed, [this] (const dsp::AudioBlock<const float>& i, dsp::AudioBlock<float>& o)
        {
            impl->processSamples (i, o);
        });
    }
}

void SuperConvolution::setInterpolationTime (double interpolationSeconds, double holdSeconds)
{
    impl->setInterpolationTime (interpolationSeconds, holdSeconds);
}

bool SuperConvolution::isLoading() const noexcept { return impl->isLoading(); }
int SuperConvolution::getCurrentResponseLength() const noexcept { return impl->currentResponseLength.load(); }
bool SuperConvolution::isTailTimeDistributed() const noexcept { return impl->currentTailIsTimeDistributed.load(); }
int SuperConvolution::getHeadSize() const noexcept { return impl->getEngineQueue()->getFactory().getHeadSize(); }

//==============================================================================
void SuperConvolution::Mixer::prepare (const dsp::ProcessSpec& processSpec)
{
    dryBuffer.setSize ((int) processSpec.numChannels, (int) processSpec.maximumBlockSize);
    // A 50 ms dry/wet ramp, starting fully wet.
    wetGain.reset (processSpec.sampleRate, 0.05, 1);
    wetGain.setCurrentAndTargetValue (1.0f);
}

void SuperConvolution::Mixer::reset() noexcept
{
    dryBuffer.clear();
    // Jumps to the target, ending any bypass fade.
    wetGain.setCurrentAndTargetValue (wetGain.getTargetValue());
}

template <typename ProcessFn>
void SuperConvolution::Mixer::processSamples (const dsp::AudioBlock<const float>& input, dsp::AudioBlock<float>& output,
                                              bool isBypassed, ProcessFn&& process) noexcept
{
    wetGain.setTargetValue (isBypassed ? 0.0f : 1.0f);

    const auto numSamples = jmin (input.getNumSamples(), output.getNumSamples());
    const auto numChannels = jmin (input.getNumChannels(), output.getNumChannels());

    // Outside a fade, an unbypassed block runs only the engines. A bypassed block copies input to
    // output unless channel 0 shows they share memory, and the engines do not run.
    if (! wetGain.isSmoothing (0))
    {
        if (! isBypassed)
        {
            process (input, output);
        }
        else if (input.getChannelPointer (0) != output.getChannelPointer (0))
        {
            for (size_t ch = 0; ch < numChannels; ++ch)
                FloatVectorOperations::copy (output.getChannelPointer (ch), input.getChannelPointer (ch), (int) numSamples);
        }

        return;
    }

    // Only prepared channels get a dry copy; any further channel passes the wet signal unmixed.
    const auto dryChannels = jmin (numChannels, (size_t) dryBuffer.getNumChannels());

    // The dry copy is taken before processing because output may alias input.
    for (size_t ch = 0; ch < dryChannels; ++ch)
        FloatVectorOperations::copy (dryBuffer.getWritePointer ((int) ch), input.getChannelPointer (ch), (int) numSamples);

    process (input, output);

    for (size_t i = 0; i < numSamples; ++i)
    {
        // One wet gain per sample, shared by every channel.
        const auto wet = wetGain.getNextValue (0);

        for (size_t ch = 0; ch < dryChannels; ++ch)
        {
            auto* out = output.getChannelPointer (ch);
            out[i] = out[i] * wet + dryBuffer.getSample ((int) ch, (int) i) * (1.0f - wet);
        }
    }
}

//==============================================================================
bool setImpulseResponse (SuperConvolution& convolution, const File& file, SuperConvolution::Resampling resampling)
{
    MemoryBlock data;

    // True means only that the file's bytes were handed on; decoding and loading happen later.
    if (! file.loadFileAsData (data) || data.getSize() == 0)
        return false;

    convolution.loadImpulseResponse (data.getData(), data.getSize(), SuperConvolution::Trim::no, 0,
                                     SuperConvolution::Normalise::no, SuperConvolution::MinimumPhase::no, resampling);
    return true;
}

} // namespace zenko
} // namespace juce
