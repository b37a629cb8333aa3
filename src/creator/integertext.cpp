/*
 * Converts text to a 32-bit integer by encoding it in Windows-1251 and parsing the bytes, throwing
 * AppError with the text quoted when parsing fails.
 */
#include "integertext.h"

#include "apperror.h"
#include "cp1251.h"
#include "numbers.h"

namespace IntegerText {

qint32 toInteger(const QString &text)
{
    const auto value = Numbers::toInt32(Cp1251::encode(text));
    if (!value)
        throw AppError(QStringLiteral("'%1' is not a valid integer value").arg(text));
    return *value;
}

}
