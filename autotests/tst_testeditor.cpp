/*
 * Tests for TestEditor, which edits test files stored as sections of key=value lines, and for the
 * tree it builds from the counts in those files. Each slot writes a fresh file into a temporary
 * directory, runs an editor operation, and reads the result back three ways: as raw stored
 * entries, as entries with decoded and unscrambled values, and through the program's own value
 * reader. Data-driven slots pair with their _data functions through QFETCH. Structural operations
 * are looked up by name as member pointers and called through std::invoke. Refusals and failures
 * must leave the file's bytes exactly as they were.
 */
#include "apperror.h"
#include "cp1251.h"
#include "creatorfixtures.h"
#include "shiftchars.h"
#include "testeditor.h"
#include "testtemplate.h"

#include <QFile>
#include <QTemporaryDir>
#include <QTest>

namespace {

using Operation = EditResult (TestEditor::*)(const TreeNode &node);

// Maps a row's operation name to the matching TestEditor member pointer. A name outside these six
// yields a default-constructed member pointer, so rows pass only these names. "apply" takes a text
// as well, so nodesOfAnotherKindAreIgnored calls it directly and does not look it up here.
Operation operationNamed(const QString &name)
{
    // Built once on first use and shared by every data row.
    static const QMap<QString, Operation> operations = {
        {u"addQuestion"_qs, &TestEditor::addQuestion}, {u"removeQuestion"_qs, &TestEditor::removeQuestion},
        {u"addLevel"_qs, &TestEditor::addLevel},       {u"removeLevel"_qs, &TestEditor::removeLevel},
        {u"addVariant"_qs, &TestEditor::addVariant},   {u"removeVariant"_qs, &TestEditor::removeVariant},
    };
    return operations.value(name);
}

// The expected General root lists only its three editable keys. The question count and variant
// maximum stored in that section never appear as children, as templateHoldsThirteenKeysInOrder
// shows.
TreeRoot generalRoot()
{
    return {TestKeys::General, {TestKeys::Title, TestKeys::Description, TestKeys::TimeLimit}};
}

// Each level contributes a name key and a points key, in that order. For example, levelsRoot(2)
// gives level 1, points 1, level 2, points 2. With zero levels the root has no children.
TreeRoot levelsRoot(int levels)
{
    TreeRoot root{TestKeys::Levels, {}};
    for (int l = 1; l <= levels; ++l)
        root.children << TestKeys::level(l) << TestKeys::levelPoints(l);
    return root;
}

// The three fixed keys come first, then one name-and-points pair per variant. The variant count
// itself is not a child, so questionRoot(2, 0) is a root with just the three fixed keys.
TreeRoot questionRoot(int number, int variants)
{
    TreeRoot root{TestKeys::question(number), {TestKeys::Text, TestKeys::Picture, TestKeys::Media}};
    for (int v = 1; v <= variants; ++v)
        root.children << TestKeys::variant(v) << TestKeys::variantPoints(v);
    return root;
}

using LevelList = QList<QPair<QString, int>>;

// The keys of a section with their values unscrambled, in file order.
using Entries = QList<QPair<QString, QString>>;

// A test of one question with the given number of variants, worth 1 point each but the first.
TestValues questionWithVariants(int variants, int maximum)
{
    // The other slots that call oneQuestion pass a list of grading levels as its second argument;
    // this one gives the single level "Зачёт" worth 1.
    TestValues values = oneQuestion(1, {{u"Зачёт"_qs, 1}});
    // The maximum is set independently of the count, so a row can start with the maximum above the
    // count (2 variants, maximum 5).
    values = with(values, TestKeys::General, TestKeys::VariantMaximum, QString::number(maximum));
    values = with(values, TestKeys::question(1), TestKeys::VariantCount, QString::number(variants));
    // Starts at 2 because the base test already holds variant 1. With variants = 1 the loop adds
    // nothing.
    for (int v = 2; v <= variants; ++v) {
        values.append({TestKeys::question(1), TestKeys::variant(v), u"Ответ %1"_qs.arg(v)});
        values.append({TestKeys::question(1), TestKeys::variantPoints(v), u"0"_qs});
    }
    return values;
}

}

// One object runs every slot, so the temporary directory and the file counter are shared across
// all slots and rows.
class TestEditorTest : public QObject
{
    Q_OBJECT

private:
    // Removed together with everything in it when the test object is destroyed.
    QTemporaryDir m_dir;
    // Incremented before each name is built, so every written or copied file gets a name not used
    // before. QFile::copy would not overwrite an existing destination.
    int m_files = 0;

