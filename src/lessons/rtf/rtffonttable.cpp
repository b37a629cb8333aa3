/*
 * Collects \fonttbl entries. \fN opens an entry with the document's code page, and \fcharset and
 * \cpg then replace that code page. Name bytes gather until a ";" or the end of the table's group.
 * commit() decodes the name and stores the entry under its number, so a later entry with the same
 * number replaces the earlier one.
 */
#include "rtffonttable.h"

void RtfFontTable::applyControlWord(QByteArrayView word, int parameter, int documentCodePage)
{
    if (word == "f") {
        // An entry that never got its ";" is stored before the new number takes over.
        commit();
        m_number = parameter;
        m_codePage = documentCodePage;
    } else if (word == "fcharset") {
        m_codePage = RtfTextDecoder::codePageOfCharset(parameter, documentCodePage);
    } else if (word == "cpg") {
        m_codePage = parameter;
    }
}

void RtfFontTable::appendBytes(QByteArrayView bytes)
{
    for (const char byte : bytes) {
        if (byte == ';')
            commit();
        else if (m_number >= 0)
            m_name += byte;
    }
}

void RtfFontTable::endGroup()
{
    commit();
}

const RtfFontTable::Font *RtfFontTable::font(int number) const
{
    const auto found = m_fonts.constFind(number);
    return found == m_fonts.cend() ? nullptr : &found.value();
}

void RtfFontTable::commit()
{
    // Only the first ";" after \fN stores anything, because commit() sets m_number back to -1.
    if (m_number < 0)
        return;
    Font font;
    // The name of a symbol-set font is decoded as code page 1252 text rather than through the
    // symbol mapping.
    const int nameCodePage = m_codePage == RtfTextDecoder::symbolCodePage ? 1252 : m_codePage;
    font.family = m_decoder.decode(m_name, nameCodePage).trimmed();
    // Only the Symbol font itself shows Greek letters at Latin codes; other fonts of the
    // symbol character set (Wingdings and the like) keep their bytes.
    font.codePage = m_codePage == RtfTextDecoder::symbolCodePage
                            && font.family.compare(u"Symbol"_qs, Qt::CaseInsensitive) != 0
                        ? 1252
                        : m_codePage;
    m_fonts.insert(m_number, font);
    m_number = -1;
    m_name.clear();
}
