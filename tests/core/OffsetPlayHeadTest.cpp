#include <gtest/gtest.h>

#include <JuceHeader.h>

using namespace juce;
using zenko::OffsetPlayHead;

namespace
{
struct HostPlayHead : public AudioPlayHead
{
    Optional<PositionInfo> getPosition() const override
    {
        if (! position.has_value())
            return {};

        return *position;
    }

    std::optional<PositionInfo> position;
};

/** 120 BPM in 3/4 at 48 kHz, one beat before the end of bar 4 (bars start at 0, 3, 6, ...). */
AudioPlayHead::PositionInfo playingAt (bool playing)
{
    AudioPlayHead::PositionInfo info;
    info.setIsPlaying (playing);
    info.setBpm (120.0);
    info.setTimeSignature (AudioPlayHead::TimeSignature { 3, 4 });
    info.setTimeInSamples (240000);
    info.setTimeInSeconds (5.0);
    info.setPpqPosition (11.0);
    info.setPpqPositionOfLastBarStart (9.0);
    info.setBarCount (3);
    return info;
}
} // namespace

TEST (OffsetPlayHead, MovesAPlayingTransportOnToThePiece)
{
    struct Case
    {
        int64 offsetSamples;
        double barStart;
        int64 bars;
    };

    // At 120 BPM a beat is 24000 samples; the bar changes one beat on, and again three beats later.
    for (const auto c : { Case { 0, 9.0, 3 }, Case { 12000, 9.0, 3 }, Case { 24000, 12.0, 4 },
                          Case { 95999, 12.0, 4 }, Case { 96000, 15.0, 5 } })
    {
        HostPlayHead host;
        host.position = playingAt (true);
        OffsetPlayHead piece (&host, 48000.0);
        piece.setOffset (c.offsetSamples);

        const auto position = piece.getPosition();
        ASSERT_TRUE (position.hasValue());
        EXPECT_EQ (*position->getTimeInSamples(), 240000 + c.offsetSamples) << c.offsetSamples;
        EXPECT_NEAR (*position->getTimeInSeconds(), 5.0 + (double) c.offsetSamples / 48000.0, 1e-9) << c.offsetSamples;
        EXPECT_NEAR (*position->getPpqPosition(), 11.0 + (double) c.offsetSamples / 24000.0, 1e-9) << c.offsetSamples;
        EXPECT_NEAR (*position->getPpqPositionOfLastBarStart(), c.barStart, 1e-9) << c.offsetSamples;
        EXPECT_EQ (*position->getBarCount(), (int64_t) c.bars) << c.offsetSamples;
        EXPECT_EQ (*position->getBpm(), 120.0);
    }
}

TEST (OffsetPlayHead, LeavesWhatCannotMoveAsItIs)
{
    HostPlayHead host;
    OffsetPlayHead piece (&host, 48000.0);
    piece.setOffset (1000);

    // No position, no host, a stopped transport.
    EXPECT_FALSE (piece.getPosition().hasValue());
    EXPECT_FALSE (OffsetPlayHead (nullptr, 48000.0).getPosition().hasValue());

    host.position = playingAt (false);
    EXPECT_EQ (*piece.getPosition(), *host.position);

    // Without a tempo the musical position stays, the clock still moves.
    host.position = playingAt (true);
    host.position->setBpm ({});
    const auto untimed = piece.getPosition();
    EXPECT_EQ (*untimed->getPpqPosition(), 11.0);
    EXPECT_EQ (*untimed->getTimeInSamples(), 241000);

    // A host with a broken time signature or tempo gets its bar left alone.
    host.position = playingAt (true);
    host.position->setTimeSignature (AudioPlayHead::TimeSignature { 0, 4 });
    piece.setOffset (96000);
    EXPECT_EQ (*piece.getPosition()->getPpqPositionOfLastBarStart(), 9.0);

    host.position = playingAt (true);
    host.position->setBpm (std::numeric_limits<double>::infinity());
    EXPECT_EQ (*piece.getPosition()->getPpqPosition(), 11.0);
}
