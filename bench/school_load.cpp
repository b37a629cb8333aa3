// What the statistics program pays to load a whole school, against the bytes it reads. It makes a
// school of N classes × M learners × R results, each learner with the answer journal of their runs
// (ORBIKAN_SCHOOL="NxMxR", 28x30x60 unless given: 840 learners), and times, in one run:
//   (a) reading every file's bytes once: the floor;
//   (b) reading and parsing every file with ProfileDocument alone;
//   (c) the load of the statistics program: every result read and parsed, every journal read, and
//       the table of attempts made from them (which makes the cells of a row when a window shows
//       it). The profile cache keeps fewer files than a school has, so every load reads and
//       parses every file afresh, as a program just started does.
// Printed last: "ratio load/read-bytes: X" (target: at most 10) and "ratio load/parse: Y"
// (target: at most 2).

#include "cp1251.h"
#include "folderlisting.h"
#include "journalsreader.h"
#include "profiledocument.h"
#include "resultsreader.h"
#include "resultssheet.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include "timingreporter.h"

#include <benchmark/benchmark.h>

#include <cstdio>

namespace {

constexpr int questionsPerTest = 10;
const QStringList tests{u"Дроби"_qs, u"Уравнения"_qs, u"Проценты"_qs, u"Степени"_qs, u"Углы"_qs, u"Площади"_qs};
const QStringList grades{u"Отлично"_qs, u"Хорошо"_qs, u"Удовлетворительно"_qs, u"Повторите тему"_qs};

QString g_home;
QStringList g_files;
qint64 g_bytes = 0;
qint64 g_results = 0;

struct School
{
    int classes = 28;
    int learners = 30;
    int results = 60;
};

School schoolSize()
{
    School school;
    const QStringList parts = qEnvironmentVariable("ORBIKAN_SCHOOL").split(u'x');
    if (parts.size() == 3)
        school = {parts[0].toInt(), parts[1].toInt(), parts[2].toInt()};
    return school;
}

void writeFile(const QString &path, const QString &text)
{
    QFile file(path);
    if (!file.open(QIODevice::WriteOnly) || file.write(Cp1251::encode(text)) < 0)
        qFatal("cannot write %s", qPrintable(path));
}

// A learner's file and journal as the test window leaves them, written at once.
void writeLearner(const QString &folder, const QString &surname, int seed, int results)
{
    QString file = u"[Options]\r\nPassword=$argon2id$v=19$m=65536,t=2,p=1$c2FsdHNhbHRzYWx0$aGFzaGhhc2hoYXNoaGFzaGhhc2hoYXNo\r\n"_qs;
    QString journal;
    QString module;
    for (int r = 0; r < results; ++r) {
        const QString thisModule = r < results / 2 ? u"Алгебра 7"_qs : u"Геометрия 7"_qs;
        if (thisModule != module) {
            module = thisModule;
            file += u'[' + module + u"]\r\n"_qs;
        }
        const QString test = tests[(r + seed) % tests.size()];
        const int points = (r * 7 + seed) % (questionsPerTest + 1);
        const int seconds = 60 + (r * 13 + seed) % 500;
        const QString key = u"(%1 %2:%3:%4 %5.%6.2026)"_qs.arg(test)
                                .arg(8 + r % 8, 2, 10, QChar(u'0')).arg(r % 60, 2, 10, QChar(u'0'))
                                .arg(seed % 60, 2, 10, QChar(u'0')).arg(1 + r % 28, 2, 10, QChar(u'0'))
                                .arg(1 + r / 28 % 12, 2, 10, QChar(u'0'));
        file += key + u"=Результаты тестирования: Всего %1 баллов Время %2 секунд %3\r\n"_qs.arg(points).arg(seconds).arg(
                    grades[points * grades.size() / (questionsPerTest + 1)]);
        journal += u'[' + key + u"]\r\nМодуль="_qs + module + u"\r\nТест="_qs + test + u".ini\r\nНазвание="_qs + test
                   + u"\r\nОтпечаток=0123456789abcdef\r\n"_qs;
        for (int q = 1; q <= questionsPerTest; ++q) {
            const int variant = 1 + (q * 3 + r + seed) % 4;
            journal += u"%1=%2 %3 %4 %5\r\n"_qs.arg(q).arg(q).arg(variant).arg(variant == 1 ? 1 : 0).arg(5 + (q + r) % 40);
        }
    }
    writeFile(folder + u'/' + surname + u".ini"_qs, file);
    writeFile(folder + u'/' + surname + u".jrn"_qs, journal);
}

void makeSchool(const QString &home, const School &school)
{
    for (int c = 0; c < school.classes; ++c) {
        const QString folder = home + u"/Users/%1%2"_qs.arg(5 + c / 4).arg(QChar(u'А' + c % 4));
        QDir().mkpath(folder);
        for (int l = 0; l < school.learners; ++l)
            writeLearner(folder, u"Ученик%1"_qs.arg(l + 1, 2, 10, QChar(u'0')), c * 31 + l, school.results);
    }
}

QByteArray bytesOf(const QString &path)
{
    QFile file(path);
    file.open(QIODevice::ReadOnly);
    return file.readAll();
}

void readBytes(benchmark::State &state)
{
    for (auto _ : state) {
        for (const QString &path : std::as_const(g_files))
            benchmark::DoNotOptimize(bytesOf(path));
    }
}

void parseOnly(benchmark::State &state)
{
    for (auto _ : state) {
        for (const QString &path : std::as_const(g_files))
            benchmark::DoNotOptimize(ProfileDocument::parse(bytesOf(path)));
    }
}

void load(benchmark::State &state)
{
    for (auto _ : state) {
        const QList<ResultRecord> records = ResultsReader::readAll(g_home);
        const JournalsReader::Journals journals = JournalsReader::readAll(g_home);
        benchmark::DoNotOptimize(ResultsSheet::attempts(records));
        g_results = records.size();
        benchmark::DoNotOptimize(journals.records.size());
    }
}

void loadResults(benchmark::State &state)
{
    for (auto _ : state)
        benchmark::DoNotOptimize(ResultsReader::readAll(g_home));
}

void loadJournals(benchmark::State &state)
{
    for (auto _ : state)
        benchmark::DoNotOptimize(JournalsReader::readAll(g_home));
}

}

