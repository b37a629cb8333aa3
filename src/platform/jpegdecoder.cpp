#include "jpegdecoder.h"

#include "apperror.h"
#include "inputlimits.h"

#include <QSysInfo>

#include <csetjmp>
#include <cstdio>
#include <jpeglib.h>

namespace {

// A progressive file can ask for thousands of scans, each a pass over the whole picture; no
// real encoder writes more than a few dozen.
constexpr int maximumScans = 500;

enum class Outcome { Decoded, Corrupt, TooLarge };

// libjpeg reports a fatal error by calling error_exit, which must not return; it jumps back
// into decompress() instead. No C++ object with a destructor lives between the two.
struct ErrorManager
{
    jpeg_error_mgr base;
    jmp_buf jump;
    volatile Outcome outcome;
};

void jumpBack(j_common_ptr info)
{
    auto *manager = reinterpret_cast<ErrorManager *>(info->err);
    std::longjmp(manager->jump, 1);
}

// Warnings (data cut short, a bad marker skipped) leave libjpeg to recover as it can.
void ignoreMessage(j_common_ptr, int) {}

void limitScans(j_common_ptr info)
{
    const auto *decompressor = reinterpret_cast<j_decompress_ptr>(info);
    if (decompressor->input_scan_number > maximumScans) {
        reinterpret_cast<ErrorManager *>(info->err)->outcome = Outcome::Corrupt;
        jumpBack(info);
    }
}

// The smallest scale whose output still covers the wanted size; the whole picture without one.
void chooseScale(jpeg_decompress_struct &info, const QSize &atLeast)
{
    info.scale_denom = 8;
    for (unsigned numerator = 1; numerator <= 8; ++numerator) {
        info.scale_num = numerator;
        jpeg_calc_output_dimensions(&info);
        if (!atLeast.isValid())
            continue;
        if (info.output_width >= JDIMENSION(atLeast.width()) && info.output_height >= JDIMENSION(atLeast.height()))
            return;
    }
}

// CMYK rows decoded in place into the same 32-bit pixels. Files with an Adobe marker store the
// inks inverted, as Photoshop writes them.
void convertCmykRow(uchar *row, JDIMENSION width, bool inverted)
{
    for (JDIMENSION x = 0; x < width; ++x) {
        uchar *pixel = row + 4 * x;
        int c = pixel[0], m = pixel[1], y = pixel[2], k = pixel[3];
        if (!inverted) {
            c = 255 - c;
            m = 255 - m;
            y = 255 - y;
            k = 255 - k;
        }
        reinterpret_cast<QRgb *>(row)[x] = qRgb(c * k / 255, m * k / 255, y * k / 255);
    }
}

bool tooLarge(const jpeg_decompress_struct &info)
{
    return qint64(info.image_width) * qint64(info.image_height) > JpegDecoder::maximumPixels;
}

// Reads the header, and the pixels too when `image` is given. Kept free of C++ objects with
// destructors so that the jump back from libjpeg skips nothing that needs cleaning up.
Outcome decompress(const QByteArray &bytes, const QSize &atLeast, QSize *declared, QImage *image)
{
    jpeg_decompress_struct info;
    ErrorManager errors;
    info.err = jpeg_std_error(&errors.base);
    errors.base.error_exit = jumpBack;
    errors.base.emit_message = ignoreMessage;
    errors.outcome = Outcome::Corrupt;
    jpeg_progress_mgr progress;
    progress.progress_monitor = limitScans;

    jpeg_create_decompress(&info);
    if (setjmp(errors.jump)) {
        jpeg_destroy_decompress(&info);
        return errors.outcome;
    }
    info.progress = &progress;
    jpeg_mem_src(&info, reinterpret_cast<const unsigned char *>(bytes.constData()),
                 static_cast<unsigned long>(bytes.size()));
    jpeg_read_header(&info, TRUE);
    *declared = QSize(int(info.image_width), int(info.image_height));
    if (tooLarge(info)) {
        errors.outcome = Outcome::TooLarge;
        jumpBack(reinterpret_cast<j_common_ptr>(&info));
    }
    if (!image) {
        jpeg_destroy_decompress(&info);
        return Outcome::Decoded;
    }

    const bool cmyk = info.jpeg_color_space == JCS_CMYK || info.jpeg_color_space == JCS_YCCK;
    // QImage::Format_RGB32 keeps 0xffRRGGBB in native byte order.
    const J_COLOR_SPACE rgb32 = QSysInfo::ByteOrder == QSysInfo::LittleEndian ? JCS_EXT_BGRA : JCS_EXT_ARGB;
    info.out_color_space = cmyk ? JCS_CMYK : rgb32;
    chooseScale(info, atLeast);
    jpeg_start_decompress(&info);
    *image = QImage(int(info.output_width), int(info.output_height), QImage::Format_RGB32);
    if (image->isNull()) {
        errors.outcome = Outcome::TooLarge;
        jumpBack(reinterpret_cast<j_common_ptr>(&info));
    }
    while (info.output_scanline < info.output_height) {
        JSAMPROW row = image->scanLine(int(info.output_scanline));
        jpeg_read_scanlines(&info, &row, 1);
        if (cmyk)
            convertCmykRow(row, info.output_width, info.saw_Adobe_marker);
    }
    jpeg_finish_decompress(&info);
    jpeg_destroy_decompress(&info);
    return Outcome::Decoded;
}

}

JpegDecoder::JpegDecoder(QByteArray bytes, QString name)
    : m_bytes(std::move(bytes)), m_name(std::move(name))
{
}

JpegDecoder JpegDecoder::fromFile(const QString &path)
{
    return JpegDecoder(InputLimits::readFile(path, InputLimits::FileKind::Picture), path);
}

namespace {

[[noreturn]] void fail(Outcome outcome, const QString &name, const QSize &declared)
{
    const QString subject = name.isEmpty() ? u"Рисунок"_qs : u"Рисунок «%1»"_qs.arg(name);
    if (outcome == Outcome::TooLarge)
        throw AppError(u"%1 слишком велик для показа: %2 × %3 точек."_qs.arg(subject)
                           .arg(declared.width()).arg(declared.height()));
    throw AppError(u"%1 повреждён или записан не в формате JPEG."_qs.arg(subject));
}

}

QSize JpegDecoder::size() const
{
    QSize declared;
    const Outcome outcome = decompress(m_bytes, QSize(), &declared, nullptr);
    if (outcome != Outcome::Decoded)
        fail(outcome, m_name, declared);
    return declared;
}

QImage JpegDecoder::decode(const QSize &atLeast) const
{
    QSize declared;
    QImage image;
    const Outcome outcome = decompress(m_bytes, atLeast, &declared, &image);
    if (outcome != Outcome::Decoded)
        fail(outcome, m_name, declared);
    return image;
}
