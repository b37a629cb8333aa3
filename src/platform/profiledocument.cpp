#include "profiledocument.h"

#include "cp1251.h"

#include <QVarLengthArray>
#include <algorithm>
#include <cstring>

namespace {

const QByteArray lineEnd = QByteArrayLiteral("\r\n");
const QByteArray escapeOpen = QByteArrayLiteral("\\\"");

bool isBlank(char c)
{
    return c == ' ' || c == '\t';
}

QByteArray trimmed(const char *begin, const char *end)
{
    while (begin < end && isBlank(*begin))
        ++begin;
    while (end > begin && isBlank(end[-1]))
        --end;
    return QByteArray(begin, end - begin);
}

bool hasBlankEnds(const QByteArray &text)
{
    return !text.isEmpty() && (isBlank(text.front()) || isBlank(text.back()));
}

bool holdsLineBreakOrNul(const QByteArray &text)
{
    return text.contains('\0') || text.contains('\r') || text.contains('\n');
}

bool isQuoted(const QByteArray &text)
{
    return text.size() >= 2 && text.front() == text.back()
           && (text.front() == '"' || text.front() == '\'');
}

bool isEscaped(const QByteArray &text)
{
    return text.size() >= 3 && text.startsWith(escapeOpen) && text.back() == '"';
}

int hexDigit(char c)
{
    if (c >= '0' && c <= '9')
        return c - '0';
    if (c >= 'A' && c <= 'F')
        return c - 'A' + 10;
    if (c >= 'a' && c <= 'f')
        return c - 'a' + 10;
    return -1;
}

QByteArray escape(const QByteArray &text)
{
    static const char hex[] = "0123456789ABCDEF";
    QByteArray result = escapeOpen;
    for (const char c : text) {
        if (c == '\\' || c == '\0' || c == '\r' || c == '\n' || c == '=' || c == ']') {
            const auto byte = static_cast<unsigned char>(c);
            result += '\\';
            result += hex[byte >> 4];
            result += hex[byte & 15];
        } else {
            result += c;
        }
    }
    result += '"';
    return result;
}

QByteArray unescape(const QByteArray &token)
{
    QByteArray result;
    const qsizetype end = token.size() - 1;
    for (qsizetype i = escapeOpen.size(); i < end; ++i) {
        if (token[i] == '\\' && i + 2 < end) {
            const int high = hexDigit(token[i + 1]);
            const int low = hexDigit(token[i + 2]);
            if (high >= 0 && low >= 0) {
                result += static_cast<char>(high * 16 + low);
                i += 2;
                continue;
            }
        }
        result += token[i];
    }
    return result;
}

QByteArray encodeValue(const QByteArray &value)
{
    const bool plain = !holdsLineBreakOrNul(value) && !hasBlankEnds(value) && !isQuoted(value)
                       && !value.startsWith(escapeOpen);
    return plain ? value : escape(value);
}

QByteArray encodeKey(const QByteArray &key)
{
    const bool plain = !holdsLineBreakOrNul(key) && !key.contains('=') && !hasBlankEnds(key)
                       && !key.startsWith('[') && !key.startsWith(';') && !key.startsWith('#')
                       && !key.startsWith(escapeOpen);
    return plain ? key : escape(key);
}

QByteArray encodeSectionName(const QByteArray &name)
{
    const bool plain = !holdsLineBreakOrNul(name) && !name.contains(']') && !hasBlankEnds(name)
                       && !name.startsWith(escapeOpen);
    return plain ? name : escape(name);
}

QByteArray decodeName(const QByteArray &token)
{
    return isEscaped(token) ? unescape(token) : token;
}

QByteArray decodeValue(const QByteArray &token)
{
    if (isEscaped(token))
        return unescape(token);
    if (isQuoted(token))
        return token.mid(1, token.size() - 2);
    return token;
}

// Folds a name for lookup without allocating for the usual short names.
class FoldedName
{
public:
    explicit FoldedName(const QByteArray &name)
        : m_bytes(name.size())
    {
        for (qsizetype i = 0; i < name.size(); ++i)
            m_bytes[i] = Cp1251::foldCase(name[i]);
    }
    QByteArray view() const { return QByteArray::fromRawData(m_bytes.data(), m_bytes.size()); }

private:
    QVarLengthArray<char, 128> m_bytes;
};

}

