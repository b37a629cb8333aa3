/*
 * Reads a test file into TestContent and writes one back through ProfileFile, using the TestKeys
 * section and key names. read() takes the general values, then the levels, then each question with
 * its variants. Each count is checked against InputLimits before it drives a loop. write()
 * replaces the whole document with the same layout. Levels, questions and variants are numbered
 * from 1 in the file and from 0 in the lists.
 */
#include "testcontent.h"

#include "apperror.h"
#include "inputlimits.h"
#include "profilefile.h"
#include "testdocument.h"
#include "testfile.h"

#include <algorithm>

namespace {

// A count the loops below run to, kept within what a test can hold.
qint32 count(const ProfileFile &file, const QString &section, const QString &key, qint32 largest)
{
    const qint32 value = ReadTestInteger(file, section, key);
    // A value below 0 or above `largest` throws AppError naming the section, key and value. This
    // keeps a damaged file from driving a loop past what a test may hold.
    if (value < 0 || value > largest)
        throw AppError(u"[%1] %2: значение %3 вне пределов от 0 до %4"_qs.arg(section, key).arg(value).arg(largest));
    return value;
}

TestContent::Question readQuestion(const ProfileFile &file, int q)
{
    const QString section = TestKeys::question(q);
    TestContent::Question question;
    question.text = ReadTestValue(file, section, TestKeys::Text);
    question.picture = ReadTestValue(file, section, TestKeys::Picture);
    question.media = ReadTestValue(file, section, TestKeys::Media);
    // The variant count is bounded for each question on its own, by the same kind of check as the
    // question and level counts.
    const qint32 variants = count(file, section, TestKeys::VariantCount, InputLimits::largestVariantCount);
    for (int v = 1; v <= variants; ++v)
        question.variants.append({ReadTestValue(file, section, TestKeys::variant(v)),
                                  ReadTestInteger(file, section, TestKeys::variantPoints(v))});
    return question;
}

}

TestContent TestContent::read(const QString &path)
{
    const ProfileFile file(path, InputLimits::FileKind::Test);
    // A missing test file is refused with the same "Cannot open file" wording that is used for a
    // missing bank.
    if (!file.exists())
        throw AppError(u"Cannot open file %1"_qs.arg(path));
    TestContent test;
    test.title = ReadTestValue(file, TestKeys::General, TestKeys::Title);
    test.description = ReadTestValue(file, TestKeys::General, TestKeys::Description);
    test.seconds = ReadTestInteger(file, TestKeys::General, TestKeys::TimeLimit);
    const qint32 levels = count(file, TestKeys::Levels, TestKeys::LevelCount, InputLimits::largestLevelCount);
    for (int l = 1; l <= levels; ++l)
        test.levels.append({ReadTestValue(file, TestKeys::Levels, TestKeys::level(l)),
                            ReadTestInteger(file, TestKeys::Levels, TestKeys::levelPoints(l))});
    const qint32 questions = count(file, TestKeys::General, TestKeys::QuestionCount, InputLimits::largestQuestionCount);
    for (int q = 1; q <= questions; ++q)
        test.questions.append(readQuestion(file, q));
    return test;
}

void TestContent::write(const QString &path) const
{
    // The largest variant count of any question, or 0 for a test with no questions.
    qsizetype variantMaximum = 0;
    for (const Question &question : questions)
        variantMaximum = std::max(variantMaximum, question.variants.size());

    ProfileFile(path).modify([&](ProfileDocument &document) {
        // The document is emptied first, so keys left from a larger earlier test, such as
        // questions or variants beyond the new counts, do not remain.
        document = ProfileDocument();
        TestDocument test(document);
        const QString &general = TestKeys::General;
        test.write(general, TestKeys::Title, title);
        test.write(general, TestKeys::QuestionCount, QString::number(questions.size()));
        test.write(general, TestKeys::TimeLimit, QString::number(seconds));
        test.write(general, TestKeys::VariantMaximum, QString::number(variantMaximum));
        // The description is written only when it is not empty, whereas picture and media are
        // written for every question even when they are empty.
        if (!description.isEmpty())
            test.write(general, TestKeys::Description, description);

        test.write(TestKeys::Levels, TestKeys::LevelCount, QString::number(levels.size()));
        for (qsizetype l = 0; l < levels.size(); ++l) {
            test.write(TestKeys::Levels, TestKeys::level(int(l + 1)), levels[l].name);
            // The 0-based list index l is written as level l+1, matching how read() counts from 1.
            test.write(TestKeys::Levels, TestKeys::levelPoints(int(l + 1)), QString::number(levels[l].minimum));
        }

        for (qsizetype q = 0; q < questions.size(); ++q) {
            const Question &question = questions[q];
            const QString section = TestKeys::question(int(q + 1));
            test.write(section, TestKeys::Text, question.text);
            test.write(section, TestKeys::Picture, question.picture);
            test.write(section, TestKeys::Media, question.media);
            test.write(section, TestKeys::VariantCount, QString::number(question.variants.size()));
            for (qsizetype v = 0; v < question.variants.size(); ++v) {
                test.write(section, TestKeys::variant(int(v + 1)), question.variants[v].text);
                // Points are written as decimal integers, and negative penalty points keep their
                // sign.
                test.write(section, TestKeys::variantPoints(int(v + 1)), QString::number(question.variants[v].points));
            }
        }
    });
}
