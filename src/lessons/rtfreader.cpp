/*
 * Replaces a document's content with lesson bytes: RTF goes through RtfParser twice, first a pass
 * that measures tables and then a build pass that is given those sizes inside one edit block. Any
 * other bytes are decoded as plain text, and the characters RtfParser::isNoCharacter rejects are
 * removed.
 */
#include "rtfreader.h"

#include "inputlimits.h"
#include "rtfparser.h"
#include "textfile.h"

#include <QTextCursor>
#include <QTextDocument>

namespace RtfReader {

const QString missingPictureText = u"Рисунок в формате, который программа не показывает"_qs;
const QString tooManyPicturesText = u"Рисунок не показан: рисунки урока вместе заняли бы слишком много памяти"_qs;

void read(const QByteArray &bytes, QTextDocument &document)
{
    // Undo is off while loading, and the caller's own setting comes back at the end.
    const bool undoRedo = document.isUndoRedoEnabled();
    document.setUndoRedoEnabled(false);
    document.clear();
    if (bytes.startsWith("{\\rtf")) {
        RtfParser measuring(document);
        measuring.parse(bytes);
        // One edit for the whole lesson: Qt otherwise rescans every table of the document
        // after each change to any of them.
        QTextCursor edit(&document);
        edit.beginEditBlock();
        RtfParser parser(document, measuring.tableSizes());
        parser.parse(bytes);
        edit.endEditBlock();
    } else {
        QString text = TextFile::decode(bytes);
        text.removeIf(RtfParser::isNoCharacter);
        document.setPlainText(text);
    }
    document.setUndoRedoEnabled(undoRedo);
}

void load(const QString &path, QTextDocument &document)
{
    // readFile throws before read() runs, so a file that cannot be read leaves the document
    // untouched.
    read(InputLimits::readFile(path, InputLimits::FileKind::Lesson), document);
}

}
