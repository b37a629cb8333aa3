#pragma once

#include "loadprogress.h"
#include "resultrecord.h"

#include <QFileInfo>
#include <QList>
#include <QString>
#include <functional>

// Every result entry of every learner of an installation: classes and learners in caption order,
// sections and entries in file order. It only reads; no file is changed, created or locked.
namespace ResultsReader {

// Fails with AppError when the installation has no "Users" folder. Progress counts learners' files.
QList<ResultRecord> readAll(const QString &appDir, const LoadProgress &progress = {});
// Visits the files that `filesOf` lists in each class folder, classes in caption order, and reports
// progress after each. Every folder is listed before the first visit, so that the progress knows
// the whole count. Fails like readAll.
void forEachClassFile(const QString &appDir, const std::function<QList<QFileInfo>(const QString &classFolder)> &filesOf,
                      const std::function<void(const QString &className, const QFileInfo &file)> &visit,
                      const LoadProgress &progress);

}
