// How fast a long lesson reaches the viewer's document. The lesson is written here the way a word
// processor saves Russian text: a font and colour table, paragraphs of Windows-1251 text as \'xx
// escapes with bold, italic and coloured runs, a few \uN characters, and in each of 40 chapters a
// bulleted list and a table of 8 rows; nearly 4 MB in all.

#include "rtfreader.h"

#include <QGuiApplication>
#include <QStringEncoder>
#include <QTextDocument>

#include <benchmark/benchmark.h>

#include <cstdio>

namespace {

QByteArray g_lesson;

QByteArray escaped(const QString &text)
{
    QStringEncoder encoder("windows-1251");
    const QByteArray bytes = encoder.encode(text);
    QByteArray out;
    for (const char byte : bytes) {
        if (static_cast<unsigned char>(byte) < 0x80)
            out += byte;
        else
            out += "\\'" + QByteArray::number(static_cast<unsigned char>(byte), 16).rightJustified(2, '0');
    }
    return out;
}

QByteArray writeLesson()
{
    const QByteArray sentence = escaped(u"Площадь круга равна произведению числа пи на квадрат радиуса. "_qs);
    QByteArray rtf = R"({\rtf1\ansi\ansicpg1251\deff0{\fonttbl{\f0\froman\fcharset204 Times New Roman;})"
                     R"({\f1\fswiss\fcharset204 Arial;}{\f2\fcharset2 Symbol;}})"
                     R"({\colortbl;\red0\green0\blue0;\red0\green60\blue165;})" "\r\n";
    for (int part = 1; part <= 40; ++part) {
        rtf += R"(\pard\plain\qc\sb240\sa120\b\f1\fs32 )" + escaped(u"Глава %1"_qs.arg(part)) + R"(\par)" "\r\n";
        for (int paragraph = 0; paragraph < 25; ++paragraph) {
            rtf += R"(\pard\plain\qj\fi709\f0\fs24 )";
            for (int i = 0; i < 8; ++i)
                rtf += sentence + (i % 3 == 0 ? R"({\b )" + sentence + "}" : R"({\i\cf2 )" + sentence + "}");
            rtf += R"(\uc1\u960?{\f2\'b3} 3,14\par)" "\r\n";
        }
        for (int item = 0; item < 5; ++item)
            rtf += R"(\pard\plain\fi-360\li720\f0\fs24{\pntext\f2\'b7\tab})" + sentence + R"(\par)" "\r\n";
        for (int row = 0; row < 8; ++row)
            rtf += R"(\trowd\cellx3000\cellx6000\cellx9000\pard\plain\intbl\f0\fs24 )" + sentence
                   + R"(\cell 3,14\cell )" + escaped(u"пи"_qs) + R"(\cell\row)" "\r\n";
    }
    return rtf + "}";
}

void readLesson(benchmark::State &state)
{
    for (auto _ : state) {
        QTextDocument document;
        RtfReader::read(g_lesson, document);
        benchmark::DoNotOptimize(document.characterCount());
    }
    state.SetBytesProcessed(state.iterations() * g_lesson.size());
}

}

int main(int argc, char *argv[])
{
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QGuiApplication application(argc, argv);
    g_lesson = writeLesson();
    std::printf("lesson: %lld bytes\n", static_cast<long long>(g_lesson.size()));
    benchmark::RegisterBenchmark("read_lesson", readLesson)->Unit(benchmark::kMillisecond)->UseRealTime();
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    return 0;
}
