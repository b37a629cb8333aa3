/*
 * Builds a module's catalogue by listing its folder afresh with fixed masks, hidden and system
 * files included. Lessons are sorted by caption, tests come from the Tests subfolder, media are
 * gathered mask by mask, and picture names drop their extension. A refresh redoes everything but
 * the pictures.
 */
#include "catalogue.h"

#include "captionorder.h"
#include "folderlisting.h"
#include "paths.h"


namespace {

const FolderListing::Kinds everyKind =
    FolderListing::Files | FolderListing::Folders | FolderListing::Hidden | FolderListing::System;

const QStringList mediaMasks = {u"*.wav*"_qs, u"*.mp3*"_qs, u"*.mp4*"_qs, u"*.avi*"_qs, u"*.mpg*"_qs};

QList<QFileInfo> listed(const QString &folder, const QString &mask)
{
    return FolderListing::list(folder, mask, everyKind);
}

void fillLessonsTestsMedia(const QString &modulePath, CatalogueLists &lists)
{
    for (const QFileInfo &found : listed(modulePath, u"*.rtf*"_qs))
        AddFileItem(lists.lessons, found, CatalogueIcon::Lesson, true);
    // Only lessons are sorted; tests and media keep the listing's order, and media come grouped by
    // mask in the order of mediaMasks.
    sortCaptions(lists.lessons);
    for (const QFileInfo &found : listed(Paths::resolve(Paths::join(modulePath, u"\\Tests"_qs)), u"*.ini*"_qs))
        AddFileItem(lists.tests, found, CatalogueIcon::Test, true);
    for (const QString &mask : mediaMasks) {
        for (const QFileInfo &found : listed(modulePath, mask))
            AddMediaItem(lists.media, found, CatalogueIcon::Media);
    }
}

}

void AddFileItem(QList<CatalogueItem> &list, const QFileInfo &found, int icon, bool cut)
{
    const QString name = found.fileName();
    // The cut drops the last four characters, so "Intro.rtf" gives "Intro"; the min keeps a name
    // shorter than four characters from being chopped past its start and leaves it empty instead.
    list.append({cut ? name.chopped(std::min<qsizetype>(4, name.size())) : name, icon});
}

void AddMediaItem(QList<CatalogueItem> &list, const QFileInfo &found, int icon)
{
    list.append({found.fileName(), icon});
}

void AddPictureName(QStringList &list, const QFileInfo &found)
{
    const QString name = found.fileName();
    list.append(name.chopped(std::min<qsizetype>(4, name.size())));
}

CatalogueLists FillCatalogue(const QString &modulePath)
{
    CatalogueLists lists;
    fillLessonsTestsMedia(modulePath, lists);
    for (const QFileInfo &found : listed(modulePath, u"*.jpg*"_qs))
        AddPictureName(lists.pictures, found);
    return lists;
}

CatalogueLists RefreshCatalogue(const QString &modulePath, const CatalogueLists &current)
{
    CatalogueLists lists;
    // The pictures are copied over, while the other three lists start empty and are filled again.
    lists.pictures = current.pictures;
    fillLessonsTestsMedia(modulePath, lists);
    return lists;
}

void sortCaptions(QList<CatalogueItem> &items)
{
    const CaptionOrder order;
    std::stable_sort(items.begin(), items.end(),
                     [&](const CatalogueItem &a, const CatalogueItem &b) { return order(a.text, b.text); });
}

