/*
 * Converts between QString and Windows-1251 bytes through two lookup tables that Qt's decoder
 * fills on first use, and folds or raises letter case through two tables built at compile time.
 * encode() first tries a one-byte-per-unit pass and falls back to writing "&#N;" for characters
 * outside the code page. decode() maps every byte through the table and, only when "&#" occurs,
 * turns back the references whose character the page cannot hold. EncodedName applies the same
 * rule but keeps its bytes in a stack buffer.
 */
#include "cp1251.h"

#include <QStringDecoder>
#include <QList>
#include <array>
#include <cstring>

namespace Cp1251 {

namespace {

constexpr std::array<unsigned char, 256> makeFoldTable()
{
    // Starts as the identity, so a byte without a case partner folds to itself.
    std::array<unsigned char, 256> table{};
    for (int i = 0; i < 256; ++i)
        table[i] = static_cast<unsigned char>(i);
    for (int i = 'A'; i <= 'Z'; ++i)
        table[i] = static_cast<unsigned char>(i + 32);
    for (int i = 0xC0; i <= 0xDF; ++i) // А..Я -> а..я
        table[i] = static_cast<unsigned char>(i + 32);
    // The other capitals of the code page and their small letters.
    constexpr unsigned char pairs[][2] = {
        {0x80, 0x90}, {0x81, 0x83}, {0x8A, 0x9A}, {0x8C, 0x9C}, {0x8D, 0x9D}, {0x8E, 0x9E},
        {0x8F, 0x9F}, {0xA1, 0xA2}, {0xA3, 0xBC}, {0xA5, 0xB4}, {0xA8, 0xB8}, {0xAA, 0xBA},
        {0xAF, 0xBF}, {0xB2, 0xB3}, {0xBD, 0xBE},
    };
    // Each capital byte is mapped onto its small partner.
    for (const auto &pair : pairs)
        table[pair[0]] = pair[1];
    return table;
}

constexpr auto foldTable = makeFoldTable();

constexpr std::array<unsigned char, 256> makeUpperTable()
{
    std::array<unsigned char, 256> table{};
    for (int i = 0; i < 256; ++i)
        table[i] = static_cast<unsigned char>(i);
    // Inverts the fold: every byte that folds to another becomes the upper case of that other. A
    // capital byte still maps to itself. If two bytes folded to the same byte, the higher index
    // would win.
    for (int i = 0; i < 256; ++i) {
        if (foldTable[i] != i)
            table[foldTable[i]] = static_cast<unsigned char>(i);
    }
    return table;
}

constexpr auto upperTable = makeUpperTable();

// The code page as two tables, read once from Qt's converter: every profile read passes through
// here, and a converter is costly to create.
struct CodePage
{
    std::array<char16_t, 256> toUnicode{};
    // One entry per UTF-16 unit, so any QChar can index the table without a bounds check.
    std::array<unsigned char, 65536> fromUnicode{}; // 0: not in the code page (NUL itself aside)

