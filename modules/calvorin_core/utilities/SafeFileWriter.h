#pragma once

namespace juce
{
namespace zenko
{

/** Writes files that users keep so that a crash or a full disk never leaves them half-written:
    the text goes to a temporary file beside the target, which is then renamed over it. */
struct SafeFileWriter
{
    /** Writes UTF-8 text without a byte-order mark, with CR LF line ends. */
    static bool replaceWithText (const File& target, const String& text);
};

} // namespace zenko
} // namespace juce
