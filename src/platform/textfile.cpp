/*
 * Turns file bytes into text and text into lines for the plain-text files, with byte order mark,
 * UTF-8 and Windows-1251 tried in that order.
 */
#include "textfile.h"

#include "cp1251.h"
#include "inputlimits.h"

#include <QFile>
#include <QStringDecoder>

namespace TextFile {

QString decode(const QByteArray &bytes)
{
    QByteArray content = bytes;
    // A UTF-8 byte order mark settles the encoding at once and is dropped.
    if (content.startsWith("\xEF\xBB\xBF"))
        return QString::fromUtf8(content.mid(3));
    const bool ascii = std::all_of(content.cbegin(), content.cend(),
                                   [](char c) { return static_cast<unsigned char>(c) < 0x80; });
    // Pure ASCII reads the same either way, so only data with a byte at or above 0x80 is tried as
    // UTF-8; any decoding error falls back to Windows-1251.
    if (!ascii) {
        QStringDecoder utf8(QStringDecoder::Utf8);
        const QString text = utf8.decode(content);
        if (!utf8.hasError())
            return text;
    }
    return Cp1251::decode(content);
}

QStringList lines(const QString &content)
{
    QString text = content;
    // CR LF becomes LF before lone CRs do, so "a\r\nb" gives two lines, not three.
    text.replace(u"\r\n"_qs, u"\n"_qs);
    text.replace(u'\r', u'\n');
    // Only one final break is dropped: "a\n\n" gives "a" and an empty line.
    if (text.endsWith(u'\n'))
        text.chop(1);
    if (text.isEmpty())
        return QStringList();
    return text.split(u'\n');
}

std::optional<QStringList> readLines(const QString &path)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly) || !InputLimits::sizeProblem(path, file.size(), InputLimits::FileKind::Text).isEmpty())
        return std::nullopt;
    return lines(decode(file.readAll()));
}

}
