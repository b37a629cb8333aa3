/*
 * Reads one learner's profile file in a single pass and appends a ResultRecord for each key of
 * each section after the first, parsing every entry with one SharedTexts for the whole file.
 * Section names, and key names grouped by section, are collected in NameHashes. If a name repeats,
 * or a section name does not encode back to its own bytes, the records this call added are removed
 * and false is returned.
 */
#include "resultsfilescan.h"

#include "cp1251.h"
#include "freshfile.h"
#include "inputlimits.h"
#include "namehashes.h"
#include "profiledocument.h"

#include <QFile>

bool ResultsFileScan::read(const QString &path, const QString &className, const QString &learner, QList<ResultRecord> &records)
{
    FreshFile file(QFile::encodeName(path));
    // A file that cannot be opened counts as done with no entries, so true is returned.
    if (!file.isOpen())
        return true;
    // Too large: false with nothing appended.
    if (file.stamp().size > InputLimits::largestFile(InputLimits::FileKind::Profile))
        return false;
    if (!file.readAll(m_bytes))
        return true;

    // Marks where this file's records begin, so a failed check below removes only them.
    const qsizetype before = records.size();
    NameHashes sectionNames;
    NameHashes keyNames;  // grouped by section
    qsizetype section = -1;
    QString module;
    SharedTexts texts;  // the titles and grades of the file
    bool sound = true;
    ProfileDocument::scan(m_bytes, [&](const ProfileLine &line) {
        if (!sound)
            return;
        if (line.kind == ProfileLine::Kind::Section) {
            sectionNames.add(line.name);
            // Section 0 is hashed but otherwise skipped; its keys fall to the check below.
            if (++section > 0) {
                module = Cp1251::decode(line.name);
                sound = Cp1251::encode(module) == line.name;
            }
            return;
        }
        if (section < 1)  // before any section, or in the first, which holds no results
            return;
        // Keys are hashed together with their section index, so the same key in two sections does
        // not count as a repeat.
        keyNames.add(line.name, quint64(section));
        ResultEntry entry{Cp1251::decode(line.name), Cp1251::decode(line.value)};
        ParsedResult parsed = ResultParser::parse(entry.key, entry.value, &texts);
        records.append({className, learner, module, std::move(entry), std::move(parsed)});
    });
    if (sound && sectionNames.allDifferent() && keyNames.allDifferent())
        return true;
    records.remove(before, records.size() - before);
    return false;
}
