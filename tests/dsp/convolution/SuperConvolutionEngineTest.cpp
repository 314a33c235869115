/*
 * Runs SuperConvolutionEngine against directConvolution in its three modes: zero-latency
 * processing, the canonical one-block-late path, and the time-distributed path built with
 * sharingSpectraOf. The parameter tables pick FFT sizes, ring steps and call patterns, and every
 * output must match the reference to a relative error under 1e-5. A last test checks that reset
 * clears all state in each mode.
 */
#include <gtest/gtest.h>

#include "ConvolutionTestSupport.h"

using juce::zenko::SuperConvolutionEngine;
using namespace skelvane::test;

namespace
{
struct EngineCase
{
    int blockSize;
    int responseLength;
    // The FFT size is the next power of two at or above twice the block (7 gives 16, 200 gives
    // 512), except that a 128 block over 9000 samples expects 4B = 512.
    int expectedFFTSize;
    // Input ring segments per response segment, read as the stride through the ring; it is 3 in
    // the F = 4B case.
    int expectedRingStep;
};

class UniformEngine : public ::testing::TestWithParam<EngineCase> {};

// The zero-latency engine matches direct convolution for every partitioning shape: tiny blocks,
// blocks that are not powers of two, F = 2B, and the F = 4B layout (small blocks over a long
// response) whose ring is walked three slots per segment.
TEST_P (UniformEngine, MatchesDirectConvolutionWithNoLatency)
{
    const auto c = GetParam();
    const auto h = makeDecayingResponse (c.responseLength, 11);
    // The input outlasts the response by three blocks plus 100 samples, so the reference includes
    // outputs fed by every response sample.
    const auto x = makeNoise (c.responseLength + 3 * c.blockSize + 100, 12);
    const auto expected = directConvolution (x, h);

    SuperConvolutionEngine engine (h.data(), (int) h.size(), c.blockSize);
    EXPECT_EQ (engine.getFFTSize(), c.expectedFFTSize);
    EXPECT_EQ (engine.getNumInputSegments() / engine.getNumSegments(), c.expectedRingStep);

    std::vector<float> y (x.size());

    for (size_t start = 0; start < x.size(); start += (size_t) c.blockSize)
    {
        // The last call may be shorter than a block.
        const auto n = std::min ((size_t) c.blockSize, x.size() - start);
        engine.processSamples (x.data() + start, y.data() + start, (int) n);
    }

    EXPECT_LT (relativeError (y, expected), 1.0e-5);
}

INSTANTIATE_TEST_SUITE_P (Partitionings, UniformEngine,
                          ::testing::Values (EngineCase { 1, 300, 2, 1 },
                                             EngineCase { 7, 2048, 16, 1 },
                                             EngineCase { 64, 2048, 128, 1 },
                                             EngineCase { 128, 9000, 512, 3 },
                                             EngineCase { 200, 5000, 512, 1 },
                                             EngineCase { 2048, 2048, 4096, 1 }));

struct TailCase
{
    int blockSize;
    int responseLength;
    std::vector<int> callSizes; // cycled
};

class LateEngine : public ::testing::TestWithParam<TailCase> {};

// Both late modes deliver exactly the convolution delayed by one block, whatever the call sizes
// (including calls that straddle the half-block boundaries of the time-distributed schedule).
TEST_P (LateEngine, CanonicalAndTimeDistributedAreTheConvolutionOneBlockLate)
{
    const auto c = GetParam();
    const auto h = makeDecayingResponse (c.responseLength, 21);
    const auto x = makeNoise (c.responseLength + 6 * c.blockSize, 22);

    auto delayed = directConvolution (x, h);
    // Shifts the reference by one block of zeros and trims it back to the input's length, giving
    // the expected one-block-late output.
    delayed.insert (delayed.begin(), (size_t) c.blockSize, 0.0f);
    delayed.resize (x.size());

    SuperConvolutionEngine canonical (h.data(), (int) h.size(), c.blockSize);
    auto distributed = SuperConvolutionEngine::sharingSpectraOf (canonical);
    std::vector<float> yCanonical (x.size()), yDistributed (x.size());

    size_t start = 0;

    for (size_t call = 0; start < x.size(); ++call)
    {
        // Call sizes are taken in turn from the cycled list and clipped to the input that remains,
        // so calls straddle block and half-block boundaries.
        const auto n = std::min ((size_t) c.callSizes[call % c.callSizes.size()], x.size() - start);
        canonical.processSamplesWithAddedLatency (x.data() + start, yCanonical.data() + start, (int) n);
        distributed->processSamplesTimeDistributed (x.data() + start, yDistributed.data() + start, (int) n);
        start += n;
    }

    EXPECT_LT (relativeError (yCanonical, delayed), 1.0e-5);
    EXPECT_LT (relativeError (yDistributed, delayed), 1.0e-5);
}

// The cases include a 1500-sample response shorter than its 2048 block, and a 64 block fed calls
// both smaller and larger than the block.
INSTANTIATE_TEST_SUITE_P (CallPatterns, LateEngine,
                          ::testing::Values (TailCase { 2048, 9000, { 512 } },
                                             TailCase { 2048, 9000, { 32 } },
                                             TailCase { 2048, 9000, { 1, 37, 1000, 700, 5 } },
                                             TailCase { 2048, 1500, { 300 } },
                                             TailCase { 64, 9000, { 7, 64, 20 } }));

// reset() must forget everything: the ring, the overlap and a half-finished pipeline.
TEST (SuperConvolutionEngine, ResetForgetsAllInputInEveryMode)
{
    const auto h = makeDecayingResponse (6000, 31);
    const auto x = makeNoise (3000, 32);
    SuperConvolutionEngine engine (h.data(), (int) h.size(), 2048);

    // The 8192 silent samples outlast the 6000-sample response plus the 2048-sample latency
    // (8048), so any state surviving reset would show in the output.
    std::vector<float> scratch (x.size()), silence (8192, 0.0f), out (silence.size());

    for (int mode = 0; mode < 3; ++mode)
    {
        auto run = [&] (const float* in, float* o, int n)
        {
            if (mode == 0) engine.processSamples (in, o, n);
            if (mode == 1) engine.processSamplesWithAddedLatency (in, o, n);
            if (mode == 2) engine.processSamplesTimeDistributed (in, o, n);
        };

        run (x.data(), scratch.data(), (int) x.size());
        engine.reset();
        run (silence.data(), out.data(), (int) out.size());

        // Exactly zero both ways: the largest and the smallest sample must both be 0.
        EXPECT_EQ (*std::max_element (out.begin(), out.end()), 0.0f) << "mode " << mode;
        EXPECT_EQ (*std::min_element (out.begin(), out.end()), 0.0f) << "mode " << mode;
    }
}
} // namespace
