/*
 * Checks the UTF-8 validator's two overloads, one for counted bytes and one for a terminated text,
 * against a table of valid text and every common kind of malformed sequence. It also pins down how
 * each overload treats a zero byte and a null pointer.
 */
#include <gtest/gtest.h>

#include <JuceHeader.h>

#include <calvorin_core/utilities/Utf8Text.h>

#include <string>

TEST (Utf8Text, TellsWellFormedTextFromEveryKindOfMalformedOne)
{
    struct Case { std::string bytes; bool valid; const char* what; };
    // The invalid cases cover non-UTF-8 single bytes, sequences cut short, lead bytes without
    // continuations, a stray continuation, overlong forms, surrogates, code points above U+10FFFF
    // and five-byte forms.
    const Case cases[] {
        { "", true, "empty" },
        { "plain ASCII", true, "ASCII" },
        { "caf\xc3\xa9 \xe2\x82\xac \xf0\x9f\x8e\xb8", true, "two-, three- and four-byte sequences" },
        { "\xf4\x8f\xbf\xbf", true, "the highest code point" },
        { "caf\xe9.wav", false, "Latin-1, as an old file name" },
        { "\xc3", false, "a sequence cut short at the end" },
        { "\xe2\x82", false, "a three-byte sequence cut short" },
        { "\xf0\xf0\xf0\xf0\xff\xff", false, "lead bytes without continuations" },
        { "\x80", false, "a stray continuation byte" },
        { "\xc0\xaf", false, "an overlong form" },
        { "\xe0\x80\xaf", false, "an overlong three-byte form" },
        { "\xed\xa0\x80", false, "a surrogate" },
        { "\xf4\x90\x80\x80", false, "above U+10FFFF" },
        { "\xf8\x88\x80\x80\x80", false, "a five-byte form" },
    };

    for (const auto& c : cases)
    {
        // No case contains a zero byte, so the counted and the terminated overloads must agree on
        // every one.
        EXPECT_EQ (juce::zenko::isValidUtf8 (c.bytes.data(), c.bytes.size()), c.valid) << c.what;
        EXPECT_EQ (juce::zenko::isValidUtf8 (c.bytes.c_str()), c.valid) << c.what;
    }

    // A zero byte ends a terminated text; in counted bytes it is a character like any other.
    const std::string withZero ("ok\0\xc3", 4);
    // c_str stops at the zero, so only "ok" is checked, while the counted form also sees the
    // cut-short byte after it.
    EXPECT_TRUE (juce::zenko::isValidUtf8 (withZero.c_str()));
    EXPECT_FALSE (juce::zenko::isValidUtf8 (withZero.data(), withZero.size()));
    // The cast picks the terminated overload; a null pointer is refused rather than treated as
    // empty text.
    EXPECT_FALSE (juce::zenko::isValidUtf8 (static_cast<const char*> (nullptr)));
}