    QString write(const TestValues &values)
    {
        // Each call creates a new file instead of reusing one, so earlier rows cannot leak into
        // later ones.
        const QString path = m_dir.filePath(u"test%1.ini"_qs.arg(++m_files));
        writeTestFileAtOnce(path, values);
        return path;
    }
    QString copyOfFixture()
    {
        const QString path = m_dir.filePath(u"fixture%1.ini"_qs.arg(++m_files));
        // The source path comes from the build-time data directory macro.
        QFile::copy(QStringLiteral(ORBIKAN_TEST_DATA "/creator/numbered_lines.ini"), path);
        // QFile::copy carries over the source's permissions, so the owner's read and write bits
        // are set explicitly to let the editor rewrite the copy.
        QFile::setPermissions(path, QFile::ReadOwner | QFile::WriteOwner);
        return path;
    }
    static QByteArray bytesOf(const QString &path)
    {
        QFile file(path);
        // An unopenable file reads as empty. The before-and-after byte comparisons would then
        // compare two empty arrays.
        return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
    }
    // Returns the entries exactly as stored: encoded keys and scrambled values. This allows a
    // section to be compared byte for byte after it moves to another number.
    static QList<ProfileEntry> stored(const QString &path, const QString &section)
    {
        return ProfileFile(path).ReadSectionValues(Cp1251::encode(section));
    }
    static Entries entries(const QString &path, const QString &section)
    {
        Entries result;
        // Unscrambles with the reading shift first and decodes from CP1251 afterwards, reversing
        // how the values were stored.
        for (const ProfileEntry &entry : stored(path, section))
            result.append({Cp1251::decode(entry.key), Cp1251::decode(ShiftChars(entry.value, Shift::TestFileReading))});
        return result;
    }
    static QString value(const QString &path, const QString &section, const QString &key)
    {
        // Goes through the same reader the program uses, so expectations are stated in plain text.
        return ReadTestValue(ProfileFile(path), section, key);
    }
    static QStringList sections(const QString &path)
    {
        QStringList names;
        // The order of the names matters: tests look at the last section to see where a new one
        // was appended.
        for (const QByteArray &name : ProfileFile(path).ReadSections())
            names.append(Cp1251::decode(name));
        return names;
    }

private Q_SLOTS:
    void byteOrderMarkBeforeTheFirstSectionStays();
    void buildTree_data();
    void buildTree();
    void buildTreeReadsCountsInTheirOrder();
    void buildTreeFollowsCountsNotFileOrder();
    void applyWritesOnlyThatKey_data();
    void applyWritesOnlyThatKey();
    void applyRefusesWhatTheRunCannotCount_data();
    void applyRefusesWhatTheRunCannotCount();
    void addQuestionOnTheOnlyQuestion();
    void removeQuestion_data();
    void removeQuestion();
    void levels_data();
    void levels();
    void addVariantTouchesOnlyItsQuestion();
    void variantMaximum_data();
    void variantMaximum();
    void refusalsAndFailuresLeaveTheFile_data();
    void refusalsAndFailuresLeaveTheFile();
    void nodesOfAnotherKindAreIgnored_data();
    void nodesOfAnotherKindAreIgnored();
    void levelAddedInFixtureKeepsEveryOtherByte();
    void variantRemovedInFixtureKeepsEveryOtherByte();
    void templateHoldsThirteenKeysInOrder();
};

