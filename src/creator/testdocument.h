#pragma once

#include "profiledocument.h"

#include <QString>

// A test file's content as a profile document: values read and written the way ReadTestValue,
// ReadTestInteger and WriteTestValue treat them in the file, unscrambled on reading and
// scrambled on writing.
class TestDocument
{
public:
    explicit TestDocument(ProfileDocument &document);

    QString value(const QString &section, const QString &key) const;
    // Fails with AppError "'<text>' is not a valid integer value".
    qint32 integer(const QString &section, const QString &key) const;
    void write(const QString &section, const QString &key, const QString &text);
    void deleteKey(const QString &section, const QString &key);

private:
    ProfileDocument &m_document;
};
