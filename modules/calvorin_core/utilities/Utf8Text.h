#pragma once

#include <cstddef>

namespace juce
{
namespace zenko
{

/** True when the bytes are well-formed UTF-8: no stray continuation byte, no sequence cut
    short, no overlong form, no surrogate, nothing above U+10FFFF. The framework's UTF-8 text
    type trusts its input and reads or writes past the end of a malformed one, so every text
    from outside (files, hosts, the command line) is checked with this first. */
bool isValidUtf8 (const void* bytes, size_t numBytes) noexcept;

/** The same for a zero-terminated text. */
bool isValidUtf8 (const char* text) noexcept;

} // namespace zenko
} // namespace juce
