namespace juce
{
namespace zenko
{

namespace
{
bool isAsciiDigit (char c) noexcept { return c >= '0' && c <= '9'; }

struct LeadingNumber
{
    size_t start = 0, length = 0;
};

/** The number's characters without their sign, as std::from_chars and the digit loops take them. */
struct UnsignedNumber
{
    const char* first = nullptr;
    const char* last = nullptr;
    bool negative = false;

    bool isEmpty() const noexcept { return first == last; }
};

// The leading [+-]digits[.digits][e[+-]digits] after white space; length 0 when there is none.
LeadingNumber findLeadingNumber (const std::string& text, bool allowFraction) noexcept
{
    LeadingNumber n;

    // Bytes are widened through uint8 so that non-ASCII bytes are never handed to the white space
    // test as negative values.
    while (n.start < text.size() && CharacterFunctions::isWhitespace ((juce_wchar) (uint8) text[n.start]))
        ++n.start;

    const auto isDigit = [&text] (size_t i) { return i < text.size() && isAsciiDigit (text[i]); };
    auto i = n.start;

    if (i < text.size() && (text[i] == '+' || text[i] == '-'))
        ++i;

    size_t digits = 0;

    for (; isDigit (i); ++i)
        ++digits;

    if (allowFraction && i < text.size() && text[i] == '.')
        for (++i; isDigit (i); ++i)
            ++digits;

    // A lone sign, a lone point, or text with no digits gives length 0.
    if (digits == 0)
        return n;

    if (allowFraction && i < text.size() && (text[i] == 'e' || text[i] == 'E'))
    {
        auto e = i + 1;

        if (e < text.size() && (text[e] == '+' || text[e] == '-'))
            ++e;

        // The exponent is only taken when digits follow it, so in "2e" or "2e+" the number stops
        // at "2", and an included exponent always contains digits.
        if (isDigit (e))
            for (i = e; isDigit (i); ++i) {}
    }

    n.length = i - n.start;
    return n;
}

// Whether a number out of the double range is too large (rather than too small): the power of
// ten of its first significant digit, counted with saturation so that no run of digits overflows.
bool exceedsRange (const char* first, const char* last) noexcept
{
    // All counts are capped at a billion, far beyond any exponent a double can reach, so the sum
    // below cannot overflow.
    constexpr long long cap = 1'000'000'000;
    long long power = 0;
    bool seenSignificant = false, inFraction = false;
    const char* p = first;

    for (; p != last && *p != 'e' && *p != 'E'; ++p)
    {
        if (*p == '.') { inFraction = true; continue; }

        if (! seenSignificant && *p != '0')
            seenSignificant = true;

        // Power counts the integer digits from the first significant one, or minus the leading
        // zeros of the fraction. "1234e305" gives 4 + 305 > 0, which is too large, while
        // "0.001e-400" gives -2 - 400, which is too small.
        if (seenSignificant && ! inFraction)
            power = std::min (power + 1, cap);
        else if (! seenSignificant && inFraction)
            power = std::max (power - 1, -cap);
    }

    long long exponent = 0;

    if (p != last)
    {
        ++p;
        const auto negative = *p == '-';

        if (*p == '+' || *p == '-')
            ++p;

        for (; p != last; ++p)
            exponent = std::min (exponent * 10 + (*p - '0'), cap);

        if (negative)
            exponent = -exponent;
    }

    return power + exponent > 0;
}

UnsignedNumber findUnsignedNumber (const std::string& raw, bool allowFraction) noexcept
{
    const auto n = findLeadingNumber (raw, allowFraction);
    UnsignedNumber u;
    u.first = raw.data() + n.start;
    u.last = u.first + n.length;

    if (n.length > 0)
    {
        // The sign is removed here because std::from_chars accepts a leading minus but not a plus;
        // it is applied again by the callers.
        u.negative = *u.first == '-';

        if (*u.first == '+' || *u.first == '-')
            ++u.first;
    }

    return u;
}
} // namespace

double DecimalText::toDouble (const String& text)
{
    const auto raw = text.toStdString();
    const auto n = findUnsignedNumber (raw, true);

    if (n.isEmpty())
        return 0.0;

    // from_chars, unlike strtod, ignores the host's locale.
    double value = 0.0;

    // When from_chars reports out of range, the value is set to the largest finite double for
    // numbers that are too large and to 0 for numbers that are too small, so neither infinity nor
    // NaN is ever returned.
    if (std::from_chars (n.first, n.last, value).ec == std::errc::result_out_of_range)
        value = exceedsRange (n.first, n.last) ? std::numeric_limits<double>::max() : 0.0;

    return n.negative ? -value : value;
}

int DecimalText::toInt (const String& text)
{
    const auto raw = text.toStdString();
    const auto n = findUnsignedNumber (raw, false);

    if (n.isEmpty())
        return 0;

    long long value = 0;
    // The cap is one more than the int maximum, so a negative run saturates exactly at the int
    // minimum while positive values are clamped to the int maximum below. For example, twenty
    // nines gives 2147483647, and minus twenty nines gives -2147483648.
    constexpr auto limit = (long long) std::numeric_limits<int>::max() + 1;

    for (auto* p = n.first; p != n.last; ++p)
        value = std::min (value * 10 + (*p - '0'), limit);

    return (int) (n.negative ? -value : std::min (value, limit - 1));
}

} // namespace zenko
} // namespace juce
