#pragma once

namespace juce
{
namespace zenko
{

/** Attack-decay-sustain-release envelope made of exponential segments.

    Each segment is a one-pole recursion aimed past its end point (1 + tA for the attack,
    sustain - tDR for the decay, -tDR for the release), so it reaches the end point after its
    time with a curvature set by the overshoot: small overshoots give sharply bent curves, large
    ones nearly straight lines.

    The exponential algorithm (2) is the only one provided; setAlgorithm keeps the value for
    callers that ask for it.
*/
template <typename SampleType>
class ADSR
{
public:
    enum State : int
    {
        idle = 0,
        attack,
        decay,
        sustain,
        release
    };

    ADSR() { recalculateRates(); }

    /** Also resets the envelope to idle. */
    void setSampleRate (double newSampleRate)
    {
        jassert (newSampleRate > 0.0);
        sampleRate = newSampleRate;
        recalculateRates();
        reset();
    }

    void setAlgorithm (int newAlgorithm)
    {
        jassert (newAlgorithm == 2);
        algorithm = newAlgorithm;
        recalculateRates();
    }

    /** Times in seconds; tA and tDR are the attack overshoot and the decay/release undershoot. */
    void setTimeParameters (float attackSeconds, float decaySeconds, float sustainLevel,
                            float releaseSeconds, float attackOvershoot, float decayReleaseUndershoot)
    {
        attackTimeSeconds = attackSeconds;
        decayTimeSeconds = decaySeconds;
        sustainValue = sustainLevel;
        releaseTimeSeconds = releaseSeconds;
        tA = jmax (1.0e-9, (double) attackOvershoot);
        tDR = jmax (1.0e-9, (double) decayReleaseUndershoot);
        recalculateRates();
    }

    /** Restarts the attack from the current value, so a retrigger never jumps to 0. */
    void noteOn() noexcept
    {
        releasePending = false;

        if (attackMultiplier > 0.0)
        {
            state = attack;
        }
        else if (decayMultiplier > 0.0)
        {
            envelope = 1.0;
            state = decay;
        }
        else
        {
            envelope = (double) sustainValue;
            state = sustain;
        }

        outputGain = 1.0;
    }

    void noteOff() noexcept
    {
        if (state == idle)
            return;

        if (noInputTriggering && state == attack)
        {
            releasePending = true;
            return;
        }

        if (releaseTimeSeconds > 0.0f)
        {
            state = release;
        }
        else
        {
            state = idle;
            envelope = 0.0;
        }
    }

    SampleType getNextSample() noexcept
    {
        switch (state)
        {
            case attack:
                envelope = envelope * attackMultiplier + attackAddend;

                if (envelope >= 1.0)
                {
                    envelope = 1.0;
                    goToNextState();
                }
                break;

            case decay:
                envelope = envelope * decayMultiplier + decayAddend;

                if (envelope <= (double) sustainValue)
                {
                    envelope = (double) sustainValue;
                    goToNextState();
                }
                break;

            case sustain:
                envelope = (double) sustainValue;
                break;

            case release:
                envelope = envelope * releaseMultiplier + releaseAddend;

                if (envelope <= 0.0)
                    goToNextState();
                break;

            case idle:
            default:
                return SampleType();
        }

        return (SampleType) (envelope * outputGain);
    }

    void reset() noexcept
    {
        releasePending = false;
        envelope = 0.0;
        state = idle;
        outputGain = 1.0;
    }

    /** Only false is supported: a retrigger always climbs from the current value. */
    void setFullResetModeEnabled (bool shouldBeEnabled) noexcept { jassert (! shouldBeEnabled); ignoreUnused (shouldBeEnabled); }

    /** Only false is supported: the release keeps its own time. */
    void setMinimoogModeEnabled (bool shouldBeEnabled) noexcept { jassert (! shouldBeEnabled); ignoreUnused (shouldBeEnabled); }

    /** When on, a note-off during the attack waits until the attack and decay have finished. */
    void setNoInputTriggeringModeEnabled (bool shouldBeEnabled) noexcept { noInputTriggering = shouldBeEnabled; }

    State getState() const noexcept { return state; }
    SampleType getCurrentValue() const noexcept { return (SampleType) envelope; }
    int getAlgorithm() const noexcept { return algorithm; }

private:
    static double segmentMultiplier (double overshoot, double lengthInSamples) noexcept
    {
        if (lengthInSamples <= 0.0)
            return 0.0;

        // Rounded to float on purpose: rendered envelopes are matched against curves built from
        // the float multiplier, and the rounding decides the last sample of long segments.
        return (double) (float) std::exp (-std::log ((overshoot + 1.0) / overshoot) / lengthInSamples);
    }

    void recalculateRates() noexcept
    {
        attackMultiplier = segmentMultiplier (tA, (double) attackTimeSeconds * sampleRate);
        attackAddend = (tA + 1.0) * (1.0 - attackMultiplier);

        decayMultiplier = segmentMultiplier (tDR, (double) decayTimeSeconds * sampleRate);
        decayAddend = ((double) sustainValue - tDR) * (1.0 - decayMultiplier);

        releaseMultiplier = segmentMultiplier (tDR, (double) releaseTimeSeconds * sampleRate);
        releaseAddend = -tDR * (1.0 - releaseMultiplier);

        if (state == decay && (double) sustainValue >= envelope)
            goToNextState();
    }

    void goToNextState() noexcept
    {
        switch (state)
        {
            case attack:
                state = decay;
                break;

            case decay:
                state = releasePending ? release : sustain;
                releasePending = false;
                break;

            case release:
                state = idle;
                envelope = 0.0;
                releasePending = false;
                break;

            case idle:
            case sustain:
            default:
                break;
        }
    }

    double sampleRate = 44100.0;
    State state = idle;
    int algorithm = 2;
    bool releasePending = false;
    bool noInputTriggering = false;
    float attackTimeSeconds = 0.1f, decayTimeSeconds = 0.1f, sustainValue = 1.0f, releaseTimeSeconds = 0.1f;
    double tA = 0.3, tDR = 0.01;
    double envelope = 0.0;
    double attackMultiplier = 0.0, attackAddend = 0.0;
    double decayMultiplier = 0.0, decayAddend = 0.0;
    double releaseMultiplier = 0.0, releaseAddend = 0.0;
    double outputGain = 1.0;
};

} // namespace zenko
} // namespace juce
