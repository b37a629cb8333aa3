#pragma once

#include <QByteArray>
#include <QByteArrayView>
#include <optional>

// Walks a profile file's text line by line, split as the profile reader splits it: a line ends
// at LF, and a CR just before the LF belongs to the line's end, not to its text.
class LineReader
{
public:
    explicit LineReader(const QByteArray &text);

    // Moves to the next line; false once past the last.
    bool next();

    QByteArrayView line() const { return m_line; }  // without its end
    qsizetype begin() const { return m_begin; }
    qsizetype end() const { return m_next; }         // after the line's end

    // The name of the section this line opens, as the profile reader reads it (blanks, "[", the
    // name, "]"); none when the line is no section header.
    std::optional<QByteArray> section() const;

private:
    const QByteArray &m_text;
    QByteArrayView m_line;
    qsizetype m_begin = 0;
    qsizetype m_next = 0;
};
