/*
 * Runs a dynamic tremolo on at most two channels, cutting each block into pieces no longer than
 * the block size given to prepareToPlay. Setters only store atomics and raise a flag. processBlock
 * consumes that flag and calls updateProcessing, which copies the values into the oscillator,
 * envelope generator, smoothers and mixer. Each piece then passes in a fixed order through the
 * bypass LED, the envelope, the LFO, the tremolo engine and the display traces. The stages hand
 * data on through shared scratch buffers: envelope, modulation, the LFO pair and the per-sample
 * ramps. prepareToPlay must run before any audio is processed.
 */
#include "SkelvaneTremolo.h"

using namespace juce;

namespace
{
using Filter = zenko::TPTFilter1stOrder<float>;
using Oscillator = zenko::LowFrequencyOscillator<float>;

constexpr float postTriodeGainLinear = 3.758374f;     // about +11.5 dB
// Ramp length for the gains around the triode stage (5 ms).
constexpr float fixedGainRampSeconds = 0.005f;
// Ramp length for the depth and volume smoothers (50 ms), long enough to hide steps from the
// controls.
constexpr float controlRampSeconds = 0.05f;

// The rate scale of the push: log10 of 0.05 Hz .. 20 Hz.
constexpr float logRateOffset = 1.30103f;
// The span is twice the offset, so position 0 gives 10^-1.30103 = 0.05 Hz, 0.5 gives 10^0 = 1 Hz
// and 1 gives 10^1.30103 = 20 Hz.
constexpr float logRateSpan = 2.60206f;
constexpr float minimumRateHz = 0.125f;
constexpr float maximumRateHz = 20.0f;

/** The LFO rate for a position on the push's log scale. */
inline float rateForPosition (float position) noexcept
{
    // Positions outside 0..1 are answered at once, without the power.
    if (position < 0.0f)
        return minimumRateHz;

    if (position > 1.0f)
        return maximumRateHz;

    // For example, position 0.75 gives 10^(1.951545 - 1.30103) = 10^0.650515, about 4.47 Hz. The
    // clamp also holds the 0.125 Hz floor for small positions.
    return jlimit (minimumRateHz, maximumRateHz, zenko::powerOfTen (logRateSpan * position - logRateOffset));
}
} // namespace

SkelvaneTremolo::SkelvaneTremolo (CrushLEDComponent* envelopeLED, CrushLEDComponent* lfoLED, CrushLEDComponent* bypassLED,
                                  zenko::WaveformDisplayComponent* display)
    : ledEnvelope (envelopeLED),
      ledLFO (lfoLED),
      ledBypass (bypassLED),
      waveformDisplay (display)
{
    // The fraction texts are parsed here, once, into the fixed array. The assertion requires the
    // helper's list to have exactly as many entries as noteValues.
    const auto fractions = zenko::DelayLineHelpers::getListDelayFractions();
    jassert ((size_t) fractions.size() == noteValues.size());

    for (size_t i = 0; i < noteValues.size(); ++i)
        noteValues[i] = zenko::DelayLineHelpers::parseFraction (fractions[(int) i]);

    // Leaves the object in its default state. Processing still waits for prepareToPlay, because
    // init clears the prepared flag.
    init();
}

void SkelvaneTremolo::init()
{
    sampleRate = 44100.0;
    prepared = false;
    parametersChanged = false;
    // -1 matches no engine and no mode. It holds until the first updateProcessing.
    activeEngine = -1;
    activeEnvelopeMode = -1;

    // The modulation is smoothed at 40 Hz and the display's copy of the LFO at 200 Hz, so the
    // trace keeps more of the wave's shape than the audio path.
    modulationFilter.setType (Filter::lowpass);
    modulationFilter.setCutoffFrequency (40.0f);
    displayFilter.setType (Filter::lowpass);
    displayFilter.setCutoffFrequency (200.0f);

    envelopeGenerator.setDecayTime (0.1f);
    envelopeGenerator.setSustainLevel (1.0f);

    mixer.setMixingRule (0);
    outputFilter.setType (Filter::lowpass);
    outputFilter.setCutoffFrequency (20000.0f);
    triode.setTriodeType (2);

    // Both fixed gains start at their targets, so the first block has no ramp to run.
    preTriodeGain.setCurrentAndTargetValue (1.0f);
    postTriodeGain.setCurrentAndTargetValue (postTriodeGainLinear);
}

