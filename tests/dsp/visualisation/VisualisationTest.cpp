/*
 * Tests for the stereo meter, waveform display and LED components, driven the way a host drives
 * them: push sample blocks, refresh, then render. The helpers build mono blocks, either constant
 * or a ramp, and push them to one trace with the same trailing arguments every time. Each test
 * first calls initAudio, then initRefresh and, where it draws, initRendering, and calls
 * releaseRendering at the end. The checks read window peak, RMS, level and hold values, the
 * per-column minima and maxima, or the alpha and colour of rendered pixels.
 */
#include <gtest/gtest.h>

#include <JuceHeader.h>

#include "LEDComponents.h"

using namespace juce;
using namespace juce::zenko;

namespace
{
// The vector lives until the push returns, so the block's channel pointer stays valid for the
// whole call.
void pushConstant (AudioVisualisationComponent& component, float value, int numSamples, int channel = 0)
{
    std::vector<float> samples ((size_t) numSamples, value);
    float* channels[] = { samples.data() };
    component.pushSamples (dsp::AudioBlock<float> (channels, 1, (size_t) numSamples), channel, false, 1.0f);
}

/** Pushes 0, 1, 2 ... as one trace's block. */
std::vector<float> pushRamp (AudioVisualisationComponent& component, size_t numSamples)
{
    // The ramp is returned so callers can compare columns against the exact values pushed; each
    // sample's value equals its index.
    std::vector<float> ramp (numSamples);
    for (size_t i = 0; i < ramp.size(); ++i)
        ramp[i] = (float) i;

    float* channels[] = { ramp.data() };
    component.pushSamples (dsp::AudioBlock<float> (channels, 1, ramp.size()), 0, false, 1.0f);
    return ramp;
}

/** A meter with the LED settings: 5 ms window, 0.1 ms attack, 20 ms release. */
void useLedSettings (StereoMeterComponent& meter)
{
    // Read-modify-write, so the settings this helper does not touch keep the meter's current
    // values.
    auto s = meter.getAnalysisSettings();
    s.audioWindowLength = 5.0;
    s.audioWindowInMilliseconds = true;
    s.ballisticsAttackMs = 0.1f;
    s.ballisticsReleaseMs = 20.0f;
    meter.setAnalysisSettings (s);
}

// Renders into a throwaway 20x20 image, so each test runs the render step after every refresh; the
// pixels are never checked.
void refreshAndRender (StereoMeterComponent& meter)
{
    meter.processRefresh();
    Image image (Image::ARGB, 20, 20, true);
    Graphics g (image);
    meter.processRendering (g);
}
} // namespace

// The first push comes before initAudio, and a peak of 0 after refresh shows it was dropped. The
// 0.5 push happens while audio is active. The 1.0 push comes after releaseAudio, and the final
// peak of 0.5 shows that later push never reached the window.
TEST (AudioVisualisation, PushesBeforeInitAudioOrAfterReleaseAreIgnored)
{
    StereoMeterComponent meter (false);
    pushConstant (meter, 1.0f, 100);
    meter.initAudio (48000.0, 512, true);
    meter.initRefresh();
    meter.processRefresh();
    EXPECT_EQ (meter.getWindowPeak (0), 0.0f);

    pushConstant (meter, 0.5f, 100);
    meter.releaseAudio();
    pushConstant (meter, 1.0f, 100);
    meter.processRefresh();
    EXPECT_FLOAT_EQ (meter.getWindowPeak (0), 0.5f);
}

