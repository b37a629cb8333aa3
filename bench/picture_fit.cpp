// Fitting a 24-megapixel photo into the main window's picture box (271 x 143), in one run:
//   ours:  the shelf's decode at the smallest sufficient DCT scale, then a smooth scale to the box;
//   full:  a full decode followed by a smooth scale;
//   floor: libjpeg-turbo's decode at the same DCT scale into a bare buffer, nothing else;
//   shelf: showing the same picture again, from the shelf.
// Printed last: "ratio full/ours: X" (target at least 1.7) and "ratio ours/floor: Y" (at most 1.15).

#include "jpegdecoder.h"
#include "picturefit.h"
#include "pictureshelf.h"

#include <QGuiApplication>
#include <QImage>
#include <QPainter>
#include <QRandomGenerator>
#include <QTemporaryDir>

#include "timingreporter.h"

#include <benchmark/benchmark.h>

#include <cstdio>
#include <vector>

#include <jpeglib.h>

namespace {

// The picture box that every timing fits the photo into; ours and shelf pass it whole, full and
// floor take its width and height apart.
const QSize box(271, 143);
QString g_path;
QByteArray g_bytes;

// Something like a photograph: smooth gradients, shapes and grain, so the entropy decoder has work.
void writePhoto(const QString &path)
{
    // 6000 × 4000 is the 24 megapixels; Format_RGB32 keeps each pixel one QRgb, which the grain
    // loop below relies on.
    QImage image(6000, 4000, QImage::Format_RGB32);
    QPainter painter(&image);
    QLinearGradient sky(0, 0, 0, 4000);
    sky.setColorAt(0, QColor(90, 140, 220));
    sky.setColorAt(0.6, QColor(230, 220, 200));
    sky.setColorAt(1, QColor(60, 110, 50));
    painter.fillRect(image.rect(), sky);
    // The global generator is seeded anew each run, so the photo and its byte count differ between
    // runs; only the printed ratios within one run compare.
    auto *random = QRandomGenerator::global();
    painter.setRenderHint(QPainter::Antialiasing);
    for (int i = 0; i < 400; ++i) {
        painter.setBrush(QColor::fromHsv(int(random->bounded(360)), 120, 200, 160));
        painter.setPen(Qt::NoPen);
        painter.drawEllipse(QPointF(random->bounded(6000), random->bounded(4000)), random->bounded(40, 400), random->bounded(40, 300));
    }
    painter.end();
    // Grain adds one offset in -8..8 to all three channels of a pixel; qBound keeps each in
    // 0..255, so a red of 250 with grain 8 becomes 255.
    for (int y = 0; y < image.height(); ++y) {
        auto *row = reinterpret_cast<QRgb *>(image.scanLine(y));
        for (int x = 0; x < image.width(); ++x) {
            const int grain = int(random->bounded(17)) - 8;
            const QRgb p = row[x];
            row[x] = qRgb(qBound(0, qRed(p) + grain, 255), qBound(0, qGreen(p) + grain, 255), qBound(0, qBlue(p) + grain, 255));
        }
    }
    image.save(path, "JPEG", 88);
}

void ours(benchmark::State &state)
{
    // Each iteration goes through the shelf's load from the file path, so reading the file is
    // timed here as in full and floor.
    for (auto _ : state)
        benchmark::DoNotOptimize(PictureShelf::load(g_path, box));
}

void full(benchmark::State &state)
{
    for (auto _ : state) {
        const JpegDecoder decoder = JpegDecoder::fromFile(g_path);
        const QImage whole = decoder.decode();
        // The whole decode is scaled straight to the fitted size, so full differs from ours only
        // in the decode scale.
        const QSize shown = FitPicture(whole.size(), box.width(), box.height(), 0, 0).size();
        benchmark::DoNotOptimize(whole.scaled(shown, Qt::IgnoreAspectRatio, Qt::SmoothTransformation));
    }
}

void floorDecode(benchmark::State &state)
{
    // The needed size comes from the header of g_bytes once, before the loop, so it stays out of
    // the timing.
    const QSize needed = FitPicture(JpegDecoder(g_bytes).size(), box.width(), box.height(), 0, 0).size();
    std::vector<unsigned char> buffer;
    for (auto _ : state) {
        QFile file(g_path);
        file.open(QIODevice::ReadOnly);
        const QByteArray bytes = file.readAll();
        jpeg_decompress_struct info{};
        jpeg_error_mgr errors{};
        info.err = jpeg_std_error(&errors);
        jpeg_create_decompress(&info);
        jpeg_mem_src(&info, reinterpret_cast<const unsigned char *>(bytes.constData()), static_cast<unsigned long>(bytes.size()));
        jpeg_read_header(&info, TRUE);
        // Tries 1/8, 2/8 … 8/8 and keeps the first scale whose output covers the needed size;
        // since 6000/8 = 750 and 4000/8 = 500, any needed size up to 750 × 500 stops at numerator
        // 1, and if none suffices the loop ends at 8/8, the full size.
        info.scale_denom = 8;
        for (unsigned numerator = 1; numerator <= 8; ++numerator) {
            info.scale_num = numerator;
            jpeg_calc_output_dimensions(&info);
            if (info.output_width >= JDIMENSION(needed.width()) && info.output_height >= JDIMENSION(needed.height()))
                break;
        }
        // Four bytes per pixel, which the stride below assumes.
        info.out_color_space = JCS_EXT_BGRX;
        jpeg_start_decompress(&info);
        const size_t stride = size_t(info.output_width) * 4;
        // The buffer lives outside the loop, so after the first iteration resize to the same size
        // allocates nothing.
        buffer.resize(stride * info.output_height);
        while (info.output_scanline < info.output_height) {
            JSAMPROW row = buffer.data() + stride * info.output_scanline;
            jpeg_read_scanlines(&info, &row, 1);
        }
        jpeg_finish_decompress(&info);
        jpeg_destroy_decompress(&info);
        benchmark::DoNotOptimize(buffer.data());
    }
}

void shelf(benchmark::State &state)
{
    // The first call, untimed, puts the fitted picture on the shelf, so the loop times showing it
    // again.
    PictureShelf::instance().fitted(g_path, box);
    for (auto _ : state)
        benchmark::DoNotOptimize(PictureShelf::instance().fitted(g_path, box));
}

}