//==============================================================================
void SkelvaneTremolo::prepareToPlay (double newSampleRate, int samplesPerBlock)
{
    sampleRate = newSampleRate;

    // The oscillator and the two smoothing filters work on one channel.
    oscillator.prepare (sampleRate, 512, 1);
    modulationFilter.prepare (sampleRate, 512, 1);
    displayFilter.prepare (sampleRate, 512, 1);
    envelopeGenerator.initProcessing (sampleRate);

    // The scratch buffers take the host's block size. processBlock reads envelopeBuffer's length
    // back as the piece size, so every later stage can rely on a piece fitting each buffer.
    envelopeBuffer.setSize (1, samplesPerBlock, false, true, false);
    modulationBuffer.setSize (1, samplesPerBlock, false, true, false);
    lfoBuffer.setSize (2, samplesPerBlock, false, true, false);
    displayBuffer.setSize (3, samplesPerBlock, false, true, false);
    // One channel per Ramp entry, indexed by the enum in the header.
    rampBuffer.setSize (numRamps, samplesPerBlock, false, true, false);

    // A 20 kHz one-pole needs a rate above 40 kHz; at lower rates it stays just below Nyquist.
    outputFilter.setCutoffFrequency (jmin (20000.0f, 0.49f * (float) sampleRate));
    // The output filter, mixer and triode hold two channels, matching processBlock's cap.
    outputFilter.prepare (sampleRate, samplesPerBlock, 2);
    mixer.prepare (sampleRate, samplesPerBlock, 2);
    triode.prepare (sampleRate, samplesPerBlock, 2);

    // Settings are applied before the stages are cleared, so reset starts them from the current
    // parameters.
    updateProcessing();

    if (sampleRate > 0.0)
        reset();

    // Set last, so processBlock does nothing until every buffer and stage is sized.
    prepared = true;
}

void SkelvaneTremolo::reset()
{
    // Without a positive rate, neither the smoothers nor the filters can be reset meaningfully.
    // prepareToPlay calls this only after checking the rate.
    if (sampleRate <= 0.0)
        return;

    oscillator.reset (0.0);
    modulationFilter.reset();
    displayFilter.reset();
    envelopeGenerator.reset (0.0f);
    depthSmoother.reset (sampleRate, controlRampSeconds, true, 1);
    volumeSmoother.reset (sampleRate, controlRampSeconds, true, 1);
    mixer.reset();
    outputFilter.reset();
    triode.reset();
    preTriodeGain.reset (sampleRate, fixedGainRampSeconds, 1);
    postTriodeGain.reset (sampleRate, fixedGainRampSeconds, 1);
}