TEST (StereoMeter, ConstantInputMeasuresOneEverywhereAndLevelRisesAtOnce)
{
    // Channel 1 gets -1 while channel 0 gets +1, yet all four readings expect 1, so the meter
    // measures magnitude.
    StereoMeterComponent meter (true);
    meter.initAudio (48000.0, 512, true);
    meter.initRefresh();
    meter.initRendering();

    for (int refresh = 0; refresh < 3; ++refresh)
    {
        // 800 samples is 1/60 s at 48 kHz, which is one refresh period at the 60 Hz rate named
        // below.
        pushConstant (meter, 1.0f, 800, 0);
        pushConstant (meter, -1.0f, 800, 1);
        refreshAndRender (meter);

        for (int ch = 0; ch < 2; ++ch)
        {
            EXPECT_FLOAT_EQ (meter.getWindowPeak (ch), 1.0f);
            EXPECT_FLOAT_EQ (meter.getWindowSmallest (ch), 1.0f);
            EXPECT_FLOAT_EQ (meter.getWindowRMS (ch), 1.0f);
            EXPECT_NEAR (meter.getLevel (ch), 1.0f, 1e-6);
        }
    }

    // Silence: the level falls with the release rather than at once.
    pushConstant (meter, 0.0f, 4800, 0);
    // 4800 zero samples is 100 ms at 48 kHz, so the level has decayed only partly. The hold still
    // shows the earlier full-scale value.
    refreshAndRender (meter);
    EXPECT_GT (meter.getLevel (0), 0.5f);
    EXPECT_LT (meter.getLevel (0), 1.0f);
    EXPECT_FLOAT_EQ (meter.getHoldLevel (0), 1.0f);
    meter.releaseRendering();
}

TEST (StereoMeter, LedWindowOnlySeesTheLastFiveMilliseconds)
{
    StereoMeterComponent meter (true);
    useLedSettings (meter);
    meter.initAudio (48000.0, 512, true);
    meter.initRefresh();
    meter.initRendering();
    // 5 ms at 48 kHz gives 240 samples.
    EXPECT_EQ (meter.getWindowLengthSamples(), 240);
    refreshAndRender (meter);   // the first refresh after a new window length starts afresh

    // A 1 ms click that ended 6 ms before the refresh: only the hold value saw it.
    pushConstant (meter, 0.8f, 48);
    // The 288 trailing zeros are 6 ms, more than the 240-sample window, so the 48-sample click
    // lies entirely before the window.
    pushConstant (meter, 0.0f, 288);
    refreshAndRender (meter);
    EXPECT_FLOAT_EQ (meter.getWindowPeak (0), 0.0f);
    EXPECT_FLOAT_EQ (meter.getLevel (0), 0.0f);
    EXPECT_FLOAT_EQ (meter.getHoldLevel (0), 0.8f);

    // Inside the window it lights the level for one refresh, which then falls with the 20 ms
    // release at the 60 Hz refresh rate (almost at once).
    pushConstant (meter, 0.8f, 48);
    // Only 100 zeros follow this time, so the click spans 148 to 100 samples before the refresh,
    // inside the 240-sample window.
    pushConstant (meter, 0.0f, 100);
    refreshAndRender (meter);
    EXPECT_NEAR (meter.getLevel (0), 0.8f, 1e-4);

    // One refresh period (800 samples) of silence is enough for the 20 ms release to bring the
    // level below 0.01.
    pushConstant (meter, 0.0f, 800);
    refreshAndRender (meter);
    EXPECT_LT (meter.getLevel (0), 0.01f);
    meter.releaseRendering();
}

TEST (WaveformDisplay, FractionalSamplesPerPixelGivesColumnsAtTheAverageRate)
{
    WaveformDisplayComponent display (1);
    display.setInputSamplesPerPixel (2.5f);
    display.initAudio (1000.0, 512, true);     // 50 ms window: 50 columns
    display.initRefresh();

    pushRamp (display, 20);
    display.processRefresh();

    // 20 samples at 2.5 samples per column: 8 columns, the first holding only sample 0, then
    // groups of 2 and 3 samples alternately.
    const auto& mins = display.getMinima (0);
    // On a ramp, a column's minimum and maximum are the indices of its first and last samples.
    const auto& maxs = display.getMaxima (0);
    ASSERT_EQ (mins.size(), 50u);

    const std::vector<std::pair<float, float>> expected { { 0, 0 }, { 1, 3 }, { 4, 5 }, { 6, 8 },
                                                          { 9, 10 }, { 11, 13 }, { 14, 15 }, { 16, 18 } };
    // New columns fill the end of the 50-column window, so the 8 columns made from the ramp are
    // the last 8.
    const auto first = mins.size() - expected.size();
    for (size_t j = 0; j < expected.size(); ++j)
    {
        EXPECT_FLOAT_EQ (mins[first + j], expected[j].first) << "column " << j;
        EXPECT_FLOAT_EQ (maxs[first + j], expected[j].second) << "column " << j;
    }
}

