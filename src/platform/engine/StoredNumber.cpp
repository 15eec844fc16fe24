#include "platform/engine/StoredNumber.h"

namespace engine {

namespace {

// A plain decimal of more than 15 digits, the trailing zeros of its
// fraction cut off at `last` (at `fraction` for a whole value).
StoredNumber beyondFifteenDigits(bool negative, const char* first, const char* wholeEnd, const char* fraction,
                                 const char* last)
{
    StoredNumber out;
    if (last == fraction) {
        // Exact as an integer (18 digits always fit one).
        if (wholeEnd - first > 18) {
            out.kind = StoredNumber::Kind::Rounded;
            return out;
        }
        qint64 digits = 0;
        for (const char* d = first; d < wholeEnd; ++d)
            digits = digits * 10 + (*d - '0');
        out.kind = StoredNumber::Kind::Integer;
        out.integer = negative ? -digits : digits;
        return out;
    }
    // Leading zeros of the fraction count only after a whole part.
    const bool noWhole = wholeEnd - first == 1 && *first == '0';
    const char* significant = fraction;
    if (noWhole)
        while (significant < last && *significant == '0')
            ++significant;
    // Up to 15 significant digits a double keeps the value: the database's
    // own conversion will do.
    if ((noWhole ? 0 : wholeEnd - first) + (last - significant) > 15)
        out.kind = StoredNumber::Kind::Rounded;
    return out;
}

}  // namespace

StoredNumber storedNumber(const char* text, int bytes)
{
    StoredNumber out;
    const char* p = text;
    const char* const end = text + bytes;
    const bool negative = p < end && *p == '-';
    if (negative)
        ++p;
    const char* const whole = p;
    while (p < end && *p >= '0' && *p <= '9')
        ++p;
    const char* const wholeEnd = p;
    const char* fraction = end;
    if (p < end && *p == '.') {
        fraction = ++p;
        while (p < end && *p >= '0' && *p <= '9')
            ++p;
        if (p == fraction)
            return out;
    }
    if (whole == wholeEnd || p != end)
        return out;
    const char* first = whole;
    while (first < wholeEnd - 1 && *first == '0')
        ++first;
    const char* last = end;
    while (last > fraction && last[-1] == '0')
        --last;
    if ((wholeEnd - first) + (end - fraction) > 15)
        return beyondFifteenDigits(negative, first, wholeEnd, fraction, last);
    qint64 digits = 0;
    for (const char* d = first; d < wholeEnd; ++d)
        digits = digits * 10 + (*d - '0');
    if (last == fraction || fraction == end) {
        out.kind = StoredNumber::Kind::Integer;
        out.integer = negative ? -digits : digits;
        return out;
    }
    long double scale = 1;
    for (const char* d = fraction; d < last; ++d) {
        digits = digits * 10 + (*d - '0');
        scale *= 10;
    }
    out.kind = StoredNumber::Kind::Real;
    out.real = double((long double)(negative ? -digits : digits) / scale);
    return out;
}

}  // namespace engine
