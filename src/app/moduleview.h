#pragma once

#include "catalogue.h"

#include <QRect>
#include <QString>

class LessonViewer;
class ModuleViewState;
class QLabel;
class QListWidget;
class TTest;

// What the main window and the workspace do alike with the chosen module's files: icon lists,
// lessons, pictures and tests, each named by a list entry (ModuleViewState finds its file).
namespace ModuleView {

// Replaces the list's items by the catalogue's; edited captions stay in the list only.
void fillIconList(QListWidget *list, const QList<CatalogueItem> &items, bool editable);

// Clears the viewer and shows the lesson; the view's lesson follows only a lesson that opened. A
// failure is reported.
void openLesson(LessonViewer *viewer, const QString &caption, ModuleViewState &view);
// The picture fitted into a box of that size at that offset; the picture's own size, or an empty
// size when it could not be shown (the failure is reported and the box keeps its picture).
QSize showPicture(QLabel *box, const QString &path, const QSize &area, const QPoint &offset);
// The test window over the whole screen, modally, with that test file and its opener.
void startTest(TTest &testWindow, const QString &testPath, bool fromWorkspace);

}
