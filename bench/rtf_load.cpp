// How fast a large lesson reaches the viewer's document, against two yardsticks run on the same
// file: reading its bytes once (the floor no reader goes below) and, where it is installed,
// unrtf converting it to HTML. The lesson is made here from what LibreOffice Writer wrote for the
// reader's suite: the bodies of its two lessons (formatting, lists, a link, a footnote, a nested
// table, two pictures) over and over, and a table of 100 rows, about 4 MB in all.

#include "rtfreader.h"

#include <QFile>
#include <QGuiApplication>
#include <QProcess>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QTextDocument>

#include <benchmark/benchmark.h>

#include <cstdio>
#include <map>
#include <string>

namespace {

constexpr qsizetype lessonSize = 4 * 1024 * 1024;

QByteArray fixture(const char *name)
{
    QFile file(QStringLiteral(ORBIKAN_RTF_FIXTURES "/") + QLatin1StringView(name));
    if (!file.open(QIODevice::ReadOnly)) {
        std::fprintf(stderr, "cannot read %s\n", name);
        std::exit(1);
    }
    return file.readAll();
}

// Where the text begins: the first \pard outside every group but the document's own.
qsizetype bodyStart(const QByteArray &rtf)
{
    int depth = 0;
    for (qsizetype i = 0; i < rtf.size(); ++i) {
        if (rtf[i] == '\\' && i + 1 < rtf.size() && QByteArrayView("{}\\").contains(rtf[i + 1])) {
            ++i; // an escaped brace or backslash opens and closes nothing
        } else if (rtf[i] == '{') {
            ++depth;
        } else if (rtf[i] == '}') {
            --depth;
        } else if (depth == 1 && rtf.mid(i, 6) == "\\pard\\") {
            return i;
        }
    }
    return -1;
}

QByteArray body(const QByteArray &rtf)
{
    const qsizetype start = bodyStart(rtf);
    return rtf.mid(start, rtf.lastIndexOf('}') - start);
}

// Russian text as Writer writes it: each letter \uN with a "?" for readers without Unicode.
QByteArray writerText(const QString &text)
{
    QByteArray out;
    for (const QChar c : text)
        out += c.unicode() < 0x80 ? QByteArray(1, char(c.unicode())) : "\\u" + QByteArray::number(c.unicode()) + "\\'3f";
    return out;
}

QByteArray hundredRows()
{
    QByteArray table;
    for (int row = 1; row <= 100; ++row) {
        table += R"(\trowd\trql\cellx3000\cellx6000\cellx9000\pard\plain\s0\intbl\ql\f4\fs24{\loch\b )"
                 + QByteArray::number(row) + R"(}\cell{\loch )" + writerText(u"Дробь %1/100"_qs.arg(row))
                 + R"(}\cell{\loch\i )" + writerText(u"%1 процентов"_qs.arg(row)) + R"(}\cell\row)" "\n";
    }
    return table + R"(\pard\plain\s0\f4\fs24\par)" "\n";
}

QByteArray writeLesson()
{
    const QByteArray formatting = fixture("writer_formatting.rtf");
    const QByteArray tables = fixture("writer_tables_pictures.rtf");
    QByteArray lesson = formatting.left(bodyStart(formatting));
    const QByteArray chapter = body(formatting) + body(tables);
    lesson += hundredRows();
    while (lesson.size() < lessonSize)
        lesson += chapter;
    return lesson + "}\n";
}

QString g_path;
QString g_unrtf;

void readBytesOnce(benchmark::State &state)
{
    for (auto _ : state) {
        QFile file(g_path);
        file.open(QIODevice::ReadOnly);
        const QByteArray bytes = file.readAll();
        benchmark::DoNotOptimize(bytes.count('{'));
    }
}

void loadLesson(benchmark::State &state)
{
    for (auto _ : state) {
        QTextDocument document;
        RtfReader::load(g_path, document);
        benchmark::DoNotOptimize(document.characterCount());
    }
}

void unrtfToHtml(benchmark::State &state)
{
    // unrtf writes the pictures it finds into the folder it runs in.
    QTemporaryDir pictures;
    for (auto _ : state) {
        QProcess unrtf;
        unrtf.setWorkingDirectory(pictures.path());
        unrtf.setStandardOutputFile(QProcess::nullDevice());
        unrtf.setStandardErrorFile(QProcess::nullDevice());
        unrtf.start(g_unrtf, {u"--html"_qs, g_path});
        if (!unrtf.waitForFinished(-1) || unrtf.exitCode() != 0)
            state.SkipWithError("unrtf failed");
    }
}

// Shows every run as the console does and keeps its real time for the ratios.
class TimeKeeper : public benchmark::ConsoleReporter
{
public:
    void ReportRuns(const std::vector<Run> &runs) override
    {
        ConsoleReporter::ReportRuns(runs);
        for (const Run &run : runs)
            m_seconds[run.run_name.function_name] = run.GetAdjustedRealTime() / 1000.0;
    }
    double seconds(const std::string &name) const
    {
        const auto found = m_seconds.find(name);
        return found == m_seconds.end() ? 0 : found->second;
    }

private:
    std::map<std::string, double> m_seconds;
};

}

int main(int argc, char *argv[])
{
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QGuiApplication application(argc, argv);
    QTemporaryDir folder;
    g_path = folder.filePath(u"lesson.rtf"_qs);
    const QByteArray lesson = writeLesson();
    QFile file(g_path);
    if (!file.open(QIODevice::WriteOnly) || file.write(lesson) != lesson.size())
        return 1;
    file.close();
    std::printf("lesson: %lld bytes\n", static_cast<long long>(lesson.size()));

    benchmark::RegisterBenchmark("floor_read_bytes", readBytesOnce)->Unit(benchmark::kMillisecond)->UseRealTime();
    benchmark::RegisterBenchmark("ours_rtf_load", loadLesson)->Unit(benchmark::kMillisecond)->UseRealTime();
    g_unrtf = QStandardPaths::findExecutable(u"unrtf"_qs);
    if (!g_unrtf.isEmpty())
        benchmark::RegisterBenchmark("unrtf_html", unrtfToHtml)->Unit(benchmark::kMillisecond)->UseRealTime();
    else
        std::printf("unrtf is not installed: no comparison with it\n");
    benchmark::Initialize(&argc, argv);
    TimeKeeper times;
    benchmark::RunSpecifiedBenchmarks(&times);

    const double ours = times.seconds("ours_rtf_load");
    const double floor = times.seconds("floor_read_bytes");
    std::printf("ours: %.1f ms, floor: %.1f ms", ours * 1000, floor * 1000);
    if (!g_unrtf.isEmpty())
        std::printf(", unrtf: %.1f ms", times.seconds("unrtf_html") * 1000);
    std::printf("\n");
    if (!g_unrtf.isEmpty() && ours > 0)
        std::printf("ratio unrtf/ours: %.2f\n", times.seconds("unrtf_html") / ours);
    if (floor > 0)
        std::printf("ratio ours/floor: %.1f\n", ours / floor);
    return 0;
}
