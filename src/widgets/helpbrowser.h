#pragma once

#include <QTextBrowser>

// The help document in a window of our own, for a computer where no application opens it: the
// guide's pictures shown and its links followed inside the window, links to the web handed to
// the desktop.
class HelpBrowser : public QTextBrowser
{
    Q_OBJECT

public:
    explicit HelpBrowser(QWidget *parent = nullptr);

    // Loads the document and shows the window in that state, over the other windows.
    void showDocument(const QString &path, Qt::WindowState state);
};
