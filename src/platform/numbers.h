#pragma once

#include <QByteArray>
#include <optional>

namespace Numbers {

// A signed 32-bit integer written in decimal with an optional sign, or in hexadecimal after "$";
// leading blanks are allowed, anything else (an empty text included) is no integer.
std::optional<qint32> toInt32(const QByteArray &text);

// The value of one hexadecimal digit, either case; -1 for any other character.
int hexDigit(char c);

// Rounds to the nearest whole number, halves to the even one (0.5 -> 0, 1.5 -> 2, 14.5 -> 14).
int roundHalfEven(double value);

}