//==============================================================================
void SkelvaneTremolo::updateProcessing()
{
    const auto thresholdNormalised = threshold.load();
    // The release is passed multiplied by 1000, so the default 0.2 becomes 200.
    envelopeGenerator.setReleaseTime (release.load() * 1000.0f);
    // Simplifies to -48 times the normalised threshold: 0 gives 0, 0.5 gives -24, 1 gives -48.
    envelopeGenerator.setThreshold ((1.0f - 0.8f * thresholdNormalised) * 60.0f - 60.0f);

    // For triangle and sine, symmetry 0..1 maps to 0.01..0.99. The square case narrows this to
    // 0.1..0.9.
    auto scale = 0.98f, offset = 0.01f;

    switch (lfoType.load())
    {
        case 0:  oscillator.setType (Oscillator::triangle); break;
        case 1:  oscillator.setType (Oscillator::sine); break;
        case 2:  oscillator.setType (Oscillator::square); scale = 0.8f; offset = 0.1f; break;
        // Any other value keeps the type set before.
        default: break;
    }

    oscillator.setVolume (1.0f);
    oscillator.setRiseFallTransformFactor (symmetry.load() * scale + offset);

    depthSmoother.setTargetValue (depth.load());

    const auto volumeDb = volume.load();
    // The dB value becomes a linear gain (for example, -6 dB gives about 0.501). At -80 dB and
    // below the gain is exactly 0.
    volumeSmoother.setTargetValue (volumeDb > -80.0f ? std::pow (10.0f, 0.05f * volumeDb) : 0.0f);

    // The volume also decides how much of the low-passed signal reaches the output.
    float proportion;
    // Between -24 dB and 0 dB the proportion rises linearly from 0.1 to 1.0. For example, -12 dB
    // gives 12 * 0.9 / 24 + 0.1 = 0.55. Below -24 dB it stays at 0.1, and above 0 dB it is just
    // under 1.
    if (volumeDb < -24.0f)
        proportion = 0.1f;
    else if (volumeDb > 0.0f)
        proportion = 0.99999994f;
    else
        proportion = (24.0f + volumeDb) * 0.9f / 24.0f + 0.1f;

    mixer.setMixProportion (proportion);

    // Engine and envelope mode are latched here. A change therefore takes effect only at the start
    // of a block, and all pieces of that block use the same values.
    activeEngine = tremoloEngine.load();
    activeEnvelopeMode = envelopeMode.load();
}

float SkelvaneTremolo::getBaseRateHz() const
{
    // Free-running: the speed parameter is already in Hz.
    if (! sync.load())
        return speed.load();

    // An out-of-range index is clamped: 40 becomes 32, -3 becomes 0.
    const auto index = (size_t) jlimit (0, (int) noteValues.size() - 1, syncSpeed.load());
    return zenko::DelayLineHelpers::getFrequencyFromFraction (noteValues[index], currentTempo);
}

//==============================================================================
void SkelvaneTremolo::push (zenko::AudioVisualisationComponent* target, AudioBuffer<float>& buffer,
                            int firstChannel, int numChannels, int numSamples)
{
    // A null LED or display just skips the push.
    if (target == nullptr)
        return;

    // Wraps numChannels channels of the buffer, starting at firstChannel, without copying, so the
    // component reads the scratch data in place.
    dsp::AudioBlock<float> block (buffer.getArrayOfWritePointers() + firstChannel, (size_t) numChannels, (size_t) numSamples);
    target->pushSamples (block, 0, false, 1.0f);
}

void SkelvaneTremolo::processBlock (dsp::AudioBlock<float> block)
{
    if (! prepared.load())
        return;

    // exchange clears the flag in the same step it reads it. A setter that stores during the
    // update raises the flag again for the next block.
    if (parametersChanged.exchange (false))
        updateProcessing();

    ScopedNoDenormals noDenormals;

    // The stereo stages and the scratch signals hold two channels and the prepared block size;
    // anything wider is left alone, anything longer goes through in pieces.
    const auto numChannels = jmin (block.getNumChannels(), (size_t) 2);
    const auto pieceSize = (size_t) envelopeBuffer.getNumSamples();

    if (numChannels == 0 || pieceSize == 0)
        return;

    // For example, with 512 prepared and a 1200-sample block, the pieces are 512, 512 and 176
    // samples long.
    for (size_t start = 0; start < block.getNumSamples(); start += pieceSize)
        processPiece (block.getSubsetChannelBlock (0, numChannels)
                           .getSubBlock (start, jmin (pieceSize, block.getNumSamples() - start)));
}

void SkelvaneTremolo::processPiece (dsp::AudioBlock<float> block)
{
    // Bypass is read once per piece, so every stage of the piece agrees on it.
    const auto isBypassed = bypass.load();

    // The order matters. The LED borrows envelopeBuffer before processEnvelope fills it,
    // processLFO reads that envelope, processTremolo reads the modulation processLFO wrote, and
    // pushTraces reads all three.
    pushBypassLED ((int) block.getNumSamples(), isBypassed);
    processEnvelope (block, activeEnvelopeMode, isBypassed);
    processLFO (block, activeEngine, isBypassed);
    processTremolo (block, activeEngine, isBypassed);
    pushTraces (block, isBypassed);
}

