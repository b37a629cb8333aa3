/*
 * Collects one embedded picture's format words, size words and bytes while the RTF is read, then
 * turns them into an image and the pixel size it is shown at. Hex text and \binN data both land in
 * the same byte buffer, so the reader may feed either or both. decode only reads that buffer and
 * the stored words, so it is called once the picture's group has ended.
 */
#include "rtfpicture.h"

#include "apperror.h"
#include "jpegdecoder.h"

#include <cmath>

namespace {

constexpr double twipsPerPixel = 15.0; // 1440 twips an inch, 96 pixels an inch
// Upper bound in pixels on each shown side; the lower bound is one pixel, so an empty image still
// gets a drawable size.
constexpr double largestSide = 10000.0;

// Value of one hex digit in either case, or -1 for anything else; appendHex skips such characters,
// so spaces and line breaks inside the hex data do no harm.
int hexValue(char c)
{
    if (c >= '0' && c <= '9')
        return c - '0';
    if (c >= 'a' && c <= 'f')
        return c - 'a' + 10;
    if (c >= 'A' && c <= 'F')
        return c - 'A' + 10;
    return -1;
}

}

void RtfPicture::applyControlWord(QByteArrayView word, int parameter)
{
    if (word == "pngblip")
        m_format = Format::Png;
    else if (word == "jpegblip")
        m_format = Format::Jpeg;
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
        const int value = hexValue(c);
        if (value < 0)
            continue;
        // Two digits make one byte, the first being the high half: "3f" gives 0x3F. A digit left
        // over at the end of one text token waits in m_pendingNibble, so a pair split across two
        // tokens still joins.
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

QSizeF RtfPicture::shownSize(const QSize &imageSize) const
{
    // Each side is the goal in twips turned into pixels when one is given, else the image's own
    // pixels, then scaled by the percent. Example: \picwgoal3000 with \picscalex50 gives 3000 / 15
    // = 200, then 200 * 50 / 100 = 100 pixels. A goal or scale of zero or less falls back to the
    // image size or 100 percent.
    const auto side = [](int goal, int own, int scale) {
        const double base = goal > 0 ? goal / twipsPerPixel : own;
        const double percent = scale > 0 ? scale : 100;
        return std::clamp(base * percent / 100.0, 1.0, largestSide);
    };
    return QSizeF(side(m_goalWidth, imageSize.width(), m_scaleX), side(m_goalHeight, imageSize.height(), m_scaleY));
}

QImage RtfPicture::decode(QSizeF *size) const
{
    if (m_format == Format::Png) {
        const QImage image = QImage::fromData(m_data, "PNG");
        if (!image.isNull())
            *size = shownSize(image.size());
        return image;
    }
    if (m_format == Format::Jpeg) {
        try {
            const JpegDecoder decoder(m_data);
            *size = shownSize(decoder.size());
            // Decoded no larger than it is shown.
            return decoder.decode(QSize(int(std::ceil(size->width())), int(std::ceil(size->height()))));
        } catch (const AppError &) {
            // Broken data is a picture that cannot be drawn, like one in another format.
        }
    }
    return QImage();
}
