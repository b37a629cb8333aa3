/*
 * Parses integers as test files write them, decimal or "$"-hexadecimal, and rounds doubles with
 * halves to even.
 */
#include "numbers.h"

#include <cmath>
#include <limits>

namespace Numbers {

int hexDigit(char c)
{
    if (c >= '0' && c <= '9')
        return c - '0';
    if (c >= 'a' && c <= 'f')
        return c - 'a' + 10;
    if (c >= 'A' && c <= 'F')
        return c - 'A' + 10;
    return -1;
}

std::optional<qint32> toInt32(const QByteArray &text)
{
    // Only spaces are skipped; a tab makes the text no integer.
    qsizetype i = 0;
    while (i < text.size() && text[i] == ' ')
        ++i;
    bool negative = false;
    if (i < text.size() && (text[i] == '-' || text[i] == '+')) {
        negative = text[i] == '-';
        ++i;
    }
    // The "$" comes after the sign, so "-$10" is -16.
    int base = 10;
    if (i < text.size() && text[i] == '$') {
        base = 16;
        ++i;
    }
    // Blanks, a sign or a "$" with no digits after them is no integer.
    if (i == text.size())
        return std::nullopt;

    qint64 magnitude = 0;
    for (; i < text.size(); ++i) {
        const char c = text[i];
        const int digit = base == 16 ? hexDigit(c) : (c >= '0' && c <= '9' ? c - '0' : -1);
        if (digit < 0)
            return std::nullopt;
        magnitude = magnitude * base + digit;
        // Stopping past 4294967295 keeps the magnitude within qint64 however long the digits run,
        // and still lets hex reach every 32-bit pattern.
        if (magnitude > qint64(std::numeric_limits<quint32>::max()))
            return std::nullopt;
    }

    // "$80000000" gives -2147483648 and "$FFFFFFFF" gives -1.
    if (base == 16 && !negative) // "$FFFFFFFF" is -1, as a 32-bit pattern
        return static_cast<qint32>(static_cast<quint32>(magnitude));
    // Decimal "2147483648" is refused but "-2147483648" fits; "-$FFFFFFFF" is -4294967295 and
    // refused.
    const qint64 value = negative ? -magnitude : magnitude;
    if (value < std::numeric_limits<qint32>::min() || value > std::numeric_limits<qint32>::max())
        return std::nullopt;
    return static_cast<qint32>(value);
}

int roundHalfEven(double value)
{
    // The default floating-point rounding mode is to nearest, ties to even.
    return static_cast<int>(std::nearbyint(value));
}

}
