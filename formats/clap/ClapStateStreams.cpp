/*
 * Bridges CLAP byte streams and framework memory buffers. One helper repeats partial writes until
 * a whole block is sent; the other drains a stream chunk by chunk until it ends.
 */
#include "ClapStateStreams.h"

bool writeWholeBlock (const clap_ostream_t& stream, const juce::MemoryBlock& data)
{
    const auto* bytes = static_cast<const char*> (data.getData());
    uint64_t written = 0;

    while (written < data.getSize())
    {
        const auto n = stream.write (&stream, bytes + written, data.getSize() - written);

        // A zero count also fails, so a stream that stops taking bytes cannot keep this loop
        // spinning.
        if (n <= 0)
            return false;

        written += (uint64_t) n;
    }

    return true;
}

bool readWholeStream (const clap_istream_t& stream, juce::MemoryOutputStream& data)
{
    char chunk[4096];

    for (;;)
    {
        const auto n = stream.read (&stream, chunk, sizeof (chunk));

        if (n < 0)
            return false;

        if (n == 0)
            return true;

        data.write (chunk, (size_t) n);
    }
}
