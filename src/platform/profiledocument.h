#pragma once

#include <QByteArray>
#include <QHash>
#include <QList>
#include <optional>

struct ProfileEntry
{
    QByteArray key;
    QByteArray value;
    friend bool operator==(const ProfileEntry &, const ProfileEntry &) = default;
};

// The text of one profile file, kept line by line so that a change rewrites only the lines it must
// and every other byte stays as it was. Section and key names compare without regard to case;
// a key before any section, comment lines (";" or "#") and lines without "=" are kept but not read.
//
// A name or value that a plain line cannot carry (NUL, CR, LF, blanks at either end, surrounding
// quotes, "=" in a key, "]" in a section name) is written as \"...", with those bytes as \HH;
// every ordinary name and value is written exactly as it is.
class ProfileDocument
{
public:
    static ProfileDocument parse(const QByteArray &bytes);
    QByteArray toBytes() const;

    std::optional<QByteArray> value(const QByteArray &section, const QByteArray &key) const;
    bool hasSection(const QByteArray &section) const;
    QList<QByteArray> sectionNames() const;
    QList<QByteArray> keyNames(const QByteArray &section) const;
    QList<ProfileEntry> entries(const QByteArray &section) const;

    void setValue(const QByteArray &section, const QByteArray &key, const QByteArray &value);
    void eraseSection(const QByteArray &section);
    void deleteKey(const QByteArray &section, const QByteArray &key);

private:
    struct Line
    {
        QByteArray text;
        QByteArray end; // "\r\n", "\n" or empty for a last line without one
    };
    struct Key
    {
        QByteArray name;
        QByteArray value;
        qsizetype line;
    };
    struct Section
    {
        QByteArray name;
        qsizetype header;
        QList<Key> keys;
        QHash<QByteArray, qsizetype> keyIndex; // folded name -> first key of that name
    };

    void reindex();
    const Section *find(const QByteArray &section) const;
    void endLastLine(qsizetype line);

    QList<Line> m_lines;
    QList<Section> m_sections;
    QHash<QByteArray, qsizetype> m_sectionIndex; // folded name -> first section of that name
};
