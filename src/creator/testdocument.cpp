/*
 * Wraps a profile document so that section and key names go in as CP1251 as they stand, while
 * values are scrambled with ShiftChars on writing and unscrambled on reading. Integers are parsed
 * from that unscrambled text.
 */
#include "testdocument.h"

#include "cp1251.h"
#include "integertext.h"
#include "shiftchars.h"

TestDocument::TestDocument(ProfileDocument &document)
    : m_document(document)
{
}

QString TestDocument::value(const QString &section, const QString &key) const
{
    // A missing key reads as empty bytes, so its value is the empty text.
    const QByteArray stored = m_document.value(Cp1251::encode(section), Cp1251::encode(key)).value_or(QByteArray());
    return Cp1251::decode(ShiftChars(stored, Shift::TestFileReading));
}

qint32 TestDocument::integer(const QString &section, const QString &key) const
{
    return IntegerText::toInteger(value(section, key));
}

void TestDocument::write(const QString &section, const QString &key, const QString &text)
{
    m_document.setValue(Cp1251::encode(section), Cp1251::encode(key), ShiftChars(Cp1251::encode(text), Shift::TestFile));
}

void TestDocument::deleteKey(const QString &section, const QString &key)
{
    m_document.deleteKey(Cp1251::encode(section), Cp1251::encode(key));
}
