#pragma once

#include <QByteArray>

// Shifts each byte of a value by -k, +k, -k, ... (modulo 256); shifting by -k undoes it.
QByteArray ShiftChars(QByteArray value, int k);

namespace Shift {
constexpr int Password = 5;
constexpr int TestFile = 5;
constexpr int TestFileReading = -TestFile;
}
