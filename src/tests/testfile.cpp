/*
 * Key names of test files, and reading and writing of their values. Text is kept as CP1251 bytes
 * passed through ShiftChars. Reads shift back and then decode; writes encode and then shift. The
 * key builders take 1-based numbers, e.g. question(3) gives "Вопрос 3".
 */
#include "testfile.h"

#include "apperror.h"
#include "cp1251.h"
#include "numbers.h"
#include "shiftchars.h"

namespace TestKeys {

QString question(int q)
{
    return QStringLiteral("Вопрос ") + QString::number(q);
}

QString variant(int v)
{
    return QStringLiteral("Вариант ") + QString::number(v);
}

QString variantPoints(int v)
{
    return QStringLiteral("Баллы за вариант ") + QString::number(v);
}

QString level(int l)
{
    return QStringLiteral("Уровень ") + QString::number(l);
}

QString levelPoints(int l)
{
    return QStringLiteral("Баллы для уровня ") + QString::number(l);
}

}

QString ReadTestValue(const ProfileFile &file, const QString &section, const QString &key)
{
    const QByteArray stored = file.ReadString(Cp1251::encode(section), Cp1251::encode(key), QByteArray());
    // A missing key reads as an empty byte array, which decodes to an empty string.
    return Cp1251::decode(ShiftChars(stored, Shift::TestFileReading));
}

qint32 ReadTestInteger(const ProfileFile &file, const QString &section, const QString &key)
{
    const QString text = ReadTestValue(file, section, key);
    // "12" gives 12; an empty or non-numeric value throws, with the text it found in the message.
    const auto value = Numbers::toInt32(Cp1251::encode(text));
    if (!value)
        throw AppError(QStringLiteral("'%1' is not a valid integer value").arg(text));
    return *value;
}

void WriteTestValue(ProfileFile &file, const QString &section, const QString &key, const QString &text)
{
    file.WriteString(Cp1251::encode(section), Cp1251::encode(key),
                     ShiftChars(Cp1251::encode(text), Shift::TestFile));
}
