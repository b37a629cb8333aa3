#pragma once

#include <QByteArray>
#include <QString>

class QTextDocument;

// Reads the RTF of lessons into a QTextDocument for the read-only lesson viewer: text in the code
// page of its font or as \uN, character and paragraph formatting with the paragraph styles of the
// style sheet, tables nested or not, PNG and JPEG pictures, hyperlinks and bookmarks, and
// footnotes, which follow the text under a rule. Headers, footers, field codes and everything else
// a viewer does not show are skipped. Broken RTF is read as far as it makes sense; a picture that
// cannot be drawn leaves a crossed-out box of its size, and so do the pictures past the lesson's
// budget for decoded pictures. A hyperlink is kept only when it leads to a bookmark of the lesson
// or to a web page or mail address (LessonLink); the text of any other is plain text. No NUL and
// no U+FFFF ever reach the text.
//
// The lesson is read twice: first only to measure its tables, then into the document, each table
// made at its size at once (RtfDocumentBuilder).
namespace RtfReader {

// The tool tips of a picture's stand-in.
extern const QString missingPictureText;
extern const QString tooManyPicturesText;

// Replaces the document's content. Bytes that do not begin with "{\rtf" are shown as plain
// text, Windows-1251 or UTF-8.
void read(const QByteArray &bytes, QTextDocument &document);
// The same for a file; AppError "Cannot open file <path>" when it cannot be read, or the size
// problem of one too large to read (InputLimits), and the document is then left as it was.
void load(const QString &path, QTextDocument &document);

}
