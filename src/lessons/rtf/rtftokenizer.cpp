/*
 * Splits RTF bytes into tokens, one per call to next(), with the read position as the only state.
 * next() skips CR, LF and NUL, then returns a brace, a control sequence, or a run of plain text up
 * to the next brace, backslash or skipped byte. readControl() sends a backslash followed by a
 * letter to readControlWord(); any other character becomes a control symbol, \par for an escaped
 * line break, or a hex byte. The `word` of each token is a view into the source, so the source
 * bytes must outlive every token taken from it.
 */
#include "rtftokenizer.h"

#include "numbers.h"

#include <limits>

namespace {

bool isLetter(char c)
{
    return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z');
}

bool isDigit(char c)
{
    return c >= '0' && c <= '9';
}

bool isIgnorable(char c)
{
    return c == '\r' || c == '\n' || c == '\0';
}

}

RtfTokenizer::RtfTokenizer(QByteArrayView source)
    : m_source(source)
{
}

RtfToken RtfTokenizer::next()
{
    // Skipped bytes also end a text run, so "ab\r\ncd" gives two Text tokens, "ab" and "cd".
    while (m_position < m_source.size() && isIgnorable(m_source[m_position]))
        ++m_position;
    // At the end the position no longer moves, so every later call returns End again.
    if (m_position >= m_source.size())
        return {};

    RtfToken token;
    switch (m_source[m_position]) {
    case '{':
        ++m_position;
        token.kind = RtfToken::GroupStart;
        return token;
    case '}':
        ++m_position;
        token.kind = RtfToken::GroupEnd;
        return token;
    case '\\':
        ++m_position;
        return readControl();
    default:
        break;
    }

    // The run is never empty: the byte at the position is none of the bytes that stop it.
    const qsizetype start = m_position;
    while (m_position < m_source.size()) {
        const char c = m_source[m_position];
        if (c == '{' || c == '}' || c == '\\' || isIgnorable(c))
            break;
        ++m_position;
    }
    token.kind = RtfToken::Text;
    token.word = m_source.sliced(start, m_position - start);
    return token;
}

RtfToken RtfTokenizer::readControl()
{
    // A backslash that is the last byte gives End, with the backslash consumed.
    if (m_position >= m_source.size())
        return {};
    const char c = m_source[m_position];
    if (isLetter(c))
        return readControlWord();

    // The character after the backslash is consumed in every case below.
    ++m_position;
    RtfToken token;
    if (c == '\r' || c == '\n') {
        token.kind = RtfToken::ControlWord;
        token.word = "par";
        return token;
    }
    if (c == '\'') {
        int value = 0;
        int digits = 0;
        // At most two hex digits are read, and reading stops at the first byte for which hexDigit
        // is negative. "\'e0" gives 14 * 16 + 0 = 224, stored as a char.
        while (digits < 2 && m_position < m_source.size() && Numbers::hexDigit(m_source[m_position]) >= 0) {
            value = value * 16 + Numbers::hexDigit(m_source[m_position]);
            ++m_position;
            ++digits;
        }
        // With fewer than two digits the token falls through to ControlSymbol '\'', and a single
        // digit that was read stays consumed.
        if (digits == 2) {
            token.kind = RtfToken::HexByte;
            token.symbol = static_cast<char>(value);
            return token;
        }
    }
    token.kind = RtfToken::ControlSymbol;
    token.symbol = c;
    return token;
}

RtfToken RtfTokenizer::readControlWord()
{
    RtfToken token;
    token.kind = RtfToken::ControlWord;
    const qsizetype start = m_position;
    while (m_position < m_source.size() && isLetter(m_source[m_position]))
        ++m_position;
    token.word = m_source.sliced(start, m_position - start);

    // A minus counts only when a digit follows it; otherwise "-" is left for the next token.
    const bool negative = m_position + 1 < m_source.size() && m_source[m_position] == '-'
                          && isDigit(m_source[m_position + 1]);
    if (negative)
        ++m_position;
    if (m_position < m_source.size() && isDigit(m_source[m_position])) {
        qint64 value = 0;
        while (m_position < m_source.size() && isDigit(m_source[m_position])) {
            // Clamped after each digit, so the qint64 never overflows: "\fs99999999999" gives
            // 2147483647, and with a minus -2147483647.
            value = std::min<qint64>(value * 10 + (m_source[m_position] - '0'), std::numeric_limits<int>::max());
            ++m_position;
        }
        token.hasParameter = true;
        token.parameter = static_cast<int>(negative ? -value : value);
    }
    // One space after the word is its delimiter and is consumed; further spaces are text.
    if (m_position < m_source.size() && m_source[m_position] == ' ')
        ++m_position;

    // \bin with a positive parameter takes that many raw bytes after the delimiter, fewer if the
    // source ends first. \bin0, a negative parameter or no parameter leaves a plain ControlWord.
    if (token.word == "bin" && token.parameter > 0) {
        const qsizetype length = std::min<qsizetype>(token.parameter, m_source.size() - m_position);
        token.kind = RtfToken::Binary;
        token.word = m_source.sliced(m_position, length);
        m_position += length;
    }
    return token;
}
