/*
 * Reads every learner's result entries under the installation's Users folder. Class folders and
 * each class's .ini files are put in caption order, so records come class by class and learner by
 * learner. Each file is first read with one ResultsFileScan shared across all files. When that
 * answers false, the file is read again through ProfileFile and ResultsStore. forEachClassFile
 * lists all folders before the first visit, so progress has its total from the start.
 */
#include "resultsreader.h"

#include "apperror.h"
#include "captionorder.h"
#include "folderlisting.h"
#include "paths.h"
#include "resultsfilescan.h"

#include <QDir>
#include <QFileInfo>

#include <algorithm>

namespace ResultsReader {

namespace {

const QString userFileSuffix = u".ini"_qs;

// The plain "*.ini" files of a class folder in caption order of the surnames, the suffix in any
// letter case, so that "ПЕТРОВ.INI" copied from Windows is read too.
QList<QFileInfo> userFilesOf(const QString &classFolder)
{
    QList<QFileInfo> files = FolderListing::list(classFolder, u"*"_qs + userFileSuffix, FolderListing::Files);
    const CaptionOrder order;
    // Compares surnames without the suffix, so "Петров.ini" is ordered as "Петров". stable_sort
    // keeps the listing order for names that caption order counts equal.
    std::stable_sort(files.begin(), files.end(), [&order](const QFileInfo &a, const QFileInfo &b) {
        return order(a.fileName().chopped(userFileSuffix.size()), b.fileName().chopped(userFileSuffix.size()));
    });
    return files;
}

void readLearner(const QString &className, const QFileInfo &userFile, ResultsFileScan &scan, QList<ResultRecord> &records)
{
    const QString learner = userFile.fileName().chopped(userFileSuffix.size());
    // A scan that answers false has appended nothing, so the fallback below adds no duplicates.
    if (scan.read(userFile.filePath(), className, learner, records))
        return;
    // The fallback parses without SharedTexts.
    ProfileFile file(userFile.filePath());
    const ResultsStore store(file);
    for (const QString &module : store.resultModules()) {
        for (const ResultEntry &entry : store.entries(module))
            records.append({className, learner, module, entry, ResultParser::parse(entry.key, entry.value)});
    }
}

// The class folders, as class name and folder path, in caption order.
QList<std::pair<QString, QString>> classFolders(const QString &appDir)
{
    // A missing folder throws before anything is listed, so no progress is ever reported for it.
    const QString usersFolder = Paths::resolve(Paths::join(appDir, u"\\Users"_qs));
    if (!QFileInfo(usersFolder).isDir())
        throw AppError(u"Папка пользователей не найдена: %1"_qs.arg(QDir::toNativeSeparators(usersFolder)));
    QStringList classes = FolderListing::names(usersFolder, u"*"_qs, FolderListing::Folders);
    CaptionOrder::sort(classes);
    QList<std::pair<QString, QString>> folders;
    for (const QString &className : classes)
        folders.append({className, usersFolder + u'/' + className});
    return folders;
}

}

void forEachClassFile(const QString &appDir, const std::function<QList<QFileInfo>(const QString &classFolder)> &filesOf,
                      const std::function<void(const QString &className, const QFileInfo &file)> &visit,
                      const LoadProgress &progress)
{
    QList<std::pair<QString, QList<QFileInfo>>> classes;
    qsizetype total = 0;
    // All listing happens here, before any visit, so total is final.
    for (const auto &[className, folder] : classFolders(appDir)) {
        classes.append({className, filesOf(folder)});
        total += classes.last().second.size();
    }
    qsizetype done = 0;
    for (const auto &[className, files] : std::as_const(classes)) {
        for (const QFileInfo &file : files) {
            // done runs across classes: folders with 3 and 2 files report 1/5 through 5/5.
            visit(className, file);
            if (progress)
                progress(++done, total);
        }
    }
}

QList<ResultRecord> readAll(const QString &appDir, const LoadProgress &progress)
{
    QList<ResultRecord> records;
    // One scan for all files, so its buffer keeps its room from file to file.
    ResultsFileScan scan;
    forEachClassFile(
        appDir, userFilesOf,
        [&](const QString &className, const QFileInfo &userFile) { readLearner(className, userFile, scan, records); },
        progress);
    return records;
}

}
