/*
 * Forms and checks file paths: joins with both separators made "/", finds on-disk entries
 * differing only in letter case, and tests stored or typed names for leaving their folder or
 * overrunning a file name's bytes.
 */
#include "paths.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

namespace Paths {

QString join(const QString &base, const QString &suffix)
{
    QString path = base + suffix;
    path.replace(u'\\', u'/');
    // One replace turns "///" into "//", so it repeats until no pair is left.
    while (path.contains(u"//"))
        path.replace(u"//"_qs, u"/"_qs);
    return path;
}

QString resolve(const QString &path)
{
    // An existing or empty path needs no search.
    if (path.isEmpty() || QFileInfo::exists(path))
        return path;

    const bool absolute = path.startsWith(u'/');
    // Skipping empty parts folds doubled separators; the leading "/" is put back in `resolved`.
    const QStringList parts = path.split(u'/', Qt::SkipEmptyParts);
    QString resolved = absolute ? u"/"_qs : QString();
    for (qsizetype i = 0; i < parts.size(); ++i) {
        const QString &part = parts[i];
        // An exact name is tried first, so when both "a.rtf" and "A.RTF" exist the one asked for
        // wins.
        QString candidate = resolved.isEmpty() || resolved.endsWith(u'/') ? resolved + part : resolved + u'/' + part;
        if (!QFileInfo::exists(candidate)) {
            // A relative path's first component is looked up in the current folder.
            const QDir folder(resolved.isEmpty() ? u"."_qs : resolved);
            const QStringList entries = folder.entryList(QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot);
            const auto match = std::find_if(entries.cbegin(), entries.cend(), [&](const QString &entry) {
                return entry.compare(part, Qt::CaseInsensitive) == 0;
            });
            // When any component has no match the caller gets the original path, never a partly
            // resolved one.
            if (match == entries.cend())
                return path;
            candidate = resolved.isEmpty() || resolved.endsWith(u'/') ? resolved + *match : resolved + u'/' + *match;
        }
        resolved = candidate;
    }
    return resolved;
}

bool isContained(const QString &relativeName)
{
    QString name = relativeName;
    name.replace(u'\\', u'/');
    // A drive form such as "C:x" counts as absolute too.
    if (name.trimmed().isEmpty() || QDir::isAbsolutePath(name) || (name.size() > 1 && name.at(1) == u':'))
        return false;
    const QStringList parts = name.split(u'/');
    // Only whole components are checked: "a..b" passes, "a/../b" does not.
    return !parts.contains(u".."_qs);
}

bool isPlainName(const QString &name)
{
    if (name == u"." || name == u"..")
        return false;
    return std::none_of(name.cbegin(), name.cend(), [](QChar c) {
        return c == u'/' || c == u'\\' || c.category() == QChar::Other_Control;
    });
}

bool fitsFileSystem(const QString &name)
{
    // ".<name>_ini.lock" is the longest: ten bytes more than the name.
    constexpr qsizetype longestName = 255 - 10;
    // Bytes are counted as QFile encodes names; under UTF-8 a Cyrillic letter takes two.
    return QFile::encodeName(name).size() <= longestName;
}

}