void SkelvaneTremolo::pushBypassLED (int numSamples, bool isBypassed)
{
    // The bypass LED sees 1 while the effect is active; the envelope's buffer is free until
    // the envelope is worked out.
    FloatVectorOperations::fill (envelopeBuffer.getWritePointer (0), isBypassed ? 0.0f : 1.0f, numSamples);
    push (ledBypass, envelopeBuffer, 0, 1, numSamples);
}

void SkelvaneTremolo::pushTraces (dsp::AudioBlock<float> block, bool isBypassed)
{
    const auto numSamples = (int) block.getNumSamples();

    // While bypassed, the display gets three silent traces.
    if (isBypassed)
    {
        displayBuffer.clear (0, numSamples);
        push (waveformDisplay, displayBuffer, 0, 3, numSamples);
        return;
    }

    // The output's trace: the triode path writes it as it goes, the other engines here.
    auto* outputTrace = displayBuffer.getWritePointer (2);

    // For engine 2, runTriodePath has already filled this trace sample by sample.
    if (activeEngine != 2)
    {
        const auto* left = block.getChannelPointer (0);
        // For a mono piece, the trace is the single channel.
        const auto* right = block.getNumChannels() == 2 ? block.getChannelPointer (1) : nullptr;

        for (int i = 0; i < numSamples; ++i)
            outputTrace[i] = right != nullptr ? (left[i] + right[i]) * 0.5f : left[i];
    }

    // Without a display, the traces are left unpushed.
    if (waveformDisplay != nullptr)
    {
        float* traces[] = { envelopeBuffer.getWritePointer (0), lfoBuffer.getWritePointer (0), outputTrace };
        waveformDisplay->pushSamples (dsp::AudioBlock<float> (traces, 3, (size_t) numSamples), 0, false, 1.0f);
    }
}

void SkelvaneTremolo::processEnvelope (dsp::AudioBlock<float> block, int mode, bool isBypassed)
{
    const auto numSamples = (int) block.getNumSamples();
    auto* envelope = envelopeBuffer.getWritePointer (0);

    // A mono input passes unchanged, a stereo one as (L + R) / 2.
    const auto* left = block.getChannelPointer (0);
    // For mono, right aliases left, so (L + L) / 2 returns L.
    const auto* right = block.getNumChannels() == 2 ? block.getChannelPointer (1) : left;

    for (int i = 0; i < numSamples; ++i)
        envelope[i] = (left[i] + right[i]) * 0.5f;

    // Mode 0 leaves the envelope at zero, so the envelope pushes neither the rate nor the depth.
    if (mode != 0)
        envelopeGenerator.processSamples (envelope, numSamples);
    else
        FloatVectorOperations::clear (envelope, numSamples);

    // The generator has already consumed the input, so its state keeps following the signal during
    // bypass; only its output is silenced.
    if (isBypassed)
        FloatVectorOperations::clear (envelope, numSamples);

    push (ledEnvelope, envelopeBuffer, 0, 1, numSamples);
}

