/*
 * Carries out the creator's edits on the test file held in TestIni. Reads go through ReadTestValue
 * and ReadTestInteger. Every structural change runs inside edit, which hands the raw bytes to a
 * TestText: there RenumberingPass moves numbered lines and TestDocument changes one section at a
 * time, and modifyText stores the result. The add operations renumber before writing the new keys,
 * so the keys for the freed number go in alone. The remove operations delete first and renumber
 * after, so the deleted number leaves no duplicate.
 */
#include "testeditor.h"

#include "apperror.h"
#include "cp1251.h"
#include "inputlimits.h"
#include "integertext.h"
#include "testfile.h"

namespace {

using Direction = RenumberingPass::Direction;
using InputLimits::largestLevelCount;
using InputLimits::largestQuestionCount;
using InputLimits::largestVariantCount;

// Only checks that the text converts: the number is dropped and the text itself is what gets
// written. Empty text gets its own message.
void requireInteger(const QString &key, const QString &text)
{
    try {
        IntegerText::toInteger(text);
    } catch (const AppError &) {
        if (text.isEmpty())
            throw AppError(u"Поле «%1» не может быть пустым: введите целое число"_qs.arg(key));
        throw AppError(u"В поле «%1» должно быть целое число, а введено «%2»"_qs.arg(key, text));
    }
}

// These are the six keys of a fresh question: no text, picture or media, and one empty variant
// worth 1 point.
void writeNewQuestion(TestDocument &question, const QString &section)
{
    question.write(section, TestKeys::Text, QString());
    question.write(section, TestKeys::Picture, QString());
    question.write(section, TestKeys::Media, QString());
    question.write(section, TestKeys::VariantCount, u"1"_qs);
    question.write(section, TestKeys::variant(1), QString());
    question.write(section, TestKeys::variantPoints(1), u"1"_qs);
}

}

TestEditor::TestEditor(const QString &path)
    : TestIni(path, InputLimits::FileKind::Test)
{
}

void TestEditor::edit(const std::function<void(TestText &test)> &change)
{
    // TestText changes these bytes in place through its reference, so all steps of one operation
    // work on the same text.
    TestIni.modifyText([&](QByteArray &bytes) {
        TestText test(bytes);
        change(test);
    });
}

TestTree TestEditor::BuildTree() const
{
    return TestTree::build([this](const QString &section, const QString &key) {
        // The tree's counts come from the file as unscrambled integers.
        return ReadTestInteger(TestIni, section, key);
    });
}

QString TestEditor::value(const TreeNode &node) const
{
    return node.isRoot() ? QString() : ReadTestValue(TestIni, node.section, node.key);
}

// A time limit or points that are no whole number would stop the test in front of a learner, so
// they never reach the file.
EditResult TestEditor::apply(const TreeNode &node, const QString &text)
{
    if (node.isRoot())
        return EditResult::Ignored;
    if (node.holdsInteger())
        requireInteger(node.key, text);
    WriteTestValue(TestIni, node.section, node.key, text);
    return EditResult::Changed;
}

// The new question takes the number pressed; that question and every later one move up by one.
EditResult TestEditor::addQuestion(const TreeNode &node)
{
    if (!node.isQuestionRoot())
        return EditResult::Ignored;
    const qint32 number = node.number();
    edit([&](TestText &test) {
        // Example: questions 1 to 3 and N = 2. The pass makes 2 into 3 and 3 into 4, and the count
        // goes from 3 to 4. No section is named "Вопрос 2" any more, so changeSection appends the
        // new one at the end of the text.
        test.renumber(RenumberingPass::questions(Direction::Up, number));
        test.changeSection(TestKeys::General, [](TestDocument &general) {
            const qint32 count = general.integer(TestKeys::General, TestKeys::QuestionCount);
            if (count >= largestQuestionCount)
                throw AppError(u"Тест не может содержать более %1 вопросов"_qs.arg(largestQuestionCount));
            general.write(TestKeys::General, TestKeys::QuestionCount, QString::number(count + 1));
        });
        const QString section = TestKeys::question(number);
        test.changeSection(section, [&](TestDocument &question) { writeNewQuestion(question, section); });
    });
    return EditResult::Changed;
}

EditResult TestEditor::removeQuestion(const TreeNode &node)
{
    if (!node.isQuestionRoot())
        return EditResult::Ignored;
    const qint32 number = node.number();
    EditResult result = EditResult::Changed;
    edit([&](TestText &test) {
        test.changeSection(TestKeys::General, [&](TestDocument &general) {
            const qint32 count = general.integer(TestKeys::General, TestKeys::QuestionCount);
            // The last question stays: a count below 2 is refused before anything is erased.
            if (count < 2)
                throw AppError(u"Тест должен содержать не менее 1 вопроса"_qs);
            general.write(TestKeys::General, TestKeys::QuestionCount, QString::number(count - 1));
            // Removing the highest number, for example N = 3 of 3, leaves no later question to
            // move, so renumbering is skipped and the caller only drops that node.
            if (number == count)
                result = EditResult::LastQuestionRemoved;
        });
        test.eraseSection(TestKeys::question(number));
        // Example: count 3 and N = 2. Section 2 is erased, then the pass makes 3 into 2.
        if (result != EditResult::LastQuestionRemoved)
            test.renumber(RenumberingPass::questions(Direction::Down, number));
    });
    return result;
}

