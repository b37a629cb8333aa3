/*
 * Checks a test file without running it. A Checker made for each call reads the keys the test run
 * reads and gathers every problem instead of stopping at the first. run first checks that the file
 * exists and is not too large; checkAll then takes the counts, the level points and each question
 * in turn. A count that is not an integer or is out of its limits yields nothing, so the loops
 * that depend on it are skipped and the check goes on.
 */
#include "testchecker.h"

#include "apperror.h"
#include "cp1251.h"
#include "inputlimits.h"
#include "numbers.h"
#include "paths.h"
#include "profilefile.h"
#include "testfile.h"
#include "testrules.h"

#include <QFileInfo>
#include <optional>

// The result is "[Вопрос 2] Кол-во вариантов: message" with both parts, "[section] message"
// without a key, or the message alone without a section.
QString TestProblem::line() const
{
    if (section.isEmpty())
        return message;
    return key.isEmpty() ? u"[%1] %2"_qs.arg(section, message) : u"[%1] %2: %3"_qs.arg(section, key, message);
}

namespace {

using ProblemOf = QString (*)(qint32);

class Checker
{
public:
    explicit Checker(const QString &testPath)
        : m_file(testPath, InputLimits::FileKind::Test), m_folder(QFileInfo(testPath).absolutePath())
    {
    }

    QList<TestProblem> run()
    {
        const QFileInfo info(m_file.path());
        // A missing file or an oversized one is the only problem returned, since nothing else can
        // be read.
        if (!info.isFile())
            return {{{}, {}, u"файл теста не найден"_qs}};
        if (const QString problem = InputLimits::sizeProblem(m_file.path(), info.size(), InputLimits::FileKind::Test);
            !problem.isEmpty())
            return {{{}, {}, problem}};
        try {
            checkAll();
        } catch (const AppError &error) {
            // The file grew past its limit while it was checked.
            m_problems.append({{}, {}, error.message()});
        }
        return m_problems;
    }

private:
    void checkAll()
    {
        // The counts are read in the order the test run reads them; the time limit is checked, but
        // nothing loops on it.
        const auto questions = count(TestKeys::General, TestKeys::QuestionCount, TestRules::questionCountProblem);
        const auto maximum = count(TestKeys::General, TestKeys::VariantMaximum, TestRules::variantMaximumProblem);
        const auto levels = count(TestKeys::Levels, TestKeys::LevelCount, TestRules::levelCountProblem);
        count(TestKeys::General, TestKeys::TimeLimit, TestRules::timeLimitProblem);
        // Only the level points are checked here, as those are the level values read as integers.
        for (int l = 1; levels && l <= *levels; ++l)
            integer(TestKeys::Levels, TestKeys::levelPoints(l));
        for (int q = 1; questions && q <= *questions; ++q)
            checkQuestion(q, maximum);
    }

    void report(const QString &section, const QString &key, const QString &message, bool stopsRun = true)
    {
        m_problems.append({section, key, message, stopsRun});
    }

    std::optional<qint32> integer(const QString &section, const QString &key)
    {
        // The text is encoded back to CP1251 and parsed from those bytes, as ReadTestInteger reads
        // numbers from bytes.
        const QString text = ReadTestValue(m_file, section, key);
        const auto value = Numbers::toInt32(Cp1251::encode(text));
        if (!value)
            report(section, key, u"«%1» — не целое число"_qs.arg(text));
        return value;
    }

    // The count when it is an integer within its limits; nothing loops on it otherwise.
    std::optional<qint32> count(const QString &section, const QString &key, ProblemOf problemOf)
    {
        const auto value = integer(section, key);
        if (!value)
            return std::nullopt;
        if (const QString problem = problemOf(*value); !problem.isEmpty()) {
            report(section, key, problem);
            return std::nullopt;
        }
        return value;
    }

    void checkQuestion(int q, std::optional<qint32> maximum)
    {
        const QString section = TestKeys::question(q);
        auto variants = integer(section, TestKeys::VariantCount);
        // Without a maximum to go by, the count still stays within the largest one a test may have.
        const qint32 largest = maximum.value_or(InputLimits::largestVariantCount);
        if (variants) {
            // A count out of range is dropped, so its points are not read. A count of 0 is
            // reported but kept, and its loop runs no times.
            if (const QString problem = TestRules::variantCountProblem(q, *variants, largest); !problem.isEmpty()) {
                report(section, TestKeys::VariantCount, problem);
                variants.reset();
            } else if (*variants == 0) {
                report(section, TestKeys::VariantCount, TestRules::noVariantsProblem(q));
            }
        }
        for (int v = 1; variants && v <= *variants; ++v)
            integer(section, TestKeys::variantPoints(v));
        checkFile(section, TestKeys::Picture);
        checkFile(section, TestKeys::Media);
    }

    void checkFile(const QString &section, const QString &key)
    {
        const QString name = ReadTestValue(m_file, section, key);
        if (name.isEmpty())
            return;
        if (!Paths::isContained(name)) {
            report(section, key, TestRules::outsideFolderProblem(name));
            return;
        }
        // A missing file is reported with stopsRun false, while a name outside the folder stops
        // the run.
        if (!QFileInfo::exists(Paths::resolve(Paths::join(m_folder, u'\\' + name))))
            report(section, key, u"файл «%1» не найден"_qs.arg(name), false);
    }

    ProfileFile m_file;
    QString m_folder;
    QList<TestProblem> m_problems;
};

}

QList<TestProblem> TestChecker::check(const QString &testPath)
{
    return Checker(testPath).run();
}
