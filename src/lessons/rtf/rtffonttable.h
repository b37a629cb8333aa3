#pragma once

#include "rtftextdecoder.h"

#include <QByteArray>
#include <QByteArrayView>
#include <QHash>
#include <QString>

// The fonts an RTF document declares in its \fonttbl: for each number, the family and the code
// page its text is written in.
class RtfFontTable
{
public:
    struct Font
    {
        QString family;
        int codePage = 0;
    };

    // Inside the table: \fN starts an entry, \fcharsetN and \cpgN set its code page.
    void applyControlWord(QByteArrayView word, int parameter, int documentCodePage);
    // Name bytes; ";" ends the entry.
    void appendBytes(QByteArrayView bytes);
    // A group of the table closes: an entry still open is complete too.
    void endGroup();

    // Null for a number the table does not declare.
    const Font *font(int number) const;

private:
    void commit();

    RtfTextDecoder m_decoder;
    QHash<int, Font> m_fonts;
    int m_number = -1;
    int m_codePage = 0;
    QByteArray m_name;
};