// A file saved by an editor that puts a byte order mark first: the creator edits its first
// section in place and keeps the mark, instead of adding a second section the reader would not see.
void TestEditorTest::byteOrderMarkBeforeTheFirstSectionStays()
{
    const QString path = write(workedExample());
    // Prepends the UTF-8 byte order mark to a file already written, and then rewrites it in full.
    const QByteArray bytes = "\xEF\xBB\xBF" + bytesOf(path);
    QFile file(path);
    QVERIFY(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
    file.write(bytes);
    file.close();

    TestEditor editor(path);
    QCOMPARE(editor.apply({TestKeys::General, TestKeys::Title}, u"Дроби с меткой"_qs), EditResult::Changed);
    // The worked example has three questions, so adding one before question 1 raises the count to
    // 4.
    editor.addQuestion({TestKeys::question(1), QString()});
    QCOMPARE(value(path, TestKeys::General, TestKeys::Title), u"Дроби с меткой"_qs);
    QCOMPARE(value(path, TestKeys::General, TestKeys::QuestionCount), u"4"_qs);
    // The mark must still sit directly before the first section's opening bracket.
    QVERIFY(bytesOf(path).startsWith("\xEF\xBB\xBF["));
    // Editing must not have created a second General section behind the mark.
    QCOMPARE(sections(path).count(TestKeys::General), 1);
    // The edited file must still build a whole tree without error.
    QCOMPARE(editor.BuildTree().error, QString());
}

void TestEditorTest::buildTree_data()
{
    QTest::addColumn<TestValues>("values");
    QTest::addColumn<QList<TreeRoot>>("roots");
    QTest::addColumn<QString>("error");

    const TestValues example = workedExample();
    // The worked example holds three levels and questions with 3, 2 and 3 variants.
    const QList<TreeRoot> exampleRoots = {generalRoot(), levelsRoot(3), questionRoot(1, 3), questionRoot(2, 2), questionRoot(3, 3)};
    QTest::newRow("worked example") << example << exampleRoots << QString();
    QTest::newRow("no levels: a root without children")
        << with(example, TestKeys::Levels, TestKeys::LevelCount, u"0"_qs)
        << QList<TreeRoot>{generalRoot(), levelsRoot(0), questionRoot(1, 3), questionRoot(2, 2), questionRoot(3, 3)} << QString();
    // With no questions, only the General and Levels roots remain.
    QTest::newRow("no questions: the two first roots")
        << with(example, TestKeys::General, TestKeys::QuestionCount, u"0"_qs) << QList<TreeRoot>{generalRoot(), levelsRoot(3)}
        << QString();
    QTest::newRow("question without variants")
        << with(example, TestKeys::question(2), TestKeys::VariantCount, u"0"_qs)
        << QList<TreeRoot>{generalRoot(), levelsRoot(3), questionRoot(1, 3), questionRoot(2, 0), questionRoot(3, 3)} << QString();
    QTest::newRow("a variant beyond its count is not shown")
        << with(example, TestKeys::question(1), TestKeys::VariantCount, u"2"_qs)
        << QList<TreeRoot>{generalRoot(), levelsRoot(3), questionRoot(1, 2), questionRoot(2, 2), questionRoot(3, 3)} << QString();
    // Levels are read before the question count, so the levels root is already built when the
    // question count fails to parse.
    QTest::newRow("broken question count: the levels stand")
        << with(example, TestKeys::General, TestKeys::QuestionCount, u"три"_qs) << QList<TreeRoot>{generalRoot(), levelsRoot(3)}
        << u"'три' is not a valid integer value"_qs;
    // Question 1 is complete. Question 2's root with its three fixed keys is added before its
    // count fails, and question 3 is never reached.
    QTest::newRow("broken variant count: its root and the three first keys stand")
        << with(example, TestKeys::question(2), TestKeys::VariantCount, u"2x"_qs)
        << QList<TreeRoot>{generalRoot(), levelsRoot(3), questionRoot(1, 3), questionRoot(2, 0)}
        << u"'2x' is not a valid integer value"_qs;
    // In an empty file the level count is read first and fails on the empty value, yet the General
    // root and an empty Levels root are already present.
    QTest::newRow("not a test: fails at the first count") << TestValues{} << QList<TreeRoot>{generalRoot(), levelsRoot(0)}
                                                          << u"'' is not a valid integer value"_qs;
    // Counts are bounded to 0..255. The message names the key and the section by their display
    // names.
    QTest::newRow("count beyond what the creator holds")
        << with(example, TestKeys::General, TestKeys::QuestionCount, u"300"_qs) << QList<TreeRoot>{generalRoot(), levelsRoot(3)}
        << u"«Кол-во вопросов» в разделе «Общая информация»: 300 вне пределов от 0 до 255"_qs;
    QTest::newRow("negative count")
        << with(example, TestKeys::Levels, TestKeys::LevelCount, u"-1"_qs) << QList<TreeRoot>{generalRoot(), levelsRoot(0)}
        << u"«Количество» в разделе «Уровни оценки»: -1 вне пределов от 0 до 255"_qs;
}

void TestEditorTest::buildTree()
{
    QFETCH(TestValues, values);
    QFETCH(QList<TreeRoot>, roots);
    QFETCH(QString, error);
    // Each row builds its tree from a freshly written file through a new editor.
    const TestTree tree = TestEditor(write(values)).BuildTree();
    QCOMPARE(tree.roots, roots);
    QCOMPARE(tree.error, error);
}

void TestEditorTest::buildTreeReadsCountsInTheirOrder()
{
    QStringList reads;
    const QMap<QString, qint32> counts = {{TestKeys::LevelCount, 1}, {TestKeys::QuestionCount, 2}, {TestKeys::VariantCount, 1}};
    // TestTree::build reads each count through the given callback, which records every section/key
    // pair it is asked for. Keys outside the map would read as 0, but only the four count reads
    // happen.
    const TestTree tree = TestTree::build([&](const QString &section, const QString &key) {
        reads.append(section + u'/' + key);
        return counts.value(key);
    });
    // The order is the level count, then the question count, then each question's variant count by
    // number.
    QCOMPARE(reads, (QStringList{u"Уровни оценки/Количество"_qs, u"Общая информация/Кол-во вопросов"_qs,
                                 u"Вопрос 1/Кол-во вариантов"_qs, u"Вопрос 2/Кол-во вариантов"_qs}));
    // With counts of 1 level, 2 questions and 1 variant, the tree gets one level pair and two
    // questions of one variant each.
    QCOMPARE(tree.roots, (QList<TreeRoot>{generalRoot(), levelsRoot(1), questionRoot(1, 1), questionRoot(2, 1)}));
}

// The fixture holds question 3's section before question 2's.
void TestEditorTest::buildTreeFollowsCountsNotFileOrder()
{
    // The fixture's question sections are out of order, yet the roots still come out numbered 1,
    // 2, 3.
    const TestTree tree = TestEditor(copyOfFixture()).BuildTree();
    QVERIFY(tree.error.isEmpty());
    QCOMPARE(tree.roots, (QList<TreeRoot>{generalRoot(), levelsRoot(2), questionRoot(1, 2), questionRoot(2, 2), questionRoot(3, 1)}));
}

void TestEditorTest::applyWritesOnlyThatKey_data()
{
    QTest::addColumn<QString>("section");
    QTest::addColumn<QString>("key");
    QTest::addColumn<QString>("text");
    QTest::newRow("time limit") << TestKeys::General << TestKeys::TimeLimit << u"30"_qs;
    QTest::newRow("description not yet in the file") << TestKeys::General << TestKeys::Description << u"Новое описание"_qs;
    QTest::newRow("emptied question text") << TestKeys::question(2) << TestKeys::Text << QString();
    QTest::newRow("negative points") << TestKeys::question(3) << TestKeys::variantPoints(2) << u"-1"_qs;
    // Writing a value identical to the stored one still reports Changed.
    QTest::newRow("unchanged value written again") << TestKeys::Levels << TestKeys::level(2) << u"Хорошо"_qs;
}

void TestEditorTest::applyWritesOnlyThatKey()
{
    QFETCH(QString, section);
    QFETCH(QString, key);
    QFETCH(QString, text);
    TestValues values = workedExample();
    // Removing the description lets the "not yet in the file" row add a key the section lacks.
    values.removeIf([&](const TestValue &entry) { return entry.key == TestKeys::Description; });
    const QString path = write(values);

    TestEditor editor(path);
    // The editor's own value read-back must agree with the file.
    QCOMPARE(editor.apply({section, key}, text), EditResult::Changed);
    QCOMPARE(editor.value({section, key}), text);
    QCOMPARE(value(path, section, key), text);
    // A key new to the file goes to the end of its section; one already there keeps its place.
    QCOMPARE(stored(path, section).constLast().key == Cp1251::encode(key), key == TestKeys::Description);
    // Every other key in every section must still hold its original value.
    for (const TestValue &entry : values) {
        if (entry.section != section || entry.key != key)
            QCOMPARE(value(path, entry.section, entry.key), entry.value);
    }
}

void TestEditorTest::applyRefusesWhatTheRunCannotCount_data()
{
    QTest::addColumn<TreeNode>("node");
    QTest::addColumn<QString>("text");
    // An empty message marks a row that must be accepted and written.
    QTest::addColumn<QString>("message");  // empty: written
    const TreeNode time{TestKeys::General, TestKeys::TimeLimit};
    QTest::newRow("time limit in words") << time << u"минута"_qs << u"В поле «Время» должно быть целое число, а введено «минута»"_qs;
    QTest::newRow("empty time limit") << time << QString() << u"Поле «Время» не может быть пустым: введите целое число"_qs;
    QTest::newRow("fraction of points") << TreeNode{TestKeys::question(1), TestKeys::variantPoints(2)} << u"1.5"_qs
                                        << u"В поле «Баллы за вариант 2» должно быть целое число, а введено «1.5»"_qs;
    // 3000000000 is above the largest 32-bit signed value, 2147483647, so it is refused even
    // though it is a whole number.
    QTest::newRow("level points beyond 32 bits") << TreeNode{TestKeys::Levels, TestKeys::levelPoints(1)} << u"3000000000"_qs
                                                 << u"В поле «Баллы для уровня 1» должно быть целое число, а введено «3000000000»"_qs;
    // Negative whole numbers are accepted for points.
    QTest::newRow("negative points") << TreeNode{TestKeys::Levels, TestKeys::levelPoints(3)} << u"-5"_qs << QString();
    // Only numeric keys are checked. Free-text keys accept any text, numeric-looking or not.
    QTest::newRow("a title may be any text") << TreeNode{TestKeys::General, TestKeys::Title} << u"минута"_qs << QString();
    QTest::newRow("a variant's text too") << TreeNode{TestKeys::question(1), TestKeys::variant(1)} << u"1.5"_qs << QString();
}

// The run reads the time limit and the points as whole numbers; anything else would stop the test
// in front of a learner, so it never reaches the file.
void TestEditorTest::applyRefusesWhatTheRunCannotCount()
{
    QFETCH(TreeNode, node);
    QFETCH(QString, text);
    QFETCH(QString, message);
    const QString path = write(workedExample());
    const QByteArray before = bytesOf(path);
    TestEditor editor(path);
    // For accepted rows, the slot checks only that the value landed in the file.
    if (message.isEmpty()) {
        QCOMPARE(editor.apply(node, text), EditResult::Changed);
        QCOMPARE(value(path, node.section, node.key), text);
        return;
    }
    // A refused value must throw AppError with the exact message the user would see.
    try {
        editor.apply(node, text);
        QFAIL("written");
    } catch (const AppError &error) {
        QCOMPARE(error.message(), message);
    }
    // The refusal must leave the file's bytes exactly as they were.
    QCOMPARE(bytesOf(path), before);
}

void TestEditorTest::addQuestionOnTheOnlyQuestion()
{
    const QString path = write(oneQuestion(2, {{u"Зачёт"_qs, 1}}));
    // Snapshot of the single question's raw entries, to be compared after it is renumbered.
    const QList<ProfileEntry> oldQuestion = stored(path, TestKeys::question(1));

    TestEditor editor(path);
    // Adding on question 1 inserts a blank question as number 1 and shifts the old one to number
    // 2.
    QCOMPARE(editor.addQuestion({TestKeys::question(1), {}}), EditResult::Changed);

    QCOMPARE(value(path, TestKeys::General, TestKeys::QuestionCount), u"2"_qs);
    // One new question of one variant does not raise the stored variant maximum above 1.
    QCOMPARE(value(path, TestKeys::General, TestKeys::VariantMaximum), u"1"_qs);
    QCOMPARE(stored(path, TestKeys::question(2)), oldQuestion);
    // The new section is appended at the end of the file even though it is numbered 1.
    QCOMPARE(sections(path).constLast(), TestKeys::question(1));
    // A new question has blank fixed keys and one blank variant worth 1 point.
    QCOMPARE(entries(path, TestKeys::question(1)),
             (Entries{{TestKeys::Text, {}}, {TestKeys::Picture, {}}, {TestKeys::Media, {}}, {TestKeys::VariantCount, u"1"_qs},
                      {TestKeys::variant(1), {}}, {TestKeys::variantPoints(1), u"1"_qs}}));
    QCOMPARE(editor.BuildTree().roots, (QList<TreeRoot>{generalRoot(), levelsRoot(1), questionRoot(1, 1), questionRoot(2, 1)}));
}

void TestEditorTest::removeQuestion_data()
{
    QTest::addColumn<int>("removed");
    QTest::addColumn<EditResult>("result");
    QTest::addColumn<QList<int>>("oldNumbers");  // the question each remaining number now holds
    QTest::newRow("2 of 3") << 2 << EditResult::Changed << QList<int>{1, 3};
    QTest::newRow("3 of 3: the last") << 3 << EditResult::LastQuestionRemoved << QList<int>{1, 2};
    QTest::newRow("1 of 3") << 1 << EditResult::Changed << QList<int>{2, 3};
}

void TestEditorTest::removeQuestion()
{
    QFETCH(int, removed);
    QFETCH(EditResult, result);
    QFETCH(QList<int>, oldNumbers);
    const QString path = write(workedExample());
    QMap<int, QList<ProfileEntry>> old;
    // Snapshot of each question's raw entries before the removal.
    for (int q = 1; q <= 3; ++q)
        old.insert(q, stored(path, TestKeys::question(q)));

    TestEditor editor(path);
    // Removing the highest-numbered question reports LastQuestionRemoved; removing any other
    // reports Changed.
    QCOMPARE(editor.removeQuestion({TestKeys::question(removed), {}}), result);
    QCOMPARE(value(path, TestKeys::General, TestKeys::QuestionCount), u"2"_qs);
    // Removal never lowers the variant maximum, which stays at 3.
    QCOMPARE(value(path, TestKeys::General, TestKeys::VariantMaximum), u"3"_qs);
    // Whichever question is removed, the later ones shift down, so the section for number 3 is
    // always the one that disappears.
    QVERIFY(!sections(path).contains(TestKeys::question(3)));
    // For example, after removing question 1, number 1 holds old question 2's exact entries and
    // number 2 holds old question 3's.
    for (int q = 1; q <= 2; ++q)
        QCOMPARE(stored(path, TestKeys::question(q)), old.value(oldNumbers[q - 1]));
}

void TestEditorTest::levels_data()
{
    QTest::addColumn<LevelList>("before");
    QTest::addColumn<QString>("operation");
    QTest::addColumn<int>("level");
    QTest::addColumn<Entries>("after");  // the section's keys but the count, in file order

    const LevelList two = {{u"Хорошо"_qs, 2}, {u"Плохо"_qs, 0}};
    const LevelList three = {{u"Отлично"_qs, 3}, {u"Хорошо"_qs, 2}, {u"Плохо"_qs, 0}};
    // Existing levels are renumbered upward but keep their place in the file. The blank new level,
    // worth 1 point, is appended at the end of the section.
    QTest::newRow("add before level 1 of 2: the new one at the end")
        << two << u"addLevel"_qs << 1
        << Entries{{u"Уровень 2"_qs, u"Хорошо"_qs}, {u"Баллы для уровня 2"_qs, u"2"_qs}, {u"Уровень 3"_qs, u"Плохо"_qs},
                   {u"Баллы для уровня 3"_qs, u"0"_qs}, {u"Уровень 1"_qs, {}}, {u"Баллы для уровня 1"_qs, u"1"_qs}};
    QTest::newRow("add before level 2 of 2")
        << two << u"addLevel"_qs << 2
        << Entries{{u"Уровень 1"_qs, u"Хорошо"_qs}, {u"Баллы для уровня 1"_qs, u"2"_qs}, {u"Уровень 3"_qs, u"Плохо"_qs},
                   {u"Баллы для уровня 3"_qs, u"0"_qs}, {u"Уровень 2"_qs, {}}, {u"Баллы для уровня 2"_qs, u"1"_qs}};
    // Removing level 1 renumbers the remaining levels down while keeping their values.
    QTest::newRow("remove level 1 of 3")
        << three << u"removeLevel"_qs << 1
        << Entries{{u"Уровень 1"_qs, u"Хорошо"_qs}, {u"Баллы для уровня 1"_qs, u"2"_qs}, {u"Уровень 2"_qs, u"Плохо"_qs},
                   {u"Баллы для уровня 2"_qs, u"0"_qs}};
    QTest::newRow("remove level 3 of 3")
        << three << u"removeLevel"_qs << 3
        << Entries{{u"Уровень 1"_qs, u"Отлично"_qs}, {u"Баллы для уровня 1"_qs, u"3"_qs}, {u"Уровень 2"_qs, u"Хорошо"_qs},
                   {u"Баллы для уровня 2"_qs, u"2"_qs}};
}

void TestEditorTest::levels()
{
    QFETCH(LevelList, before);
    QFETCH(QString, operation);
    QFETCH(int, level);
    QFETCH(Entries, after);
    const QString path = write(oneQuestion(1, before));

    TestEditor editor(path);
    QCOMPARE(std::invoke(operationNamed(operation), editor, TreeNode{TestKeys::Levels, TestKeys::level(level)}), EditResult::Changed);
    Entries levels = entries(path, TestKeys::Levels);
    // The count is always the first key, and it equals half the remaining entries because each
    // level contributes two keys.
    QCOMPARE(levels.takeFirst(), (QPair<QString, QString>{TestKeys::LevelCount, QString::number(after.size() / 2)}));
    QCOMPARE(levels, after);
    // Index 1 is always the Levels root, because General comes first.
    QCOMPARE(editor.BuildTree().roots.at(1), levelsRoot(after.size() / 2));
}

void TestEditorTest::addVariantTouchesOnlyItsQuestion()
{
    const QString path = write(workedExample());
    const QList<ProfileEntry> question1 = stored(path, TestKeys::question(1));
    const QList<ProfileEntry> question3 = stored(path, TestKeys::question(3));

    TestEditor editor(path);
    // Adding at variant 2 of question 2 renames the old variant 2 to variant 3 in place. A blank
    // variant 2 worth 1 point is appended at the end of the section.
    QCOMPARE(editor.addVariant({TestKeys::question(2), TestKeys::variant(2)}), EditResult::Changed);
    // Questions 1 and 3 must be untouched byte for byte.
    QCOMPARE(stored(path, TestKeys::question(1)), question1);
    QCOMPARE(stored(path, TestKeys::question(3)), question3);
    QCOMPARE(entries(path, TestKeys::question(2)),
             (Entries{{TestKeys::Text, u"Какая дробь больше?"_qs}, {TestKeys::Picture, {}}, {TestKeys::Media, {}},
                      {TestKeys::VariantCount, u"3"_qs}, {u"Вариант 1"_qs, u"2/3"_qs}, {u"Баллы за вариант 1"_qs, u"1"_qs},
                      {u"Вариант 3"_qs, u"3/5"_qs}, {u"Баллы за вариант 3"_qs, u"0"_qs}, {u"Вариант 2"_qs, {}},
                      {u"Баллы за вариант 2"_qs, u"1"_qs}}));
    // The new count, 3, does not exceed the maximum, 3, so the maximum stays.
    QCOMPARE(value(path, TestKeys::General, TestKeys::VariantMaximum), u"3"_qs);
}

void TestEditorTest::variantMaximum_data()
{
    QTest::addColumn<int>("variants");
    QTest::addColumn<int>("maximum");
    QTest::addColumn<QString>("operation");
    QTest::addColumn<int>("count");
    QTest::addColumn<int>("maximumAfter");
    // Compared as text, "10" sorts before "9" and the maximum would stay at 9. Comparing as
    // numbers raises it to 10.
    QTest::newRow("9 to 10 variants raises the maximum, compared as numbers") << 9 << 9 << u"addVariant"_qs << 10 << 10;
    QTest::newRow("below the maximum: left") << 2 << 5 << u"addVariant"_qs << 3 << 5;
    QTest::newRow("removing never lowers it") << 3 << 3 << u"removeVariant"_qs << 2 << 3;
    // Removing the last variant leaves a question with a count of 0, and the maximum still stays
    // at 1.
    QTest::newRow("removing the only variant leaves none") << 1 << 1 << u"removeVariant"_qs << 0 << 1;
}

void TestEditorTest::variantMaximum()
{
    QFETCH(int, variants);
    QFETCH(int, maximum);
    QFETCH(QString, operation);
    QFETCH(int, count);
    QFETCH(int, maximumAfter);
    const QString path = write(questionWithVariants(variants, maximum));

    TestEditor editor(path);
    // Every row acts on variant 1 of question 1, the only question in the file.
    QCOMPARE(std::invoke(operationNamed(operation), editor, TreeNode{TestKeys::question(1), TestKeys::variant(1)}), EditResult::Changed);
    QCOMPARE(value(path, TestKeys::question(1), TestKeys::VariantCount), QString::number(count));
    QCOMPARE(value(path, TestKeys::General, TestKeys::VariantMaximum), QString::number(maximumAfter));
    // Index 2 is question 1's root, after General and Levels.
    QCOMPARE(editor.BuildTree().roots.at(2), questionRoot(1, count));
}

void TestEditorTest::refusalsAndFailuresLeaveTheFile_data()
{
    QTest::addColumn<TestValues>("values");
    QTest::addColumn<QString>("operation");
    QTest::addColumn<TreeNode>("node");
    QTest::addColumn<QString>("message");

    const TestValues one = oneQuestion(1, {{u"Зачёт"_qs, 1}});
    const TestValues example = workedExample();
    const TreeNode question1{TestKeys::question(1), {}};
    // Removing the last question or the last level is refused with a message.
    QTest::newRow("the only question") << one << u"removeQuestion"_qs << question1 << u"Тест должен содержать не менее 1 вопроса"_qs;
    QTest::newRow("the only level") << one << u"removeLevel"_qs << TreeNode{TestKeys::Levels, TestKeys::level(1)}
                                    << u"Тест должен содержать не менее 1 уровня оценки"_qs;
    // The upper limits are 255 questions, 255 levels and 254 variants. Each row starts at the
    // limit and tries to add one more.
    QTest::newRow("a 256th question") << with(one, TestKeys::General, TestKeys::QuestionCount, u"255"_qs) << u"addQuestion"_qs
                                      << question1 << u"Тест не может содержать более 255 вопросов"_qs;
    QTest::newRow("a 256th level") << with(one, TestKeys::Levels, TestKeys::LevelCount, u"255"_qs) << u"addLevel"_qs
                                   << TreeNode{TestKeys::Levels, TestKeys::level(1)} << u"Тест не может содержать более 255 уровней оценки"_qs;
    QTest::newRow("a 255th variant") << with(one, TestKeys::question(1), TestKeys::VariantCount, u"254"_qs) << u"addVariant"_qs
                                     << TreeNode{TestKeys::question(1), TestKeys::variant(1)}
                                     << u"Вопрос не может содержать более 254 вариантов ответа"_qs;
    // This failure comes from parsing the count, not from a limit check. The file must still be
    // unchanged.
    QTest::newRow("count read after the pass is no integer")
        << with(example, TestKeys::Levels, TestKeys::LevelCount, u"много"_qs) << u"addLevel"_qs
        << TreeNode{TestKeys::Levels, TestKeys::level(1)} << u"'много' is not a valid integer value"_qs;
    // "3а" after the variant prefix is not a number. The error arises after the editor has already
    // begun deleting keys, yet the file on disk is unchanged.
    QTest::newRow("damaged variant key inside the pass, after the keys were deleted")
        << with(example, TestKeys::question(2), u"Вариант 3а"_qs, u"x"_qs) << u"removeVariant"_qs
        << TreeNode{TestKeys::question(2), TestKeys::variant(1)} << u"'3а' is not a valid integer value"_qs;
    // A question section whose number part is not an integer fails while questions are being
    // renumbered.
    QTest::newRow("damaged header, after the section was erased")
        << with(example, u"Вопрос x"_qs, TestKeys::Text, u"?"_qs) << u"removeQuestion"_qs << question1
        << u"'x' is not a valid integer value"_qs;
    // An empty maximum fails to parse when adding a variant checks whether to raise it.
    QTest::newRow("maximum that is no integer") << with(example, TestKeys::General, TestKeys::VariantMaximum, QString())
                                                << u"addVariant"_qs << TreeNode{TestKeys::question(1), TestKeys::variant(1)}
                                                << u"'' is not a valid integer value"_qs;
}

void TestEditorTest::refusalsAndFailuresLeaveTheFile()
{
    QFETCH(TestValues, values);
    QFETCH(QString, operation);
    QFETCH(TreeNode, node);
    QFETCH(QString, message);
    const QString path = write(values);
    const QByteArray before = bytesOf(path);
    try {
        // The editor is constructed inside the try block, so an AppError thrown during
        // construction also satisfies the row.
        TestEditor editor(path);
        std::invoke(operationNamed(operation), editor, node);
        QFAIL("no refusal");
    } catch (const AppError &error) {
        QCOMPARE(error.message(), message);
    }
    // Whether an operation is refused outright or fails midway, the file's bytes must match the
    // snapshot.
    QCOMPARE(bytesOf(path), before);
}

void TestEditorTest::nodesOfAnotherKindAreIgnored_data()
{
    QTest::addColumn<QString>("operation");
    QTest::addColumn<TreeNode>("node");
    QTest::newRow("question button on the levels root") << u"addQuestion"_qs << TreeNode{TestKeys::Levels, {}};
    QTest::newRow("question button on a question's key") << u"removeQuestion"_qs << TreeNode{TestKeys::question(1), TestKeys::Text};
    QTest::newRow("level button on its points") << u"removeLevel"_qs << TreeNode{TestKeys::Levels, TestKeys::levelPoints(1)};
    QTest::newRow("level button on the levels root") << u"addLevel"_qs << TreeNode{TestKeys::Levels, {}};
    QTest::newRow("variant button on its points") << u"addVariant"_qs << TreeNode{TestKeys::question(1), TestKeys::variantPoints(1)};
    QTest::newRow("variant button on a question root") << u"removeVariant"_qs << TreeNode{TestKeys::question(1), {}};
    QTest::newRow("apply on a root") << u"apply"_qs << TreeNode{TestKeys::General, {}};
}

void TestEditorTest::nodesOfAnotherKindAreIgnored()
{
    QFETCH(QString, operation);
    QFETCH(TreeNode, node);
    const QString path = write(workedExample());
    const QByteArray before = bytesOf(path);
    TestEditor editor(path);
    // "apply" needs a text, so it is called directly. The other operations go through the name
    // lookup.
    const EditResult result = operation == u"apply" ? editor.apply(node, u"x"_qs) : std::invoke(operationNamed(operation), editor, node);
    // An operation given a node of the wrong kind reports Ignored and writes nothing.
    QCOMPARE(result, EditResult::Ignored);
    QCOMPARE(bytesOf(path), before);
}

// Lines 0-6 and 12-36 of the fixture stay byte for byte, the escaped value of level 2 and the
// LF line of question 1 among them; the levels' lines keep their values after the new number.
void TestEditorTest::levelAddedInFixtureKeepsEveryOtherByte()
{
    const QString path = copyOfFixture();
    const QByteArray before = bytesOf(path);
    // Splitting on LF alone keeps each CR at the end of its line, so joining with LF rebuilds the
    // exact bytes.
    QList<QByteArray> lines = before.split('\n');

    QCOMPARE(TestEditor(path).addLevel({TestKeys::Levels, TestKeys::level(1)}), EditResult::Changed);

    // Puts a new key name in front of a line's original bytes from '=' onward, so the stored value
    // bytes survive untouched.
    const auto rekeyed = [&](int line, const QString &key) {
        return Cp1251::encode(key) + lines[line].mid(lines[line].indexOf('='));
    };
    QList<QByteArray> expected = lines.mid(0, 7);
    // The count line is rewritten with a scrambled "3" and a CR ending. The appended level 1 line
    // has nothing after '=', and its points line holds a scrambled "1".
    expected << Cp1251::encode(TestKeys::LevelCount) + '=' + ShiftChars("3", Shift::TestFile) + '\r' << rekeyed(8, u"Уровень 2"_qs)
             << rekeyed(9, u"Баллы для уровня 2"_qs) << rekeyed(10, u"Уровень 3"_qs) << rekeyed(11, u"Баллы для уровня 3"_qs)
             << Cp1251::encode(u"Уровень 1="_qs) + '\r'
             << Cp1251::encode(u"Баллы для уровня 1="_qs) + ShiftChars("1", Shift::TestFile) + '\r';
    // Everything after the levels' lines must stay byte for byte.
    expected << lines.mid(12);
    QCOMPARE(bytesOf(path), expected.join('\n'));
    // Old level 2's escaped value now reads back decoded under level 3.
    QCOMPARE(value(path, TestKeys::Levels, u"Уровень 3"_qs), u"Выше среднего"_qs);
}

// Question 1's variant 1 goes; variant 2, on the line ended by LF alone, becomes variant 1 and
// is ended by CR LF. Every other line keeps its bytes, the last line without an end included.
void TestEditorTest::variantRemovedInFixtureKeepsEveryOtherByte()
{
    const QString path = copyOfFixture();
    const QByteArray before = bytesOf(path);
    const QList<QByteArray> lines = before.split('\n');

    // Removing variant 1 drops the variant's two lines and renumbers the variant behind it.
    QCOMPARE(TestEditor(path).removeVariant({TestKeys::question(1), TestKeys::variant(1)}), EditResult::Changed);

    // The count line replaces the old count line. The two lines of the removed variant are
    // dropped.
    QList<QByteArray> expected = lines.mid(0, 16);
    // The renumbered variant keeps its value bytes, and a CR is added to the line that ended with
    // LF alone.
    expected << Cp1251::encode(TestKeys::VariantCount) + '=' + ShiftChars("1", Shift::TestFile) + '\r'
             << Cp1251::encode(u"Вариант 1"_qs) + lines[19].mid(lines[19].indexOf('=')) + '\r'
             << Cp1251::encode(u"Баллы за вариант 1"_qs) + lines[20].mid(lines[20].indexOf('='));
    // The rest of the file follows unchanged, including a last line with no line end.
    expected << lines.mid(21);
    QCOMPARE(bytesOf(path), expected.join('\n'));
    // Skips the three fixed keys and the count, leaving only the renumbered variant pair.
    QCOMPARE(entries(path, TestKeys::question(1)).mid(4),
             (Entries{{u"Вариант 1"_qs, u"нет"_qs}, {u"Баллы за вариант 1"_qs, u"0"_qs}}));
}

void TestEditorTest::templateHoldsThirteenKeysInOrder()
{
    const QString path = write(workedExample());  // replaced whole, nothing of it stays
    ProfileFile file(path);
    // Writes the template over the existing worked example.
    TestTemplate::write(file);

    QCOMPARE(sections(path), (QStringList{TestKeys::General, TestKeys::Levels, TestKeys::question(1)}));
    // General stores four keys in this order, counts included, with the count and limit values set
    // to 1.
    QCOMPARE(entries(path, TestKeys::General), (Entries{{TestKeys::Title, {}}, {TestKeys::QuestionCount, u"1"_qs},
                                                        {TestKeys::TimeLimit, u"1"_qs}, {TestKeys::VariantMaximum, u"1"_qs}}));
    QCOMPARE(entries(path, TestKeys::Levels), (Entries{{TestKeys::LevelCount, u"1"_qs}, {u"Уровень 1"_qs, {}},
                                                       {u"Баллы для уровня 1"_qs, u"1"_qs}}));
    // The template's 13 keys are 4 in General, 3 in Levels and 6 in question 1. Here the variant's
    // points are empty.
    QCOMPARE(entries(path, TestKeys::question(1)),
             (Entries{{TestKeys::Text, {}}, {TestKeys::Picture, {}}, {TestKeys::Media, {}}, {TestKeys::VariantCount, u"1"_qs},
                      {u"Вариант 1"_qs, {}}, {u"Баллы за вариант 1"_qs, {}}}));
    // Checks the raw bytes: the time limit value is scrambled and the line ends with CR LF.
    QVERIFY(bytesOf(path).contains(Cp1251::encode(TestKeys::TimeLimit) + '=' + ShiftChars("1", Shift::TestFile) + "\r\n"));

    const QList<TreeRoot> templateTree = {
        {u"Общая информация"_qs, {u"Название"_qs, u"Краткая информация"_qs, u"Время"_qs}},
        {u"Уровни оценки"_qs, {u"Уровень 1"_qs, u"Баллы для уровня 1"_qs}},
        {u"Вопрос 1"_qs, {u"Текст"_qs, u"Иллюстрация"_qs, u"Медиа-файл"_qs, u"Вариант 1"_qs, u"Баллы за вариант 1"_qs}},
    };
    // The template's own tree and the tree built by reading the written file must agree, which
    // shows that the written counts match the template's structure.
    QCOMPARE(TestTemplate::tree().roots, templateTree);
    QCOMPARE(TestEditor(path).BuildTree().roots, templateTree);
}

// Runs every private slot without creating a GUI application. The moc include is needed because
// the Q_OBJECT class is declared in this source file.
QTEST_GUILESS_MAIN(TestEditorTest)
#include "tst_testeditor.moc"