int main(int argc, char *argv[])
{
    // The offscreen platform lets QGuiApplication start without a display.
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QGuiApplication application(argc, argv);
    QTemporaryDir dir;
    g_path = dir.filePath(QStringLiteral("photo.jpg"));
    writePhoto(g_path);
    QFile file(g_path);
    file.open(QIODevice::ReadOnly);
    g_bytes = file.readAll();
    std::printf("photo: 6000 x 4000, %lld bytes\n", static_cast<long long>(g_bytes.size()));

    benchmark::RegisterBenchmark("ours", ours)->Unit(benchmark::kMillisecond)->UseRealTime();
    benchmark::RegisterBenchmark("full", full)->Unit(benchmark::kMillisecond)->UseRealTime();
    benchmark::RegisterBenchmark("floor", floorDecode)->Unit(benchmark::kMillisecond)->UseRealTime();
    benchmark::RegisterBenchmark("shelf", shelf)->Unit(benchmark::kMicrosecond)->UseRealTime();
    benchmark::Initialize(&argc, argv);
    TimingReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);

    auto &t = reporter.secondsPerIteration;
    // The summary is printed only when all four benchmarks ran, since each ratio divides by
    // another's time.
    if (reporter.has({"ours", "full", "floor", "shelf"})) {
        std::printf("ours: %.2f ms\nfull: %.2f ms\nfloor: %.2f ms\nshown again: %.2f us\n", t["ours"] * 1e3,
                    t["full"] * 1e3, t["floor"] * 1e3, t["shelf"] * 1e6);
        std::printf("ratio full/ours: %.2f\n", t["full"] / t["ours"]);
        std::printf("ratio ours/floor: %.2f\n", t["ours"] / t["floor"]);
    }
    return 0;
}
