/*
 * The audio loop runs on its own std::thread, which the constructor's member initialiser starts
 * before the constructor body runs. The thread member is declared after playing, blocks and
 * allFinite, so those atomics are already initialised when the loop first reads them. stop()
 * clears playing and joins the thread, and the destructor calls stop(), so the thread never
 * outlives the object.
 */
#include "SineAudioThread.h"

namespace skelvane::test
{

SineAudioThread::SineAudioThread (ProcessBlock process, std::function<void()> begin, std::function<void()> end)
    : thread ([this, process = std::move (process), begin = std::move (begin), end = std::move (end)]
      {
          constexpr int blockSize = 256;
          juce::AudioBuffer<float> buffer (2, blockSize);
          double phase = 0.0;

          if (begin)
              begin();

          while (playing.load())
          {
              // Each sample advances the phase by 2π·220/44100 ≈ 0.0313 rad, one cycle in about
              // 200.5 samples. The phase is never wrapped, so it keeps growing across blocks.
              for (int i = 0; i < blockSize; ++i, phase += 2.0 * juce::MathConstants<double>::pi * 220.0 / 44100.0)
                  buffer.setSample (0, i, 0.5f * (float) std::sin (phase));
              buffer.copyFrom (1, 0, buffer, 0, 0, blockSize);
              process (buffer);

              // This check comes after process() because process() rewrites the buffer in place.
              // allFinite is never set back to true, so a single bad sample marks the whole run.
              for (int ch = 0; ch < 2; ++ch)
                  for (int i = 0; i < blockSize; ++i)
                      if (! std::isfinite (buffer.getSample (ch, i)))
                          allFinite = false;

              ++blocks;
              std::this_thread::sleep_for (std::chrono::milliseconds (5));
          }

          if (end)
              end();
      })
{
}

SineAudioThread::~SineAudioThread()
{
    stop();
}

void SineAudioThread::stop()
{
    playing = false;

    if (thread.joinable())
        thread.join();
}

} // namespace skelvane::test
