#pragma once

#include <QByteArray>
#include <QByteArrayView>
#include <cstring>
#include <optional>

// One line of a profile file's text: where it starts, where its text ends (before CR LF or LF)
// and where the next one starts.
struct TextLine
{
    qsizetype begin = 0;
    qsizetype textEnd = 0;
    qsizetype next = 0;
};

// Walks a profile file's text line by line, split as the profile reader splits it: a line ends
// at LF, and a CR just before the LF belongs to the line's end, not to its text.
class LineReader
{
public:
    explicit LineReader(const QByteArray &text);

    // The line that starts at `begin`; inline, as the profile reader splits every file with it.
    static TextLine at(const QByteArray &text, qsizetype begin)
    {
        const char *data = text.constData();
        const auto *newline = static_cast<const char *>(std::memchr(data + begin, '\n', size_t(text.size() - begin)));
        TextLine line{begin, newline ? newline - data : text.size(), 0};
        line.next = newline ? line.textEnd + 1 : text.size();
        if (newline && line.textEnd > begin && data[line.textEnd - 1] == '\r')
            --line.textEnd;
        return line;
    }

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
