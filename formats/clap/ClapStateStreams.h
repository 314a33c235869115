#pragma once

#include <JuceHeader.h>

#include <skelvane_clap/clap_abi.h>

/** Writes all of data to a host's stream, however little the host takes per call. False when
    the stream stops taking bytes. */
bool writeWholeBlock (const clap_ostream_t& stream, const juce::MemoryBlock& data);

/** Reads a host's stream to its end. False when the stream reports an error. */
bool readWholeStream (const clap_istream_t& stream, juce::MemoryOutputStream& data);
