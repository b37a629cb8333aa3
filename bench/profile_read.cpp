// How reading a test through profile files compares with parsing it once. On the largest legal
// test (255 questions, 254 variants each) it times, in one run:
//   (a) one parse of the file's bytes: the floor;
//   (b) every read a test run and the creator's tree make, through ProfileFile, inside the event
//       loop as the windows make them: the tree in one turn of the loop, each question of the run
//       in a turn of its own (the first read of a file in a turn checks the file on disk);
//   (c) single reads that parse the file again each time, as a profile service without a cache.
// Printed last: "ratio all-reads/one-parse: X" (target: at most 3) and
// "ratio reparse/cached per read: Y" (target: at least 1000).

#include "cp1251.h"
#include "profiledocument.h"
#include "profilefile.h"
#include "shiftchars.h"
#include "testfile.h"

#include <QCoreApplication>
#include <QFile>
#include <QTemporaryDir>

#include "timingreporter.h"

#include <benchmark/benchmark.h>

#include <cstdio>

namespace {

constexpr int questions = 255;
constexpr int variants = 254;

QString g_path;
QByteArray g_bytes;
qint64 g_readsPerPass = 0;

void writeLargestTest(const QString &path)
{
    ProfileFile file(path);
    auto put = [](ProfileDocument &document, const QString &section, const QString &key, const QString &value) {
        document.setValue(Cp1251::encode(section), Cp1251::encode(key), ShiftChars(Cp1251::encode(value), Shift::TestFile));
    };
    file.modify([&](ProfileDocument &document) {
        put(document, TestKeys::General, TestKeys::Title, QStringLiteral("Самый большой тест"));
        put(document, TestKeys::General, TestKeys::QuestionCount, QString::number(questions));
        put(document, TestKeys::General, TestKeys::TimeLimit, QStringLiteral("3600"));
        put(document, TestKeys::General, TestKeys::VariantMaximum, QString::number(variants));
        put(document, TestKeys::General, TestKeys::Description, QStringLiteral("Проверка скорости чтения"));
        put(document, TestKeys::Levels, TestKeys::LevelCount, QStringLiteral("3"));
        for (int l = 1; l <= 3; ++l) {
            put(document, TestKeys::Levels, TestKeys::level(l), QStringLiteral("Уровень оценки номер %1").arg(l));
            put(document, TestKeys::Levels, TestKeys::levelPoints(l), QString::number(300 - 100 * l));
        }
        for (int q = 1; q <= questions; ++q) {
            const QString section = TestKeys::question(q);
            put(document, section, TestKeys::Text, QStringLiteral("Текст вопроса номер %1: выберите верный ответ").arg(q));
            put(document, section, TestKeys::Picture, QString());
            put(document, section, TestKeys::Media, QString());
            put(document, section, TestKeys::VariantCount, QString::number(variants));
            for (int v = 1; v <= variants; ++v) {
                put(document, section, TestKeys::variant(v), QStringLiteral("Вариант ответа %1 к вопросу %2").arg(v).arg(q));
                put(document, section, TestKeys::variantPoints(v), v == 1 ? QStringLiteral("1") : QStringLiteral("0"));
            }
        }
    });
}

void onePass(const ProfileFile &file)
{
    qint64 reads = 0;
    auto value = [&](const QString &section, const QString &key) { ++reads; return ReadTestValue(file, section, key); };
    auto integer = [&](const QString &section, const QString &key) { ++reads; return ReadTestInteger(file, section, key); };

    // The creator's tree: the counts, in its order.
    const int levels = integer(TestKeys::Levels, TestKeys::LevelCount);
    const int count = integer(TestKeys::General, TestKeys::QuestionCount);
    for (int q = 1; q <= count; ++q)
        benchmark::DoNotOptimize(integer(TestKeys::question(q), TestKeys::VariantCount));

    // A test run that shows every question.
    benchmark::DoNotOptimize(value(TestKeys::General, TestKeys::Title));
    benchmark::DoNotOptimize(integer(TestKeys::General, TestKeys::VariantMaximum));
    benchmark::DoNotOptimize(integer(TestKeys::General, TestKeys::TimeLimit));
    for (int l = 1; l <= levels; ++l) {
        benchmark::DoNotOptimize(value(TestKeys::Levels, TestKeys::level(l)));
        benchmark::DoNotOptimize(integer(TestKeys::Levels, TestKeys::levelPoints(l)));
    }
    benchmark::DoNotOptimize(value(TestKeys::General, TestKeys::Description));
    for (int q = 1; q <= count; ++q) {
        QCoreApplication::processEvents();  // the learner's click that shows the next question
        const QString section = TestKeys::question(q);
        benchmark::DoNotOptimize(value(section, TestKeys::Text));
        const int k = integer(section, TestKeys::VariantCount);
        for (int v = 1; v <= k; ++v) {
            benchmark::DoNotOptimize(value(section, TestKeys::variant(v)));
            benchmark::DoNotOptimize(integer(section, TestKeys::variantPoints(v)));
        }
        benchmark::DoNotOptimize(value(section, TestKeys::Picture));
        benchmark::DoNotOptimize(value(section, TestKeys::Media));
    }
    g_readsPerPass = reads;
}

void onceParse(benchmark::State &state)
{
    for (auto _ : state)
        benchmark::DoNotOptimize(ProfileDocument::parse(g_bytes));
}

void allReadsCached(benchmark::State &state)
{
    const ProfileFile file(g_path);
    onePass(file); // the first read parses; the pass measured is the steady state
    for (auto _ : state)
        onePass(file);
}

void readWithReparse(benchmark::State &state)
{
    const QByteArray section = Cp1251::encode(TestKeys::question(questions));
    const QByteArray key = Cp1251::encode(TestKeys::variant(variants));
    for (auto _ : state) {
        QFile file(g_path);
        file.open(QIODevice::ReadOnly);
        const ProfileDocument document = ProfileDocument::parse(file.readAll());
        benchmark::DoNotOptimize(document.value(section, key));
    }
}

void readCached(benchmark::State &state)
{
    const ProfileFile file(g_path);
    const QByteArray section = Cp1251::encode(TestKeys::question(questions));
    const QByteArray key = Cp1251::encode(TestKeys::variant(variants));
    for (auto _ : state)
        benchmark::DoNotOptimize(file.ReadString(section, key, QByteArray()));
}

}

