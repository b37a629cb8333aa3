/*
 * Holds a size limit per kind of input file and reads whole files within it. readFile() opens the
 * file, checks its size against largestFile() for its kind and throws AppError when it cannot be
 * opened or is too large. The message names the kind, the path and both sizes. The overload that
 * returns bytes wraps the one that fills a caller's buffer.
 */
#include "inputlimits.h"

#include "apperror.h"

#include <QFile>

#include <algorithm>

namespace InputLimits {

namespace {

QString kindName(FileKind kind)
{
    switch (kind) {
    case FileKind::Test:
        return u"Файл теста"_qs;
    case FileKind::Profile:
        return u"Файл"_qs;
    case FileKind::Lesson:
        return u"Файл урока"_qs;
    case FileKind::Picture:
        return u"Файл рисунка"_qs;
    case FileKind::Text:
        return u"Текстовый файл"_qs;
    }
    // Reached only by a value outside the enum.
    return u"Файл"_qs;
}

QString megabytes(qint64 bytes)
{
    // No decimals for an exact number of megabytes, one otherwise: two and a half megabytes show
    // as "2.5".
    return QString::number(double(bytes) / double(megabyte), 'f', bytes % megabyte == 0 ? 0 : 1);
}

}

qint64 largestFile(FileKind kind)
{
    switch (kind) {
    case FileKind::Test:
        return testFileBytes;
    case FileKind::Profile:
        return profileFileBytes;
    case FileKind::Lesson:
        return lessonFileBytes;
    case FileKind::Picture:
        return pictureFileBytes;
    case FileKind::Text:
        return textFileBytes;
    }
    return profileFileBytes;
}

QString sizeProblem(const QString &path, qint64 size, FileKind kind)
{
    const qint64 largest = largestFile(kind);
    // A file exactly at the limit is accepted.
    if (size <= largest)
        return {};
    return u"%1 «%2» слишком велик: %3 МБ, а допустимо не больше %4 МБ. Файл не прочитан."_qs
        .arg(kindName(kind), path, megabytes(size), megabytes(largest));
}

QByteArray readFile(const QString &path, FileKind kind)
{
    QByteArray bytes;
    readFile(path, kind, bytes);
    return bytes;
}

void readFile(const QString &path, FileKind kind, QByteArray &bytes)
{
    // The caller's buffer is emptied first, so it is empty whenever an error is thrown.
    bytes.resize(0);
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        throw AppError(u"Cannot open file "_qs + path);
    if (const QString problem = sizeProblem(path, file.size(), kind); !problem.isEmpty())
        throw AppError(problem);
    // No more than the size checked: a file that grows while it is read is cut there.
    bytes.resize(file.size());
    // A failed read returns -1 and leaves the buffer empty; a short read shrinks it to what was
    // read.
    bytes.resize(std::max<qint64>(file.read(bytes.data(), bytes.size()), 0));
}

}
