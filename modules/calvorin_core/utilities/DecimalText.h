#pragma once

namespace juce
{
namespace zenko
{

/** Numbers read from text that comes from outside (host texts, typed values, files, command
    lines), the way the framework's String::getDoubleValue / getIntValue read them: the leading
    decimal number after white space, anything after it ignored, 0 when there is none. The
    framework's readers overflow a signed int on long digit or exponent runs ("3e4444444444",
    twenty nines), which is undefined behaviour; these saturate instead, ignore the host's locale,
    and never give infinity or NaN. */
struct DecimalText
{
    /** [+-]digits[.digits][e[+-]digits]; beyond the double range it saturates at the largest
        finite value, below it gives 0. */
    static double toDouble (const String& text);

    /** [+-]digits, saturated at the int range (a fraction ends the number, as in the framework). */
    static int toInt (const String& text);
};

} // namespace zenko
} // namespace juce