ProfileDocument ProfileDocument::parse(const QByteArray &bytes)
{
    ProfileDocument document;
    const char *cursor = bytes.constData();
    const char *const end = cursor + bytes.size();
    while (cursor < end) {
        const char *newline = static_cast<const char *>(std::memchr(cursor, '\n', end - cursor));
        const char *textEnd = newline ? newline : end;
        Line line;
        if (newline && textEnd > cursor && textEnd[-1] == '\r') {
            --textEnd;
            line.end = lineEnd;
        } else if (newline) {
            line.end = QByteArrayLiteral("\n");
        }
        line.text = QByteArray(cursor, textEnd - cursor);
        document.m_lines.append(std::move(line));
        cursor = newline ? newline + 1 : end;
    }
    document.reindex();
    return document;
}

QByteArray ProfileDocument::toBytes() const
{
    qsizetype size = 0;
    for (const Line &line : m_lines)
        size += line.text.size() + line.end.size();
    QByteArray bytes;
    bytes.reserve(size);
    for (const Line &line : m_lines) {
        bytes += line.text;
        bytes += line.end;
    }
    return bytes;
}

void ProfileDocument::reindex()
{
    m_sections.clear();
    m_sectionIndex.clear();
    for (qsizetype number = 0; number < m_lines.size(); ++number) {
        const QByteArray &text = m_lines[number].text;
        const char *begin = text.constData();
        const char *end = begin + text.size();
        while (begin < end && isBlank(*begin))
            ++begin;
        if (begin == end || *begin == ';' || *begin == '#')
            continue;
        if (*begin == '[') {
            const char *close = static_cast<const char *>(std::memchr(begin, ']', end - begin));
            Section section;
            section.name = decodeName(trimmed(begin + 1, close ? close : end));
            section.header = number;
            m_sections.append(std::move(section));
            continue;
        }
        if (m_sections.isEmpty())
            continue; // a key before any section belongs to none
        const char *equals = static_cast<const char *>(std::memchr(begin, '=', end - begin));
        if (!equals)
            continue;
        Section &section = m_sections.last();
        section.keys.append({decodeName(trimmed(begin, equals)), decodeValue(trimmed(equals + 1, end)), number});
    }
    // The first section or key of a name wins: index from the last to the first.
    for (qsizetype i = m_sections.size() - 1; i >= 0; --i) {
        m_sectionIndex.insert(Cp1251::foldCase(m_sections[i].name), i);
        Section &section = m_sections[i];
        for (qsizetype k = section.keys.size() - 1; k >= 0; --k)
            section.keyIndex.insert(Cp1251::foldCase(section.keys[k].name), k);
    }
}

const ProfileDocument::Section *ProfileDocument::find(const QByteArray &section) const
{
    const auto it = m_sectionIndex.constFind(FoldedName(section).view());
    return it == m_sectionIndex.constEnd() ? nullptr : &m_sections[*it];
}

std::optional<QByteArray> ProfileDocument::value(const QByteArray &section, const QByteArray &key) const
{
    const Section *found = find(section);
    if (!found)
        return std::nullopt;
    const auto it = found->keyIndex.constFind(FoldedName(key).view());
    if (it == found->keyIndex.constEnd())
        return std::nullopt;
    return found->keys[*it].value;
}

bool ProfileDocument::hasSection(const QByteArray &section) const
{
    return find(section) != nullptr;
}

QList<QByteArray> ProfileDocument::sectionNames() const
{
    QList<QByteArray> names;
    for (qsizetype i = 0; i < m_sections.size(); ++i) {
        if (m_sectionIndex.value(Cp1251::foldCase(m_sections[i].name)) == i)
            names.append(m_sections[i].name);
    }
    return names;
}

QList<QByteArray> ProfileDocument::keyNames(const QByteArray &section) const
{
    QList<QByteArray> names;
    if (const Section *found = find(section)) {
        for (qsizetype k = 0; k < found->keys.size(); ++k) {
            if (found->keyIndex.value(Cp1251::foldCase(found->keys[k].name)) == k)
                names.append(found->keys[k].name);
        }
    }
    return names;
}

