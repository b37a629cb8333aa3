/*
 * Reads text as a 32-bit integer through its Windows-1251 bytes and throws AppError quoting the
 * text when it holds none.
 */
#include "integertext.h"

#include "apperror.h"
#include "cp1251.h"
#include "numbers.h"

namespace IntegerText {

qint32 toInteger(const QString &text)
{
    return fromBytes(Cp1251::encode(text));
}

qint32 fromBytes(const QByteArray &bytes)
{
    const auto value = Numbers::toInt32(bytes);
    if (!value)
        throw AppError(QStringLiteral("'%1' is not a valid integer value").arg(Cp1251::decode(bytes)));
    return *value;
}

}
