#pragma once

#include <QFileInfo>
#include <QList>
#include <QString>

// Lists a folder's entries whose names match a wildcard mask ("*.rtf*", "*.*"), without regard to
// letter case. The entries come in the order a school's Windows computers listed them: by name,
// capital and small letters alike, letters compared by their place in the Windows-1251 code page
// (digits, then Latin, then Cyrillic with "Ё" before "А"). On Linux a name starting with "." is
// hidden; entries that are neither folders nor plain files count as system entries.
class FolderListing
{
public:
    enum Kind {
        Files = 0x1,
        Folders = 0x2,
        Hidden = 0x4,
        System = 0x8,
    };
    Q_DECLARE_FLAGS(Kinds, Kind)

    static QList<QFileInfo> list(const QString &folder, const QString &mask, Kinds kinds);
    static QStringList names(const QString &folder, const QString &mask, Kinds kinds);
    static bool matches(const QString &name, const QString &mask);
};

Q_DECLARE_OPERATORS_FOR_FLAGS(FolderListing::Kinds)
