/*
 * Builds the section and key names of a test file, and reads and writes its values through
 * ProfileFile. Names and values are kept in CP1251, and each value is also passed through
 * ShiftChars, with one Shift for reading and another for writing.
 */
#include "testfile.h"

#include "cp1251.h"
#include "integertext.h"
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

namespace {

QByteArray readTestBytes(const ProfileFile &file, const QString &section, const QString &key)
{
    // Section and key are only encoded, not shifted. The default given for a missing key is an
    // empty byte array, which is shifted like any value.
    return ShiftChars(file.ReadString(Cp1251::EncodedName(section).view(), Cp1251::EncodedName(key).view(), QByteArray()),
                      Shift::TestFileReading);
}

}

QString ReadTestValue(const ProfileFile &file, const QString &section, const QString &key)
{
    return Cp1251::decode(readTestBytes(file, section, key));
}

// A number is read from the bytes themselves: the text is made only for the message.
qint32 ReadTestInteger(const ProfileFile &file, const QString &section, const QString &key)
{
    return IntegerText::fromBytes(readTestBytes(file, section, key));
}

void WriteTestValue(ProfileFile &file, const QString &section, const QString &key, const QString &text)
{
    // Only the value is shifted; the section and key go in encoded but otherwise as they are.
    file.WriteString(Cp1251::encode(section), Cp1251::encode(key),
                     ShiftChars(Cp1251::encode(text), Shift::TestFile));
}
