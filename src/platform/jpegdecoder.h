#pragma once

#include <QByteArray>
#include <QImage>
#include <QSize>
#include <QString>

// Decodes the JPEG pictures of lessons, questions and window backgrounds with libjpeg-turbo.
// A picture shown in a box smaller than itself can be decoded at one of libjpeg's reduced
// scales (n/8), which skips most of the work for camera-sized photos. Every failure is an
// AppError with a Russian message; libjpeg never ends the program.
class JpegDecoder
{
public:
    // Pictures declaring more pixels than this are refused instead of exhausting memory.
    static constexpr qint64 maximumPixels = 100'000'000;

    // `name` is how the picture is called in messages (its file path, for one read from a file).
    explicit JpegDecoder(QByteArray bytes, QString name = QString());
    // The whole file; AppError "Cannot open file <path>" when it cannot be read.
    static JpegDecoder fromFile(const QString &path);

    // The size the picture declares, read from its header without decoding it.
    QSize size() const;
    // The picture as 32-bit RGB. With a valid `atLeast`, the smallest of the scales 1/8 .. 8/8 whose
    // result still covers `atLeast` in both directions: drawn into a box of that size it looks as
    // the whole picture would. Decode again when the box grows. Data cut short decodes as far as
    // it goes, the rest grey, as viewers show a picture still being copied.
    QImage decode(const QSize &atLeast = QSize()) const;

private:
    QByteArray m_bytes;
    QString m_name;
};
