/*
 * Shows an RTF lesson read-only and sends every clicked link through followLink, which scrolls to
 * bookmarks, hands outside links to a replaceable opener and drops the rest.
 */
#include "lessonviewer.h"

#include "lessonlink.h"
#include "rtfreader.h"
#include "theme.h"

#include <QDesktopServices>

LessonViewer::LessonViewer(QWidget *parent)
    : QTextBrowser(parent), m_openLink([](const QUrl &link) { QDesktopServices::openUrl(link); })
{
    setReadOnly(true);
    // Every link goes through followLink; the browser itself opens none.
    setOpenLinks(false);
    Theme::paintAsList(this);
    connect(this, &QTextBrowser::anchorClicked, this, &LessonViewer::followLink);
}

void LessonViewer::loadLesson(const QString &path)
{
    // Cleared first, so a failed load leaves nothing of the previous lesson.
    clear();
    RtfReader::load(path, *document());
}

void LessonViewer::setLinkOpener(LinkOpener opener)
{
    m_openLink = std::move(opener);
}

void LessonViewer::followLink(const QUrl &link)
{
    switch (LessonLink::kindOf(link.toString())) {
    case LessonLink::Kind::Bookmark:
        scrollToAnchor(link.fragment());
        break;
    case LessonLink::Kind::Outside:
        m_openLink(link);
        break;
    // A refused link does nothing, and with setOpenLinks off the browser loads nothing from it
    // either.
    case LessonLink::Kind::Refused:
        break;
    }
}
