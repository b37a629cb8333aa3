// Any bytes given to the RTF reader end in a document the viewer can lay out, never a crash or
// a hang; with no NUL or U+FFFF in its text, no link but to a bookmark, a web page or a mail
// address, and no more decoded pictures than the lesson's budget.

#include "fuzzcheck.h"

#include "inputlimits.h"
#include "lessonlink.h"
#include "rtfreader.h"

#include <QGuiApplication>
#include <QTextBlock>
#include <QTextDocument>
#include <QTextImageFormat>
#include <QUrl>

#include <cstddef>
#include <cstdint>

extern "C" int LLVMFuzzerInitialize(int *argc, char ***argv)
{
    // Laying out text needs fonts, and fonts need an application.
    qputenv("QT_QPA_PLATFORM", "offscreen");
    static QGuiApplication application(*argc, *argv);
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    QTextDocument document;
    RtfReader::read(QByteArray(reinterpret_cast<const char *>(data), qsizetype(size)), document);
    const QString text = document.toRawText();
    require(!text.contains(QChar(0)) && !text.contains(QChar(0xFFFF)), "no NUL or U+FFFF in the text");
    qint64 decoded = 0;
    for (QTextBlock block = document.begin(); block.isValid(); block = block.next()) {
        for (auto it = block.begin(); !it.atEnd(); ++it) {
            const QTextCharFormat format = it.fragment().charFormat();
            if (format.isAnchor() && !format.anchorHref().isEmpty())
                require(LessonLink::kindOf(format.anchorHref()) != LessonLink::Kind::Refused, "every link may be followed");
            if (format.isImageFormat() && format.toolTip().isEmpty()) {
                const QImage image = document.resource(QTextDocument::ImageResource, QUrl(format.toImageFormat().name())).value<QImage>();
                decoded += qint64(image.width()) * image.height() * 4;
            }
        }
    }
    require(decoded <= InputLimits::lessonPictureBytes, "decoded pictures stay within the lesson's budget");
    document.setTextWidth(400);
    document.size();
    // Lets Qt's font cache drop fonts of invented names, as the viewer's event loop would.
    QCoreApplication::processEvents();
    return 0;
}