void SkelvaneTremolo::processLFO (dsp::AudioBlock<float> block, int engine, bool isBypassed)
{
    const auto numSamples = (int) block.getNumSamples();
    const auto* envelope = envelopeBuffer.getReadPointer (0);
    auto* modulation = modulationBuffer.getWritePointer (0);
    auto* scaledLFO = lfoBuffer.getWritePointer (0);
    auto* rawLFO = lfoBuffer.getWritePointer (1);
    auto* rates = rampBuffer.getWritePointer (rateRamp);
    auto* depths = rampBuffer.getWritePointer (depthRamp);

    const auto baseRate = getBaseRateHz();
    // Maps the base rate onto the 0..1 scale of rateForPosition. 1 Hz gives (0 + 1.30103) /
    // 2.60206 = 0.5.
    const auto logRate = (std::log10 (baseRate) + logRateOffset) / logRateSpan;
    // Polarity 0..1 becomes a push of -0.4..0.4 on the scale. At polarity 0.5 the envelope leaves
    // the rate alone.
    const auto speedPush = (2.0f * polaritySpeed.load() - 1.0f) * 8.0f / 20.0f;
    // Polarity 0..1 becomes -1..1. Positive values raise the depth with the envelope, negative
    // values lower it.
    const auto depthPush = 2.0f * polarityDepth.load() - 1.0f;

    // The envelope is often steady (silence, a held note), so the rate is worked out again
    // only when the position on the log scale moves.
    auto lastPosition = std::numeric_limits<float>::quiet_NaN();
    auto rate = 0.0f;

    for (int i = 0; i < numSamples; ++i)
    {
        const auto position = speedPush * envelope[i] + logRate;

        if (position != lastPosition)
        {
            lastPosition = position;
            rate = rateForPosition (position);
        }

        rates[i] = rate;
    }

    // The oscillator advances with a rate per sample, so envelope pushes bend its speed within the
    // piece.
    oscillator.getNextSamples (0, rates, rawLFO, numSamples);
    depthSmoother.getNextValues (depths, numSamples);

    // Depth after the push, clamped to 0..1. For example, push 1, envelope 0.3 and depth 0.5 give
    // 0.8; push -1 with the same values gives 0.2.
    const auto depthAt = [depthPush] (float e, float d) { return jlimit (0.0f, 1.0f, depthPush * e + d); };

    // The photocell engine shapes both the wave and the depth. LFO 0 becomes 2 * 0.5^1.5 - 1,
    // about -0.293, and depth 0.5 becomes 0.5^2.5, about 0.177. The display keeps the unshaped
    // wave.
    if (engine == 1)
    {
        for (int i = 0; i < numSamples; ++i)
        {
            const auto v = rawLFO[i];
            scaledLFO[i] = v * depthAt (envelope[i], depths[i]);
            modulation[i] = (2.0f * std::pow ((v + 1.0f) * 0.5f, 1.5f) - 1.0f)
                          * depthAt (envelope[i], std::pow (depths[i], 2.5f));
        }
    }
    else
    {
        // Engines 0 and 2 scale the LFO by the same depth for the sound and the display.
        for (int i = 0; i < numSamples; ++i)
        {
            const auto v = rawLFO[i];
            const auto depth = depthAt (envelope[i], depths[i]);
            scaledLFO[i] = v * depth;
            modulation[i] = v * depth;
        }

        // Any other engine leaves the audio without modulation.
        if (engine != 0 && engine != 2)
            FloatVectorOperations::clear (modulation, numSamples);
    }

    // The triode path runs both smoothing filters inside its own loop, where their chains
    // overlap with the triode's.
    const auto filtersInAudioLoop = engine == 2 && ! isBypassed;

    // Smooths the square wave's edges and sudden depth jumps.
    if (! filtersInAudioLoop)
        modulationFilter.process (dsp::AudioBlock<float> (modulationBuffer).getSubBlock (0, (size_t) numSamples));

    // Returning here skips the display filter. The oscillator and smoother have already advanced,
    // so they stay in step with time through bypass.
    if (isBypassed)
    {
        modulationBuffer.clear (0, numSamples);
        lfoBuffer.clear (0, numSamples);
        push (ledLFO, lfoBuffer, 1, 1, numSamples);
        return;
    }

    // Maps the LFO's -1..1 onto 0..1 for the LED.
    for (int i = 0; i < numSamples; ++i)
        rawLFO[i] = 0.5f * rawLFO[i] + 0.5f;

    push (ledLFO, lfoBuffer, 1, 1, numSamples);

    // Only channel 0, the scaled LFO, is smoothed for the display. The LED has already received
    // channel 1.
    if (! filtersInAudioLoop)
        displayFilter.process (dsp::AudioBlock<float> (lfoBuffer).getSingleChannelBlock (0).getSubBlock (0, (size_t) numSamples));
}

