// Any bytes read as a profile file, and every change written through ProfileFile reads back as
// written: the changed value at once, every other value as it was, and all of them again when the
// bytes on disk are parsed anew. An untouched file is parsed and written out byte for byte, and
// its document holds no more beside the bytes than its bound: two and a half times their size.
//
// The script after the file is a list of changes: an operation byte (write, delete a key, erase a
// section), then the section, key and value, each a length byte and that many bytes.

#include "fuzzcheck.h"
#include "fuzzscript.h"

#include "cp1251.h"
#include "durablefile.h"
#include "profiledocument.h"
#include "profilefile.h"

#include <QFile>
#include <QMap>
#include <QTemporaryDir>

#include <algorithm>

namespace {

// Each change is a locked, durable replace of the file: a few dozen per input keep the fuzzer fast.
constexpr qsizetype changesPerInput = 32;

using Name = std::pair<QByteArray, QByteArray>; // section and key, letter case folded
using Values = QMap<Name, QByteArray>;

Values readable(const QList<QByteArray> &sections,
                const std::function<QList<ProfileEntry>(const QByteArray &)> &entries)
{
    Values values;
    for (const QByteArray &section : sections) {
        for (const ProfileEntry &entry : entries(section))
            values.insert({Cp1251::foldCase(section), Cp1251::foldCase(entry.key)}, entry.value);
    }
    return values;
}

Values readable(const ProfileFile &file)
{
    return readable(file.ReadSections(), [&](const QByteArray &section) { return file.ReadSectionValues(section); });
}

Values readable(const ProfileDocument &document)
{
    return readable(document.sectionNames(), [&](const QByteArray &section) { return document.entries(section); });
}

QByteArray bytesOnDisk(const QString &path)
{
    QFile file(path);
    require(file.open(QIODevice::ReadOnly), "the written file opens");
    return file.readAll();
}

struct Change
{
    enum Kind { Write, Delete, Erase } kind;
    QByteArray section;
    QByteArray key;
    QByteArray value;
};

// Without a script: every value written again reversed, and a value no plain line can carry
// added to every section.
QList<Change> ownScript(const ProfileFile &file)
{
    QList<Change> changes;
    for (const QByteArray &section : file.ReadSections()) {
        for (const ProfileEntry &entry : file.ReadSectionValues(section)) {
            QByteArray reversed = entry.value;
            std::reverse(reversed.begin(), reversed.end());
            changes.append({Change::Write, section, entry.key, reversed});
        }
        changes.append({Change::Write, section, " =[;key]\r", QByteArray("\"\0\n\\\"x\" ", 9)});
    }
    return changes;
}

QList<Change> changesOf(FuzzScript &script)
{
    QList<Change> changes;
    while (!script.atEnd()) {
        const auto kind = Change::Kind(script.byte() % 3);
        const QByteArray section = script.field();
        const QByteArray key = script.field();
        changes.append({kind, section, key, script.field()});
    }
    return changes;
}

void apply(ProfileFile &file, const Change &change, Values &expected)
{
    const QByteArray section = Cp1251::foldCase(change.section);
    switch (change.kind) {
    case Change::Write:
        file.WriteString(change.section, change.key, change.value);
        expected.insert({section, Cp1251::foldCase(change.key)}, change.value);
        require(file.ReadString(change.section, change.key, "\x01 missing") == change.value,
                "a written value reads back at once");
        break;
    case Change::Delete:
        file.DeleteKey(change.section, change.key);
        expected.remove({section, Cp1251::foldCase(change.key)});
        break;
    case Change::Erase:
        file.EraseSection(change.section);
        expected.removeIf([&](const auto &entry) { return entry.key().first == section; });
        break;
    }
}

}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    static QTemporaryDir folder;
    FuzzScript script(data, size);
    const ProfileDocument untouched = ProfileDocument::parse(script.file());
    require(untouched.toBytes() == script.file(), "an untouched file is kept byte for byte");
    require(untouched.indexBytes() <= script.file().size() * 5 / 2 + 64, "the parser stays within its memory bound");

    const QString path = folder.filePath(QStringLiteral("fuzzed.ini"));
    require(DurableFile::replace(path, script.file()), "the fuzzed file is written");
    ProfileFile file(path);
    Values expected = readable(file);
    const QList<Change> changes = script.hasScript() ? changesOf(script) : ownScript(file);
    for (const Change &change : changes.first(std::min(changes.size(), changesPerInput))) {
        apply(file, change, expected);
        require(readable(file) == expected, "a change leaves every other value as it was");
    }
    require(readable(ProfileDocument::parse(bytesOnDisk(path))) == expected, "the file on disk reads as written");
    return 0;
}
