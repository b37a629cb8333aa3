/*
 * Checks JpegDecoder on JPEG fixtures: it must decode baseline, progressive, CMYK and grey files
 * to RGB32, scale down by eighths to cover a requested box, and decode the readable part of
 * cut-short data. It must also refuse, with an AppError message, bytes that are no JPEG, pictures
 * over the size limit, missing files and files too large to read. Colours are judged at quadrant
 * centres within a tolerance through quadrantCentres and near, and failureOf turns a thrown
 * AppError into its message so the expected text can be compared.
 */
#include "apperror.h"
#include "jpegdecoder.h"

#include <QFile>
#include <QTemporaryDir>
#include <QTest>

#include <functional>

using Colours = QList<QColor>;

namespace {

QString fixturePath(const QString &name)
{
    return QStringLiteral(ORBIKAN_TEST_DATA "/") + name;
}

QByteArray fixture(const QString &name)
{
    QFile file(fixturePath(name));
    // An unreadable fixture gives empty bytes, which the decoder refuses like an empty file.
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

// The fixtures are 200 × 150 pictures of four flat quadrants; their centres survive the
// compression within a few levels.
Colours quadrantCentres(const QImage &image)
{
    // For 200 × 150 the samples fall at (50, 37), (150, 37), (50, 112) and (150, 112), ordered
    // top-left, top-right, bottom-left, bottom-right.
    const int w = image.width();
    const int h = image.height();
    return {image.pixelColor(w / 4, h / 4), image.pixelColor(3 * w / 4, h / 4),
            image.pixelColor(w / 4, 3 * h / 4), image.pixelColor(3 * w / 4, 3 * h / 4)};
}

bool near(const Colours &actual, const Colours &expected)
{
    constexpr int tolerance = 24;
    // Only as many entries as expected holds are compared, so a shorter expected list checks just
    // the first colours of actual.
    for (int i = 0; i < expected.size(); ++i) {
        if (qAbs(actual[i].red() - expected[i].red()) > tolerance
            || qAbs(actual[i].green() - expected[i].green()) > tolerance
            || qAbs(actual[i].blue() - expected[i].blue()) > tolerance)
            return false;
    }
    return true;
}

QByteArray describe(const Colours &colours)
{
    QStringList names;
    for (const QColor &colour : colours)
        names << colour.name();
    return names.join(u' ').toUtf8();
}

// The message of the AppError that `work` throws; empty when it throws none.
QString failureOf(const std::function<void()> &work)
{
    try {
        work();
    } catch (const AppError &error) {
        // Only AppError is caught; any other exception leaves the test.
        return error.message();
    }
    return QString();
}

// The baseline fixture with the size in its frame header replaced.
QByteArray withDeclaredSize(int width, int height)
{
    QByteArray bytes = fixture(u"picture_quadrants.jpg"_qs);
    const qsizetype frame = bytes.indexOf("\xFF\xC0");
    if (frame < 0)
        return QByteArray();
    // Height goes big-endian into bytes 5 and 6 past the marker's start, and width into bytes 7
    // and 8. Height 10001 becomes 39 then 17, and width 65500 becomes 255 then 220.
    bytes[frame + 5] = char(height >> 8);
    bytes[frame + 6] = char(height & 0xFF);
    bytes[frame + 7] = char(width >> 8);
    bytes[frame + 8] = char(width & 0xFF);
    return bytes;
}

const QColor red(255, 0, 0);
const QColor green(0, 255, 0);
const QColor blue(0, 0, 255);
const QColor white(255, 255, 255);
const QColor grey(128, 128, 128);

}

class JpegDecoderTest : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void decodesEveryEncoding_data();
    void decodesEveryEncoding();
    void reducedScale_data();
    void reducedScale();
    void dataCutShortDecodesAsFarAsItGoes();
    void rejectsWhatIsNoJpeg_data();
    void rejectsWhatIsNoJpeg();
    void refusesOversizedPictures_data();
    void refusesOversizedPictures();
    void missingFile();
    void fileTooLargeIsNotRead();
};

void JpegDecoderTest::decodesEveryEncoding_data()
{
    QTest::addColumn<QString>("file");
    QTest::addColumn<Colours>("colours");
    const Colours rgb{red, green, blue, white};
    QTest::newRow("baseline") << u"picture_quadrants.jpg"_qs << rgb;
    QTest::newRow("progressive") << u"picture_quadrants_progressive.jpg"_qs << rgb;
    QTest::newRow("Adobe CMYK") << u"picture_quadrants_cmyk.jpg"_qs << rgb;
    QTest::newRow("grey levels") << u"picture_quadrants_gray.jpg"_qs
                                 << Colours{QColor(0, 0, 0), white, QColor(96, 96, 96), QColor(192, 192, 192)};
}

void JpegDecoderTest::decodesEveryEncoding()
{
    QFETCH(QString, file);
    QFETCH(Colours, colours);
    const JpegDecoder decoder = JpegDecoder::fromFile(fixturePath(file));
    QCOMPARE(decoder.size(), QSize(200, 150));
    const QImage image = decoder.decode();
    QCOMPARE(image.size(), QSize(200, 150));
    QCOMPARE(image.format(), QImage::Format_RGB32);
    QVERIFY2(near(quadrantCentres(image), colours), describe(quadrantCentres(image)));
}

