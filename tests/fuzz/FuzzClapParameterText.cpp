// CLAP parameter texts: a host may hand any text to text_to_value and any number, finite or
// not, to value_to_text, with any buffer size. Values that come back lie in the parameter's
// range (whole steps for switches and lists), texts are terminated UTF-8 within the buffer, and
// a text the adapter wrote reads back as a value that gives that same text.
#include "ClapFuzzPlugin.h"

namespace
{
std::string textOf (const skelvane::fuzz::ClapFuzzPlugin& clap, clap_id id, double value, uint32_t capacity)
{
    std::vector<char> buffer (capacity + 16, '\x7f');
    FUZZ_CHECK (clap.params->value_to_text (clap.plugin, id, value, buffer.data(), capacity));

    // Terminated inside the buffer, nothing written past it, and whole characters only.
    const auto* end = static_cast<const char*> (std::memchr (buffer.data(), 0, capacity));
    FUZZ_CHECK (end != nullptr);

    for (auto i = (size_t) capacity; i < buffer.size(); ++i)
        FUZZ_CHECK (buffer[i] == '\x7f');

    const std::string text (buffer.data(), (size_t) (end - buffer.data()));
    FUZZ_CHECK (juce::CharPointer_UTF8::isValidString (text.data(), (int) text.size()));
    return text;
}

void checkInRange (const clap_param_info_t& info, double value)
{
    FUZZ_CHECK (std::isfinite (value) && value >= info.min_value && value <= info.max_value);

    if ((info.flags & CLAP_PARAM_IS_STEPPED) != 0)
        FUZZ_CHECK (value == std::round (value));
}
} // namespace

extern "C" int LLVMFuzzerTestOneInput (const uint8_t* data, size_t size)
{
    skelvane::fuzz::setUpEnvironment();
    static skelvane::fuzz::ClapFuzzPlugin clap;

    // One byte picks the parameter, one the text buffer's size, eight make a number; the rest
    // (and, failing that, the same bytes) is the text.
    if (size < 2)
        return 0;

    clap_param_info_t info {};
    FUZZ_CHECK (clap.params->get_info (clap.plugin, data[0] % clap.params->count (clap.plugin), &info));
    const auto capacity = (uint32_t) data[1] + 1;

    double number = 0.0;
    std::memcpy (&number, data + 2, std::min (sizeof (number), size - 2));

    const std::string text (reinterpret_cast<const char*> (data + 2), size - 2);

    double value = 0.0;

    if (clap.params->text_to_value (clap.plugin, info.id, text.c_str(), &value))
        checkInRange (info, value);

    // Any number gets a text, and the text of a value in range (the host's own) reads back.
    textOf (clap, info.id, number, capacity);

    const auto plain = std::isfinite (number) ? juce::jlimit (info.min_value, info.max_value, number) : info.default_value;
    const auto shown = textOf (clap, info.id, plain, 256);

    double readBack = 0.0;
    FUZZ_CHECK (clap.params->text_to_value (clap.plugin, info.id, shown.c_str(), &readBack));
    checkInRange (info, readBack);
    FUZZ_CHECK (textOf (clap, info.id, readBack, 256) == shown);
    return 0;
}
