#pragma once

#include <QTextBrowser>
#include <QUrl>

#include <functional>

// The read-only viewer of lessons: rich text in the shared list colours, loaded from an RTF file
// through the one call every lesson viewer uses. A link to a bookmark of the lesson scrolls to
// it; a link to a web page or mail address is handed to the desktop; no other link is followed,
// and nothing is ever loaded into the viewer from a link.
class LessonViewer : public QTextBrowser
{
    Q_OBJECT

public:
    using LinkOpener = std::function<void(const QUrl &link)>;

    explicit LessonViewer(QWidget *parent = nullptr);

    // Clears the viewer, then shows the lesson; fails with AppError when the file cannot be read,
    // leaving the viewer cleared.
    void loadLesson(const QString &path);
    // What opens a web page or mail address: the desktop's default application unless set.
    void setLinkOpener(LinkOpener opener);

private:
    void followLink(const QUrl &link);

    LinkOpener m_openLink;
};
