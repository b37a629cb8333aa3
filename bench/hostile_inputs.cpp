// Files made to cost as much as they can, read as the program reads them.
//
// Memory: for each shape of profile file, a 32 MB file is written, and a child process of this
// program reads it through ProfileFile as test check does, its peak memory measured around the
// read (the kernel's high-water mark of resident memory, reset before it). The file's own bytes
// count. Printed: each shape as "shape NAME: X", then the worst as
// "ratio peak-memory/file-size: X" (target: at most 4).
//
// Time: a lesson holding one table of 20 000 one-cell rows, against one of 20 000 paragraphs of
// the same text, each read into a document. Printed: "ratio table-rows/paragraphs: Y" (target: at
// most 3; reading a table row by row used to cost time in the square of its rows).

#include "profilefile.h"
#include "rtfreader.h"
#include "testfile.h"

#include <QFile>
#include <QGuiApplication>
#include <QProcess>
#include <QTemporaryDir>
#include <QTextDocument>

#include "timingreporter.h"

#include <benchmark/benchmark.h>

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <functional>
#include <string>

namespace {

constexpr qint64 profileSize = 32 * 1024 * 1024;
constexpr int rows = 20000;

struct Shape
{
    const char *name;
    std::function<QByteArray(qint64 line)> line;
};

// Sections and keys of every size that costs a reader: millions of one-byte sections, names that
// are all different, keys without values, and the keys of an ordinary large test.
const Shape shapes[] = {
    {"empty sections", [](qint64) { return QByteArray("[\n"); }},
    {"different short sections",
     [](qint64 n) {
         QByteArray name(4, ' ');
         for (qsizetype i = 0; i < 4; ++i, n /= 90)
             name[i] = char('#' + n % 90 + (n % 90 >= ']' - '#'));
         return '[' + name + '\n';
     }},
    {"numbered sections", [](qint64 n) { return "[Вопрос " + QByteArray::number(n) + "]\r\n"; }},
    {"keys without values", [](qint64 n) { return n == 0 ? QByteArray("[Вопрос 1]\n") : QByteArray::number(n, 36) + "=\n"; }},
    {"ordinary keys",
     [](qint64 n) {
         return n % 512 == 0 ? "[Вопрос " + QByteArray::number(n / 512) + "]\r\n"
                             : "Вариант " + QByteArray::number(n % 512) + "=scrambled value of a variant\r\n";
     }},
    {"repeated keys", [](qint64 n) { return n == 0 ? QByteArray("[Вопрос 1]\n") : QByteArray("k=\n"); }},
};

void writeShape(const QString &path, const Shape &shape)
{
    QFile file(path);
    file.open(QIODevice::WriteOnly);
    QByteArray chunk;
    for (qint64 n = 0, written = 0; written < profileSize; ++n) {
        chunk += shape.line(n);
        if (chunk.size() >= 1 << 20 || written + chunk.size() >= profileSize) {
            written += chunk.size();
            file.write(chunk);
            chunk.clear();
        }
    }
}

qint64 statusKilobytes(const char *field)
{
    QFile status(QStringLiteral("/proc/self/status"));
    status.open(QIODevice::ReadOnly);
    for (const QByteArray &line : status.readAll().split('\n')) {
        if (line.startsWith(field))
            return line.mid(qsizetype(std::strlen(field))).trimmed().split(' ').value(0).toLongLong();
    }
    return -1;
}

// In the child: the peak growth of resident memory while the file is read, in bytes.
int measureRead(const QString &path)
{
    QFile reset(QStringLiteral("/proc/self/clear_refs"));
    if (!reset.open(QIODevice::WriteOnly) || reset.write("5") != 1)
        return 2;
    reset.close();
    const qint64 before = statusKilobytes("VmRSS:");
    const ProfileFile file(path, InputLimits::FileKind::Test);
    benchmark::DoNotOptimize(ReadTestValue(file, TestKeys::General, TestKeys::Title));
    benchmark::DoNotOptimize(ReadTestValue(file, TestKeys::question(1), TestKeys::Text));
    const qint64 peak = statusKilobytes("VmHWM:");
    std::printf("%lld\n", static_cast<long long>((peak - before) * 1024));
    return 0;
}

double peakRatio(const QString &program, const QString &path)
{
    QProcess child;
    child.start(program, {QStringLiteral("--peak-memory-of"), path});
    child.waitForFinished(-1);
    const qint64 bytes = child.readAllStandardOutput().trimmed().toLongLong();
    return child.exitCode() == 0 ? double(bytes) / double(QFile(path).size()) : -1;
}

QByteArray lesson(const QByteArray &body)
{
    return "{\\rtf1\\ansi\\ansicpg1251\\deff0{\\fonttbl{\\f0 Times New Roman;}}\n" + body + "}";
}

QByteArray g_table;
QByteArray g_paragraphs;

void readLesson(benchmark::State &state, const QByteArray &rtf)
{
    for (auto _ : state) {
        QTextDocument document;
        RtfReader::read(rtf, document);
        benchmark::DoNotOptimize(document.characterCount());
    }
}

}

int main(int argc, char *argv[])
{
    if (argc == 3 && std::strcmp(argv[1], "--peak-memory-of") == 0)
        return measureRead(QString::fromLocal8Bit(argv[2]));

    qputenv("QT_QPA_PLATFORM", "offscreen");
    QGuiApplication application(argc, argv);
    QTemporaryDir folder;
    double worst = 0;
    for (const Shape &shape : shapes) {
        const QString path = folder.filePath(QStringLiteral("shape.ini"));
        writeShape(path, shape);
        const double ratio = peakRatio(QCoreApplication::applicationFilePath(), path);
        std::printf("shape %s: %.2f\n", shape.name, ratio);
        worst = ratio < 0 ? ratio : std::max(worst, ratio);
        QFile::remove(path);
    }

    for (int row = 0; row < rows; ++row) {
        const QByteArray text = "Ячейка номер " + QByteArray::number(row);
        g_table += "\\trowd\\cellx3000\\pard\\intbl " + text + "\\cell\\row\n";
        g_paragraphs += "\\pard " + text + "\\par\n";
    }
    g_table = lesson(g_table + "\\pard\\par\n");
    g_paragraphs = lesson(g_paragraphs);
    benchmark::RegisterBenchmark("table_rows", readLesson, g_table)->Unit(benchmark::kMillisecond)->UseRealTime();
    benchmark::RegisterBenchmark("paragraphs", readLesson, g_paragraphs)->Unit(benchmark::kMillisecond)->UseRealTime();
    benchmark::Initialize(&argc, argv);
    TimingReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);

    auto &t = reporter.secondsPerIteration;
    const bool timed = reporter.has({"table_rows", "paragraphs"});
    if (timed)
        std::printf("table of %d rows: %.1f ms, %d paragraphs: %.1f ms\n", rows, t["table_rows"] * 1e3, rows,
                    t["paragraphs"] * 1e3);
    if (worst < 0)
        std::printf("the peak memory could not be measured here (/proc/self/clear_refs)\n");
    else
        std::printf("ratio peak-memory/file-size: %.2f\n", worst);
    if (timed)
        std::printf("ratio table-rows/paragraphs: %.2f\n", t["table_rows"] / t["paragraphs"]);
    return 0;
}