int main(int argc, char *argv[])
{
    QCoreApplication application(argc, argv);
    QTemporaryDir dir;
    g_path = dir.filePath(QStringLiteral("largest.ini"));
    writeLargestTest(g_path);
    QFile file(g_path);
    file.open(QIODevice::ReadOnly);
    g_bytes = file.readAll();
    std::printf("largest test: %lld bytes\n", static_cast<long long>(g_bytes.size()));

    benchmark::RegisterBenchmark("one_parse", onceParse)->Unit(benchmark::kMillisecond)->UseRealTime();
    benchmark::RegisterBenchmark("all_reads_cached", allReadsCached)->Unit(benchmark::kMillisecond)->UseRealTime();
    benchmark::RegisterBenchmark("read_reparse", readWithReparse)->Unit(benchmark::kMillisecond)->UseRealTime();
    benchmark::RegisterBenchmark("read_cached", readCached)->Unit(benchmark::kMicrosecond)->UseRealTime();
    initializeInterleaved(argc, argv);
    TimingReporter reporter;
    runInEventLoop(reporter);

    auto &t = reporter.secondsPerIteration;
    if (reporter.has({"one_parse", "all_reads_cached", "read_reparse", "read_cached"})) {
        std::printf("reads per pass: %lld\n", static_cast<long long>(g_readsPerPass));
        std::printf("one parse: %.3f ms\n", t["one_parse"] * 1e3);
        std::printf("all reads: %.3f ms\n", t["all_reads_cached"] * 1e3);
        std::printf("read with reparse: %.3f ms\n", t["read_reparse"] * 1e3);
        std::printf("cached read: %.3f us\n", t["read_cached"] * 1e6);
        std::printf("ratio all-reads/one-parse: %.2f\n", t["all_reads_cached"] / t["one_parse"]);
        std::printf("ratio reparse/cached per read: %.0f\n", t["read_reparse"] / t["read_cached"]);
    }
    return 0;
}
