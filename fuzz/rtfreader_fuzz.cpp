// Any bytes given to the RTF reader end in a document the viewer can lay out, never a crash or
// a hang.

#include "rtfreader.h"

#include <QGuiApplication>
#include <QTextDocument>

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
    document.setTextWidth(400);
    document.size();
    // Lets Qt's font cache drop fonts of invented names, as the viewer's event loop would.
    QCoreApplication::processEvents();
    return 0;
}
