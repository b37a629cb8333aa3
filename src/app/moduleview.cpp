/*
 * Carries out what the main window and the workspace do alike with a module's files: it fills icon
 * lists, opens lessons, fits pictures and runs tests modally. Lessons and pictures load inside
 * Messages::reporting.
 */
#include "moduleview.h"

#include "catalogueicons.h"
#include "lessonviewer.h"
#include "messages.h"
#include "moduleviewstate.h"
#include "picturefit.h"
#include "pictureshelf.h"
#include "ttest.h"

#include <QLabel>
#include <QListWidget>
#include <QScreen>

namespace ModuleView {

void fillIconList(QListWidget *list, const QList<CatalogueItem> &items, bool editable)
{
    list->clear();
    for (const CatalogueItem &item : items) {
        // Each item is created with the list as its parent, so the list owns it, and the clear
        // above deletes the earlier items.
        auto *entry = new QListWidgetItem(CatalogueIcons::icon(item.icon), item.text, list);
        if (editable)
            entry->setFlags(entry->flags() | Qt::ItemIsEditable);
    }
}

void openLesson(LessonViewer *viewer, const QString &caption, ModuleViewState &view)
{
    viewer->clear();
    Messages::reporting([&] {
        viewer->loadLesson(view.lessonPath(caption));
        view.setLessonShown(caption);
    });
}

QSize showPicture(QLabel *box, const QString &path, const QSize &area, const QPoint &offset)
{
    QSize original;
    Messages::reporting([&] {
        const PictureShelf::Fitted picture = PictureShelf::instance().fitted(path, area);
        box->setPixmap(QPixmap::fromImage(picture.image));
        box->setGeometry(FitPicture(picture.original, area.width(), area.height(), offset.x(), offset.y()));
        // original is set only after the pixmap and geometry are set, so it stays empty when
        // fitting fails.
        original = picture.original;
    });
    return original;
}

void startTest(TTest &testWindow, const QString &testPath, bool fromWorkspace)
{
    testWindow.setTest(testPath, fromWorkspace);
    // The window is sized to its screen before exec, because exec blocks until the test closes;
    // with no screen it keeps its geometry.
    if (const QScreen *screen = testWindow.screen())
        testWindow.setGeometry(screen->geometry());
    testWindow.exec();
}

}
