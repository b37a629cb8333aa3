/*
 * Collects one \pict group as the parser feeds it: format and size words, then data as hex digits
 * or raw bytes. It then works out the size on the page and decodes PNG with QImageReader or JPEG
 * with JpegDecoder. The shown size comes from the shape frame if one is set. Otherwise it comes
 * from the goal size, the decoded pixels or the declared size, in that order, scaled by the
 * percent words. Before any decoding, the pixel memory is checked against a byte budget using the
 * size read from the header.
 */
#include "rtfpicture.h"

#include "apperror.h"
#include "jpegdecoder.h"
#include "numbers.h"

#include <QBuffer>
#include <QImageReader>
#include <QPainter>

#include <algorithm>
#include <cmath>

namespace {

constexpr double twipsPerPixel = 15.0; // 1440 twips an inch, 96 pixels an inch
// A metafile's \picw and \pich are in hundredths of a millimetre; at 96 pixels an inch one pixel
// is about 26.46 of them.
constexpr double hundredthsOfMillimetrePerPixel = 2540.0 / 96.0;
// Every shown side is clamped to between 1 and this many pixels.
constexpr double largestSide = 10000.0;
// A picture that says nothing of its size.
constexpr double unknownSide = 32.0;
// Placeholders are drawn no larger and stretched to their size; a box needs no detail.
constexpr int largestPlaceholderSide = 256;
// A decoded picture's pixels, as QImage holds them.
constexpr qint64 bytesPerPixel = 4;

}

void RtfPicture::applyControlWord(QByteArrayView word, int parameter)
{
    if (word == "pngblip")
        m_format = Format::Png;
    else if (word == "jpegblip")
        m_format = Format::Jpeg;
    else if (word == "wmetafile" || word == "emfblip" || word == "pmmetafile")
        m_format = Format::Metafile;
    else if (word == "picw")
        m_width = parameter;
    else if (word == "pich")
        m_height = parameter;
    else if (word == "picwgoal")
        m_goalWidth = parameter;
    else if (word == "pichgoal")
        m_goalHeight = parameter;
    else if (word == "picscalex")
        m_scaleX = parameter;
    else if (word == "picscaley")
        m_scaleY = parameter;
}

void RtfPicture::appendHex(QByteArrayView text)
{
    for (const char c : text) {
        const int value = Numbers::hexDigit(c);
        // Whitespace, line breaks and any other non-hex character between digits are skipped.
        if (value < 0)
            continue;
        // An odd digit stays pending across calls, so a byte split over two text tokens still
        // pairs up: "4" then "F" gives 0x4F.
        if (m_pendingNibble < 0) {
            m_pendingNibble = value;
        } else {
            m_data += static_cast<char>(m_pendingNibble * 16 + value);
            m_pendingNibble = -1;
        }
    }
}

void RtfPicture::appendBinary(QByteArrayView bytes)
{
    m_data += bytes;
}

void RtfPicture::setFrameSize(int widthTwips, int heightTwips)
{
    m_frameWidth = widthTwips;
    m_frameHeight = heightTwips;
}

QSizeF RtfPicture::shownSize(const QSize &imageSize) const
{
    const auto side = [this](int frame, int goal, int declared, int decoded, int scale) {
        // A frame overrides everything, scale included: a frame of 1500 twips is shown at 100
        // pixels.
        if (frame > 0)
            return std::clamp(frame / twipsPerPixel, 1.0, largestSide);
        double base = unknownSide;
        if (goal > 0)
            base = goal / twipsPerPixel;
        else if (decoded > 0)
            base = decoded;
        else if (declared > 0)
            base = m_format == Format::Metafile ? declared / hundredthsOfMillimetrePerPixel : declared;
        // A scale of zero or less counts as 100 percent. For example, a goal of 3000 twips at 50
        // percent gives 200 × 0.5 = 100 pixels.
        const double percent = scale > 0 ? scale : 100;
        return std::clamp(base * percent / 100.0, 1.0, largestSide);
    };
    return QSizeF(side(m_frameWidth, m_goalWidth, m_width, imageSize.width(), m_scaleX),
                  side(m_frameHeight, m_goalHeight, m_height, imageSize.height(), m_scaleY));
}

QImage RtfPicture::decode(QSizeF *size, qint64 budget, bool *overBudget) const
{
    *overBudget = false;
    const auto fits = [&](QSize pixels) {
        *overBudget = qint64(pixels.width()) * pixels.height() * bytesPerPixel > budget;
        return !*overBudget;
    };
    if (m_format == Format::Png) {
        QBuffer data;
        data.setData(m_data);
        QImageReader reader(&data, "PNG");
        const QSize declared = reader.size();
        *size = shownSize(declared);
        // An unreadable header gives an invalid size, so nothing is read.
        if (declared.isValid() && fits(declared))
            return reader.read();
        return QImage();
    }
    if (m_format == Format::Jpeg) {
        try {
            const JpegDecoder decoder(m_data);
            const QSize declared = decoder.size();
            *size = shownSize(declared);
            // Decoded no larger than it is shown, at twice that in each direction at most.
            const QSize shown(int(std::ceil(size->width())), int(std::ceil(size->height())));
            // A 4000 × 3000 JPEG shown at 200 × 150 is checked at 400 × 300, the size it is
            // decoded to, not at its full size.
            if (fits(declared.boundedTo(shown * 2)))
                return decoder.decode(shown);
            return QImage();
        } catch (const AppError &) {
            // Broken data is a picture that cannot be drawn, like one in another format.
        }
    }
    *size = shownSize(QSize());
    return QImage();
}

QImage RtfPicture::placeholder(const QSizeF &shownSize)
{
    // The box is capped at 256 pixels a side and is at least 1 × 1, even for an empty shown size.
    const QSize size = shownSize.toSize().boundedTo(QSize(largestPlaceholderSide, largestPlaceholderSide))
                           .expandedTo(QSize(1, 1));
    QImage image(size, QImage::Format_RGB32);
    image.fill(QColor(240, 240, 240));
    QPainter painter(&image);
    painter.setPen(QColor(128, 128, 128));
    const QRect box = image.rect().adjusted(0, 0, -1, -1);
    painter.drawRect(box);
    painter.drawLine(box.topLeft(), box.bottomRight());
    painter.drawLine(box.topRight(), box.bottomLeft());
    return image;
}
