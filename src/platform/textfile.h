#pragma once

#include <QString>
#include <QStringList>
#include <optional>

// Plain text files ("Info.txt", the aphorisms): Windows-1251, or UTF-8 when the bytes are valid
// UTF-8 with letters beyond ASCII, since teachers on Linux write UTF-8.
namespace TextFile {

QString decode(const QByteArray &bytes);
// The text's lines, ended by CR LF, CR or LF; a line break at the very end adds no empty line.
QStringList lines(const QString &text);
// The file's lines, as above; nothing when it cannot be read, or is too large to be (InputLimits).
std::optional<QStringList> readLines(const QString &path);

}
