#pragma once

#include <QDateTime>
#include <QImage>
#include <QList>
#include <QSize>
#include <QString>

// Pictures fitted into the boxes that show them: decoded no larger than the box needs (JPEG at a
// reduced scale), scaled smoothly to the fitted size, and kept, so that showing a picture again
// costs almost nothing. A picture changed on disk is read anew.
class PictureShelf
{
public:
    struct Fitted
    {
        QImage image;   // already at the size the box shows it
        QSize original; // the picture's own size, for placing it
    };

    static PictureShelf &instance();

    // Fails with AppError: "Cannot open file <path>", "Unknown picture file extension (.<ext>)",
    // or the decoder's message for a damaged picture.
    Fitted fitted(const QString &path, QSize box);
    // The same without the shelf: read and fitted every time.
    static Fitted load(const QString &path, QSize box);

private:
    struct Entry
    {
        QString path;
        QSize box;
        qint64 size;
        QDateTime modified;
        Fitted picture;
    };
    static constexpr qsizetype capacity = 16;
    QList<Entry> m_entries; // most recently shown last
};
