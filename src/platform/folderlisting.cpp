/*
 * Filters a folder's entries by kind and by a case-insensitive wildcard, then sorts them by their
 * Windows-1251 bytes: first the upper-cased bytes, then the exact bytes. matches() uses the same
 * pattern builder, and names() reuses list(). Each name's sort key is computed once, before
 * sorting, rather than in every comparison.
 */
#include "folderlisting.h"

#include "cp1251.h"

#include <QDir>
#include <QRegularExpression>

#include <algorithm>

namespace {

// "*.*" takes every name, dotted or not, as it always has on Windows.
QRegularExpression maskPattern(const QString &mask)
{
    // wildcardToRegularExpression matches the whole name, so "*.rtf" does not take "a.rtf.bak".
    const QString wildcard = mask == u"*.*" ? u"*"_qs : mask;
    return QRegularExpression(QRegularExpression::wildcardToRegularExpression(wildcard),
                              QRegularExpression::CaseInsensitiveOption);
}

// Capitals first decide; names that differ only in letter case (which Windows cannot hold side by
// side, but Linux can) then keep one fixed order.
struct ListingKey
{
    QByteArray upper;
    QByteArray exact;

    explicit ListingKey(const QString &name)
        : exact(Cp1251::encode(name))
    {
        // "readme.txt" and "README.TXT" share upper bytes; the exact bytes then put "README.TXT"
        // first, as Latin capitals have the lower codes.
        upper = Cp1251::upperCase(exact);
    }
    bool operator<(const ListingKey &other) const
    {
        return upper != other.upper ? upper < other.upper : exact < other.exact;
    }
};

}

bool FolderListing::matches(const QString &name, const QString &mask)
{
    return maskPattern(mask).match(name).hasMatch();
}

QList<QFileInfo> FolderListing::list(const QString &folder, const QString &mask, Kinds kinds)
{
    const QRegularExpression pattern = maskPattern(mask);
    QList<QFileInfo> found;
    const QDir dir(folder);
    const QFileInfoList entries =
        dir.entryInfoList(QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot, QDir::Unsorted);
    for (const QFileInfo &entry : entries) {
        // On Linux a leading dot is the only sign of a hidden entry.
        const bool hidden = entry.fileName().startsWith(u'.');
        const bool folderEntry = entry.isDir();
        // Pipes, sockets and devices are neither folders nor files and count as system entries.
        const bool system = !folderEntry && !entry.isFile();
        if (hidden && !(kinds & Hidden))
            continue;
        if (system && !(kinds & System))
            continue;
        if (folderEntry && !(kinds & Folders))
            continue;
        if (!folderEntry && !system && !(kinds & Files))
            continue;
        if (pattern.match(entry.fileName()).hasMatch())
            found.append(entry);
    }
    QList<std::pair<ListingKey, QFileInfo>> keyed;
    keyed.reserve(found.size());
    for (const QFileInfo &entry : found)
        keyed.append({ListingKey(entry.fileName()), entry});
    std::sort(keyed.begin(), keyed.end(), [](const auto &a, const auto &b) { return a.first < b.first; });
    // `found` already has the right size, so the sorted entries are written back in place.
    for (qsizetype i = 0; i < keyed.size(); ++i)
        found[i] = keyed[i].second;
    return found;
}

QStringList FolderListing::names(const QString &folder, const QString &mask, Kinds kinds)
{
    QStringList result;
    for (const QFileInfo &entry : list(folder, mask, kinds))
        result.append(entry.fileName());
    return result;
}
