#pragma once

#include "resultrecord.h"

#include <QList>
#include <QString>

// Every result entry of every learner of an installation: classes and learners in caption order,
// sections and entries in file order. It only reads; no file is changed, created or locked.
namespace ResultsReader {

// Fails with AppError when the installation has no "Users" folder.
QList<ResultRecord> readAll(const QString &appDir);

}
