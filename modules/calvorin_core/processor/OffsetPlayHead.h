#pragma once

namespace juce
{
namespace zenko
{

/** The host's play head as seen from a later sample of the same block.

    A processor that cuts a long block into pieces processes each piece as if the host had sent
    it on its own: the piece that starts n samples into the block sees a playing transport n
    samples further on (sample and second positions, the musical position at the current tempo,
    and the bar it falls in). A stopped transport stays where it is, as it would between blocks.

    Audio thread only; nothing is allocated. The host's play head is not owned and may be null.
*/
class OffsetPlayHead final : public AudioPlayHead
{
public:
    OffsetPlayHead (AudioPlayHead* hostPlayHead, double sampleRate) noexcept;

    /** Where the piece being processed starts inside the host's block. */
    void setOffset (int64 offsetSamples) noexcept { offset = offsetSamples; }

    Optional<PositionInfo> getPosition() const override;

    bool canControlTransport() override;
    void transportPlay (bool shouldStartPlaying) override;
    void transportRecord (bool shouldStartRecording) override;
    void transportRewind() override;

    /** The host's position moved on by offsetSamples at sampleRate. */
    static PositionInfo advance (PositionInfo position, int64 offsetSamples, double sampleRate) noexcept;

private:
    AudioPlayHead* host;
    double sampleRate;
    int64 offset = 0;
};

} // namespace zenko
} // namespace juce