EditResult TestEditor::addLevel(const TreeNode &node)
{
    if (!node.isLevelName())
        return EditResult::Ignored;
    const qint32 number = node.number();
    edit([&](TestText &test) {
        // Levels N and above move up first, so the keys written for N below are new.
        test.renumber(RenumberingPass::levels(Direction::Up, number));
        test.changeSection(TestKeys::Levels, [&](TestDocument &levels) {
            const qint32 count = levels.integer(TestKeys::Levels, TestKeys::LevelCount);
            if (count >= largestLevelCount)
                throw AppError(u"Тест не может содержать более %1 уровней оценки"_qs.arg(largestLevelCount));
            levels.write(TestKeys::Levels, TestKeys::LevelCount, QString::number(count + 1));
            levels.write(TestKeys::Levels, TestKeys::level(number), QString());
            levels.write(TestKeys::Levels, TestKeys::levelPoints(number), u"1"_qs);
        });
    });
    return EditResult::Changed;
}

// The test run grades every total by some level, so the last one stays.
EditResult TestEditor::removeLevel(const TreeNode &node)
{
    if (!node.isLevelName())
        return EditResult::Ignored;
    const qint32 number = node.number();
    edit([&](TestText &test) {
        test.changeSection(TestKeys::Levels, [&](TestDocument &levels) {
            const qint32 count = levels.integer(TestKeys::Levels, TestKeys::LevelCount);
            if (count < 2)
                throw AppError(u"Тест должен содержать не менее 1 уровня оценки"_qs);
            // The removed level's keys go before the renumbering, because a downward pass leaves
            // number N in place and would otherwise keep them.
            levels.deleteKey(TestKeys::Levels, TestKeys::level(number));
            levels.deleteKey(TestKeys::Levels, TestKeys::levelPoints(number));
            levels.write(TestKeys::Levels, TestKeys::LevelCount, QString::number(count - 1));
        });
        // Example: levels 1 to 3 and N = 2. After the deletion the pass makes 3 into 2.
        test.renumber(RenumberingPass::levels(Direction::Down, number));
    });
    return EditResult::Changed;
}

// Only the pressed question's variants move; "Макс. кол-во вар. ответов" follows a count that
// grows past it and is never lowered.
EditResult TestEditor::addVariant(const TreeNode &node)
{
    if (!node.isVariantText())
        return EditResult::Ignored;
    const qint32 number = node.number();
    const QString &section = node.section;
    edit([&](TestText &test) {
        // The section's name is given to the pass in CP1251, as it stands in the bytes.
        test.renumber(RenumberingPass::variants(Cp1251::encode(section), Direction::Up, number));
        // count carries the new variant count from the question's section over to the general
        // section.
        qint32 count = 0;
        test.changeSection(section, [&](TestDocument &question) {
            count = question.integer(section, TestKeys::VariantCount);
            if (count >= largestVariantCount)
                throw AppError(u"Вопрос не может содержать более %1 вариантов ответа"_qs.arg(largestVariantCount));
            count += 1;
            question.write(section, TestKeys::VariantCount, QString::number(count));
            question.write(section, TestKeys::variant(number), QString());
            question.write(section, TestKeys::variantPoints(number), u"1"_qs);
        });
        test.changeSection(TestKeys::General, [&](TestDocument &general) {
            // Example: with a maximum of 4, a question going from 4 to 5 variants writes 5, while
            // one going from 2 to 3 leaves 4.
            if (count > general.integer(TestKeys::General, TestKeys::VariantMaximum))
                general.write(TestKeys::General, TestKeys::VariantMaximum, QString::number(count));
        });
    });
    return EditResult::Changed;
}

EditResult TestEditor::removeVariant(const TreeNode &node)
{
    if (!node.isVariantText())
        return EditResult::Ignored;
    const qint32 number = node.number();
    const QString &section = node.section;
    edit([&](TestText &test) {
        test.changeSection(section, [&](TestDocument &question) {
            question.deleteKey(section, TestKeys::variant(number));
            question.deleteKey(section, TestKeys::variantPoints(number));
            const qint32 count = question.integer(section, TestKeys::VariantCount);
            // The count is computed in 64 bits, so even the smallest qint32 gives a value one
            // lower instead of overflowing.
            question.write(section, TestKeys::VariantCount, QString::number(qint64(count) - 1));
        });
        test.renumber(RenumberingPass::variants(Cp1251::encode(section), Direction::Down, number));
    });
    return EditResult::Changed;
}
