#pragma once

#include <QString>
#include <QTextStream>

class QTextDocument;

// orbikan-tool's lesson commands, for teachers who check or convert a lesson; each returns the
// exit status.
namespace LessonCommands {

// "lesson text FILE": what a reader of the lesson sees, as plain text: a paragraph a line, a table
// row a line with its cells separated by tabs, "[рисунок]" for each picture.
int text(const QString &path, QTextStream &out);
// "lesson html FILE": the lesson as one HTML page, its pictures inside it.
int html(const QString &path, QTextStream &out);

// The plain text `text` prints for a document.
QString plainText(const QTextDocument &document);

}
