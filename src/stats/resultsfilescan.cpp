#include "resultsfilescan.h"

#include "cp1251.h"
#include "freshfile.h"
#include "inputlimits.h"
#include "profiledocument.h"

#include <QFile>

#include <algorithm>
#include <vector>

namespace ResultsFileScan {

namespace {

constexpr quint64 hashBasis = 14695981039346656037ull;

// A name as the profile reader compares it, its letter case folded, as one number: two names that
// differ may share it, which costs no more than a file read the longer way.
quint64 foldedHash(QByteArrayView name, quint64 seed)
{
    quint64 hash = seed;
    for (const char c : name) {
        hash ^= static_cast<unsigned char>(Cp1251::foldCase(c));
        hash *= 1099511628211ull;
    }
    return hash;
}

bool allDifferent(std::vector<quint64> &hashes)
{
    std::sort(hashes.begin(), hashes.end());
    return std::adjacent_find(hashes.begin(), hashes.end()) == hashes.end();
}

}

bool read(const QString &path, const QString &className, const QString &learner, QList<ResultRecord> &records)
{
    FreshFile file(QFile::encodeName(path));
    if (!file.isOpen())
        return true;
    if (file.stamp().size > InputLimits::largestFile(InputLimits::FileKind::Profile))
        return false;
    QByteArray bytes;
    if (!file.readAll(bytes))
        return true;

    const qsizetype before = records.size();
    std::vector<quint64> sectionNames;
    std::vector<quint64> keyNames;  // each with the number of its section mixed in
    qsizetype section = -1;
    QString module;
    bool sound = true;
    ProfileDocument::scan(bytes, [&](const ProfileLine &line) {
        if (!sound)
            return;
        if (line.kind == ProfileLine::Kind::Section) {
            sectionNames.push_back(foldedHash(line.name, hashBasis));
            if (++section > 0) {
                module = Cp1251::decode(line.name);
                sound = Cp1251::encode(module) == line.name;
            }
            return;
        }
        if (section < 1)  // before any section, or in the first, which holds no results
            return;
        keyNames.push_back(foldedHash(line.name, hashBasis ^ (quint64(section) * 0x9E3779B97F4A7C15ull)));
        ResultEntry entry{Cp1251::decode(line.name), Cp1251::decode(line.value)};
        ParsedResult parsed = ResultParser::parse(entry.key, entry.value);
        records.append({className, learner, module, std::move(entry), std::move(parsed)});
    });
    if (sound && allDifferent(sectionNames) && allDifferent(keyNames))
        return true;
    records.remove(before, records.size() - before);
    return false;
}

}
