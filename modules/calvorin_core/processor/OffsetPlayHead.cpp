/*
 * Wraps the host's play head so that a processor splitting one host block into pieces can give
 * each piece the transport position at that piece's first sample. getPosition asks the host for
 * its position and passes it through the static advance, using the offset stored by setOffset and
 * the rate given at construction. Transport requests go to the host unchanged, and a null host
 * makes every call do nothing or return an empty position. The offset must be set before each
 * piece is processed, because getPosition reads it at the moment it is called.
 */
namespace juce
{
namespace zenko
{

OffsetPlayHead::OffsetPlayHead (AudioPlayHead* hostPlayHead, double rate) noexcept
    : host (hostPlayHead), sampleRate (rate)
{
}

Optional<AudioPlayHead::PositionInfo> OffsetPlayHead::getPosition() const
{
    if (host == nullptr)
        return {};

    auto position = host->getPosition();

    if (! position.hasValue())
        return {};

    // The offset is read at call time, so a processor must update it with setOffset before
    // processing each piece.
    return advance (*position, offset, sampleRate);
}

AudioPlayHead::PositionInfo OffsetPlayHead::advance (PositionInfo position, int64 offsetSamples, double rate) noexcept
{
    // Zero or negative offsets, a stopped transport, and a rate that is zero, negative or NaN all
    // return the host's position unchanged. Writing the test as "not greater than zero" is what
    // also catches NaN.
    if (offsetSamples <= 0 || ! position.getIsPlaying() || ! (rate > 0.0))
        return position;

    // For example, 480 samples at 48000 Hz is 0.01 s, which adds 10,000,000 ns to the host time
    // below.
    const auto seconds = (double) offsetSamples / rate;

    if (const auto samples = position.getTimeInSamples())
        position.setTimeInSamples (*samples + offsetSamples);

    if (const auto time = position.getTimeInSeconds())
        position.setTimeInSeconds (*time + seconds);

    if (const auto hostTime = position.getHostTimeNs())
        position.setHostTimeNs (*hostTime + (uint64) std::llround (seconds * 1.0e9));

    const auto bpm = position.getBpm();
    const auto ppq = position.getPpqPosition();

    if (bpm.hasValue() && ppq.hasValue() && std::isfinite (*bpm) && *bpm > 0.0)
    {
        // Quarter notes advance by seconds times beats per second, so 0.01 s at 120 bpm adds 0.02.
        const auto newPpq = *ppq + seconds * *bpm / 60.0;
        position.setPpqPosition (newPpq);

        // The piece may start in a later bar than the block did.
        const auto signature = position.getTimeSignature();
        const auto barStart = position.getPpqPositionOfLastBarStart();

        if (signature.hasValue() && barStart.hasValue() && signature->numerator > 0 && signature->denominator > 0)
        {
            const auto barLength = 4.0 * signature->numerator / signature->denominator;
            // In 4/4 a bar is 4 quarters long. With the last bar starting at 8 and the new
            // position at 12.5, one whole bar has been passed, so the bar start becomes 12 and the
            // bar count grows by 1.
            const auto barsOn = std::floor ((newPpq - *barStart) / barLength);

            // The upper bound keeps the cast of barsOn to int64 within range.
            if (std::isfinite (barsOn) && barsOn > 0.0 && barsOn < 1.0e9)
            {
                position.setPpqPositionOfLastBarStart (*barStart + barsOn * barLength);

                if (const auto bars = position.getBarCount())
                    position.setBarCount (*bars + (int64) barsOn);
            }
        }
    }

    return position;
}

bool OffsetPlayHead::canControlTransport()
{
    return host != nullptr && host->canControlTransport();
}

void OffsetPlayHead::transportPlay (bool shouldStartPlaying)
{
    if (host != nullptr)
        host->transportPlay (shouldStartPlaying);
}

void OffsetPlayHead::transportRecord (bool shouldStartRecording)
{
    if (host != nullptr)
        host->transportRecord (shouldStartRecording);
}

void OffsetPlayHead::transportRewind()
{
    if (host != nullptr)
        host->transportRewind();
}

} // namespace zenko
} // namespace juce