void SkelvaneTremolo::processTremolo (dsp::AudioBlock<float> block, int engine, bool isBypassed)
{
    // Bypass leaves the audio untouched.
    if (isBypassed)
        return;

    const auto numSamples = (int) block.getNumSamples();
    const auto* modulation = modulationBuffer.getReadPointer (0);

    switch (engine)
    {
        case 0:
            // A plain gain of 1 + modulation. For example, a modulation of -0.8 leaves 0.2 of the
            // signal.
            for (size_t ch = 0; ch < block.getNumChannels(); ++ch)
            {
                auto* x = block.getChannelPointer (ch);
                for (int i = 0; i < numSamples; ++i)
                    x[i] *= 1.0f + modulation[i];
            }
            // The volume is applied after the tremolo, per sample from its smoother.
            volumeSmoother.applyGain (block);
            break;

        case 1:
            // A photocell divider: the cell's resistance runs from 2 ohms to 20 kohms against
            // 4.7 kohms; 1.235 brings the top of the range back to unity gain.
            for (int i = 0; i < numSamples; ++i)
            {
                // Modulation 0 gives t = 1 and exponent 4.30103, so R = 20000 and the gain is
                // 20000 / 24700 * 1.235, about 1.0. Modulation -0.5 gives R = 200 and a gain of
                // about 0.050.
                const auto t = 1.0f + modulation[i];
                const auto exponent = t < 0.0f ? 0.30103f : (t > 1.0f ? 4.30103f : 4.0f * t + 0.30103f);
                const auto resistance = std::pow (10.0f, exponent);
                const auto gain = resistance / (resistance + 4700.0f) * 1.235f;

                for (size_t ch = 0; ch < block.getNumChannels(); ++ch)
                    block.getChannelPointer (ch)[i] *= gain;
            }
            volumeSmoother.applyGain (block);
            break;

        case 2:
            // The volume is applied inside the triode loop, before the drive.
            processTriodePath (block);
            break;

        default:
            break;
    }
}

//==============================================================================
void SkelvaneTremolo::processTriodePath (dsp::AudioBlock<float> block)
{
    const auto numSamples = (int) block.getNumSamples();

    // Ramps are rare; while none runs, each gain is one constant for the whole block.
    if (volumeSmoother.isSmoothing() || preTriodeGain.isSmoothing() || postTriodeGain.isSmoothing() || mixer.isSmoothing())
    {
        volumeSmoother.getNextValues (rampBuffer.getWritePointer (volumeRamp), numSamples);
        preTriodeGain.getNextValues (rampBuffer.getWritePointer (preGainRamp), numSamples);
        postTriodeGain.getNextValues (rampBuffer.getWritePointer (postGainRamp), numSamples);
        mixer.getNextGains (rampBuffer.getWritePointer (dryRamp), rampBuffer.getWritePointer (wetRamp), numSamples);

        // The template arguments remove the ramp and stereo branches from the inner loop.
        if (block.getNumChannels() == 2)
            runTriodePath<true, true> (block);
        else
            runTriodePath<true, false> (block);
    }
    else
    {
        if (block.getNumChannels() == 2)
            runTriodePath<false, true> (block);
        else
            runTriodePath<false, false> (block);
    }
}

