#pragma once

#include "renumberingpass.h"
#include "testdocument.h"

#include <QByteArray>
#include <QList>
#include <QString>
#include <functional>

// A test file's text while one edit holds it, kept as the bytes of the file. Renumbering passes
// over the whole text; the values of a section are read and written through a profile document
// of that section alone, spliced back in place. So an edit of even the largest test costs a few
// passes over its bytes and never a parse of the whole file, and every line the edit does not
// touch keeps its bytes.
class TestText
{
public:
    explicit TestText(QByteArray &bytes);

    // The first section of that name, as the profile reader reads and writes it; a section the
    // text lacks is added at its end once the change writes to it.
    void changeSection(const QString &section, const std::function<void(TestDocument &test)> &change);
    // Every section of that name.
    void eraseSection(const QString &section);
    void renumber(const RenumberingPass &pass);

private:
    struct Span
    {
        qsizetype begin;  // the header line
        qsizetype end;    // the next header line, or the end of the text
    };

    QList<Span> sectionsNamed(const QString &section) const;

    QByteArray &m_bytes;
};