    CodePage()
    {
        QByteArray all(256, Qt::Uninitialized);
        for (int i = 0; i < 256; ++i)
            all[i] = static_cast<char>(i);
        QStringDecoder decoder("windows-1251");
        const QString text = decoder.decode(all);
        for (int i = 0; i < 256; ++i) {
            // Positions past the end of a shorter decoded text are treated as U+FFFD.
            const char16_t unit = i < text.size() ? text.at(i).unicode() : u'\uFFFD';
            toUnicode[i] = unit;
            // Byte 0 gets no reverse entry, so 0 can keep meaning "absent"; representable() lets
            // code point 0 through separately.
            if (unit != u'\uFFFD' && i != 0)
                fromUnicode[unit] = static_cast<unsigned char>(i);
        }
    }
};

const CodePage &codePage()
{
    // Built on the first call; C++ makes this initialisation happen once even with several
    // threads.
    static const CodePage instance;
    return instance;
}

bool representable(char32_t codePoint)
{
    // Code points at or above 0x10000 are never representable, which also keeps the index inside
    // the table.
    return codePoint == 0 || (codePoint < 0x10000 && codePage().fromUnicode[codePoint] != 0);
}

}

namespace {

QByteArray encodeWithReferences(const QString &text)
{
    const CodePage &page = codePage();
    QByteArray bytes;
    bytes.reserve(text.size());
    // toUcs4 joins surrogate pairs, so U+1F600 becomes the single reference "&#128512;" and not
    // two.
    for (const char32_t codePoint : text.toUcs4()) {
        if (representable(codePoint))
            bytes += codePoint == 0 ? '\0' : static_cast<char>(page.fromUnicode[codePoint]);
        else
            bytes += "&#" + QByteArray::number(static_cast<quint32>(codePoint)) + ';';
    }
    return bytes;
}

// Text that the code page holds, as good as all of it, converted unit by unit into a buffer of
// its final size; false, with the buffer undefined, when a character needs a reference.
bool encodePlain(const QString &text, char *out)
{
    const CodePage &page = codePage();
    for (qsizetype i = 0; i < text.size(); ++i) {
        const char16_t unit = text.at(i).unicode();
        const unsigned char byte = page.fromUnicode[unit];
        // Surrogate halves have no entry, so any character beyond the BMP sends the text to the
        // reference path.
        if (byte == 0 && unit != 0)
            return false;
        out[i] = static_cast<char>(byte);
    }
    return true;
}

}

QByteArray encode(const QString &text)
{
    // One byte per UTF-16 unit is exactly what the plain path writes; the buffer is discarded when
    // that path fails.
    QByteArray bytes(text.size(), Qt::Uninitialized);
    return encodePlain(text, bytes.data()) ? bytes : encodeWithReferences(text);
}

EncodedName::EncodedName(const QString &name)
    : m_bytes(name.size())
{
    // The stack buffer has the name's length for the plain path; when references are needed, it is
    // cleared and refilled.
    if (!encodePlain(name, m_bytes.data())) {
        const QByteArray bytes = encodeWithReferences(name);
        m_bytes.clear();
        m_bytes.append(bytes.constData(), bytes.size());
    }
}

namespace {

QString decodePlain(const QByteArray &bytes)
{
    const CodePage &page = codePage();
    QString text(bytes.size(), Qt::Uninitialized);
    QChar *out = text.data();
    for (qsizetype i = 0; i < bytes.size(); ++i)
        out[i] = QChar(page.toUnicode[static_cast<unsigned char>(bytes[i])]);
    return text;
}

// Whether the bytes hold "&#", which may begin a character reference.
bool mayHoldReference(const QByteArray &bytes)
{
    const char *end = bytes.constData() + bytes.size();
    for (const char *at = bytes.constData(); at < end; ++at) {
        // memchr jumps straight to the next '&'; the loop's increment then moves past it.
        at = static_cast<const char *>(std::memchr(at, '&', size_t(end - at)));
        if (!at)
            return false;
        if (at + 1 < end && at[1] == '#')
            return true;
    }
    return false;
}

}

QString decode(const QByteArray &bytes)
{
    const QString text = decodePlain(bytes);
    if (!mayHoldReference(bytes))
        return text;

    QString result;
    result.reserve(text.size());
    qsizetype i = 0;
    while (i < text.size()) {
        // At least one character must follow "&#" before it is worth scanning for digits.
        if (text.at(i) == u'&' && i + 2 < text.size() && text.at(i + 1) == u'#') {
            qsizetype end = i + 2;
            // The scan stops after eight digits; a longer run then fails the ';' test below and
            // stays literal.
            while (end < text.size() && end - i < 10 && text.at(end).isDigit())
                ++end;
            if (end > i + 2 && end < text.size() && text.at(end) == u';') {
                bool ok = false;
                const uint codePoint = text.mid(i + 2, end - i - 2).toUInt(&ok);
                // Only characters the code page cannot hold are turned back, as encode() writes
                // references only for those. A literal "&#65;" therefore stays text. Surrogates
                // and values above U+10FFFF stay literal too.
                if (ok && codePoint <= 0x10FFFF && !(codePoint >= 0xD800 && codePoint <= 0xDFFF)
                    && !representable(codePoint)) {
                    const char32_t c = codePoint;
                    result += QString::fromUcs4(&c, 1);
                    i = end + 1;
                    continue;
                }
            }
        }
        result += text.at(i);
        ++i;
    }
    return result;
}

char foldCase(char byte)
{
    return static_cast<char>(foldTable[static_cast<unsigned char>(byte)]);
}

QByteArray foldCase(const QByteArray &bytes)
{
    QByteArray folded(bytes.size(), Qt::Uninitialized);
    for (qsizetype i = 0; i < bytes.size(); ++i)
        folded[i] = foldCase(bytes[i]);
    return folded;
}

// A capital or a caseless byte maps to itself here.
QByteArray upperCase(const QByteArray &bytes)
{
    QByteArray upper(bytes.size(), Qt::Uninitialized);
    for (qsizetype i = 0; i < bytes.size(); ++i)
        upper[i] = static_cast<char>(upperTable[static_cast<unsigned char>(bytes[i])]);
    return upper;
}

}
