#include "lessonviewer.h"

#include "rtfreader.h"
#include "theme.h"

LessonViewer::LessonViewer(QWidget *parent)
    : QTextBrowser(parent)
{
    setReadOnly(true);
    setOpenExternalLinks(true);
    QPalette colours = palette();
    colours.setColor(QPalette::Base, Theme::listColor);
    colours.setColor(QPalette::Text, Theme::listTextColor);
    setPalette(colours);
}

void LessonViewer::loadLesson(const QString &path)
{
    clear();
    RtfReader::load(path, *document());
}
