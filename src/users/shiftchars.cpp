/*
 * Alternating byte shift: with k = 5, byte 0 gets -5 and byte 1 gets +5.
 */
#include "shiftchars.h"

QByteArray ShiftChars(QByteArray value, int k)
{
    char *bytes = value.data();
    int d = k;
    for (qsizetype i = 0; i < value.size(); ++i) {
        d = -d;
        bytes[i] = static_cast<char>(static_cast<unsigned char>(bytes[i]) + d);
    }
    return value;
}
