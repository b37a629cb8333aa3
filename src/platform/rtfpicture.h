#pragma once

#include <QByteArray>
#include <QByteArrayView>
#include <QImage>
#include <QSizeF>

// One picture embedded in RTF (\pict): its data, given as hex digits or after \binN, and the
// size it is shown at. PNG and JPEG pictures are drawn; metafiles and other formats are not.
class RtfPicture
{
public:
    // Inside the picture: the format words and \picwgoalN, \pichgoalN (twips), \picscalexN,
    // \picscaleyN (percent).
    void applyControlWord(QByteArrayView word, int parameter);
    void appendHex(QByteArrayView text);
    void appendBinary(QByteArrayView bytes);

    // The picture, and in `shownSize` its size on the page in pixels. Null for a format not drawn
    // here and for data that does not decode.
    QImage decode(QSizeF *shownSize) const;

private:
    enum class Format { Other, Png, Jpeg };

    QSizeF shownSize(const QSize &imageSize) const;

    Format m_format = Format::Other;
    QByteArray m_data;
    int m_pendingNibble = -1;
    int m_goalWidth = 0;
    int m_goalHeight = 0;
    int m_scaleX = 100;
    int m_scaleY = 100;
};
