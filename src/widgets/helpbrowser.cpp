/*
 * Opens a local document in a separate top-level browser window, titled after the document, and
 * brings it to the front.
 */
#include "helpbrowser.h"

#include <QScreen>
#include <QUrl>

HelpBrowser::HelpBrowser(QWidget *parent)
    : QTextBrowser(parent)
{
    setObjectName(u"helpBrowser"_qs);
    setWindowFlag(Qt::Window);
    setOpenExternalLinks(true);
    connect(this, &QTextBrowser::sourceChanged, this, [this] {
        // A document without a title of its own gets a fixed fallback title.
        setWindowTitle(documentTitle().isEmpty() ? u"Помощь"_qs : documentTitle());
    });
    if (const QScreen *screen = this->screen())
        resize(screen->availableGeometry().size() * 3 / 4);
}

void HelpBrowser::showDocument(const QString &path, Qt::WindowState state)
{
    setSource(QUrl::fromLocalFile(path));
    setWindowState(state);
    show();
    raise();
    activateWindow();
}
