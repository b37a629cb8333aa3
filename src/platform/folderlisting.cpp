#include "folderlisting.h"

#include <QDir>
#include <QRegularExpression>

namespace {

// "*.*" takes every name, dotted or not, as it always has on Windows.
QRegularExpression maskPattern(const QString &mask)
{
    const QString wildcard = mask == u"*.*" ? u"*"_qs : mask;
    return QRegularExpression(QRegularExpression::wildcardToRegularExpression(wildcard),
                              QRegularExpression::CaseInsensitiveOption);
}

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
        const bool hidden = entry.fileName().startsWith(u'.');
        const bool folderEntry = entry.isDir();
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
    return found;
}

QStringList FolderListing::names(const QString &folder, const QString &mask, Kinds kinds)
{
    QStringList result;
    for (const QFileInfo &entry : list(folder, mask, kinds))
        result.append(entry.fileName());
    return result;
}
