/*
 * Exercises AudioDataProcessing::decodeAudioData on WAV data built in memory. A plain file
 * decodes, while files with non-finite samples, impossible rates, an oversized data size, absurd
 * channel counts or an overlong chunk are refused or cut.
 */
#include <gtest/gtest.h>

#include <JuceHeader.h>

using namespace juce;
using juce::zenko::AudioDataProcessing;

namespace
{
// Writes a mono WAV into a memory block. The inner scope destroys the writer, which owns the
// stream, so the header is finished before the block is returned.
MemoryBlock makeWav (const std::vector<float>& samples, double rate, int bits)
{
    MemoryBlock block;
    {
        auto* stream = new MemoryOutputStream (block, false);
        WavAudioFormat wav;
        std::unique_ptr<AudioFormatWriter> writer (wav.createWriterFor (stream, rate, 1, bits, {}, 0));
        const float* channels[] = { samples.data() };
        writer->writeFromFloatArrays (channels, 1, (int) samples.size());
    }
    return block;
}

bool decode (const MemoryBlock& wav, AudioBuffer<float>& buffer, double& rate)
{
    return AudioDataProcessing::decodeAudioData (wav.getData(), wav.getSize(), 2, buffer, rate);
}
} // namespace

TEST (ImpulseResponseDecoding, ReadsAPlainWav)
{
    AudioBuffer<float> buffer;
    double rate = 0.0;
    ASSERT_TRUE (decode (makeWav ({ 1.0f, 0.5f, -0.25f }, 44100.0, 16), buffer, rate));
    EXPECT_EQ (buffer.getNumSamples(), 3);
    EXPECT_DOUBLE_EQ (rate, 44100.0);
    EXPECT_NEAR (buffer.getSample (0, 1), 0.5f, 1e-4f);
}

TEST (ImpulseResponseDecoding, RefusesNonFiniteSamplesAndImpossibleRates)
{
    AudioBuffer<float> buffer;
    double rate = 0.0;

    for (auto bad : { std::numeric_limits<float>::quiet_NaN(), std::numeric_limits<float>::infinity() })
    {
        // At 32 bits the writer stores floats, so the NaN or infinity reaches the decoder
        // unchanged; a refusal must also leave the buffer empty.
        EXPECT_FALSE (decode (makeWav ({ 1.0f, bad, 0.0f }, 44100.0, 32), buffer, rate));
        EXPECT_EQ (buffer.getNumSamples(), 0);
    }

    for (auto badRate : { 10.0, 5.0e6 })
        EXPECT_FALSE (decode (makeWav ({ 1.0f, 0.0f }, badRate, 16), buffer, rate)) << badRate;
}

TEST (ImpulseResponseDecoding, HeaderClaimingMoreThanTheDataHoldsIsCut)
{
    auto wav = makeWav (std::vector<float> (100, 0.1f), 44100.0, 16);

    // Claim a data chunk of almost 4 GB in the header (the "data" chunk size follows its tag).
    auto* bytes = static_cast<uint8*> (wav.getData());
    for (size_t i = 0; i + 8 <= wav.getSize(); ++i)
        if (std::memcmp (bytes + i, "data", 4) == 0)
        {
            // Little-endian 0xfffffff0, written over the size field after every "data" tag found.
            const uint8 hugeSize[] = { 0xf0, 0xff, 0xff, 0xff };
            std::memcpy (bytes + i + 4, hugeSize, 4);
        }

    AudioBuffer<float> buffer;
    double rate = 0.0;
    // Never more frames than the bytes could carry at 16 bits.
    if (decode (wav, buffer, rate))
    {
        // Only a successful decode is checked: 16-bit mono needs two bytes a frame, so the frame
        // count can't exceed half the file size.
        EXPECT_LE (buffer.getNumSamples(), (int) wav.getSize() / 2);
    }
}

TEST (ImpulseResponseDecoding, RefusesDamagedHeadersBeforeTheReaderSeesThem)
{
    auto wav = makeWav (std::vector<float> (100, 0.1f), 44100.0, 16);
    auto* bytes = static_cast<uint8*> (wav.getData());
    // Chunks start after the 12-byte RIFF header; each is an 8-byte tag and size followed by its
    // payload, which the loop skips until it finds "fmt ".
    size_t fmt = 12;

    while (fmt + 8 < wav.getSize() && std::memcmp (bytes + fmt, "fmt ", 4) != 0)
        fmt += 8 + ByteOrder::littleEndianInt (bytes + fmt + 4);

    // The channel count sits at offset 10 of the fmt chunk, after its 8-byte header and the 2-byte
    // format tag.
    ASSERT_LT (fmt + 12, wav.getSize());

    AudioBuffer<float> buffer;
    double rate = 0.0;

    for (const uint16 channels : { (uint16) 129, (uint16) 0xffff })
    {
        const auto little = ByteOrder::swapIfBigEndian (channels);
        std::memcpy (bytes + fmt + 10, &little, 2);
        EXPECT_FALSE (decode (wav, buffer, rate)) << channels;
    }

    // A metadata chunk claiming far more than the file holds.
    auto withMetadata = makeWav (std::vector<float> (100, 0.1f), 44100.0, 16);
    MemoryBlock damaged (withMetadata.getData(), 12);
    // A chunk header whose little-endian size is 0x20000000, inserted right after the RIFF header.
    const char smpl[] = { 's', 'm', 'p', 'l', 0x00, 0x00, 0x00, 0x20 };
    damaged.append (smpl, sizeof (smpl));
    damaged.append (static_cast<const char*> (withMetadata.getData()) + 12, withMetadata.getSize() - 12);
    EXPECT_FALSE (decode (damaged, buffer, rate));
}