int main(int argc, char *argv[])
{
    QCoreApplication application(argc, argv);
    QTemporaryDir dir;
    g_home = dir.path() + u'/';
    const School school = schoolSize();
    makeSchool(dir.path(), school);
    for (const QString &className : FolderListing::names(dir.filePath(u"Users"_qs), u"*"_qs, FolderListing::Folders)) {
        const QString folder = dir.filePath(u"Users/"_qs + className);
        for (const QString &name : FolderListing::names(folder, u"*"_qs, FolderListing::Files)) {
            g_files.append(folder + u'/' + name);
            g_bytes += QFileInfo(folder + u'/' + name).size();
        }
    }
    std::printf("school: %d classes x %d learners x %d results, %lld files, %lld bytes\n", school.classes,
                school.learners, school.results, static_cast<long long>(g_files.size()), static_cast<long long>(g_bytes));

    benchmark::RegisterBenchmark("read_bytes", readBytes)->Unit(benchmark::kMillisecond)->UseRealTime();
    benchmark::RegisterBenchmark("parse", parseOnly)->Unit(benchmark::kMillisecond)->UseRealTime();
    benchmark::RegisterBenchmark("load", load)->Unit(benchmark::kMillisecond)->UseRealTime();
    // Its two parts, to tell where the time goes.
    benchmark::RegisterBenchmark("load_results", loadResults)->Unit(benchmark::kMillisecond)->UseRealTime();
    benchmark::RegisterBenchmark("load_journals", loadJournals)->Unit(benchmark::kMillisecond)->UseRealTime();
    initializeInterleaved(argc, argv);
    TimingReporter reporter;
    runInEventLoop(reporter);

    auto &t = reporter.secondsPerIteration;
    if (reporter.has({"read_bytes", "parse", "load"})) {
        std::printf("results loaded: %lld\n", static_cast<long long>(g_results));
        std::printf("read bytes: %.1f ms\n", t["read_bytes"] * 1e3);
        std::printf("parse: %.1f ms\n", t["parse"] * 1e3);
        std::printf("load: %.1f ms\n", t["load"] * 1e3);
        std::printf("ratio load/read-bytes: %.2f\n", t["load"] / t["read_bytes"]);
        std::printf("ratio load/parse: %.2f\n", t["load"] / t["parse"]);
    }
    return 0;
}
