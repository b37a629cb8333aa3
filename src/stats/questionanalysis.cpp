/*
 * Builds a per-question summary of one test from journal runs: the constructor reads the test file
 * for texts, variants and their points, then passes every answer of each matching run to count,
 * and sumUp turns the totals into averages, point shares and the most common wrong variant.
 * Questions the file lacks are added as answers name them, so a table can still be built when the
 * file is gone or changed.
 */
#include "questionanalysis.h"

#include "answerjournal.h"
#include "apperror.h"
#include "inputlimits.h"
#include "numbers.h"
#include "paths.h"
#include "testfile.h"
#include "testrules.h"

#include <QFileInfo>

#include <algorithm>
#include <limits>

namespace {

constexpr qsizetype shortTextLength = 60;
const QString testSuffix = u".ini"_qs;

QString withSuffix(const QString &testFile)
{
    // A test named without the suffix gets it, so "Дроби" and "Дроби.ini" name the same file.
    return testFile.endsWith(testSuffix, Qt::CaseInsensitive) ? testFile : testFile + testSuffix;
}

QString shortened(const QString &text)
{
    const QString line = text.simplified();
    // Inner whitespace is collapsed first; text over 60 characters keeps its first 59 and an
    // ellipsis, 60 in all.
    return line.size() <= shortTextLength ? line : line.left(shortTextLength - 1) + u'…';
}

QVariant percent(std::optional<double> share)
{
    // A share of 0.75 shows as 75; no share leaves the cell empty.
    return share ? QVariant(Numbers::roundHalfEven(*share * 100.0)) : QVariant();
}

}

bool QuestionAnalysis::Query::matches(const JournalRecord &record) const
{
    if (record.run.module != module || record.run.testFile.compare(withSuffix(testFile), Qt::CaseInsensitive) != 0)
        return false;
    if (className && record.className != *className)
        return false;
    // With no bounds set, runs without a readable finish time still match; once either bound is
    // set they are left out, and both bounds are inclusive.
    if (from.isNull() && to.isNull())
        return true;
    const QDate day = record.finished.date();
    return day.isValid() && (from.isNull() || day >= from) && (to.isNull() || day <= to);
}

QString QuestionAnalysis::Question::variantText(int variant) const
{
    return variant >= 1 && variant <= variants.size() ? variants[variant - 1] : QString();
}

QuestionAnalysis::QuestionAnalysis(const QString &testsFolder, const Query &query, const QList<JournalRecord> &records)
{
    // A test name that is not a plain name gives an empty path, so no test file is read.
    const QString testPath = Paths::isPlainName(query.testFile) ? testsFolder + u'/' + withSuffix(query.testFile) : QString();
    readTest(testPath);
    const QByteArray print = AnswerJournal::printOf(testPath);
    for (const JournalRecord &record : records) {
        if (!query.matches(record))
            continue;
        m_runs.append(record);
        // A run counts as changed when its recorded print differs from the file's present one, or
        // when the present print is empty.
        if (record.run.testPrint != print || print.isEmpty())
            ++m_changedRuns;
        // The test file's own title wins; otherwise the first matching run's title is used.
        if (m_title.isEmpty())
            m_title = record.run.title;
        for (const RunAnswer &answer : record.run.answers)
            count(answer);
    }
    sumUp();
}

QString QuestionAnalysis::testsFolder(const QString &appDir, const QString &module)
{
    if (!Paths::isPlainName(module))
        throw AppError(u"Недопустимое название модуля «%1»"_qs.arg(module));
    return Paths::resolve(Paths::join(appDir, u"\\Modules\\"_qs + module + u"\\Tests"_qs));
}

// A question that cannot be read keeps its number and what was read before the failure.
void QuestionAnalysis::readTest(const QString &testPath)
{
    if (!QFileInfo(testPath).isFile())
        return;
    const ProfileFile file(testPath, InputLimits::FileKind::Test);
    try {
        m_title = ReadTestValue(file, TestKeys::General, TestKeys::Title);
        const qint32 count = ReadTestInteger(file, TestKeys::General, TestKeys::QuestionCount);
        // A question count the rules reject leaves the test as not found, so the answers then size
        // the question list themselves.
        if (!TestRules::questionCountProblem(count).isEmpty())
            return;
        m_testFound = true;
        m_questions.resize(count);
    } catch (const AppError &) {
        return;
    }
    for (int q = 1; q <= m_questions.size(); ++q) {
        Question &question = m_questions[q - 1];
        question.number = q;
        const QString section = TestKeys::question(q);
        try {
            question.text = ReadTestValue(file, section, TestKeys::Text);
            question.shortText = shortened(question.text);
            const qint32 variants = ReadTestInteger(file, section, TestKeys::VariantCount);
            // The declared count is clamped, so a negative count reads no variants and a huge one
            // reads at most the input limit.
            for (int v = 1; v <= std::clamp(variants, 0, InputLimits::largestVariantCount); ++v) {
                question.variants.append(ReadTestValue(file, section, TestKeys::variant(v)));
                question.variantPoints.append(ReadTestInteger(file, section, TestKeys::variantPoints(v)));
            }
        } catch (const AppError &) {
            // Drops a variant text whose points failed to read, keeping texts and points paired
            // index by index.
            question.variants.resize(question.variantPoints.size());
        }
        if (!question.variantPoints.isEmpty())
            question.maximum = *std::max_element(question.variantPoints.cbegin(), question.variantPoints.cend());
    }
}