// Parameterised over samples-per-pixel values below one or invalid; every one must be clamped to
// 1.
class WaveformDisplaySamplesPerPixel : public ::testing::TestWithParam<float> {};

TEST_P (WaveformDisplaySamplesPerPixel, BelowOneSampleAColumnHoldsOneSample)
{
    WaveformDisplayComponent display (1);
    display.setInputSamplesPerPixel (GetParam());
    EXPECT_EQ (display.getInputSamplesPerPixel(), 1.0f);

    display.initAudio (1000.0, 512, true);
    display.initRefresh();

    const auto ramp = pushRamp (display, 20);
    display.processRefresh();

    // One column a sample, each holding its own sample.
    const auto& maxs = display.getMaxima (0);
    ASSERT_GE (maxs.size(), ramp.size());

    for (size_t j = 0; j < ramp.size(); ++j)
        EXPECT_FLOAT_EQ (maxs[maxs.size() - ramp.size() + j], ramp[j]) << "column " << j;
}

// Zero, a negative value, a fraction, a very small positive value and NaN all take the clamp path.
INSTANTIATE_TEST_SUITE_P (BelowOne, WaveformDisplaySamplesPerPixel,
                          ::testing::Values (0.0f, -3.0f, 0.25f, 1.0e-30f, std::numeric_limits<float>::quiet_NaN()));

TEST (WaveformDisplay, KeepsTenSecondsAtTwoHundredSamplesPerPixel)
{
    WaveformDisplayComponent display (3);
    display.setInputSamplesPerPixel (200.0f);
    display.initAudio (44100.0, 512, true);
    display.initRefresh();
    // 44100 Hz / 200 samples per pixel is 220.5 columns a second, so 10 seconds is 2205 columns.
    // The last of the three traces must also hold 2205 entries.
    EXPECT_EQ (display.getWindowLengthSamples(), 2205);
    EXPECT_EQ (display.getMinima (2).size(), 2205u);
}

TEST (WaveformDisplay, FullScaleReachesTheBandEdges)
{
    WaveformDisplayComponent display (1);
    display.setInputSamplesPerPixel (1.0f);
    display.initAudio (1000.0, 512, true);
    display.initRefresh();
    display.initRendering();
    display.setBounds (0, 0, 50, 40);

    // Alternating +1/-1 at one sample per column puts full-scale peaks in neighbouring columns.
    // Rows 1 and 38 of the 40-pixel image must be painted at the centre column.
    std::vector<float> square (100);
    for (size_t i = 0; i < square.size(); ++i)
        square[i] = i % 2 == 0 ? 1.0f : -1.0f;
    float* channels[] = { square.data() };
    display.pushSamples (dsp::AudioBlock<float> (channels, 1, square.size()), 0, false, 1.0f);
    display.processRefresh();

    Image image (Image::ARGB, 50, 40, true);
    Graphics g (image);
    display.processRendering (g);

    EXPECT_GT (image.getPixelAt (25, 1).getAlpha(), 0);
    EXPECT_GT (image.getPixelAt (25, 38).getAlpha(), 0);
    display.releaseRendering();
}

