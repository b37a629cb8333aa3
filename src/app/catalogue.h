#pragma once

#include <QFileInfo>
#include <QList>
#include <QString>
#include <QStringList>

struct CatalogueItem
{
    QString text;
    int icon = 0;
    friend bool operator==(const CatalogueItem &, const CatalogueItem &) = default;
};

// What a module folder offers, found by listing it with fixed masks each time: lessons (sorted),
// tests and media files (as listed, media by mask), and picture names. An entry's text is the
// only link back to its file.
struct CatalogueLists
{
    QList<CatalogueItem> lessons;
    QList<CatalogueItem> tests;
    QList<CatalogueItem> media;
    QStringList pictures;
};

namespace CatalogueIcon {
enum { Module = 0, Lesson = 1, Test = 2, Media = 3 };
}

void AddFileItem(QList<CatalogueItem> &list, const QFileInfo &found, int icon, bool cut);
void AddMediaItem(QList<CatalogueItem> &list, const QFileInfo &found, int icon);
void AddPictureName(QStringList &list, const QFileInfo &found);

// All four lists of the module folder.
CatalogueLists FillCatalogue(const QString &modulePath);
// Lessons, tests and media listed anew; the pictures stay as they were.
CatalogueLists RefreshCatalogue(const QString &modulePath, const CatalogueLists &current);

// Orders items by caption as people expect (CaptionOrder).
void sortCaptions(QList<CatalogueItem> &items);
