#pragma once

#include <QByteArray>
#include <QByteArrayView>
#include <QImage>
#include <QSizeF>

// One picture embedded in RTF (\pict): its data, given as hex digits or after \binN, and the
// size it is shown at. PNG and JPEG pictures are drawn; metafiles and other formats are not, and
// take a placeholder of their size instead.
class RtfPicture
{
public:
    // Inside the picture: the format words, \picwN and \pichN (pixels, or hundredths of a
    // millimetre for a metafile), \picwgoalN and \pichgoalN (twips), \picscalexN and \picscaleyN
    // (percent).
    void applyControlWord(QByteArrayView word, int parameter);
    void appendHex(QByteArrayView text);
    void appendBinary(QByteArrayView bytes);
    // The box of the shape the picture fills, in twips; it decides the shown size when given.
    void setFrameSize(int widthTwips, int heightTwips);

    // The picture, and in `shownSize` its size on the page in pixels. Null for a format not drawn
    // here, for data that does not decode, and for a picture whose pixels would take more than
    // `budget` bytes (known from its header, before it is decoded; `overBudget` then says so);
    // `shownSize` then holds the size it would have had.
    QImage decode(QSizeF *shownSize, qint64 budget, bool *overBudget) const;

    // What stands in for a picture that cannot be drawn: an empty crossed-out box.
    static QImage placeholder(const QSizeF &shownSize);

private:
    enum class Format { Other, Png, Jpeg, Metafile };

    // `imageSize` in pixels; empty when the picture is not decoded.
    QSizeF shownSize(const QSize &imageSize) const;

    Format m_format = Format::Other;
    QByteArray m_data;
    int m_pendingNibble = -1;
    int m_width = 0;
    int m_height = 0;
    int m_goalWidth = 0;
    int m_goalHeight = 0;
    int m_scaleX = 100;
    int m_scaleY = 100;
    int m_frameWidth = 0;
    int m_frameHeight = 0;
};
