/*
 * Loads pictures fitted to a box and keeps the sixteen most recently shown in one shelf per
 * process. load refuses a missing or oversized file, decodes JPEG at the smallest scale covering
 * the fitted size and other formats through Qt in full, then scales smoothly to the fitted size.
 * fitted looks entries up by path, box, file size and modification time, moving a hit to the end;
 * a miss loads and drops the oldest when full.
 */
#include "pictureshelf.h"

#include "apperror.h"
#include "inputlimits.h"
#include "jpegdecoder.h"
#include "picturefit.h"

#include <QFileInfo>
#include <QImageReader>

namespace {

bool isJpeg(const QString &suffix)
{
    return suffix.compare(u"jpg", Qt::CaseInsensitive) == 0 || suffix.compare(u"jpeg", Qt::CaseInsensitive) == 0;
}

}

PictureShelf::Fitted PictureShelf::load(const QString &path, QSize box)
{
    const QFileInfo file(path);
    if (!file.isFile())
        throw AppError(QStringLiteral("Cannot open file %1").arg(path));
    // The size is refused before any byte is read.
    if (const QString problem = InputLimits::sizeProblem(path, file.size(), InputLimits::FileKind::Picture);
        !problem.isEmpty())
        throw AppError(problem);

    QImage image;
    QSize original;
    if (isJpeg(file.suffix())) {
        const JpegDecoder decoder = JpegDecoder::fromFile(path);
        original = decoder.size();
        // The fitted size, not the box, is what the decoder must cover.
        image = decoder.decode(FitPicture(original, box.width(), box.height(), 0, 0).size());
    } else {
        QImageReader reader(path);
        // Qt detects most formats by content; the suffix matters only when it cannot.
        if (reader.format().isEmpty() && !QImageReader::supportedImageFormats().contains(file.suffix().toLower().toLatin1()))
            throw AppError(QStringLiteral("Unknown picture file extension (.%1)").arg(file.suffix()));
        image = reader.read();
        if (image.isNull())
            throw AppError(QStringLiteral("Рисунок %1 повреждён или не читается: %2").arg(path, reader.errorString()));
        original = image.size();
    }
    const QSize shown = FitPicture(original, box.width(), box.height(), 0, 0).size();
    // An empty picture has an empty fit and is left as decoded.
    if (image.size() != shown && !shown.isEmpty())
        image = image.scaled(shown, Qt::IgnoreAspectRatio, Qt::SmoothTransformation);
    return {image, original};
}

PictureShelf &PictureShelf::instance()
{
    static PictureShelf shelf;
    return shelf;
}

PictureShelf::Fitted PictureShelf::fitted(const QString &path, QSize box)
{
    const QFileInfo file(path);
    const qint64 size = file.size();
    const QDateTime modified = file.lastModified();
    for (qsizetype i = 0; i < m_entries.size(); ++i) {
        const Entry &entry = m_entries[i];
        // A different box makes a separate entry; a changed size or time means the file changed.
        if (entry.path == path && entry.box == box && entry.size == size && entry.modified == modified) {
            m_entries.move(i, m_entries.size() - 1);
            return m_entries.last().picture;
        }
    }
    Entry entry{path, box, size, modified, load(path, box)};
    // The first entry is the one shown longest ago.
    if (m_entries.size() == capacity)
        m_entries.removeFirst();
    m_entries.append(entry);
    return entry.picture;
}
