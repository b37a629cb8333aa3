/*
 * Builds test-file contents as lists of section, key and value triples and writes them to disk
 * through ProfileFile and WriteTestValue. workedExample gives a full three-question test, and
 * oneQuestion gives a one-question test with levels the caller chooses. with() changes or adds a
 * single key in either list. The lists are plain values, so each helper returns a new list, and
 * the caller passes the final one to writeTestFile, which first deletes any file already at the
 * path.
 */
#pragma once

// Test files for the suites, written through the real writer so they are scrambled as stored.

#include "profilefile.h"
#include "testfile.h"

#include <QFile>
#include <QList>
#include <QString>

// One key of a test file. The order of entries in a list is the order writeTestFile hands them to
// the writer.
struct TestValue
{
    QString section;
    QString key;
    QString value;
};

using TestValues = QList<TestValue>;

// The worked example: "Сложение дробей", three questions, levels Отлично 3, Хорошо 2, Повторите тему 0.
inline TestValues workedExample()
{
    // The section names are taken once so the table below reads as rows; question(n) is used as
    // the section of question n.
    const QString g = TestKeys::General;
    const QString l = TestKeys::Levels;
    const QString q1 = TestKeys::question(1), q2 = TestKeys::question(2), q3 = TestKeys::question(3);
    // VariantMaximum is 3, the largest VariantCount among the questions (3, 2, 3). Each question
    // has one variant worth 1, so the best total is 3, which is exactly the points of the top
    // level. Picture and Media are listed for every question even when empty.
    return {
        {g, TestKeys::Title, QStringLiteral("Сложение дробей")},
        {g, TestKeys::QuestionCount, QStringLiteral("3")},
        {g, TestKeys::TimeLimit, QStringLiteral("120")},
        {g, TestKeys::VariantMaximum, QStringLiteral("3")},
        {g, TestKeys::Description, QStringLiteral("Три вопроса, две минуты. Выберите один ответ.")},
        {l, TestKeys::LevelCount, QStringLiteral("3")},
        {l, TestKeys::level(1), QStringLiteral("Отлично")},
        {l, TestKeys::levelPoints(1), QStringLiteral("3")},
        {l, TestKeys::level(2), QStringLiteral("Хорошо")},
        {l, TestKeys::levelPoints(2), QStringLiteral("2")},
        {l, TestKeys::level(3), QStringLiteral("Повторите тему")},
        {l, TestKeys::levelPoints(3), QStringLiteral("0")},
        {q1, TestKeys::Text, QStringLiteral("Сколько будет 1/2 + 1/4?")},
        {q1, TestKeys::Picture, QStringLiteral("круг.jpg")},
        {q1, TestKeys::Media, QString()},
        {q1, TestKeys::VariantCount, QStringLiteral("3")},
        {q1, TestKeys::variant(1), QStringLiteral("3/4")},
        {q1, TestKeys::variantPoints(1), QStringLiteral("1")},
        {q1, TestKeys::variant(2), QStringLiteral("2/6")},
        {q1, TestKeys::variantPoints(2), QStringLiteral("0")},
        {q1, TestKeys::variant(3), QStringLiteral("1/8")},
        {q1, TestKeys::variantPoints(3), QStringLiteral("0")},
        {q2, TestKeys::Text, QStringLiteral("Какая дробь больше?")},
        {q2, TestKeys::Picture, QString()},
        {q2, TestKeys::Media, QString()},
        {q2, TestKeys::VariantCount, QStringLiteral("2")},
        {q2, TestKeys::variant(1), QStringLiteral("2/3")},
        {q2, TestKeys::variantPoints(1), QStringLiteral("1")},
        {q2, TestKeys::variant(2), QStringLiteral("3/5")},
        {q2, TestKeys::variantPoints(2), QStringLiteral("0")},
        {q3, TestKeys::Text, QStringLiteral("Прослушайте задачу. Сколько пирога осталось?")},
        {q3, TestKeys::Picture, QString()},
        {q3, TestKeys::Media, QStringLiteral("задача3.wav")},
        {q3, TestKeys::VariantCount, QStringLiteral("3")},
        {q3, TestKeys::variant(1), QStringLiteral("1/3")},
        {q3, TestKeys::variantPoints(1), QStringLiteral("1")},
        {q3, TestKeys::variant(2), QStringLiteral("2/3")},
        {q3, TestKeys::variantPoints(2), QStringLiteral("0")},
        {q3, TestKeys::variant(3), QStringLiteral("Ничего")},
        {q3, TestKeys::variantPoints(3), QStringLiteral("0")},
    };
}

// A test of one question whose single variant is worth the given points, graded by the given levels.
inline TestValues oneQuestion(int points, const QList<QPair<QString, int>> &levels, int limit = 60)
{
    const QString g = TestKeys::General;
    const QString q = TestKeys::question(1);
    // Unlike workedExample, this writes no Description, Picture or Media keys. LevelCount comes
    // from the list size before the levels themselves are appended.
    TestValues values = {
        {g, TestKeys::Title, QStringLiteral("Один вопрос")},
        {g, TestKeys::QuestionCount, QStringLiteral("1")},
        {g, TestKeys::TimeLimit, QString::number(limit)},
        {g, TestKeys::VariantMaximum, QStringLiteral("1")},
        {TestKeys::Levels, TestKeys::LevelCount, QString::number(levels.size())},
        {q, TestKeys::Text, QStringLiteral("Вопрос")},
        {q, TestKeys::VariantCount, QStringLiteral("1")},
        {q, TestKeys::variant(1), QStringLiteral("Ответ")},
        {q, TestKeys::variantPoints(1), QString::number(points)},
    };
    // Levels are numbered from 1 in the order given. For example {{"A", 1}, {"B", 0}} gives
    // level(1)=A, levelPoints(1)=1, level(2)=B, levelPoints(2)=0, with LevelCount 2.
    for (int l = 1; l <= levels.size(); ++l) {
        values.append({TestKeys::Levels, TestKeys::level(l), levels[l - 1].first});
        values.append({TestKeys::Levels, TestKeys::levelPoints(l), QString::number(levels[l - 1].second)});
    }
    return values;
}

// The values with one key set (added when missing).
inline TestValues with(TestValues values, const QString &section, const QString &key, const QString &value)
{
    // Only the first entry with the same section and key is changed. The comparison is exact
    // QString equality, so a key that differs in case is appended at the end as a new entry.
    for (TestValue &entry : values) {
        if (entry.section == section && entry.key == key) {
            entry.value = value;
            return values;
        }
    }
    values.append({section, key, value});
    return values;
}

inline void writeTestFile(const QString &path, const TestValues &values)
{
    // The old file is removed first so that keys from an earlier write cannot remain in the new
    // one. Each entry then goes through the program's own writer, so the file on disk has the
    // stored form the code under test reads.
    QFile::remove(path);
    ProfileFile file(path);
    for (const TestValue &entry : values)
        WriteTestValue(file, entry.section, entry.key, entry.value);
}
