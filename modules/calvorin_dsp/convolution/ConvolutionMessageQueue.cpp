/*
 * Runs load commands in posting order. Commands sit in a vector of capacity + 1 slots indexed by
 * an AbstractFifo, and fifoLock guards both. The loader thread pops and runs one command at a time
 * with publish true, and runAll lets another thread drain the rest with its own flag. runLock
 * spans both taking and running a command, so a drain waits for the command in progress.
 * commandsInFlight rises when a command is stored and falls only after it has run.
 */
namespace juce
{
namespace zenko
{

class ConvolutionMessageQueue::LoaderThread : public Thread
{
public:
    explicit LoaderThread (ConvolutionMessageQueue& q)
        : Thread ("Convolution background loader"), queue (q)
    {
    }

    void run() override
    {
        while (! threadShouldExit())
        {
            const auto ranCommand = queue.popAndRun (true);

            {
                // Holding idleTaskLock while the task runs makes setIdleTask wait for a task
                // already under way.
                const std::lock_guard<std::mutex> lock (queue.idleTaskLock);

                if (queue.idleTask)
                    queue.idleTask();
            }

            // post() notifies, so a new command does not wait out the full pause.
            if (! ranCommand)
                wait (10);
        }
    }

private:
    ConvolutionMessageQueue& queue;
};

ConvolutionMessageQueue::ConvolutionMessageQueue (int capacity)
    : fifo (capacity + 1),
      slots ((size_t) capacity + 1)
{
    // AbstractFifo keeps one slot free, hence capacity + 1 for `capacity` commands.
    thread = std::make_unique<LoaderThread> (*this);
    thread->startThread (Thread::Priority::low);
}

ConvolutionMessageQueue::~ConvolutionMessageQueue()
{
    stop();
}

void ConvolutionMessageQueue::stop()
{
    if (thread != nullptr)
        thread->stopThread (10000);
}

bool ConvolutionMessageQueue::post (Command command)
{
    {
        const std::lock_guard<std::mutex> lock (fifoLock);

        // On false, post's by-value copy of the command is destroyed at return.
        if (fifo.getFreeSpace() < 1)
            return false;

        const auto scope = fifo.write (1);
        slots[(size_t) scope.startIndex1] = std::move (command);
        commandsInFlight.fetch_add (1);
    }

    if (thread != nullptr)
        thread->notify();

    return true;
}

bool ConvolutionMessageQueue::tryPost (Command& command) noexcept
{
    // With try_to_lock the call fails at once, instead of waiting, if any other thread holds
    // fifoLock.
    std::unique_lock<std::mutex> lock (fifoLock, std::try_to_lock);

    if (! lock.owns_lock() || fifo.getFreeSpace() < 1)
        return false;

    const auto scope = fifo.write (1);
    // Moving a std::function swaps pointers; the slot was emptied when it was last read.
    slots[(size_t) scope.startIndex1] = std::move (command);
    // A moved-from std::function is in an unspecified state, so nulling it tells the caller the
    // command was taken.
    command = nullptr;
    commandsInFlight.fetch_add (1);
    return true;
}

bool ConvolutionMessageQueue::popAndRun (bool publish)
{
    const std::lock_guard<std::mutex> running (runLock);
    Command command;

    {
        const std::lock_guard<std::mutex> lock (fifoLock);

        if (fifo.getNumReady() < 1)
            return false;

        const auto scope = fifo.read (1);
        auto& slot = slots[(size_t) scope.startIndex1];
        command = std::move (slot);
        // Emptying the slot releases the command's captures here, and a later tryPost then moves
        // into an empty function.
        slot = nullptr;
    }

    // An empty command is skipped but is still counted down.
    if (command)
        command (publish);

    commandsInFlight.fetch_sub (1);
    return true;
}

void ConvolutionMessageQueue::runAll (bool publish)
{
    while (popAndRun (publish))
    {
    }
}

void ConvolutionMessageQueue::setIdleTask (std::function<void()> task)
{
    const std::lock_guard<std::mutex> lock (idleTaskLock);
    idleTask = std::move (task);
}

} // namespace zenko
} // namespace juce