//==============================================================================
TEST (CrushLED, LensColourFollowsTheLevelAlongTheRamp)
{
    CrushLEDComponent led;
    auto options = led.getOptions();
    // With the floor at -60 dB, -30 dB sits halfway along the ramp. The alpha is 0.2 + 0.5 * (1 -
    // 0.2) = 0.6.
    options.lowestLeveldB = -60.0f;
    led.setOptions (options);

    const Colour base (64, 255, 64);
    led.offColour = base.withAlpha (0.2f);
    led.onColour = base.withAlpha (1.0f);
    led.colourRamp = ColourGradient (led.offColour, 0.0f, 0.0f, led.onColour, 1.0f, 1.0f, false);
    led.bezelSize = 0.55f;
    led.lensSize = 0.45f;

    const auto halfWay = led.getLensColourForLevel (-30.0f);
    EXPECT_NEAR (halfWay.getFloatAlpha(), 0.6f, 0.01f);
    EXPECT_EQ (led.getLensColourForLevel (0.0f), led.onColour);
    // -90 dB is below the -60 dB floor and must clamp to the off colour; 0 dB is the top of the
    // ramp.
    EXPECT_EQ (led.getLensColourForLevel (-90.0f), led.offColour);

    // Each draw re-initialises the LED and pushes 2000 samples at a constant gain, so both images
    // start from the same state.
    auto drawAt = [&led] (float level)
    {
        led.initAudio (48000.0, 512, true);
        led.initRefresh();
        led.initRendering();
        led.setBounds (0, 0, 56, 56);
        pushConstant (led, level, 2000);
        led.processRefresh();

        Image image (Image::ARGB, 56, 56, true);
        Graphics g (image);
        led.processRendering (g);
        led.releaseRendering();
        return image;
    };

    // The lens centre, just off the highlight and glint, has the lens colour over the bezel.
    const auto full = drawAt (1.0f).getPixelAt (22, 34);
    const auto dim = drawAt (Decibels::decibelsToGain (-30.0f)).getPixelAt (22, 34);
    EXPECT_GT (full.getGreen(), dim.getGreen());
    EXPECT_GT (full.getGreen(), 150);
    EXPECT_GT (dim.getGreen(), 40);
}

// A column closes at the same sample whether the samples come in one block or in pieces of
// any size, including a column that closes on the last sample of a piece.
TEST (WaveformDisplay, ColumnsAreTheSameWhateverTheBlockSizes)
{
    for (const auto samplesPerPixel : { 2.5f, 7.3f, 1.0f, 64.0f })
    {
        std::vector<float> signal (3000);
        // A fixed seed gives the same random signal for each samples-per-pixel value.
        Random random (7);

        for (auto& s : signal)
            s = random.nextFloat() * 2.0f - 1.0f;

        auto columnsFor = [&] (std::initializer_list<int> pieceSizes)
        {
            WaveformDisplayComponent display (1);
            display.setInputSamplesPerPixel (samplesPerPixel);
            // The window is longer than 3000 samples' worth of columns at every rate tried, so no
            // column made from the signal scrolls out before comparison.
            display.initAudio (48000.0, 4096, true);     // 2400 columns: every one is compared
            display.initRefresh();

            size_t start = 0;
            // Steps through the piece sizes cyclically until the signal is used up; min below
            // trims the last piece to what remains.
            for (auto size = pieceSizes.begin(); start < signal.size(); size = size + 1 == pieceSizes.end() ? pieceSizes.begin() : size + 1)
            {
                const auto n = std::min ((size_t) *size, signal.size() - start);
                float* channels[] = { signal.data() + start };
                display.pushSamples (dsp::AudioBlock<float> (channels, 1, n), 0, false, 1.0f);
                start += n;
            }

            display.processRefresh();
            return std::make_pair (display.getMinima (0), display.getMaxima (0));
        };

        // One-sample pieces are the reference, since every sample then arrives in its own push.
        const auto sampleBySample = columnsFor ({ 1 });
        EXPECT_EQ (columnsFor ({ 3000 }), sampleBySample) << samplesPerPixel;
        EXPECT_EQ (columnsFor ({ 3, 17, 100, 5, 256 }), sampleBySample) << samplesPerPixel;
        EXPECT_EQ (columnsFor ({ 7, 73 }), sampleBySample) << samplesPerPixel;
    }
}
