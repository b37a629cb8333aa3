// Any bytes given to the JPEG decoder end in a picture or an AppError, never a crash or a hang.

#include "apperror.h"
#include "jpegdecoder.h"

#include <cstddef>
#include <cstdint>
#include <cstdlib>

namespace {

// Larger pictures only cost the fuzzer time; the limit itself is covered by the test suite.
constexpr qint64 largestFuzzedPixels = 4'000'000;

}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    const JpegDecoder decoder(QByteArray(reinterpret_cast<const char *>(data), qsizetype(size)));
    try {
        const QSize declared = decoder.size();
        if (qint64(declared.width()) * declared.height() > largestFuzzedPixels)
            return 0;
        const QImage whole = decoder.decode();
        if (whole.size() != declared)
            std::abort();
        // A reduced scale takes other paths through libjpeg.
        decoder.decode(QSize(declared.width() / 3, declared.height() / 5));
    } catch (const AppError &) {
    }
    return 0;
}
