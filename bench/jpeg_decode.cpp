// The JPEG decoder on a camera-sized photo, 4000 × 3000 with smooth shading and fine grain,
// encoded in memory at quality 85 with 2 × 2 colour subsampling, once baseline and once
// progressive. For each: the header alone (what fitting the picture box needs), the whole
// picture, and the picture for the main window's box (271 × 203 at most). A progressive file
// must be read to its last scan before any scale applies, so it gains less from the reduced
// scale. (picture_fit compares the decoder with bare libjpeg-turbo.)

#include "jpegdecoder.h"

#include <QRandomGenerator>

#include <benchmark/benchmark.h>

#include <cstdio>
#include <cstdlib>
#include <jpeglib.h>
#include <string>
#include <vector>

namespace {

constexpr int photoWidth = 4000;
constexpr int photoHeight = 3000;
const QSize pictureBox(271, 203);

QByteArray encodePhoto(bool progressive)
{
    jpeg_compress_struct info;
    jpeg_error_mgr errors;
    info.err = jpeg_std_error(&errors);
    jpeg_create_compress(&info);
    unsigned char *buffer = nullptr;
    unsigned long size = 0;
    jpeg_mem_dest(&info, &buffer, &size);
    info.image_width = photoWidth;
    info.image_height = photoHeight;
    info.input_components = 3;
    info.in_color_space = JCS_RGB;
    jpeg_set_defaults(&info);
    jpeg_set_quality(&info, 85, TRUE);
    if (progressive)
        jpeg_simple_progression(&info);
    jpeg_start_compress(&info, TRUE);
    QRandomGenerator grain(1);
    std::vector<unsigned char> row(photoWidth * 3);
    while (info.next_scanline < info.image_height) {
        const int y = int(info.next_scanline);
        for (int x = 0; x < photoWidth; ++x) {
            const int noise = int(grain.bounded(24u)) - 12;
            row[3 * x] = static_cast<unsigned char>(std::clamp(x * 255 / photoWidth + noise, 0, 255));
            row[3 * x + 1] = static_cast<unsigned char>(std::clamp(y * 255 / photoHeight + noise, 0, 255));
            row[3 * x + 2] = static_cast<unsigned char>(std::clamp(128 + (x ^ y) % 64 + noise, 0, 255));
        }
        JSAMPROW pointer = row.data();
        jpeg_write_scanlines(&info, &pointer, 1);
    }
    jpeg_finish_compress(&info);
    jpeg_destroy_compress(&info);
    QByteArray bytes(reinterpret_cast<const char *>(buffer), qsizetype(size));
    std::free(buffer);
    return bytes;
}

void headerOnly(benchmark::State &state, const QByteArray &photo)
{
    const JpegDecoder decoder(photo);
    for (auto _ : state)
        benchmark::DoNotOptimize(decoder.size());
}

void decode(benchmark::State &state, const QByteArray &photo, QSize atLeast)
{
    const JpegDecoder decoder(photo);
    for (auto _ : state)
        benchmark::DoNotOptimize(decoder.decode(atLeast));
    const QImage image = decoder.decode(atLeast);
    state.SetLabel(u"%1 x %2"_qs.arg(image.width()).arg(image.height()).toStdString());
}

}

int main(int argc, char *argv[])
{
    for (const bool progressive : {false, true}) {
        const QByteArray photo = encodePhoto(progressive);
        const std::string kind = progressive ? "progressive" : "baseline";
        std::printf("%s photo: %d x %d, %lld bytes\n", kind.c_str(), photoWidth, photoHeight,
                    static_cast<long long>(photo.size()));
        benchmark::RegisterBenchmark((kind + "/header_only").c_str(), headerOnly, photo)
            ->Unit(benchmark::kMicrosecond)->UseRealTime();
        benchmark::RegisterBenchmark((kind + "/whole").c_str(), decode, photo, QSize())
            ->Unit(benchmark::kMillisecond)->UseRealTime();
        benchmark::RegisterBenchmark((kind + "/for_the_box").c_str(), decode, photo, pictureBox)
            ->Unit(benchmark::kMillisecond)->UseRealTime();
    }
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    return 0;
}
