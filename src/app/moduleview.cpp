#include "moduleview.h"

#include "appstate.h"
#include "catalogueicons.h"
#include "lessonviewer.h"
#include "messages.h"
#include "moduleviewstate.h"
#include "paths.h"
#include "picturefit.h"
#include "pictureshelf.h"
#include "ttest.h"

#include <QLabel>
#include <QListWidget>
#include <QScreen>

namespace ModuleView {

namespace {

QString moduleFile(const QString &name)
{
    return Paths::resolve(Paths::join(AppState::instance().ModulePath, u'\\' + name));
}

}

QString lessonPath(const QString &caption)
{
    return moduleFile(caption + u".rtf"_qs);
}

QString picturePath(const QString &entry)
{
    return moduleFile(entry + u".jpg"_qs);
}

QString mediaPath(const QString &caption)
{
    return moduleFile(caption);
}

QString testsFolder()
{
    return moduleFile(u"Tests"_qs);
}

void fillIconList(QListWidget *list, const QList<CatalogueItem> &items, bool editable)
{
    list->clear();
    for (const CatalogueItem &item : items) {
        auto *entry = new QListWidgetItem(CatalogueIcons::icon(item.icon), item.text, list);
        if (editable)
            entry->setFlags(entry->flags() | Qt::ItemIsEditable);
    }
}

void openLesson(LessonViewer *viewer, const QString &caption, ModuleViewState &view)
{
    viewer->clear();
    Messages::reporting([&] {
        viewer->loadLesson(lessonPath(caption));
        view.setLessonShown(caption);
    });
}

QSize showPicture(QLabel *box, const QString &entry, const QSize &area, const QPoint &offset)
{
    QSize original;
    Messages::reporting([&] {
        const PictureShelf::Fitted picture = PictureShelf::instance().fitted(picturePath(entry), area);
        box->setPixmap(QPixmap::fromImage(picture.image));
        box->setGeometry(FitPicture(picture.original, area.width(), area.height(), offset.x(), offset.y()));
        original = picture.original;
    });
    return original;
}

void startTest(TTest &testWindow, const QString &caption, bool fromWorkspace)
{
    testWindow.setTest(moduleFile(u"Tests\\"_qs + caption + u".ini"_qs), fromWorkspace);
    if (const QScreen *screen = testWindow.screen())
        testWindow.setGeometry(screen->geometry());
    testWindow.exec();
}

}
