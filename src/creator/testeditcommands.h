#pragma once

#include <QString>
#include <QStringList>

// The orbikan-tool commands that make and change tests, for teachers who script them. They use
// the creator's own engine, so each does exactly what the window would; a refusal or failure is
// an AppError with the window's message, and the command stops there.
namespace TestEditCommands {

// "test new FILE": the new test dialog's template; an existing file is refused.
int testNew(const QString &path);

// "test edit FILE OP...": the operations in order, each as the creator's button pressed on that
// node, and each written at once:
//   set SECTION KEY VALUE, add-question N, remove-question N, add-level N, remove-level N,
//   add-variant Q V, remove-variant Q V.
// All are read before the first is applied, so a mistyped operation changes nothing.
int testEdit(const QString &path, const QStringList &operations);

}
