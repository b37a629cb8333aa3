#pragma once

#include "linereader.h"
#include "profilenametable.h"

#include <QByteArray>
#include <QByteArrayView>
#include <QList>
#include <atomic>
#include <functional>
#include <optional>
#include <vector>

struct ProfileEntry
{
    QByteArray key;
    QByteArray value;
    friend bool operator==(const ProfileEntry &, const ProfileEntry &) = default;
};

// A section header or a key line as the file holds it, and whether reads see it.
struct ProfileLine
{
    enum class Kind { Section, Key };
    enum class Reach {
        Read,
        Repeated,  // a section, or a key of its section, of a name that came before: the first is read
        Ignored,   // a key before any section, or in a repeated section
    };
    Kind kind;
    Reach reach;
    QByteArray name;
    QByteArray value; // of a key
};

// The text of one profile file, kept as its bytes so that a change rewrites only the lines it
// must and every other byte stays as it was. Section and key names compare without regard to
// case; the first section of a name is the one read, and in it the first key of a name. A key
// before any section, comment lines (";" or "#") and lines without "=" are kept but not read, and
// so is a UTF-8 byte order mark at the start of the file.
//
// Beside the text the document keeps only the offsets of the sections and keys it reads, in hash
// tables sized once for what the file can hold: however the file is made, millions of empty
// sections included, they take at most two and a half times its size (indexBytes), and far less
// for files of ordinary lines.
//
// A name or value that a plain line cannot carry (NUL, CR, LF, blanks at either end, surrounding
// quotes, "=" in a key, "]" in a section name) is written as \"...", with those bytes as \HH;
// every ordinary name and value is written exactly as it is.
class ProfileDocument
{
public:
    static ProfileDocument parse(const QByteArray &bytes);
    QByteArray toBytes() const { return m_text; }

    std::optional<QByteArray> value(QByteArrayView section, QByteArrayView key) const;
    bool hasSection(const QByteArray &section) const;
    QList<QByteArray> sectionNames() const;
    QList<QByteArray> keyNames(const QByteArray &section) const;
    QList<ProfileEntry> entries(const QByteArray &section) const;
    // Every section header and key line in file order, those that reads do not see included.
    void visit(const std::function<void(const ProfileLine &)> &visitor) const;

    void setValue(const QByteArray &section, const QByteArray &key, const QByteArray &value);
    void eraseSection(const QByteArray &section);
    void deleteKey(const QByteArray &section, const QByteArray &key);

    // Every section header and key line of the bytes in file order, as visit() gives them, without
    // parsing them into a document: nothing is indexed, so nothing tells which of them reads see.
    // Each comes as read, but a key before any section, which comes as ignored. Gives the number
    // of the other lines that are neither blank nor a comment, which no read sees either. For a
    // reader that keeps its own account of repeated names, and reads a school's files at once.
    // The names and values given may point into `bytes` and live only during the call: the
    // visitor copies (QByteArray(data, size)) what it keeps.
    static int scan(const QByteArray &bytes, const std::function<void(const ProfileLine &)> &visitor);

    // What the document holds beyond the file's own bytes: its offsets.
    qint64 indexBytes() const;

private:
    using Offset = ProfileNameTable::Offset;
    static constexpr qsizetype noSection = -1;

    void index();
    std::optional<Offset> findHeader(QByteArrayView name) const;
    // The number of the read section of that name, in file order.
    std::optional<qsizetype> findSection(QByteArrayView name) const;
    std::optional<Offset> findKey(qsizetype section, QByteArrayView name) const;
    std::optional<Offset> findKeyInTable(qsizetype section, QByteArrayView name) const;
    // The key's line, split: reads that go on to its value need not find the line's end again.
    std::optional<TextLine> findKeyLine(qsizetype section, QByteArrayView name) const;
    std::optional<TextLine> keyAfterLastFound(qsizetype section, QByteArrayView name) const;
    std::optional<qsizetype> lastFoundSection(QByteArrayView name) const;
    quint32 sectionHash(Offset header) const;
    quint32 keyHash(Offset line) const;
    qsizetype sectionOf(Offset line) const;
    // The lines after the section's header, up to the next header of any section.
    void forEachLineOf(qsizetype section, const std::function<void(qsizetype line)> &visit) const;
    void splice(qsizetype position, qsizetype removed, const QByteArray &inserted);
    void removeLines(const std::vector<std::pair<qsizetype, qsizetype>> &spans);

    QByteArray m_text;
    qsizetype m_start = 0; // past a byte order mark
    std::vector<Offset> m_sections; // the header of the first section of each name, in file order
    ProfileNameTable m_sectionTable; // folded name -> header
    ProfileNameTable m_keyTable;     // section and folded key name -> the first key line of that name
    std::vector<bool> m_repeatsKeys; // of each read section: a key name stands in it twice

    // What a lookup found last: reads tend to stay in one section and walk it in the file's order,
    // so that section, and the line after the key found, are tried before the tables, whose
    // lookups cost a hash and in a large file a cache miss each. Atomic, since documents are
    // shared by readers; a copy starts without one.
    class LastFound
    {
    public:
        LastFound() = default;
        LastFound(const LastFound &) {}
        LastFound &operator=(const LastFound &)
        {
            forget();
            return *this;
        }

        void remember(qsizetype section, Offset line) const
        {
            m_packed.store(quint64(section) << 32 | line, std::memory_order_relaxed);
        }
        void forget() const { m_packed.store(none, std::memory_order_relaxed); }
        std::optional<std::pair<qsizetype, Offset>> recall() const
        {
            const quint64 packed = m_packed.load(std::memory_order_relaxed);
            if (packed == none)
                return std::nullopt;
            return std::pair(qsizetype(packed >> 32), Offset(packed));
        }

    private:
        static constexpr quint64 none = ~quint64(0);
        mutable std::atomic<quint64> m_packed{none};
    };
    LastFound m_lastFoundSection; // the section's number; no line
    LastFound m_lastFoundKey;     // the line after the key found and the number of its section, when the section repeats no key
};
