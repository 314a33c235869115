#pragma once

namespace juce
{
namespace zenko
{

/** A bounded queue of commands run one at a time, in order, on the "Convolution background
    loader" thread, which also runs an idle task (freeing retired engine sets) between them.

    The message thread posts with post(); the audio thread may post a command built earlier
    with tryPost(), which never waits for the queue's lock.
*/
class ConvolutionMessageQueue
{
public:
    /** publish is false when prepare runs the command itself and builds the engine set anyway. */
    using Command = std::function<void (bool publish)>;

    explicit ConvolutionMessageQueue (int capacity = 1000);

    /** Stops the loader thread, waiting up to 10 s for a running command. */
    ~ConvolutionMessageQueue();

    /** Any thread but the audio thread. Returns false (keeping nothing) when the queue is full. */
    bool post (Command command);

    /** Audio thread: moves the command in only on success; false when full or busy. */
    bool tryPost (Command& command) noexcept;

    /** Runs every queued command on the calling thread, in order, after any command the loader
        is running now.
    */
    void runAll (bool publish);

    /** Loader thread, between commands and at least every 10 ms. */
    void setIdleTask (std::function<void()> task);

    /** Commands posted and not yet finished. */
    int getNumCommandsInFlight() const noexcept { return commandsInFlight.load(); }

    void stop();

private:
    class LoaderThread;

    bool popAndRun (bool publish);

    std::mutex fifoLock;
    AbstractFifo fifo;
    std::vector<Command> slots;
    std::atomic<int> commandsInFlight { 0 };

    // Held while a command runs, so that commands run in order even when prepare drains the
    // queue while the loader is busy.
    std::mutex runLock;

    std::mutex idleTaskLock;
    std::function<void()> idleTask;

    std::unique_ptr<LoaderThread> thread;

    JUCE_DECLARE_NON_COPYABLE (ConvolutionMessageQueue)
};

} // namespace zenko
} // namespace juce
