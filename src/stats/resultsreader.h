#pragma once

#include "loadprogress.h"
#include "resultrecord.h"

#include <QList>
#include <QString>
#include <utility>

// Every result entry of every learner of an installation: classes and learners in caption order,
// sections and entries in file order. It only reads; no file is changed, created or locked.
namespace ResultsReader {

// Fails with AppError when the installation has no "Users" folder. Progress counts learners' files.
QList<ResultRecord> readAll(const QString &appDir, const LoadProgress &progress = {});
// The class folders, as class name and folder path, in caption order; fails like readAll.
QList<std::pair<QString, QString>> classFolders(const QString &appDir);

}
