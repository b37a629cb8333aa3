#include "linereader.h"

#include "profiledocument.h"

LineReader::LineReader(const QByteArray &text)
    : m_text(text)
{
}

bool LineReader::next()
{
    if (m_next >= m_text.size())
        return false;
    const TextLine found = at(m_text, m_next);
    m_begin = found.begin;
    m_next = found.next;
    m_line = QByteArrayView(m_text.constData() + found.begin, found.textEnd - found.begin);
    // A byte order mark before the first line belongs to no line, as the profile reader reads it,
    // and stays where it is when the line is rewritten.
    if (m_begin == 0 && m_line.startsWith("\xEF\xBB\xBF")) {
        m_line = m_line.sliced(3);
        m_begin = 3;
    }
    return true;
}

std::optional<QByteArray> LineReader::section() const
{
    qsizetype first = 0;
    while (first < m_line.size() && (m_line[first] == ' ' || m_line[first] == '\t'))
        ++first;
    if (first == m_line.size() || m_line[first] != '[')
        return std::nullopt;
    // Only headers get here, a few in a file: the name is read by the reader itself, escapes and all.
    return ProfileDocument::parse(m_line.toByteArray()).sectionNames().value(0);
}
