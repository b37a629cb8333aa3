/*
 * Parses and edits the text of one profile file in place, keeping its bytes as they stand and
 * indexing only offsets into them. parse stores the bytes and index() fills the section and key
 * tables. Reads find a name by its case-folded hash and confirm it by reading the name back from
 * the text at each candidate offset. setValue splices the text and shifts the stored offsets,
 * while eraseSection and deleteKey rebuild the text and index it afresh. Two LastFound caches are
 * cleared on every splice and index, and let reads that walk a section in order skip the tables.
 */
#include "profiledocument.h"

#include "cp1251.h"
#include "linereader.h"
#include "numbers.h"

#include <algorithm>
#include <array>
#include <cstring>
#include <limits>

namespace {

using Offset = ProfileNameTable::Offset;

// Every line this code writes ends in CR LF, whatever the file's other lines use.
const QByteArray lineEnd = QByteArrayLiteral("\r\n");
// An escaped token opens with these two bytes and closes with a single quote as its last byte.
const QByteArray escapeOpen = QByteArrayLiteral("\\\"");
// The UTF-8 byte order mark; parse and scan start reading past it, and m_start keeps its length.
const QByteArray byteOrderMark = QByteArrayLiteral("\xEF\xBB\xBF");
// Offsets are 32-bit; ProfileFile refuses files anywhere near this size before they are read.
constexpr qsizetype largestIndexedText = std::numeric_limits<Offset>::max() - 1;

// Only space and tab count as blanks; any other whitespace byte stays part of a name or value.
bool isBlank(char c)
{
    return c == ' ' || c == '\t';
}

// An all-blank range gives an empty view.
QByteArrayView trimmed(const char *begin, const char *end)
{
    while (begin < end && isBlank(*begin))
        ++begin;
    while (end > begin && isBlank(end[-1]))
        --end;
    return QByteArrayView(begin, end - begin);
}

bool hasBlankEnds(const QByteArray &text)
{
    return !text.isEmpty() && (isBlank(text.front()) || isBlank(text.back()));
}

bool holdsLineBreakOrNul(const QByteArray &text)
{
    return text.contains('\0') || text.contains('\r') || text.contains('\n');
}

bool isQuoted(QByteArrayView text)
{
    // Either quote kind, the same at both ends: 'a' is quoted, "a' is not, and a lone " is too
    // short to be.
    return text.size() >= 2 && text.front() == text.back() && (text.front() == '"' || text.front() == '\'');
}

bool isEscaped(QByteArrayView text)
{
    // The closing quote first: names are read on every lookup, and hardly any ends in one.
    return text.size() >= 3 && text.back() == '"' && text.startsWith(escapeOpen);
}

// Example: a=b becomes \"a\3Db". The closing quote is found by position, so quotes and blanks
// inside stay as they are.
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

// Runs between the two-byte opener and the final quote. A backslash followed by two hex digits
// becomes one byte, and any other backslash is kept as it is. Traced on \"a\3D": size 7, end 6, so
// i=2 gives a, then i=3 reads 3 and D and gives =, for a=.
QByteArray unescape(QByteArrayView token)
{
    QByteArray result;
    const qsizetype end = token.size() - 1;
    for (qsizetype i = escapeOpen.size(); i < end; ++i) {
        // Both digits must lie before the closing quote.
        if (token[i] == '\\' && i + 2 < end) {
            const int high = Numbers::hexDigit(token[i + 1]);
            const int low = Numbers::hexDigit(token[i + 2]);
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

// Values may hold = and ] as they are, since a value is everything after a key's first =. Quoted
// values and values that begin with the escape opener are escaped, because decodeValue would
// otherwise strip or undo them.
QByteArray encodeValue(const QByteArray &value)
{
    const bool plain = !holdsLineBreakOrNul(value) && !hasBlankEnds(value) && !isQuoted(value)
                       && !value.startsWith(escapeOpen);
    return plain ? value : escape(value);
}

// A key that starts with [, ; or # would make partsOf read its line as a header or a comment. A
// key that holds = would end its name too early.
QByteArray encodeKey(const QByteArray &key)
{
    const bool plain = !holdsLineBreakOrNul(key) && !key.contains('=') && !hasBlankEnds(key)
                       && !key.startsWith('[') && !key.startsWith(';') && !key.startsWith('#')
                       && !key.startsWith(escapeOpen);
    return plain ? key : escape(key);
}

// A header's name ends at its first ], so a ] in a section name must be escaped; a leading ; is
// harmless after the [.
QByteArray encodeSectionName(const QByteArray &name)
{
    const bool plain = !holdsLineBreakOrNul(name) && !name.contains(']') && !hasBlankEnds(name)
                       && !name.startsWith(escapeOpen);
    return plain ? name : escape(name);
}

// The escape test comes first. An escaped token begins with a backslash, so it never passes
// isQuoted. Only values lose their quotes: a quoted name keeps them.
QByteArray decodeValue(QByteArrayView token)
{
    if (isEscaped(token))
        return unescape(token);
    if (isQuoted(token))
        return token.sliced(1, token.size() - 2).toByteArray();
    return token.toByteArray();
}

// A name as reads see it: a view of the text, or its escapes undone.
class Name
{
public:
    // m_view points either into the token or into the object's own m_decoded. Copying is deleted
    // because a copy's view would point into the source's m_decoded.
    explicit Name(QByteArrayView token)
        : m_view(token)
    {
        if (isEscaped(token)) {
            m_decoded = unescape(token);
            m_view = m_decoded;
        }
    }
    Name(const Name &) = delete;
    Name &operator=(const Name &) = delete;

    QByteArrayView view() const { return m_view; }
    QByteArray bytes() const { return m_view.toByteArray(); }

private:
    QByteArray m_decoded;
    QByteArrayView m_view;
};

// Cp1251::foldCase as a table at hand: names are folded byte by byte on every lookup.
unsigned char folded(char c)
{
    // Built once, on the first call.
    static const auto table = [] {
        std::array<unsigned char, 256> bytes{};
        for (int i = 0; i < 256; ++i)
            bytes[size_t(i)] = static_cast<unsigned char>(Cp1251::foldCase(char(i)));
        return bytes;
    }();
    return table[static_cast<unsigned char>(c)];
}

// FNV-1a over the folded bytes, so names that differ only in case hash alike. The seed lets each
// section give the same key name a different hash.
quint32 foldedHash(QByteArrayView name, quint32 seed = 2166136261u)
{
    quint32 hash = seed;
    for (const char c : name) {
        hash ^= folded(c);
        hash *= 16777619u;
    }
    // FNV's low bits are weak and the table scales the high ones; mix them all.
    hash ^= hash >> 15;
    hash *= 0x2c1b3c6du;
    hash ^= hash >> 12;
    return hash;
}

bool equalFolded(QByteArrayView a, QByteArrayView b)
{
    if (a.size() != b.size())
        return false;
    for (qsizetype i = 0; i < a.size(); ++i) {
        // Raw bytes are compared first, so only differing bytes go through the table.
        if (a[i] != b[i] && folded(a[i]) != folded(b[i]))
            return false;
    }
    return true;
}

// What a line is to a reader: a section header with its name, a key with its name and value
// (both still as written), or nothing that is read.
struct LineParts
{
    enum class Kind { Other, Header, Key } kind = Kind::Other;
    QByteArrayView name;
    QByteArrayView value;
};

// Comment marks count only at the first non-blank byte. A header without ] takes the rest of the
// line as its name, and text after the ] is dropped: "  [ Main ] x" is the header Main. A key's
// name ends at the first =, so "=v" is a key with an empty name. Any other line is Other.
LineParts partsOf(const QByteArray &text, const TextLine &line)
{
    const char *begin = text.constData() + line.begin;
    const char *end = text.constData() + line.textEnd;
    while (begin < end && isBlank(*begin))
        ++begin;
    if (begin == end || *begin == ';' || *begin == '#')
        return {};
    if (*begin == '[') {
        const auto *close = static_cast<const char *>(std::memchr(begin, ']', size_t(end - begin)));
        return {LineParts::Kind::Header, trimmed(begin + 1, close ? close : end), {}};
    }
    const auto *equals = static_cast<const char *>(std::memchr(begin, '=', size_t(end - begin)));
    if (!equals)
        return {};
    return {LineParts::Kind::Key, trimmed(begin, equals), trimmed(equals + 1, end)};
}

LineParts partsAt(const QByteArray &text, Offset offset)
{
    return partsOf(text, LineReader::at(text, qsizetype(offset)));
}

// The name of the header or key line at `offset` as written, the same as partsOf gives, read
// only as far as the name goes: lookups compare many names and no values.
QByteArrayView nameToken(const QByteArray &text, Offset offset)
{
    // `offset` is the start of a header or key line, as the tables hold.
    const char *position = text.constData() + offset;
    const char *end = text.constData() + text.size();
    while (position < end && isBlank(*position))
        ++position;
    const bool header = position < end && *position == '[';
    const char *begin = header ? position + 1 : position;
    const char stop = header ? ']' : '=';
    const char *nameEnd = begin;
    while (nameEnd < end && *nameEnd != stop && *nameEnd != '\n')
        ++nameEnd;
    // partsOf's range ends at textEnd, before the line break, so a CR just before the LF is left
    // out here as well.
    if (nameEnd < end && *nameEnd == '\n' && nameEnd > begin && nameEnd[-1] == '\r')
        --nameEnd;
    return trimmed(begin, nameEnd);
}

// How many different names some names can be at most: a name of no, one or two bytes can be only
// one of 1, 256 or 65536, so that a file of a million empty sections needs room for one.
class DistinctNames
{
public:
    // Example: 1000 sections with empty names give most() = 1, and 300 one-byte names give at most
    // 256.
    void add(qsizetype length) { ++(length < 3 ? m_short[length] : m_longer); }
    qsizetype most() const
    {
        return std::min<qsizetype>(m_short[0], 1) + std::min<qsizetype>(m_short[1], 256)
               + std::min<qsizetype>(m_short[2], 65536) + m_longer;
    }

private:
    qsizetype m_short[3] = {};
    qsizetype m_longer = 0;
};

// Mixes the section's number into the FNV starting value. The same key name in different sections
// then gets different hashes in the one key table.
quint32 keySeed(qsizetype section)
{
    return 2166136261u ^ (quint32(section) * 0x9E3779B9u);
}

}

ProfileDocument ProfileDocument::parse(const QByteArray &bytes)
{
    ProfileDocument document;
    document.m_text = bytes;
    // m_start must be set before index(), whose passes begin there.
    document.m_start = bytes.startsWith(byteOrderMark) ? byteOrderMark.size() : 0;
    document.index();
    return document;
}

// Three passes over the text, so that each table is sized once for what it can hold and never
// grows while the file is read: the section names are counted; the first section of each name is
// found, and the key names of those sections counted; then the keys are indexed.
void ProfileDocument::index()
{
    // Everything is cleared, so removeLines can call this again on rewritten text.
    m_sections.clear();
    m_sectionTable = ProfileNameTable();
    m_keyTable = ProfileNameTable();
    m_lastFoundSection.forget();
    m_lastFoundKey.forget();
    // Lines past the largest offset the tables can hold are neither indexed nor read.
    const qsizetype end = std::min(m_text.size(), largestIndexedText);
    const auto forEachLine = [&](const auto &visit) {
        for (qsizetype position = m_start; position < end;) {
            const TextLine line = LineReader::at(m_text, position);
            visit(line, partsOf(m_text, line));
            position = line.next;
        }
    };

    DistinctNames sectionNames;
    // The first pass only counts header name lengths, so the section table is reserved once, at
    // its largest possible size.
    forEachLine([&](const TextLine &, const LineParts &parts) {
        if (parts.kind == LineParts::Kind::Header)
            sectionNames.add(parts.name.size());
    });
    m_sectionTable.reserve(sectionNames.most());

    qsizetype readKeys = 0;
    DistinctNames keyNames;
    bool inReadSection = false;
    // The tables are given a way to get the hash of a stored offset from the text.
    const auto hashOfSection = [this](Offset header) { return sectionHash(header); };
    forEachLine([&](const TextLine &line, const LineParts &parts) {
        // Keys count only in a section read for the first time; keys of a repeated section are
        // never indexed.
        if (parts.kind == LineParts::Kind::Key && inReadSection) {
            keyNames.add(parts.name.size());
        } else if (parts.kind == LineParts::Kind::Header) {
            // Distinct key names are bounded per section and summed, since a name in two sections
            // takes two entries; the count restarts at each header.
            readKeys += keyNames.most();
            keyNames = DistinctNames();
            const Name name(parts.name);
            // Looks in the table being filled, so a header is read only if no earlier header has
            // its folded name: in [A] ... [a] the second is repeated.
            inReadSection = !findHeader(name.view());
            if (inReadSection)
                m_sectionTable.insert(foldedHash(name.view()), Offset(line.begin), hashOfSection);
        }
    });
    readKeys += keyNames.most();

    // Sorted into file order, a section's number is its index here.
    m_sections = m_sectionTable.offsets();
    std::sort(m_sections.begin(), m_sections.end());
    m_repeatsKeys.assign(m_sections.size(), false);
    m_keyTable.reserve(readKeys);
    qsizetype section = noSection;
    const auto hashOfKey = [this](Offset key) { return keyHash(key); };
    forEachLine([&](const TextLine &line, const LineParts &parts) {
        if (parts.kind == LineParts::Kind::Header) {
            const auto read = std::lower_bound(m_sections.cbegin(), m_sections.cend(), Offset(line.begin));
            section = read != m_sections.cend() && *read == Offset(line.begin) ? read - m_sections.cbegin() : noSection;
        } else if (parts.kind == LineParts::Kind::Key && section != noSection) {
            const Name name(parts.name);
            // Only the first line of a key name is indexed. The flag turns off the next-line
            // shortcut for that section.
            if (findKeyInTable(section, name.view()))
                m_repeatsKeys[size_t(section)] = true;
            else
                m_keyTable.insert(foldedHash(name.view(), keySeed(section)), Offset(line.begin), hashOfKey);
        }
    });
}

quint32 ProfileDocument::sectionHash(Offset header) const
{
    // The hash insert used, recomputed from the text through Name, so an escaped name hashes as
    // its decoded bytes.
    return foldedHash(Name(nameToken(m_text, header)).view());
}

quint32 ProfileDocument::keyHash(Offset line) const
{
    return foldedHash(Name(nameToken(m_text, line)).view(), keySeed(sectionOf(line)));
}

// The read section whose lines hold this key line: the last read header before it.
qsizetype ProfileDocument::sectionOf(Offset line) const
{
    const auto after = std::upper_bound(m_sections.cbegin(), m_sections.cend(), line);
    return after == m_sections.cbegin() ? noSection : qsizetype(after - m_sections.cbegin()) - 1;
}

std::optional<Offset> ProfileDocument::findHeader(QByteArrayView name) const
{
    // Different names may share a hash, so each candidate's name is read back and compared.
    return m_sectionTable.find(foldedHash(name), [&](Offset candidate) {
        return equalFolded(Name(nameToken(m_text, candidate)).view(), name);
    });
}

std::optional<qsizetype> ProfileDocument::findSection(QByteArrayView name) const
{
    if (const auto last = lastFoundSection(name))
        return last;
    const auto header = findHeader(name);
    if (!header)
        return std::nullopt;
    // The table holds only read headers, so the header is in m_sections and lower_bound gives its
    // number.
    const auto section = qsizetype(std::lower_bound(m_sections.cbegin(), m_sections.cend(), *header) - m_sections.cbegin());
    // Only the section number is used; the line part stays 0.
    m_lastFoundSection.remember(section, 0);
    return section;
}

// m_sections holds the first header of each name only, so a header there of that name is the one.
std::optional<qsizetype> ProfileDocument::lastFoundSection(QByteArrayView name) const
{
    const auto last = m_lastFoundSection.recall();
    // The name is compared again, so a remembered section answers only for its own name.
    if (!last || last->first >= qsizetype(m_sections.size())
        || !equalFolded(Name(nameToken(m_text, m_sections[size_t(last->first)])).view(), name))
        return std::nullopt;
    return last->first;
}

std::optional<Offset> ProfileDocument::findKey(qsizetype section, QByteArrayView name) const
{
    const auto line = findKeyLine(section, name);
    return line ? std::optional(Offset(line->begin)) : std::nullopt;
}

std::optional<TextLine> ProfileDocument::findKeyLine(qsizetype section, QByteArrayView name) const
{
    // A read that walks a section's keys in file order finds each key on the line after the last
    // one found, without a table lookup.
    auto line = keyAfterLastFound(section, name);
    if (!line) {
        const auto found = findKeyInTable(section, name);
        if (!found)
            return std::nullopt;
        line = LineReader::at(m_text, *found);
    }
    // Where a key name repeats, the next line could be a later duplicate, which reads must not
    // see, so the shortcut is not remembered there.
    if (!m_repeatsKeys[size_t(section)])
        m_lastFoundKey.remember(section, Offset(line->next));
    return line;
}

std::optional<TextLine> ProfileDocument::keyAfterLastFound(qsizetype section, QByteArrayView name) const
{
    const auto last = m_lastFoundKey.recall();
    if (!last || last->first != section)
        return std::nullopt;
    const qsizetype next = last->second;
    // The remembered line may lie at the end of the text or past the indexed part.
    if (next >= std::min(m_text.size(), largestIndexedText))
        return std::nullopt;
    const TextLine line = LineReader::at(m_text, next);
    const LineParts parts = partsOf(m_text, line);
    // A header line is never a Key, so a match here still lies in the same section.
    if (parts.kind != LineParts::Kind::Key || !equalFolded(Name(parts.name).view(), name))
        return std::nullopt;
    return line;
}

std::optional<Offset> ProfileDocument::findKeyInTable(qsizetype section, QByteArrayView name) const
{
    return m_keyTable.find(foldedHash(name, keySeed(section)), [&](Offset candidate) {
        // A key of another section can share the seeded hash; sectionOf rules it out.
        return equalFolded(Name(nameToken(m_text, candidate)).view(), name) && sectionOf(candidate) == section;
    });
}

void ProfileDocument::forEachLineOf(qsizetype section, const std::function<void(qsizetype line)> &visit) const
{
    // Starts on the line after the header and stops at the next header of any kind, repeated ones
    // included. Comments and blank lines are visited too.
    for (qsizetype position = LineReader::at(m_text, m_sections[size_t(section)]).next; position < m_text.size();) {
        const TextLine line = LineReader::at(m_text, position);
        if (partsOf(m_text, line).kind == LineParts::Kind::Header)
            return;
        visit(position);
        position = line.next;
    }
}

// An absent section or key gives nullopt, and a key with nothing after = gives an empty array.
std::optional<QByteArray> ProfileDocument::value(QByteArrayView section, QByteArrayView key) const
{
    const auto found = findSection(section);
    if (!found)
        return std::nullopt;
    const auto line = findKeyLine(*found, key);
    if (!line)
        return std::nullopt;
    return decodeValue(partsOf(m_text, *line).value);
}

bool ProfileDocument::hasSection(const QByteArray &section) const
{
    return findHeader(section).has_value();
}

QList<QByteArray> ProfileDocument::sectionNames() const
{
    QList<QByteArray> names;
    names.reserve(qsizetype(m_sections.size()));
    for (const Offset header : m_sections)
        names.append(Name(partsAt(m_text, header).name).bytes());
    return names;
}

QList<QByteArray> ProfileDocument::keyNames(const QByteArray &section) const
{
    QList<QByteArray> names;
    for (const ProfileEntry &entry : entries(section))
        names.append(entry.key);
    return names;
}

QList<ProfileEntry> ProfileDocument::entries(const QByteArray &section) const
{
    QList<ProfileEntry> result;
    const auto found = findSection(section);
    if (!found)
        return result;
    forEachLineOf(*found, [&](qsizetype line) {
        const LineParts parts = partsAt(m_text, Offset(line));
        if (parts.kind != LineParts::Kind::Key)
            return;
        const Name name(parts.name);
        // Only the line that reads see is listed for each key name; later duplicates are skipped.
        if (findKey(*found, name.view()) == Offset(line))
            result.append({name.bytes(), decodeValue(parts.value)});
    });
    return result;
}

void ProfileDocument::visit(const std::function<void(const ProfileLine &)> &visitor) const
{
    using Reach = ProfileLine::Reach;
    qsizetype section = noSection;
    for (qsizetype position = m_start; position < m_text.size();) {
        const TextLine line = LineReader::at(m_text, position);
        const LineParts parts = partsOf(m_text, line);
        position = line.next;
        if (parts.kind == LineParts::Kind::Other)
            continue;
        const Name name(parts.name);
        if (parts.kind == LineParts::Kind::Header) {
            // A header is read only if the table's header for its name is this very line.
            const bool read = findHeader(name.view()) == Offset(line.begin);
            section = read ? sectionOf(Offset(line.begin)) : noSection;
            visitor({ProfileLine::Kind::Section, read ? Reach::Read : Reach::Repeated, name.bytes(), {}});
            continue;
        }
        Reach reach = Reach::Ignored;
        // Keys before any header or under a repeated header stay Ignored.
        if (section != noSection)
            reach = findKey(section, name.view()) == Offset(line.begin) ? Reach::Read : Reach::Repeated;
        visitor({ProfileLine::Kind::Key, reach, name.bytes(), decodeValue(parts.value)});
    }
}

namespace {

// The bytes of a view without a copy, for as long as the view's text lives.
QByteArray rawBytes(QByteArrayView view)
{
    // QByteArray::fromRawData keeps a pointer to the bytes and copies nothing.
    return QByteArray::fromRawData(view.data(), view.size());
}

}

// Stray lines are those without = that are neither blank nor comments: "junk" counts one, "; note"
// and an empty line count none.
int ProfileDocument::scan(const QByteArray &bytes, const std::function<void(const ProfileLine &)> &visitor)
{
    using Reach = ProfileLine::Reach;
    int stray = 0;
    bool inSection = false;
    for (qsizetype position = bytes.startsWith(byteOrderMark) ? byteOrderMark.size() : 0; position < bytes.size();) {
        const TextLine line = LineReader::at(bytes, position);
        const LineParts parts = partsOf(bytes, line);
        position = line.next;
        if (parts.kind == LineParts::Kind::Other) {
            const QByteArrayView text = trimmed(bytes.constData() + line.begin, bytes.constData() + line.textEnd);
            stray += !text.isEmpty() && text.front() != ';' && text.front() != '#';
        } else if (parts.kind == LineParts::Kind::Header) {
            inSection = true;
            const Name name(parts.name);
            // Name's decoded copy lives only in this iteration, so the bytes passed here last only
            // for the visitor call.
            visitor({ProfileLine::Kind::Section, Reach::Read, rawBytes(name.view()), {}});
        } else {
            const Name name(parts.name);
            // Plain values are passed as views into `bytes`; quoted or escaped ones are decoded
            // into new arrays.
            const bool plainValue = !isEscaped(parts.value) && !isQuoted(parts.value);
            visitor({ProfileLine::Kind::Key, inSection ? Reach::Read : Reach::Ignored, rawBytes(name.view()),
                     plainValue ? rawBytes(parts.value) : decodeValue(parts.value)});
        }
    }
    return stray;
}

qint64 ProfileDocument::indexBytes() const
{
    // vector<bool> is counted as one bit per place of its capacity.
    return qint64(m_sections.capacity() * sizeof(Offset)) + qint64(m_repeatsKeys.capacity() / 8)
           + m_sectionTable.bytes() + m_keyTable.bytes();
}

// Offsets past the changed bytes move with them; the names and so the hashes stay.
void ProfileDocument::splice(qsizetype position, qsizetype removed, const QByteArray &inserted)
{
    // A change at the very end leaves no offsets behind it to move.
    const bool atEnd = position + removed == m_text.size();
    m_text.replace(position, removed, inserted);
    // Both caches are forgotten, since the offsets they hold may now be wrong.
    m_lastFoundKey.forget();
    m_lastFoundSection.forget();
    if (atEnd)
        return;
    const qint64 delta = inserted.size() - removed;
    // Offsets from the end of the removed range on move by delta, which may be negative. In
    // setValue's insertion, the next section's header at last.next moves, and the key line before
    // it does not.
    const Offset from = Offset(position + removed);
    for (Offset &header : m_sections) {
        if (header >= from)
            header = Offset(header + delta);
    }
    m_sectionTable.shift(from, delta);
    m_keyTable.shift(from, delta);
}

void ProfileDocument::setValue(const QByteArray &section, const QByteArray &key, const QByteArray &value)
{
    const QByteArray newLine = encodeKey(key) + '=' + encodeValue(value) + lineEnd;
    const auto found = findSection(section);
    if (!found) {
        // A missing section is appended. If the file's last line has no break, one is added first,
        // but not to a file holding only a byte order mark.
        if (m_text.size() > m_start && !m_text.endsWith('\n'))
            m_text += lineEnd;
        const Offset header = Offset(m_text.size());
        m_text += '[' + encodeSectionName(section) + ']' + lineEnd;
        const Offset line = Offset(m_text.size());
        m_text += newLine;
        // Appended at the end, the new header keeps m_sections sorted and takes the last number.
        m_sections.push_back(header);
        m_repeatsKeys.push_back(false);
        // The name is hashed as given, and sectionHash reads its encoded form back through Name,
        // so both give the same hash.
        m_sectionTable.insert(foldedHash(section), header, [this](Offset h) { return sectionHash(h); });
        m_keyTable.insert(foldedHash(key, keySeed(qsizetype(m_sections.size()) - 1)), line,
                          [this](Offset k) { return keyHash(k); });
        return;
    }

    // The whole line, break included, is replaced by one ending in CR LF, so a last line without a
    // break gains one.
    if (const auto existing = findKey(*found, key)) {
        // Keeps the file's own spelling of the key.
        const TextLine line = LineReader::at(m_text, *existing);
        const Name name(partsOf(m_text, line).name);
        splice(line.begin, line.next - line.begin, encodeKey(name.bytes()) + '=' + encodeValue(value) + lineEnd);
        return;
    }

    // After the section's last key, or its header when it has none.
    qsizetype after = m_sections[size_t(*found)];
    forEachLineOf(*found, [&](qsizetype line) {
        if (partsAt(m_text, Offset(line)).kind == LineParts::Kind::Key)
            after = line;
    });
    TextLine last = LineReader::at(m_text, after);
    // The last line of the file may have no break; one is added, so the new key starts its own
    // line.
    if (last.next == last.textEnd) {
        splice(last.next, 0, lineEnd);
        last.next += lineEnd.size();
    }
    splice(last.next, 0, newLine);
    // Inserted after the splice, which has already moved the entries from last.next on; inserted
    // earlier, the new entry would have been moved too.
    m_keyTable.insert(foldedHash(key, keySeed(*found)), Offset(last.next), [this](Offset k) { return keyHash(k); });
}

// Spans must be in file order and must not overlap. Bytes outside them are kept, the byte order
// mark included, and the shrunk text is indexed afresh.
void ProfileDocument::removeLines(const std::vector<std::pair<qsizetype, qsizetype>> &spans)
{
    if (spans.empty())
        return;
    QByteArray kept;
    kept.reserve(m_text.size());
    qsizetype position = 0;
    for (const auto &[begin, end] : spans) {
        kept += QByteArrayView(m_text).sliced(position, begin - position);
        position = end;
    }
    kept += QByteArrayView(m_text).sliced(position);
    m_text = kept;
    index();
}

// Every header of the folded name is erased, repeated ones too, with all lines up to the next
// header of another name, comments included.
void ProfileDocument::eraseSection(const QByteArray &section)
{
    std::vector<std::pair<qsizetype, qsizetype>> spans;
    bool erasing = false;
    for (qsizetype position = m_start; position < m_text.size();) {
        const TextLine line = LineReader::at(m_text, position);
        const LineParts parts = partsOf(m_text, line);
        if (parts.kind == LineParts::Kind::Header) {
            erasing = equalFolded(Name(parts.name).view(), section);
            if (erasing)
                spans.push_back({line.begin, line.next});
        } else if (erasing) {
            spans.back().second = line.next;
        }
        position = line.next;
    }
    removeLines(spans);
}

// Only the read section is searched, and every line of the key name in it is removed, duplicates
// included.
void ProfileDocument::deleteKey(const QByteArray &section, const QByteArray &key)
{
    const auto found = findSection(section);
    if (!found)
        return;
    std::vector<std::pair<qsizetype, qsizetype>> spans;
    forEachLineOf(*found, [&](qsizetype position) {
        const TextLine line = LineReader::at(m_text, position);
        const LineParts parts = partsOf(m_text, line);
        if (parts.kind == LineParts::Kind::Key && equalFolded(Name(parts.name).view(), key))
            spans.push_back({line.begin, line.next});
    });
    removeLines(spans);
}
