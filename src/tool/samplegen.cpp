// Writes the sample installation (the data/ folder): settings, aphorisms, help, one class with one
// learner, and the module "Пример" with lessons, pictures, a sound and two tests. Everything is
// made here: pictures are drawn, sounds synthesised, test files written through our own writer.

#include "cp1251.h"
#include "passwordhash.h"
#include "profilefile.h"
#include "testfile.h"

#include <QDir>
#include <QFile>
#include <QGuiApplication>
#include <QImage>
#include <QPainter>
#include <QPainterPath>
#include <QtEndian>

#include <cmath>
#include <cstdio>

namespace {

// Creates the parent folders first. An open failure or a short write stops the whole generator
// through qFatal, so no file is left partly written without notice.
void writeBytes(const QString &path, const QByteArray &bytes)
{
    QDir().mkpath(QFileInfo(path).absolutePath());
    QFile file(path);
    if (!file.open(QIODevice::WriteOnly | QIODevice::Truncate) || file.write(bytes) != bytes.size())
        qFatal("cannot write %s", qPrintable(path));
}

// RTF with every Cyrillic letter as \'hh, the way WordPad writes Russian text.
QByteArray rtfText(const QString &text)
{
    QByteArray out;
    // Text is first turned into single bytes by Cp1251::encode. A byte of 0x80 or above becomes a
    // backslash-quote escape with two lowercase hex digits, e.g. 0xE0 gives \'e0. The characters
    // backslash and braces are escaped because RTF uses them as control characters.
    for (const char c : Cp1251::encode(text)) {
        const auto byte = static_cast<unsigned char>(c);
        if (byte >= 0x80)
            out += "\\'" + QByteArray::number(byte, 16).rightJustified(2, '0');
        else if (c == '\\' || c == '{' || c == '}')
            out += QByteArray("\\") + c;
        else
            out += c;
    }
    return out;
}

// kind selects the paragraph and character formatting that lesson() writes.
struct Paragraph
{
    enum Kind { Heading, Plain, Bullet, Emphasis } kind;
    QString text;
};

QByteArray lesson(const QList<Paragraph> &paragraphs)
{
    // The header declares code page 1251 and fonts with charset 204, so the \'hh bytes are read in
    // that code page. In the colour table, the leading ";" makes entry 0 the automatic colour, and
    // entries 1 and 2 are used by \cf1 and \cf2. Font f0 is used for headings and bullets, f1 for
    // body text.
    QByteArray rtf = "{\\rtf1\\ansi\\ansicpg1251\\deff0\\deflang1049"
                     "{\\fonttbl{\\f0\\fswiss\\fcharset204 Arial;}{\\f1\\froman\\fcharset204 Times New Roman;}}\r\n"
                     "{\\colortbl ;\\red0\\green60\\blue165;\\red160\\green0\\blue0;}\r\n"
                     "\\viewkind4\\uc1\r\n";
    for (const Paragraph &paragraph : paragraphs) {
        switch (paragraph.kind) {
        case Paragraph::Heading:
            // Sizes are in half-points, so fs32 is 16 pt. Bold, size and colour are reset
            // explicitly because \pard resets only paragraph formatting, not character formatting.
            rtf += "\\pard\\qc\\sb120\\sa120\\cf1\\b\\f0\\fs32 " + rtfText(paragraph.text) + "\\b0\\fs24\\cf0\\par\r\n";
            break;
        case Paragraph::Plain:
            rtf += "\\pard\\qj\\fi567\\sa120\\f1\\fs26 " + rtfText(paragraph.text) + "\\par\r\n";
            break;
        case Paragraph::Bullet:
            // The \pntext group holds the bullet byte and a tab. The hanging indent (li720,
            // fi-360, in twips) places the text after the bullet.
            rtf += "\\pard{\\pntext\\f0\\'95\\tab}\\li720\\fi-360\\sa60\\f1\\fs26 " + rtfText(paragraph.text) + "\\par\r\n";
            break;
        case Paragraph::Emphasis:
            // Italic and colour are switched back off so the next paragraph starts plain.
            rtf += "\\pard\\qc\\sa120\\cf2\\i\\f1\\fs26 " + rtfText(paragraph.text) + "\\i0\\cf0\\par\r\n";
            break;
        }
    }
    // Closes the group opened by {\rtf1.
    rtf += "}\r\n";
    return rtf;
}

// Every picture starts as a 640×480 RGB32 image filled with the background colour.
QImage canvas(const QColor &background)
{
    QImage image(640, 480, QImage::Format_RGB32);
    image.fill(background);
    return image;
}

void saveJpeg(const QImage &image, const QString &path)
{
    QDir().mkpath(QFileInfo(path).absolutePath());
    // Saved at JPEG quality 90; a failed save stops the generator.
    if (!image.save(path, "JPEG", 90))
        qFatal("cannot save %s", qPrintable(path));
}

// Draws four 90° slices. Only the first three are coloured and the fourth is grey, so the picture
// shows three quarters shaded, as lesson 1 describes.
QImage circleOfQuarters()
{
    QImage image = canvas(QColor(250, 248, 240));
    QPainter painter(&image);
    painter.setRenderHint(QPainter::Antialiasing);
    const QRectF circle(170, 90, 300, 300);
    const QColor colours[] = {QColor(230, 90, 60), QColor(250, 190, 60), QColor(90, 170, 90), QColor(70, 120, 210)};
    for (int quarter = 0; quarter < 4; ++quarter) {
        painter.setBrush(quarter < 3 ? colours[quarter] : QColor(235, 235, 235));
        painter.setPen(QPen(Qt::black, 3));
        // drawPie takes angles in sixteenths of a degree, counterclockwise from three o'clock. The
        // slices therefore start at 0°, 90°, 180° and 270°.
        painter.drawPie(circle, quarter * 90 * 16, 90 * 16);
    }
    return image;
}

QImage pie()
{
    QImage image = canvas(QColor(240, 245, 255));
    QPainter painter(&image);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setPen(QPen(QColor(120, 70, 20), 4));
    painter.setBrush(QColor(220, 160, 80));
    // A 120° slice, one third of the ellipse, is filled. The other 240° is drawn white with a
    // dashed outline.
    painter.drawPie(QRectF(140, 80, 360, 320), 0, 120 * 16);
    painter.setBrush(QColor(250, 250, 250));
    painter.setPen(QPen(QColor(120, 70, 20), 2, Qt::DashLine));
    painter.drawPie(QRectF(140, 80, 360, 320), 120 * 16, 240 * 16);
    return image;
}

QImage numberLine()
{
    QImage image = canvas(Qt::white);
    QPainter painter(&image);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setPen(QPen(Qt::black, 4));
    painter.drawLine(60, 240, 580, 240);
    QFont font(u"DejaVu Sans"_qs, 22);
    painter.setFont(font);
    const QStringList labels = {u"0"_qs, u"1/4"_qs, u"1/2"_qs, u"3/4"_qs, u"1"_qs};
    for (int i = 0; i < labels.size(); ++i) {
        // Ticks are 130 px apart from x = 60, giving 60, 190, 320, 450 and 580, so the last tick
        // meets the line's end. Each label is centred in a 100 px box under its tick.
        const int x = 60 + i * 130;
        painter.drawLine(x, 220, x, 260);
        painter.drawText(QRect(x - 50, 270, 100, 40), Qt::AlignCenter, labels[i]);
    }
    painter.setBrush(QColor(230, 90, 60));
    // The dot sits at 60 + 3 × 130 = 450, the tick labelled 3/4.
    painter.drawEllipse(QPoint(60 + 3 * 130, 240), 12, 12);
    return image;
}

// A short chime: 16-bit mono PCM at 22050 Hz.
QByteArray chime(const QList<double> &notes, double secondsEach)
{
    const int rate = 22050;
    QByteArray samples;
    for (const double frequency : notes) {
        // Each note has int(22050 × secondsEach) samples. For 0.35 s that is int(7717.5) = 7717. t
        // restarts at 0 for every note.
        const int count = int(rate * secondsEach);
        for (int i = 0; i < count; ++i) {
            const double t = double(i) / rate;
            // The envelope falls to e^-3, about 5 %, by the end of each note. The peak of 12000
            // stays below the qint16 limit of 32767, so the sine never overflows.
            const double envelope = std::exp(-3.0 * t / secondsEach);
            const auto value = qint16(12000 * envelope * std::sin(2 * M_PI * frequency * t));
            // Samples are stored little-endian whatever the host byte order, as WAV requires.
            const qint16 little = qToLittleEndian(value);
            samples.append(reinterpret_cast<const char *>(&little), 2);
        }
    }
    auto le32 = [](quint32 v) { v = qToLittleEndian(v); return QByteArray(reinterpret_cast<const char *>(&v), 4); };
    auto le16 = [](quint16 v) { v = qToLittleEndian(v); return QByteArray(reinterpret_cast<const char *>(&v), 2); };
    // The RIFF size is 36 plus the data bytes, since the 44-byte header minus the 8 bytes of
    // "RIFF" and the size field leaves 36. The fmt chunk holds 16 bytes: PCM (1), one channel, the
    // rate, rate × 2 bytes per second and block align 2 for 16-bit mono. Three 0.35 s notes give 3
    // × 7717 × 2 = 46302 data bytes and a RIFF size of 46338.
    QByteArray wav = "RIFF" + le32(36 + samples.size()) + "WAVEfmt " + le32(16) + le16(1) + le16(1) + le32(rate)
                     + le32(rate * 2) + le16(2) + le16(16) + "data" + le32(samples.size());
    return wav + samples;
}

// picture and media are file names of files written beside the test in its Tests folder. Each
// variant pairs its text with the points it scores.
struct Question
{
    QString text;
    QString picture;
    QString media;
    QList<QPair<QString, int>> variants;
};

// A result level and the minimum points needed to reach it.
struct Level
{
    QString name;
    int minimum;
};

void writeTest(const QString &path, const QString &title, const QString &description, int seconds,
               const QList<Level> &levels, const QList<Question> &questions)
{
    // The file is removed first so each test is written starting from an empty file.
    QFile::remove(path);
    ProfileFile file(path);
    // VariantMaximum is the largest variant count of any question. For the first sample test (3, 2
    // and 3 variants) it is 3.
    int maximum = 0;
    for (const Question &question : questions)
        maximum = std::max(maximum, int(question.variants.size()));
    WriteTestValue(file, TestKeys::General, TestKeys::Title, title);
    WriteTestValue(file, TestKeys::General, TestKeys::QuestionCount, QString::number(questions.size()));
    WriteTestValue(file, TestKeys::General, TestKeys::TimeLimit, QString::number(seconds));
    WriteTestValue(file, TestKeys::General, TestKeys::VariantMaximum, QString::number(maximum));
    WriteTestValue(file, TestKeys::General, TestKeys::Description, description);
    WriteTestValue(file, TestKeys::Levels, TestKeys::LevelCount, QString::number(levels.size()));
    // Levels, questions and variants are numbered from 1 in the keys, hence the index minus one.
    for (int l = 1; l <= levels.size(); ++l) {
        WriteTestValue(file, TestKeys::Levels, TestKeys::level(l), levels[l - 1].name);
        WriteTestValue(file, TestKeys::Levels, TestKeys::levelPoints(l), QString::number(levels[l - 1].minimum));
    }
    for (int q = 1; q <= questions.size(); ++q) {
        const Question &question = questions[q - 1];
        const QString section = TestKeys::question(q);
        WriteTestValue(file, section, TestKeys::Text, question.text);
        WriteTestValue(file, section, TestKeys::Picture, question.picture);
        WriteTestValue(file, section, TestKeys::Media, question.media);
        WriteTestValue(file, section, TestKeys::VariantCount, QString::number(question.variants.size()));
        for (int v = 1; v <= question.variants.size(); ++v) {
            WriteTestValue(file, section, TestKeys::variant(v), question.variants[v - 1].first);
            WriteTestValue(file, section, TestKeys::variantPoints(v), QString::number(question.variants[v - 1].second));
        }
    }
}

void writeModule(const QString &root)
{
    // The lessons, the pictures the lessons mention and a chime go straight into the module
    // folder. The tests and their own media go into Tests.
    const QString module = root + u"/Modules/Пример"_qs;
    writeBytes(module + u"/Info.txt"_qs,
               Cp1251::encode(u"Пример: обыкновенные дроби — уроки, рисунки, звук и два теста\r\n"_qs));

    writeBytes(module + u"/Урок 1. Что такое дробь.rtf"_qs, lesson({
        {Paragraph::Heading, u"Что такое дробь"_qs},
        {Paragraph::Plain, u"Разрежем круглый пирог на четыре равные части. Каждая часть — это одна четвёртая пирога. "
                           u"Записывают это так: 1/4. Число под чертой (знаменатель) показывает, на сколько частей "
                           u"разделили целое, а число над чертой (числитель) — сколько таких частей взяли."_qs},
        {Paragraph::Bullet, u"1/2 — половина;"_qs},
        {Paragraph::Bullet, u"1/3 — треть;"_qs},
        {Paragraph::Bullet, u"1/4 — четверть."_qs},
        {Paragraph::Emphasis, u"Посмотрите рисунок «Круг»: три части из четырёх закрашены, это 3/4."_qs},
    }));
    writeBytes(module + u"/Урок 2. Сложение дробей.rtf"_qs, lesson({
        {Paragraph::Heading, u"Сложение дробей"_qs},
        {Paragraph::Plain, u"Дроби с одинаковыми знаменателями складывают так: числители складывают, а знаменатель "
                           u"оставляют прежним. Например, 1/5 + 2/5 = 3/5."_qs},
        {Paragraph::Plain, u"Если знаменатели разные, дроби сначала приводят к общему знаменателю: "
                           u"1/2 + 1/4 = 2/4 + 1/4 = 3/4."_qs},
        {Paragraph::Emphasis, u"Проверьте себя: сколько будет 1/3 + 1/3?"_qs},
    }));
    writeBytes(module + u"/Урок 3. Сравнение дробей.rtf"_qs, lesson({
        {Paragraph::Heading, u"Сравнение дробей"_qs},
        {Paragraph::Plain, u"Из двух дробей с одинаковыми знаменателями больше та, у которой больше числитель. "
                           u"Чтобы сравнить дроби с разными знаменателями, приведите их к общему знаменателю."_qs},
        {Paragraph::Bullet, u"2/3 = 10/15, 3/5 = 9/15, значит 2/3 больше 3/5;"_qs},
        {Paragraph::Bullet, u"на числовой прямой большая дробь лежит правее."_qs},
    }));

    saveJpeg(circleOfQuarters(), module + u"/Круг.jpg"_qs);
    saveJpeg(pie(), module + u"/Пирог.jpg"_qs);
    saveJpeg(numberLine(), module + u"/Числовая прямая.jpg"_qs);
    writeBytes(module + u"/Колокольчик.wav"_qs, chime({880, 660, 990}, 0.35));

    const QString tests = module + u"/Tests"_qs;
    QDir().mkpath(tests);
    // The circle is saved a second time under Tests because the first question of the fractions
    // test names "круг.jpg". Likewise "задача3.wav" is named as the third question's media.
    saveJpeg(circleOfQuarters(), tests + u"/круг.jpg"_qs);
    writeBytes(tests + u"/задача3.wav"_qs, chime({523, 659, 784, 1046}, 0.3));

    // Three questions at 1 point each for the right variant, so the maximum is 3. The level
    // minimums 3, 2 and 0 split the results into all correct, one wrong, and anything else.
    writeTest(tests + u"/Дроби.ini"_qs, u"Сложение дробей"_qs, u"Три вопроса, две минуты. Выберите один ответ."_qs, 120,
              {{u"Отлично"_qs, 3}, {u"Хорошо"_qs, 2}, {u"Повторите тему"_qs, 0}},
              {{u"Сколько будет 1/2 + 1/4?"_qs, u"круг.jpg"_qs, QString(), {{u"3/4"_qs, 1}, {u"2/6"_qs, 0}, {u"1/8"_qs, 0}}},
               {u"Какая дробь больше?"_qs, QString(), QString(), {{u"2/3"_qs, 1}, {u"3/5"_qs, 0}}},
               {u"Прослушайте задачу. Сколько пирога осталось?"_qs, QString(), u"задача3.wav"_qs,
                {{u"1/3"_qs, 1}, {u"2/3"_qs, 0}, {u"Ничего"_qs, 0}}}});

    // Four one-point questions in 180 seconds. The level minimums 4, 3, 2 and 0 cover every score
    // from 0 to 4.
    writeTest(tests + u"/Сравнение дробей.ini"_qs, u"Сравнение дробей"_qs,
              u"Четыре вопроса на сравнение дробей, три минуты."_qs, 180,
              {{u"Отлично"_qs, 4}, {u"Хорошо"_qs, 3}, {u"Удовлетворительно"_qs, 2}, {u"Повторите урок 3"_qs, 0}},
              {{u"Какая дробь больше: 1/2 или 1/3?"_qs, QString(), QString(), {{u"1/2"_qs, 1}, {u"1/3"_qs, 0}, {u"Они равны"_qs, 0}}},
               {u"Сравните 3/7 и 5/7."_qs, QString(), QString(), {{u"3/7 < 5/7"_qs, 1}, {u"3/7 > 5/7"_qs, 0}}},
               {u"Какая дробь равна 1/2?"_qs, QString(), QString(),
                {{u"2/4"_qs, 1}, {u"2/3"_qs, 0}, {u"3/4"_qs, 0}, {u"1/4"_qs, 0}}},
               {u"Какая точка на прямой правее: 3/4 или 1/4?"_qs, QString(), QString(), {{u"3/4"_qs, 1}, {u"1/4"_qs, 0}}}});
}

void writeInstallation(const QString &root)
{
    // Removed before writing, like the test files, so the settings file is built from nothing.
    QFile::remove(root + u"/Settings.ini"_qs);
    ProfileFile settings(root + u"/Settings.ini"_qs);
    settings.WriteString("Main", "firstrun", "1");
    settings.WriteString("Main", "apath", "afors.txt");
    // The help path is stored as CP1251 bytes, the same encoding used for the other text files.
    settings.WriteString("Main", "Help", Cp1251::encode(u"Help\\index.html"_qs));

    writeBytes(root + u"/afors.txt"_qs, Cp1251::encode(
        u"Ученье — свет, а неученье — тьма.\r\n"
        u"Повторение — мать учения.\r\n"
        u"Век живи — век учись.\r\n"
        u"Терпение и труд всё перетрут.\r\n"
        u"Знание — сила.\r\n"
        u"Кто хочет много знать, тому надо мало спать.\r\n"_qs));

    // Makes one learner: the file name is the surname and the folder is the class under Users.
    const QString learner = root + u"/Users/7А/Иванов.ini"_qs;
    QDir().mkpath(QFileInfo(learner).absolutePath());
    QFile::remove(learner);
    ProfileFile user(learner);
    // Only a hash from PasswordHash::make is written, never the plain password.
    user.WriteString("Options", "Password", PasswordHash::make(u"12345"_qs));

    writeModule(root);
}

}

int main(int argc, char *argv[])
{
    // Set before QGuiApplication is built, because the platform plugin is chosen at construction.
    // This lets QPainter draw text without a display.
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QGuiApplication application(argc, argv);
    const QStringList arguments = application.arguments();
    // Exactly one argument after the program name is required; anything else prints usage and
    // exits with 2.
    if (arguments.size() != 2) {
        std::fprintf(stderr, "usage: orbikan-samplegen FOLDER\n");
        return 2;
    }
    writeInstallation(QDir(arguments[1]).absolutePath());
    return 0;
}
