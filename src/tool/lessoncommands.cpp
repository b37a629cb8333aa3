/*
 * Loads an RTF lesson into a QTextDocument and writes it out either as plain text or as one
 * self-contained HTML page. For plain text, frameLines walks the root frame and recurses into
 * nested frames, tableLines makes one tab-separated line per table row, and blockText renders one
 * paragraph. For HTML, embedPictures first points each picture at a data address holding a PNG of
 * it, and then the document's own HTML export is written. Both commands return 0 when they do not
 * throw.
 */
#include "lessoncommands.h"

#include "rtfreader.h"

#include <QBuffer>
#include <QTextDocument>
#include <QTextFrame>
#include <QTextImageFormat>
#include <QTextTable>
#include <QUrl>

namespace LessonCommands {

namespace {

const QString pictureText = u"[рисунок]"_qs;

// A paragraph as it reads: pictures named, capitals where the lesson asks for them, line breaks
// as line ends, soft hyphens unseen.
QString blockText(const QTextBlock &block)
{
    QString text;
    for (auto it = block.begin(); !it.atEnd(); ++it) {
        const QTextFragment fragment = it.fragment();
        const QTextCharFormat format = fragment.charFormat();
        if (format.isImageFormat()) {
            // An image fragment holds one character per picture shown, so a fragment of length 2
            // gives "[рисунок][рисунок]".
            text += QString(pictureText).repeated(fragment.length());
            continue;
        }
        // Capitals set by the format are absent from the stored text, so they are applied here.
        text += format.fontCapitalization() == QFont::AllUppercase ? fragment.text().toUpper() : fragment.text();
    }
    text.replace(QChar::LineSeparator, u'\n');
    text.remove(QChar::SoftHyphen);
    return text;
}

QStringList frameLines(const QTextFrame &frame);

// One line for a row: its cells' text, each on one line, separated by tabs.
QStringList tableLines(const QTextTable &table)
{
    QStringList lines;
    for (int row = 0; row < table.rows(); ++row) {
        QStringList cells;
        for (int column = 0; column < table.columns(); ++column) {
            const QTextTableCell cell = table.cellAt(row, column);
            // A cell spanning several columns is written once.
            if (cell.column() != column || cell.row() != row) {
                cells << QString();
                continue;
            }
            QStringList parts;
            for (auto it = cell.begin(); !it.atEnd(); ++it) {
                if (const QTextFrame *inner = it.currentFrame())
                    parts << frameLines(*inner);
                else
                    parts << blockText(it.currentBlock());
            }
            // Empty paragraphs are dropped, and tabs and line ends inside a cell become spaces, so
            // a cell cannot break its row's line or shift its columns.
            parts.removeAll(QString());
            cells << parts.join(u' ').replace(u'\t', u' ').replace(u'\n', u' ');
        }
        lines << cells.join(u'\t');
    }
    return lines;
}

QStringList frameLines(const QTextFrame &frame)
{
    // A table is a frame too, so it is tested for first.
    if (const auto *table = qobject_cast<const QTextTable *>(&frame))
        return tableLines(*table);
    QStringList lines;
    for (auto it = frame.begin(); !it.atEnd(); ++it) {
        if (const QTextFrame *inner = it.currentFrame())
            lines << frameLines(*inner);
        else
            lines << blockText(it.currentBlock());
    }
    return lines;
}

// Returns the caller's document, so loading and use fit in one expression.
QTextDocument *readLesson(const QString &path, QTextDocument &document)
{
    RtfReader::load(path, document);
    return &document;
}

// Points every picture at a data: address that holds it, so that the page needs no other file.
void embedPictures(QTextDocument &document)
{
    // A picture shown twice in a row is one fragment of two characters.
    struct Picture
    {
        int position;
        int length;
        QTextImageFormat format;
    };
    QList<Picture> pictures;
    // All positions are gathered before any format is changed, so the walk over fragments is not
    // disturbed by the edits.
    for (QTextBlock block = document.begin(); block.isValid(); block = block.next()) {
        for (auto it = block.begin(); !it.atEnd(); ++it) {
            if (it.fragment().charFormat().isImageFormat())
                pictures.append({it.fragment().position(), it.fragment().length(),
                                 it.fragment().charFormat().toImageFormat()});
        }
    }
    for (auto &[position, length, format] : pictures) {
        // The picture is looked up among the document's resources under its current name, saved as
        // PNG, and renamed to a base64 data address.
        const QImage image =
            document.resource(QTextDocument::ImageResource, QUrl(format.name())).value<QImage>();
        QBuffer png;
        png.open(QIODevice::WriteOnly);
        image.save(&png, "PNG");
        format.setName(u"data:image/png;base64,"_qs + QString::fromLatin1(png.data().toBase64()));
        QTextCursor cursor(&document);
        cursor.setPosition(position);
        // Selecting the fragment's whole length renames every repeat of the picture at once.
        cursor.setPosition(position + length, QTextCursor::KeepAnchor);
        cursor.setCharFormat(format);
    }
}

}

QString plainText(const QTextDocument &document)
{
    // No final line end here; text adds it when printing.
    return frameLines(*document.rootFrame()).join(u'\n');
}

int text(const QString &path, QTextStream &out)
{
    QTextDocument document;
    out << plainText(*readLesson(path, document)) << u'\n';
    return 0;
}

int html(const QString &path, QTextStream &out)
{
    QTextDocument document;
    embedPictures(*readLesson(path, document));
    out << document.toHtml();
    return 0;
}

}
