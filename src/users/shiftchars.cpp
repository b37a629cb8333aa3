#include "shiftchars.h"

QByteArray ShiftChars(const QByteArray &value, int k)
{
    QByteArray result(value.size(), Qt::Uninitialized);
    int d = k;
    for (qsizetype i = 0; i < value.size(); ++i) {
        d = -d;
        result[i] = static_cast<char>(static_cast<unsigned char>(value[i]) + d);
    }
    return result;
}
