// How long the Test Creator's edits take on the largest legal test (255 questions of 254 variants,
// three levels), against copying that file once, in the same run. Each edit is the engine's whole
// operation: the file read, renumbered, changed and written back under the profile lock as one
// synced, atomic replace. The copy reads the file and writes its bytes to another file, without
// a sync; the same copy synced and renamed into place, as the program writes every file, is
// printed beside it, and so is the tree read again after an edit (one parse of the new file).
// Printed last, one line per edit: "ratio OPERATION/copy: X" (target: at most 20).

#include "durablefile.h"
#include "testdocument.h"
#include "testeditor.h"
#include "testfile.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QFile>
#include <QTemporaryDir>

#include "timingreporter.h"

#include <benchmark/benchmark.h>

#include <cstdio>
#include <functional>
#include <map>

namespace {

constexpr int questions = 255;
constexpr int variants = 254;
constexpr int levels = 3;

QString g_path;
QString g_copyPath;
QByteArray g_bytes;

void writeLargestTest(const QString &path)
{
    ProfileFile(path).modify([](ProfileDocument &document) {
        TestDocument test(document);
        test.write(TestKeys::General, TestKeys::Title, u"Самый большой тест"_qs);
        test.write(TestKeys::General, TestKeys::QuestionCount, QString::number(questions));
        test.write(TestKeys::General, TestKeys::TimeLimit, u"3600"_qs);
        test.write(TestKeys::General, TestKeys::VariantMaximum, QString::number(variants));
        test.write(TestKeys::Levels, TestKeys::LevelCount, QString::number(levels));
        for (int l = 1; l <= levels; ++l) {
            test.write(TestKeys::Levels, TestKeys::level(l), u"Уровень оценки номер %1"_qs.arg(l));
            test.write(TestKeys::Levels, TestKeys::levelPoints(l), QString::number(300 - 100 * l));
        }
        for (int q = 1; q <= questions; ++q) {
            const QString section = TestKeys::question(q);
            test.write(section, TestKeys::Text, u"Текст вопроса номер %1: выберите верный ответ"_qs.arg(q));
            test.write(section, TestKeys::Picture, QString());
            test.write(section, TestKeys::Media, QString());
            test.write(section, TestKeys::VariantCount, QString::number(variants));
            for (int v = 1; v <= variants; ++v) {
                test.write(section, TestKeys::variant(v), u"Вариант ответа %1 к вопросу %2"_qs.arg(v).arg(q));
                test.write(section, TestKeys::variantPoints(v), v == 1 ? u"1"_qs : u"0"_qs);
            }
        }
    });
}

QByteArray readAll(const QString &path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

// The largest test again, read once, as the creator's tree has read it before a button is pressed.
void restore(TestEditor &editor)
{
    DurableFile::replace(g_path, g_bytes);
    benchmark::DoNotOptimize(editor.BuildTree());
}

using Operation = EditResult (TestEditor::*)(const TreeNode &node);

// Times one operation per iteration; `prepare` makes room for an addition, untimed.
void edit(benchmark::State &state, Operation operation, const TreeNode &node,
          const std::function<void(TestEditor &)> &prepare = {})
{
    TestEditor editor(g_path);
    for (auto _ : state) {
        restore(editor);
        if (prepare)
            prepare(editor);
        QElapsedTimer timer;
        timer.start();
        const EditResult result = std::invoke(operation, editor, node);
        state.SetIterationTime(timer.nsecsElapsed() / 1e9);
        if (result == EditResult::Ignored)
            state.SkipWithError("the operation did nothing");
    }
}

void treeAfterEdit(benchmark::State &state)
{
    TestEditor editor(g_path);
    for (auto _ : state) {
        DurableFile::replace(g_path, g_bytes);
        QElapsedTimer timer;
        timer.start();
        benchmark::DoNotOptimize(editor.BuildTree());
        state.SetIterationTime(timer.nsecsElapsed() / 1e9);
    }
}

void durableCopy(benchmark::State &state)
{
    for (auto _ : state) {
        QElapsedTimer timer;
        timer.start();
        DurableFile::replace(g_copyPath, readAll(g_path));
        state.SetIterationTime(timer.nsecsElapsed() / 1e9);
    }
}

void plainCopy(benchmark::State &state)
{
    for (auto _ : state) {
        QElapsedTimer timer;
        timer.start();
        QFile copy(g_copyPath);
        copy.open(QIODevice::WriteOnly | QIODevice::Truncate);
        copy.write(readAll(g_path));
        copy.close();
        state.SetIterationTime(timer.nsecsElapsed() / 1e9);
    }
}


}

int main(int argc, char *argv[])
{
    QCoreApplication application(argc, argv);
    QTemporaryDir dir;
    g_path = dir.filePath(u"largest.ini"_qs);
    g_copyPath = dir.filePath(u"copy.ini"_qs);
    writeLargestTest(g_path);
    g_bytes = readAll(g_path);
    std::printf("largest test: %lld bytes\n", static_cast<long long>(g_bytes.size()));

    const TreeNode firstQuestion{TestKeys::question(1), {}};
    const TreeNode firstLevel{TestKeys::Levels, TestKeys::level(1)};
    const TreeNode firstVariant{TestKeys::question(1), TestKeys::variant(1)};
    // Additions start one below the limits, which the creator keeps.
    const auto lastQuestionRemoved = [](TestEditor &editor) { editor.removeQuestion({TestKeys::question(questions), {}}); };
    const auto lastVariantRemoved = [](TestEditor &editor) {
        editor.removeVariant({TestKeys::question(1), TestKeys::variant(variants)});
    };

    using Runs = std::vector<std::pair<std::string, std::function<void(benchmark::State &)>>>;
    const Runs measures = {{"copy", plainCopy}, {"durable-copy", durableCopy}, {"tree-after-edit", treeAfterEdit}};
    const Runs edits = {
        {"add-question", [&](benchmark::State &s) { edit(s, &TestEditor::addQuestion, firstQuestion, lastQuestionRemoved); }},
        {"remove-question", [&](benchmark::State &s) { edit(s, &TestEditor::removeQuestion, firstQuestion); }},
        {"add-level", [&](benchmark::State &s) { edit(s, &TestEditor::addLevel, firstLevel); }},
        {"remove-level", [&](benchmark::State &s) { edit(s, &TestEditor::removeLevel, firstLevel); }},
        {"add-variant", [&](benchmark::State &s) { edit(s, &TestEditor::addVariant, firstVariant, lastVariantRemoved); }},
        {"remove-variant", [&](benchmark::State &s) { edit(s, &TestEditor::removeVariant, firstVariant); }},
    };
    for (const Runs *runs : {&measures, &edits}) {
        for (const auto &[name, run] : *runs)
            benchmark::RegisterBenchmark(name.c_str(), run)->Unit(benchmark::kMillisecond)->UseManualTime()->MinTime(1.0);
    }
    benchmark::Initialize(&argc, argv);
    TimingReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);

    auto &t = reporter.secondsPerIteration;
    if (!t.count("copy"))
        return 0;
    std::printf("copy: %.3f ms\n", t["copy"] * 1e3);
    if (t.count("durable-copy"))
        std::printf("copy synced and renamed into place: %.3f ms\n", t["durable-copy"] * 1e3);
    if (t.count("tree-after-edit"))
        std::printf("tree read again after an edit: %.3f ms (%.2f copies)\n", t["tree-after-edit"] * 1e3,
                    t["tree-after-edit"] / t["copy"]);
    for (const auto &[name, run] : edits) {
        if (t.count(name))
            std::printf("ratio %s/copy: %.2f\n", name.c_str(), t[name] / t["copy"]);
    }
    return 0;
}
