#pragma once

#include <QTextBrowser>

// The read-only viewer of lessons: rich text in the shared list colours, loaded from an RTF file
// through the one call every lesson viewer uses.
class LessonViewer : public QTextBrowser
{
    Q_OBJECT

public:
    explicit LessonViewer(QWidget *parent = nullptr);

    // Clears the viewer, then shows the lesson; fails with AppError when the file cannot be read,
    // leaving the viewer cleared.
    void loadLesson(const QString &path);
};
