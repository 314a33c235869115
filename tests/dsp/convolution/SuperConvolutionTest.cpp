#include <gtest/gtest.h>

#include "ConvolutionTestSupport.h"
#include "support/AllocationCounter.h"

using juce::zenko::SuperConvolution;
using namespace skelvane::test;

namespace
{
constexpr double rate = 44100.0;

void loadBuffer (SuperConvolution& c, const std::vector<float>& h, double rateHz = rate)
{
    c.loadImpulseResponse (toBuffer (h), rateHz, SuperConvolution::Trim::no, 0, SuperConvolution::Normalise::no,
                           SuperConvolution::MinimumPhase::no, SuperConvolution::Resampling::lagrange);
}

void prepare (SuperConvolution& c, int maximumBlockSize, double rateHz = rate)
{
    c.prepare ({ rateHz, (juce::uint32) maximumBlockSize, 2 });
    c.reset();
}

std::vector<float> impulse (int length)
{
    std::vector<float> x ((size_t) length, 0.0f);
    x[0] = 1.0f;
    return x;
}

// A response long enough for a head, a seam at 2048 and a tail of several tail blocks.
const std::vector<float>& syntheticResponse()
{
    static const auto h = makeDecayingResponse (9000, 5);
    return h;
}

//==============================================================================
TEST (SuperConvolution, EmbeddedSpringResponseComesBackSampleForSample)
{
    double fileRate = 0.0;
    const auto response = readSpringResponse (fileRate);
    ASSERT_EQ (response.getNumSamples(), 255634);
    ASSERT_EQ (fileRate, 44100.0);

    SuperConvolution convolution (SuperConvolution::NonUniformTimeDistributed { 2048 });
    ASSERT_TRUE (juce::zenko::setImpulseResponse (convolution, springResponseFile()));
    prepare (convolution, 256);
    EXPECT_EQ (convolution.getLatency(), 0);
    EXPECT_TRUE (convolution.isTailTimeDistributed());
    EXPECT_EQ (convolution.getCurrentResponseLength(), 255634);

    const auto y = renderStereo (convolution, impulse (response.getNumSamples() + 3000), fixedBlocks (256));
    const std::vector<float> expected (response.getReadPointer (0), response.getReadPointer (0) + response.getNumSamples());

    // Head, the seam at 2048 and the whole tail; then nothing past the end.
    EXPECT_LT (relativeError (std::vector<float> (y.begin(), y.begin() + 4096), expected), 1.0e-5);
    EXPECT_LT (relativeError (y, expected), 1.0e-5);
    const auto peak = response.getMagnitude (0, response.getNumSamples());
    EXPECT_LT (juce::FloatVectorOperations::findMaximum (y.data() + response.getNumSamples(), 3000), 1.0e-5f * peak);
}

//==============================================================================
struct BlockCase
{
    int maximumBlockSize;
    bool randomSizes;
};

class BlockSizes : public ::testing::TestWithParam<BlockCase> {};

// Noise against the direct reference, so that every partition and the seam are exercised, for
// the host block sizes around the head/tail thresholds (time-distributed below 1024, canonical
// from 1024 on) and for varying call sizes up to the prepared maximum.
TEST_P (BlockSizes, NoiseMatchesDirectConvolution)
{
    const auto c = GetParam();
    const auto& h = syntheticResponse();
    const auto x = makeNoise (20000, 6);
    static const auto expected = directConvolution (x, h);

    SuperConvolution convolution (SuperConvolution::NonUniformTimeDistributed { 2048 });
    loadBuffer (convolution, h);
    prepare (convolution, c.maximumBlockSize);
    EXPECT_EQ (convolution.isTailTimeDistributed(), c.maximumBlockSize < 1024);

    juce::Random random (c.maximumBlockSize);
    const auto sizes = c.randomSizes ? std::function<int()> ([&] { return 1 + random.nextInt (c.maximumBlockSize); })
                                     : fixedBlocks (c.maximumBlockSize);

    bool channelsMatched = false;
    const auto y = renderStereo (convolution, x, sizes, &channelsMatched);

    EXPECT_LT (relativeError (y, expected), 1.0e-5);
    EXPECT_TRUE (channelsMatched);
}

INSTANTIATE_TEST_SUITE_P (HostBlocks, BlockSizes,
                          ::testing::Values (BlockCase { 1, false }, BlockCase { 7, false }, BlockCase { 64, false },
                                             BlockCase { 512, false }, BlockCase { 1023, false }, BlockCase { 1024, false },
                                             BlockCase { 2048, false }, BlockCase { 4096, false },
                                             BlockCase { 512, true }, BlockCase { 4096, true }));

// The canonical and time-distributed tails give the same output at the same block size.
TEST (SuperConvolution, TailModesAgree)
{
    const auto& h = syntheticResponse();
    const auto x = makeNoise (16000, 7);

    SuperConvolution distributed (SuperConvolution::NonUniformTimeDistributed { 2048 });
    SuperConvolution canonical (SuperConvolution::NonUniformCanonical { 2048 });

    for (auto* c : { &distributed, &canonical })
    {
        loadBuffer (*c, h);
        prepare (*c, 300);
    }

    EXPECT_TRUE (distributed.isTailTimeDistributed());
    EXPECT_FALSE (canonical.isTailTimeDistributed());
    EXPECT_LT (relativeError (renderStereo (distributed, x, fixedBlocks (300)), renderStereo (canonical, x, fixedBlocks (300))), 1.0e-5);
}

//==============================================================================
// Offline: the repeatable set is the same convolution, and its bits do not depend on how the
// host cuts the signal into blocks.
TEST (SuperConvolution, RepeatableSetGivesTheSameBitsAtAnyBlockSize)
{
    const auto& h = syntheticResponse();
    const auto x = makeNoise (20000, 8);
    static const auto expected = directConvolution (x, h);
    std::vector<float> first;

    struct Case { int maximumBlockSize; bool randomSizes; };

    for (const auto c : { Case { 512, false }, Case { 1, false }, Case { 1000, false }, Case { 4096, true }, Case { 63, true } })
    {
        SCOPED_TRACE (c.maximumBlockSize);
        SuperConvolution convolution (SuperConvolution::NonUniformTimeDistributed { 2048 });
        loadBuffer (convolution, h);
        convolution.prepare ({ rate, (juce::uint32) c.maximumBlockSize, 2 }, true);
        convolution.reset();

        juce::Random random (c.maximumBlockSize);
        const auto sizes = c.randomSizes ? std::function<int()> ([&] { return 1 + random.nextInt (c.maximumBlockSize); })
                                         : fixedBlocks (c.maximumBlockSize);
        const auto y = renderStereo (convolution, x, sizes);

        EXPECT_LT (relativeError (y, expected), 1.0e-5);

        if (first.empty())
        {
            first = y;
        }
        else
        {
            EXPECT_TRUE (y == first);
        }
    }
}

//==============================================================================
// At 48 kHz the 44.1 kHz response is resampled (278241 samples for the spring) and scaled by
// 44100/48000, so that its energy per second, and hence the reverb's level, stays the same.
TEST (SuperConvolution, ResponseIsResampledAndScaledForTheHostRate)
{
    double fileRate = 0.0;
    const auto response = readSpringResponse (fileRate);
    auto expected = juce::zenko::AudioDataProcessing::resampleAudioData (response, fileRate, 48000.0, 1);
    ASSERT_EQ (expected.getNumSamples(), 278241);
    expected.applyGain (0.91875f);

    SuperConvolution convolution (SuperConvolution::NonUniformTimeDistributed { 2048 });
    juce::zenko::setImpulseResponse (convolution, springResponseFile());
    prepare (convolution, 512, 48000.0);
    EXPECT_EQ (convolution.getCurrentResponseLength(), 278241);

    const auto y = renderStereo (convolution, impulse (278241), fixedBlocks (512));
    EXPECT_LT (relativeError (y, { expected.getReadPointer (0), expected.getReadPointer (0) + 278241 }), 1.0e-5);
}

// A load that finished before the first prepare builds its engine set for the default setup
// (44.1 kHz, blocks of 128) and leaves it waiting in the hand-over slot. prepare must discard
// it, or the first block would swap in a set built for the wrong rate and block size.
TEST (SuperConvolution, SetBuiltBeforePrepareIsNeverInstalled)
{
    SuperConvolution convolution (SuperConvolution::NonUniformTimeDistributed { 2048 });
    juce::zenko::setImpulseResponse (convolution, springResponseFile());
    ASSERT_TRUE (waitUntilLoaded (convolution));

    prepare (convolution, 512, 48000.0);
    EXPECT_EQ (convolution.getCurrentResponseLength(), 278241);

    // Run some blocks (any pending set would be taken here), then check the response.
    renderStereo (convolution, std::vector<float> (4096, 0.0f), fixedBlocks (512));
    EXPECT_EQ (convolution.getCurrentResponseLength(), 278241);

    double fileRate = 0.0;
    const auto response = readSpringResponse (fileRate);
    auto expected = juce::zenko::AudioDataProcessing::resampleAudioData (response, fileRate, 48000.0, 1);
    expected.applyGain (0.91875f);

    const auto y = renderStereo (convolution, impulse (278241 + 512), fixedBlocks (512));
    EXPECT_LT (relativeError (std::vector<float> (y.begin(), y.begin() + 278241),
                              { expected.getReadPointer (0), expected.getReadPointer (0) + 278241 }), 1.0e-5);
    EXPECT_LT (juce::FloatVectorOperations::findMaximum (y.data() + 278241, 512), 1.0e-6f);
}

//==============================================================================
TEST (SuperConvolution, ResetThenSilenceIsSilentAtOnce)
{
    SuperConvolution convolution (SuperConvolution::NonUniformTimeDistributed { 2048 });
    loadBuffer (convolution, syntheticResponse());
    prepare (convolution, 100);

    renderStereo (convolution, makeNoise (7000, 8), fixedBlocks (100));
    convolution.reset();
    const auto y = renderStereo (convolution, std::vector<float> (12000, 0.0f), fixedBlocks (100));

    EXPECT_EQ (juce::FloatVectorOperations::findMinAndMax (y.data(), (int) y.size()), juce::Range<float> (0.0f, 0.0f));
}

// Undecodable data, or nothing at all, leaves a unit impulse: the path is transparent, also
// at a host rate other than the one the unit impulse was made at.
TEST (SuperConvolution, UndecodableDataGivesATransparentPath)
{
    const char garbage[] = "RIFF this is not a wave file at all";
    const auto x = makeNoise (5000, 9);

    for (const auto rateHz : { 44100.0, 96000.0 })
    {
        SuperConvolution convolution (SuperConvolution::NonUniformTimeDistributed { 2048 });
        convolution.loadImpulseResponse (garbage, sizeof (garbage), SuperConvolution::Trim::no, 0, SuperConvolution::Normalise::no,
                                         SuperConvolution::MinimumPhase::no, SuperConvolution::Resampling::lagrange);
        prepare (convolution, 128, rateHz);

        EXPECT_EQ (convolution.getCurrentResponseLength(), 1);
        EXPECT_LT (relativeError (renderStereo (convolution, x, fixedBlocks (128)), x), 1.0e-6) << rateHz;
    }
}

// Engine c uses response channel c mod (response channels): a stereo response feeds each
// channel its own side, a mono one both.
TEST (SuperConvolution, StereoResponseFeedsEachChannelItsOwnSide)
{
    const auto left = makeDecayingResponse (5000, 60), right = makeDecayingResponse (5000, 61);
    juce::AudioBuffer<float> response (2, 5000);
    std::copy (left.begin(), left.end(), response.getWritePointer (0));
    std::copy (right.begin(), right.end(), response.getWritePointer (1));

    SuperConvolution convolution (SuperConvolution::NonUniformTimeDistributed { 2048 });
    convolution.loadImpulseResponse (response, rate, SuperConvolution::Trim::no, 0, SuperConvolution::Normalise::no,
                                     SuperConvolution::MinimumPhase::no, SuperConvolution::Resampling::lagrange);
    prepare (convolution, 128);

    juce::AudioBuffer<float> buffer (2, 6000);
    buffer.clear();
    buffer.setSample (0, 0, 1.0f);
    buffer.setSample (1, 0, 1.0f);

    for (int start = 0; start < 6000; start += 128)
    {
        juce::dsp::AudioBlock<float> block (buffer.getArrayOfWritePointers(), 2, (size_t) start, (size_t) std::min (128, 6000 - start));
        convolution.processSamples (block, block, false);
    }

    EXPECT_LT (relativeError ({ buffer.getReadPointer (0), buffer.getReadPointer (0) + 5000 }, left), 1.0e-5);
    EXPECT_LT (relativeError ({ buffer.getReadPointer (1), buffer.getReadPointer (1) + 5000 }, right), 1.0e-5);
}

// Bypass glides to the unchanged input over 0.05 s; coming back starts from a clean state, so
// nothing of what played before the bypass rings out again.
TEST (SuperConvolution, BypassPassesTheInputAndResumesClean)
{
    SuperConvolution convolution (SuperConvolution::NonUniformTimeDistributed { 2048 });
    loadBuffer (convolution, syntheticResponse());
    prepare (convolution, 256);

    const auto noise = makeNoise (256, 70);
    juce::AudioBuffer<float> buffer (2, 256);
    auto process = [&] (const std::vector<float>& x, bool bypassed)
    {
        for (int ch = 0; ch < 2; ++ch)
            std::copy (x.begin(), x.end(), buffer.getWritePointer (ch));

        juce::dsp::AudioBlock<float> block (buffer);
        convolution.processSamples (block, block, bypassed);
        return std::vector<float> (buffer.getReadPointer (0), buffer.getReadPointer (0) + 256);
    };

    for (int i = 0; i < 20; ++i)
        process (noise, false);

    // 0.05 s at 44.1 kHz is 2205 samples: after nine blocks of 256 the bypass is complete.
    for (int i = 0; i < 9; ++i)
        process (noise, true);

    EXPECT_EQ (process (noise, true), noise);

    // The first block back ramps in from the dry signal; with silence going in, only an old
    // tail could make any sound.
    const std::vector<float> silence (256, 0.0f);
    for (int i = 0; i < 12; ++i)
        EXPECT_EQ (process (silence, false), silence) << i;
}

TEST (SuperConvolution, ProcessingBeforePrepareLeavesTheOutputUntouched)
{
    SuperConvolution convolution;
    juce::AudioBuffer<float> in (2, 64), out (2, 64);
    in.clear();
    in.setSample (0, 0, 1.0f);
    for (int ch = 0; ch < 2; ++ch)
        juce::FloatVectorOperations::fill (out.getWritePointer (ch), 0.25f, 64);

    juce::dsp::AudioBlock<float> outBlock (out);
    convolution.processSamples (juce::dsp::AudioBlock<const float> (in), outBlock, false);

    EXPECT_EQ (out.getMagnitude (0, 64), 0.25f);
    EXPECT_EQ (out.findMinMax (1, 0, 64), juce::Range<float> (0.25f, 0.25f));
}

//==============================================================================
// A second load replaces the response with a 0.05 s crossfade: a steady sine through a unit
// impulse, then through a half-level impulse, must glide from full to half level with no step.
TEST (SuperConvolution, SecondLoadCrossfadesWithoutAClick)
{
    SuperConvolution convolution (SuperConvolution::NonUniformTimeDistributed { 2048 });
    prepare (convolution, 256);

    const auto numSamples = 256 * 40;
    std::vector<float> sine ((size_t) numSamples);
    for (int i = 0; i < numSamples; ++i)
        sine[(size_t) i] = std::sin (2.0 * juce::MathConstants<double>::pi * 220.0 * i / rate);

    loadBuffer (convolution, { 0.5f });
    ASSERT_TRUE (waitUntilLoaded (convolution));

    const auto y = renderStereo (convolution, sine, fixedBlocks (256));
    const auto fadeLength = (int) (0.05 * rate);

    // Recover the gain where the sine is large enough to divide by; between such points the
    // gain may only fall, and only as fast as a smooth 0.05 s glide does.
    float previousGain = 1.0f, steepestSlope = 0.0f;
    int previousIndex = 0;

    for (int i = 0; i < numSamples; ++i)
    {
        if (std::abs (sine[(size_t) i]) < 0.3f)
            continue;

        const auto gain = y[(size_t) i] / sine[(size_t) i];
        EXPECT_LE (gain, previousGain + 1.0e-5f) << i;

        if (i > previousIndex)
            steepestSlope = std::max (steepestSlope, (previousGain - gain) / (float) (i - previousIndex));

        previousGain = gain;
        previousIndex = i;

        if (i < 10)
        {
            EXPECT_NEAR (gain, 1.0f, 1.0e-3f);
        }

        if (i >= fadeLength)
        {
            EXPECT_NEAR (gain, 0.5f, 1.0e-5f) << i;
        }
    }

    // A switch would drop by 0.5 in one sample; the glide never loses more than 1 % of that.
    EXPECT_LT (steepestSlope, 0.005f);
    // Halfway through, the crossfade is still clearly under way.
    EXPECT_GT (y[(size_t) fadeLength / 2 + 100] / sine[(size_t) fadeLength / 2 + 100], 0.52f);
}

//==============================================================================
// With the loader busy, 1000 loads fill the command queue; the next ones are deferred rather
// than dropped, a newer deferred load replaces an older one, and the audio thread posts it
// once there is room: the newest response is the one that ends up installed.
TEST (SuperConvolution, FullCommandQueueDefersTheNewestLoad)
{
    SuperConvolution convolution (SuperConvolution::NonUniformTimeDistributed { 2048 });
    prepare (convolution, 512);

    loadBuffer (convolution, makeDecayingResponse (44100 * 20, 80, 0.99999f)); // keeps the loader busy

    for (int i = 0; i < 1002; ++i)
        loadBuffer (convolution, std::vector<float> ((size_t) (10 + i), 0.1f));

    juce::AudioBuffer<float> buffer (2, 512);
    const auto deadline = juce::Time::getMillisecondCounter() + 30000;

    while (juce::Time::getMillisecondCounter() < deadline
           && (convolution.isLoading() || convolution.getCurrentResponseLength() != 10 + 1001))
    {
        buffer.clear();
        juce::dsp::AudioBlock<float> block (buffer);
        convolution.processSamples (block, block, false);
        juce::Thread::sleep (1);
    }

    EXPECT_FALSE (convolution.isLoading());
    EXPECT_EQ (convolution.getCurrentResponseLength(), 10 + 1001);
}

//==============================================================================
// The audio thread never allocates or plans an FFT, also while loads come in, engine sets are
// swapped with a crossfade and retired sets are handed back, and across reset(). Nor does it
// wait for the loader: while a long response is being resampled and partitioned (under the
// factory's lock), every callback still returns at its usual speed.
TEST (SuperConvolution, AudioThreadNeitherAllocatesNorPlansNorWaits)
{
    SuperConvolution convolution (SuperConvolution::NonUniformTimeDistributed { 2048 });
    loadBuffer (convolution, syntheticResponse());
    prepare (convolution, 512, 48000.0);

    juce::AudioBuffer<float> buffer (2, 512);
    const auto noise = makeNoise (512, 10);
    const auto plansBefore = juce::zenko::RealFFT::getNumPlansCreated();
    size_t allocations = 0;
    int callbacksDuringLongLoad = 0;
    double slowestCallbackMs = 0.0;

    auto runCallback = [&] (int block)
    {
        for (int ch = 0; ch < 2; ++ch)
            std::copy (noise.begin(), noise.end(), buffer.getWritePointer (ch));

        // Varying sizes exercise every step of the tail schedule.
        const auto n = block % 3 == 0 ? 512 : 1 + (block * 37) % 512;
        juce::dsp::AudioBlock<float> whole (buffer);
        auto sub = whole.getSubBlock (0, (size_t) n);

        const auto start = juce::Time::getMillisecondCounterHiRes();
        {
            ScopedAllocationCounter counter;
            convolution.processSamples (sub, sub, false);
            if (block == 30)
                convolution.reset();
            allocations += counter.count();
        }
        slowestCallbackMs = std::max (slowestCallbackMs, juce::Time::getMillisecondCounterHiRes() - start);
    };

    for (int load = 0; load < 3; ++load)
    {
        loadBuffer (convolution, makeDecayingResponse (6000 + 1000 * load, 40 + load));

        for (int block = 0; block < 60; ++block)
        {
            runCallback (block);
            juce::Thread::sleep (1);
        }

        ASSERT_TRUE (waitUntilLoaded (convolution));
    }

    // Half a minute of response at 44.1 kHz: resampling and partitioning it keeps the loader
    // busy for a good while.
    loadBuffer (convolution, makeDecayingResponse (44100 * 30, 50, 0.99999f));

    for (int block = 0; convolution.isLoading() && block < 100000; ++block)
    {
        runCallback (block);
        ++callbacksDuringLongLoad;
    }

    EXPECT_EQ (allocations, 0u);
    EXPECT_EQ (juce::zenko::RealFFT::getNumPlansCreated(), plansBefore);
    EXPECT_GT (callbacksDuringLongLoad, 20);
    // The long build takes over a second; a callback that waited for it would show it. The
    // margin leaves room for a preempted callback on a busy machine.
    EXPECT_LT (slowestCallbackMs, 250.0);
}
} // namespace