QList<ProfileEntry> ProfileDocument::entries(const QByteArray &section) const
{
    QList<ProfileEntry> result;
    if (const Section *found = find(section)) {
        for (qsizetype k = 0; k < found->keys.size(); ++k) {
            const Key &key = found->keys[k];
            if (found->keyIndex.value(Cp1251::foldCase(key.name)) == k)
                result.append({key.name, key.value});
        }
    }
    return result;
}

void ProfileDocument::endLastLine(qsizetype line)
{
    if (line >= 0 && line < m_lines.size() && m_lines[line].end.isEmpty())
        m_lines[line].end = lineEnd;
}

void ProfileDocument::setValue(const QByteArray &section, const QByteArray &key, const QByteArray &value)
{
    // Kept incremental: a whole test is written one value at a time, so no change re-reads the file.
    const auto sectionIt = m_sectionIndex.constFind(FoldedName(section).view());
    if (sectionIt == m_sectionIndex.constEnd()) {
        endLastLine(m_lines.size() - 1);
        m_lines.append({'[' + encodeSectionName(section) + ']', lineEnd});
        m_lines.append({encodeKey(key) + '=' + encodeValue(value), lineEnd});
        Section added{section, m_lines.size() - 2, {{key, value, m_lines.size() - 1}}, {}};
        added.keyIndex.insert(Cp1251::foldCase(key), 0);
        m_sectionIndex.insert(Cp1251::foldCase(section), m_sections.size());
        m_sections.append(std::move(added));
        return;
    }

    const qsizetype sectionNumber = *sectionIt;
    Section &found = m_sections[sectionNumber];
    if (const auto keyIt = found.keyIndex.constFind(FoldedName(key).view()); keyIt != found.keyIndex.constEnd()) {
        Key &existing = found.keys[*keyIt]; // keeps the file's own spelling of the key
        m_lines[existing.line] = {encodeKey(existing.name) + '=' + encodeValue(value), lineEnd};
        existing.value = value;
        return;
    }

    const qsizetype after = found.keys.isEmpty() ? found.header : found.keys.last().line;
    endLastLine(after);
    m_lines.insert(after + 1, {encodeKey(key) + '=' + encodeValue(value), lineEnd});
    found.keyIndex.insert(Cp1251::foldCase(key), found.keys.size());
    found.keys.append({key, value, after + 1});
    for (qsizetype later = sectionNumber + 1; later < m_sections.size(); ++later) {
        ++m_sections[later].header;
        for (Key &moved : m_sections[later].keys)
            ++moved.line;
    }
}

void ProfileDocument::eraseSection(const QByteArray &section)
{
    const QByteArray folded = Cp1251::foldCase(section);
    QList<bool> erase(m_lines.size(), false);
    bool any = false;
    for (qsizetype i = 0; i < m_sections.size(); ++i) {
        if (Cp1251::foldCase(m_sections[i].name) != folded)
            continue;
        const qsizetype next = i + 1 < m_sections.size() ? m_sections[i + 1].header : m_lines.size();
        std::fill(erase.begin() + m_sections[i].header, erase.begin() + next, true);
        any = true;
    }
    if (!any)
        return;
    QList<Line> kept;
    kept.reserve(m_lines.size());
    for (qsizetype i = 0; i < m_lines.size(); ++i) {
        if (!erase[i])
            kept.append(std::move(m_lines[i]));
    }
    m_lines = std::move(kept);
    reindex();
}

void ProfileDocument::deleteKey(const QByteArray &section, const QByteArray &key)
{
    const Section *found = find(section);
    if (!found)
        return;
    const QByteArray folded = Cp1251::foldCase(key);
    QList<qsizetype> lines;
    for (const Key &candidate : found->keys) {
        if (Cp1251::foldCase(candidate.name) == folded)
            lines.append(candidate.line);
    }
    for (auto it = lines.crbegin(); it != lines.crend(); ++it)
        m_lines.removeAt(*it);
    if (!lines.isEmpty())
        reindex();
}
