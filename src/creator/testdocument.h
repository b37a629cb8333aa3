#pragma once

#include "profiledocument.h"
#include "renumberingpass.h"

#include <QString>

// A test file's content while one edit holds it: values read and written the way ReadTestValue,
// ReadTestInteger and WriteTestValue treat them in the file (unscrambled on reading, scrambled
// on writing), keys and sections removed, and numbered lines renumbered as text.
class TestDocument
{
public:
    explicit TestDocument(ProfileDocument &document);

    QString value(const QString &section, const QString &key) const;
    // Fails with AppError "'<text>' is not a valid integer value".
    qint32 integer(const QString &section, const QString &key) const;
    void write(const QString &section, const QString &key, const QString &text);
    void deleteKey(const QString &section, const QString &key);
    void eraseSection(const QString &section);
    void renumber(const RenumberingPass &pass);

private:
    ProfileDocument &m_document;
};