void QuestionAnalysis::count(const RunAnswer &answer)
{
    // Without a test file, any question number up to the input limit is accepted; with one, only
    // numbers the file holds.
    const bool known = m_testFound ? answer.question <= m_questions.size()
                                   : answer.question <= InputLimits::largestQuestionCount;
    if (!known) {
        ++m_unmatchedAnswers;
        return;
    }
    // Fills the gap with numbered empty questions, so an answer to question 5 on a list of 3 adds
    // questions 4 and 5.
    if (answer.question > m_questions.size()) {
        const qsizetype first = m_questions.size();
        m_questions.resize(answer.question);
        for (qsizetype i = first; i < m_questions.size(); ++i)
            m_questions[i].number = int(i + 1);
    }
    // Variant 0 marks an unanswered question: it may extend the list but adds nothing to the
    // counts.
    if (answer.variant == 0 || answer.variant > InputLimits::largestVariantCount)
        return;
    Question &question = m_questions[answer.question - 1];
    ++question.answered;
    if (question.variantCounts.size() < answer.variant)
        question.variantCounts.resize(answer.variant);
    ++question.variantCounts[answer.variant - 1];
    // A variant the file does not give (or no longer gives) is worth what the run gave for it.
    if (question.variantPoints.size() < answer.variant) {
        // Slots up to this variant are marked with the lowest qint32; the first answer to such a
        // variant sets what it is worth.
        question.variantPoints.resize(answer.variant, std::numeric_limits<qint32>::min());
        question.variantPoints[answer.variant - 1] = answer.points;
    } else if (question.variantPoints[answer.variant - 1] == std::numeric_limits<qint32>::min()) {
        question.variantPoints[answer.variant - 1] = answer.points;
    }
    question.pointsSum += answer.points;
    question.secondsSum += answer.seconds;
}

void QuestionAnalysis::sumUp()
{
    for (Question &question : m_questions) {
        if (!question.maximum) {
            // When the file gave no maximum, the highest points known for any variant are taken;
            // marked empty slots never beat a real value.
            const auto given = std::max_element(question.variantPoints.cbegin(), question.variantPoints.cend());
            if (given != question.variantPoints.cend())
                question.maximum = *given;
        }
        if (question.answered == 0)
            continue;
        question.averageSeconds = double(question.secondsSum) / question.answered;
        if (question.maximum && *question.maximum > 0)
            question.pointsShare = double(question.pointsSum) / question.answered / *question.maximum;
        int wrongCount = 0;
        for (int v = 1; v <= question.variantCounts.size(); ++v) {
            const int chosen = question.variantCounts[v - 1];
            // The most chosen variant worth less than the maximum; the strict comparison keeps the
            // lower-numbered one on a tie, and with no maximum no variant counts as wrong.
            if (chosen > wrongCount && question.maximum && question.variantPoints.value(v - 1) < *question.maximum) {
                question.commonWrong = v;
                wrongCount = chosen;
            }
        }
        // When no variant was wrong this is 0 and commonWrong stays 0, so table leaves both
        // wrong-answer cells empty.
        question.commonWrongShare = double(wrongCount) / question.answered;
    }
}

ResultsSheet QuestionAnalysis::table() const
{
    QList<ResultsSheet::Row> rows;
    for (const Question &question : m_questions) {
        const QVariant wrong = question.commonWrong == 0
                                   ? QVariant()
                                   : QVariant(u"%1. %2"_qs.arg(question.commonWrong).arg(question.variantText(question.commonWrong)));
        const QVariant seconds = question.averageSeconds ? QVariant(Numbers::roundHalfEven(*question.averageSeconds))
                                                         : QVariant();
        rows.append({{question.number, question.shortText, question.answered, percent(question.pointsShare), wrong,
                      question.commonWrong == 0 ? QVariant() : percent(question.commonWrongShare), seconds},
                     true});
    }
    return ResultsSheet({u"Вопрос"_qs, u"Текст"_qs, u"Ответили"_qs, u"Доля баллов, %"_qs, u"Частый неверный ответ"_qs,
                         u"Его доля, %"_qs, u"Среднее время, с"_qs},
                        rows);
}