template <bool ramping, bool stereo>
void SkelvaneTremolo::runTriodePath (dsp::AudioBlock<float> block)
{
    using Vec = zenko::FloatLanes::Vec;
    using OnePole = zenko::TPTFilter1stOrder<float>;

    const auto numSamples = (int) block.getNumSamples();
    auto* left = block.getChannelPointer (0);
    // In mono, right is never read, because every use is guarded by the stereo flag.
    auto* right = stereo ? block.getChannelPointer (1) : nullptr;

    auto* modulation = modulationBuffer.getWritePointer (0);
    auto* scaledLFO = lfoBuffer.getWritePointer (0);
    auto* outputTrace = displayBuffer.getWritePointer (2);

    // A trace of the modulation itself leaks into the audio, as in the circuit.
    const auto leak = lfoType.load() == 2 ? 0.000045f : 0.0001f;

    // Lane 0 smooths the modulation, lane 1 the LFO shown on the display.
    const Vec smoothingG { modulationFilter.getCoefficient(), displayFilter.getCoefficient(), 0.0f, 0.0f };
    // The one-pole states come out of the filter objects, are stepped in the loop and are written
    // back after it, so the filters' own process calls and this loop continue from the same state.
    Vec smoothing { modulationFilter.getState (0), displayFilter.getState (0), 0.0f, 0.0f };

    const auto outputG = zenko::FloatLanes::splat (outputFilter.getCoefficient());
    Vec output { outputFilter.getState (0), stereo ? outputFilter.getState (1) : 0.0f, 0.0f, 0.0f };
    // The triode's channel states are loaded into vector lanes the same way and stored back at the
    // end.
    auto triodeLanes = triode.loadLanes (0);

    const auto* volumes = rampBuffer.getReadPointer (volumeRamp);
    const auto* preGains = rampBuffer.getReadPointer (preGainRamp);
    const auto* postGains = rampBuffer.getReadPointer (postGainRamp);
    const auto* dryGains = rampBuffer.getReadPointer (dryRamp);
    const auto* wetGains = rampBuffer.getReadPointer (wetRamp);

    // The targets are used only when no ramp runs. In that case each value equals its smoother's
    // current value.
    const auto volume = volumeSmoother.getTargetValue();
    const auto preGain = preTriodeGain.getTargetValue();
    const auto postGain = postTriodeGain.getTargetValue();
    float dryGain = 0.0f, wetGain = 0.0f;

    if constexpr (! ramping)
        mixer.getNextGains (&dryGain, &wetGain, 1);

    for (int i = 0; i < numSamples; ++i)
    {
        const auto smoothed = OnePole::lowpassStep (smoothing, Vec { modulation[i], scaledLFO[i], 0.0f, 0.0f }, smoothingG);
        const auto m = smoothed[0];
        // The smoothed values are written back so the buffers hold what the audio actually used,
        // for the display and inspection.
        modulation[i] = m;
        scaledLFO[i] = smoothed[1];

        // The bias tremolo, the volume and the drive into the triode.
        auto x = Vec { left[i], stereo ? right[i] : 0.0f, 0.0f, 0.0f };
        // Modulation 0.4 gives 1.2 times the input plus 0.4 times the leak.
        x = (1.0f + 0.5f * m) * x + leak * m;

        if constexpr (ramping)
            x = x * volumes[i] * preGains[i];
        else
            x = x * volume * preGain;

        auto y = triode.processFrame (triodeLanes, x);
        y = y * (ramping ? postGains[i] : postGain);

        // The volume also blends in a low-passed copy of the triode's output.
        const auto wet = OnePole::lowpassStep (output, y, outputG);
        const auto mixed = ramping ? wet * wetGains[i] + y * dryGains[i]
                                   : wet * wetGain + y * dryGain;

        left[i] = mixed[0];

        if constexpr (stereo)
        {
            right[i] = mixed[1];
            outputTrace[i] = (mixed[0] + mixed[1]) * 0.5f;
        }
        else
        {
            outputTrace[i] = mixed[0];
        }
    }

    // Only lane 0, and lane 1 in stereo, carry real channel state. The lanes beyond those are
    // discarded.
    modulationFilter.setState (0, smoothing[0]);
    displayFilter.setState (0, smoothing[1]);
    outputFilter.setState (0, output[0]);

    if constexpr (stereo)
        outputFilter.setState (1, output[1]);

    // Stores back as many lanes as there are channels.
    triode.storeLanes (triodeLanes, 0, stereo ? 2 : 1);
}