void JpegDecoderTest::reducedScale_data()
{
    QTest::addColumn<QSize>("atLeast");
    QTest::addColumn<QSize>("decoded");
    // The decoded size is the smallest n/8 of 200 × 150, sides rounded up, that reaches the box on
    // both sides. A 1 × 1 box takes 1/8, giving 25 × 19 from 18.75; 26 wide takes 2/8, giving 50 ×
    // 38; 100 high takes 6/8, giving 150 × 113, since 5/8 gives only 93.75.
    QTest::newRow("no box: whole picture") << QSize() << QSize(200, 150);
    QTest::newRow("tiny box: one eighth") << QSize(1, 1) << QSize(25, 19);
    QTest::newRow("exactly one eighth") << QSize(25, 19) << QSize(25, 19);
    QTest::newRow("a pixel wider: two eighths") << QSize(26, 19) << QSize(50, 38);
    QTest::newRow("height decides") << QSize(10, 100) << QSize(150, 113);
    QTest::newRow("half") << QSize(100, 75) << QSize(100, 75);
    QTest::newRow("box larger than the picture: never enlarged") << QSize(400, 300) << QSize(200, 150);
}

void JpegDecoderTest::reducedScale()
{
    QFETCH(QSize, atLeast);
    QFETCH(QSize, decoded);
    const JpegDecoder decoder(fixture(u"picture_quadrants.jpg"_qs));
    const QImage image = decoder.decode(atLeast);
    QCOMPARE(image.size(), decoded);
    // Rows of odd widths land where they belong.
    QVERIFY2(near(quadrantCentres(image), {red, green, blue, white}), describe(quadrantCentres(image)));
}

void JpegDecoderTest::dataCutShortDecodesAsFarAsItGoes()
{
    const QByteArray whole = fixture(u"picture_quadrants.jpg"_qs);
    // Keeps the first 70 percent of the bytes, by integer arithmetic.
    const JpegDecoder decoder(whole.left(whole.size() * 7 / 10));
    const QImage image = decoder.decode();
    QCOMPARE(image.size(), QSize(200, 150));
    const Colours centres = quadrantCentres(image);
    // The top centres come from data that is there; the bottom-right one, past the end, is
    // expected as the mid grey defined above.
    QVERIFY2(near({centres[0], centres[1]}, {red, green}), describe(centres));
    QVERIFY2(near({centres[3]}, {grey}), describe(centres));
}

void JpegDecoderTest::rejectsWhatIsNoJpeg_data()
{
    QTest::addColumn<QByteArray>("bytes");
    QTest::newRow("empty file") << QByteArray();
    QTest::newRow("text named .jpg") << QByteArray("Lesson 1: numbers\r\n");
    QTest::newRow("PNG named .jpg") << QByteArray("\x89PNG\r\n\x1A\n\0\0\0\rIHDR", 16);
    QTest::newRow("header cut short") << fixture(u"picture_quadrants.jpg"_qs).left(100);
}

void JpegDecoderTest::rejectsWhatIsNoJpeg()
{
    QFETCH(QByteArray, bytes);
    const QString message = u"Рисунок «круг.jpg» повреждён или записан не в формате JPEG."_qs;
    // With a name the message quotes it, while the unnamed decoder at the end gets a message
    // naming no file. Both size() and decode() throw.
    const JpegDecoder decoder(bytes, u"круг.jpg"_qs);
    QCOMPARE(failureOf([&] { decoder.size(); }), message);
    QCOMPARE(failureOf([&] { decoder.decode(); }), message);
    QCOMPARE(failureOf([&] { JpegDecoder(bytes).decode(QSize(10, 10)); }),
             u"Рисунок повреждён или записан не в формате JPEG."_qs);
}

void JpegDecoderTest::refusesOversizedPictures_data()
{
    QTest::addColumn<int>("width");
    QTest::addColumn<int>("height");
    QTest::addColumn<bool>("refused");
    // The limit lies exactly at 10000 × 10000: one row more is refused.
    QTest::newRow("at the limit") << 10000 << 10000 << false;
    QTest::newRow("one row over") << 10000 << 10001 << true;
    QTest::newRow("largest JPEG") << 65500 << 65500 << true;
}

void JpegDecoderTest::refusesOversizedPictures()
{
    QFETCH(int, width);
    QFETCH(int, height);
    QFETCH(bool, refused);
    const JpegDecoder decoder(withDeclaredSize(width, height), u"большой.jpg"_qs);
    // Accepted sizes are checked through size() alone, which reports the size declared in the
    // header.
    if (!refused) {
        QCOMPARE(decoder.size(), QSize(width, height));
        return;
    }
    const QString message = u"Рисунок «большой.jpg» слишком велик для показа: %1 × %2 точек."_qs.arg(width).arg(height);
    QCOMPARE(failureOf([&] { decoder.size(); }), message);
    // Decoding to a small box is refused too, so a reduced scale does not lift the limit.
    QCOMPARE(failureOf([&] { decoder.decode(QSize(100, 100)); }), message);
}

void JpegDecoderTest::missingFile()
{
    const QString path = fixturePath(u"нет такого.jpg"_qs);
    // This message is in English and ends with the path as given.
    QCOMPARE(failureOf([&] { JpegDecoder::fromFile(path); }), u"Cannot open file "_qs + path);
}

// A picture file of 65 MB that takes no room: its size alone refuses it, before it is read.
void JpegDecoderTest::fileTooLargeIsNotRead()
{
    QTemporaryDir dir;
    const QString path = dir.filePath(u"огромный.jpg"_qs);
    QFile file(path);
    QVERIFY(file.open(QIODevice::WriteOnly) && file.resize(65 * 1024 * 1024));
    file.close();
    // The file is refused by its size, 65 MB against a 64 MB limit, and its path is quoted in the
    // message.
    QCOMPARE(failureOf([&] { JpegDecoder::fromFile(path); }),
             u"Файл рисунка «%1» слишком велик: 65 МБ, а допустимо не больше 64 МБ. Файл не прочитан."_qs.arg(path));
}

QTEST_GUILESS_MAIN(JpegDecoderTest)
#include "tst_jpegdecoder.moc"
