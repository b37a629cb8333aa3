#include "testeditor.h"

#include "apperror.h"
#include "cp1251.h"
#include "testfile.h"

namespace {

using Direction = RenumberingPass::Direction;

// The test run numbers questions and levels in eight bits and keeps one selector more than the
// largest variant count, so these are the most a test may hold.
constexpr qint32 largestQuestionCount = 255;
constexpr qint32 largestLevelCount = 255;
constexpr qint32 largestVariantCount = 254;

void writeNewQuestion(TestDocument &test, const QString &section)
{
    test.write(section, TestKeys::Text, QString());
    test.write(section, TestKeys::Picture, QString());
    test.write(section, TestKeys::Media, QString());
    test.write(section, TestKeys::VariantCount, u"1"_qs);
    test.write(section, TestKeys::variant(1), QString());
    test.write(section, TestKeys::variantPoints(1), u"1"_qs);
}

}

TestEditor::TestEditor(const QString &path)
    : m_testIni(path)
{
}

void TestEditor::edit(const std::function<void(TestDocument &test)> &change)
{
    m_testIni.modify([&](ProfileDocument &document) {
        TestDocument test(document);
        change(test);
    });
}

TestTree TestEditor::BuildTree() const
{
    return TestTree::build([this](const QString &section, const QString &key) {
        return ReadTestInteger(m_testIni, section, key);
    });
}

QString TestEditor::value(const TreeNode &node) const
{
    return node.isRoot() ? QString() : ReadTestValue(m_testIni, node.section, node.key);
}

EditResult TestEditor::apply(const TreeNode &node, const QString &text)
{
    if (node.isRoot())
        return EditResult::Ignored;
    WriteTestValue(m_testIni, node.section, node.key, text);
    return EditResult::Changed;
}

// The new question takes the number pressed; that question and every later one move up by one.
EditResult TestEditor::addQuestion(const TreeNode &node)
{
    if (!node.isQuestionRoot())
        return EditResult::Ignored;
    const qint32 number = node.number();
    edit([&](TestDocument &test) {
        test.renumber(RenumberingPass::questions(Direction::Up, number));
        const qint32 count = test.integer(TestKeys::General, TestKeys::QuestionCount);
        if (count >= largestQuestionCount)
            throw AppError(u"Тест не может содержать более %1 вопросов"_qs.arg(largestQuestionCount));
        test.write(TestKeys::General, TestKeys::QuestionCount, QString::number(count + 1));
        writeNewQuestion(test, TestKeys::question(number));
    });
    return EditResult::Changed;
}

EditResult TestEditor::removeQuestion(const TreeNode &node)
{
    if (!node.isQuestionRoot())
        return EditResult::Ignored;
    const qint32 number = node.number();
    EditResult result = EditResult::Changed;
    edit([&](TestDocument &test) {
        const qint32 count = test.integer(TestKeys::General, TestKeys::QuestionCount);
        if (count < 2)
            throw AppError(u"Тест должен содержать не менее 1 вопроса"_qs);
        test.eraseSection(TestKeys::question(number));
        if (number == count)
            result = EditResult::LastQuestionRemoved;
        else
            test.renumber(RenumberingPass::questions(Direction::Down, number));
        test.write(TestKeys::General, TestKeys::QuestionCount, QString::number(count - 1));
    });
    return result;
}

EditResult TestEditor::addLevel(const TreeNode &node)
{
    if (!node.isLevelName())
        return EditResult::Ignored;
    const qint32 number = node.number();
    edit([&](TestDocument &test) {
        test.renumber(RenumberingPass::levels(Direction::Up, number));
        const qint32 count = test.integer(TestKeys::Levels, TestKeys::LevelCount);
        if (count >= largestLevelCount)
            throw AppError(u"Тест не может содержать более %1 уровней оценки"_qs.arg(largestLevelCount));
        test.write(TestKeys::Levels, TestKeys::LevelCount, QString::number(count + 1));
        test.write(TestKeys::Levels, TestKeys::level(number), QString());
        test.write(TestKeys::Levels, TestKeys::levelPoints(number), u"1"_qs);
    });
    return EditResult::Changed;
}

// The test run grades every total by some level, so the last one stays.
EditResult TestEditor::removeLevel(const TreeNode &node)
{
    if (!node.isLevelName())
        return EditResult::Ignored;
    const qint32 number = node.number();
    edit([&](TestDocument &test) {
        const qint32 count = test.integer(TestKeys::Levels, TestKeys::LevelCount);
        if (count < 2)
            throw AppError(u"Тест должен содержать не менее 1 уровня оценки"_qs);
        test.deleteKey(TestKeys::Levels, TestKeys::level(number));
        test.deleteKey(TestKeys::Levels, TestKeys::levelPoints(number));
        test.renumber(RenumberingPass::levels(Direction::Down, number));
        test.write(TestKeys::Levels, TestKeys::LevelCount, QString::number(count - 1));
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
    edit([&](TestDocument &test) {
        test.renumber(RenumberingPass::variants(Cp1251::encode(section), Direction::Up, number));
        const qint32 count = test.integer(section, TestKeys::VariantCount);
        if (count >= largestVariantCount)
            throw AppError(u"Вопрос не может содержать более %1 вариантов ответа"_qs.arg(largestVariantCount));
        test.write(section, TestKeys::VariantCount, QString::number(count + 1));
        test.write(section, TestKeys::variant(number), QString());
        test.write(section, TestKeys::variantPoints(number), u"1"_qs);
        if (count + 1 > test.integer(TestKeys::General, TestKeys::VariantMaximum))
            test.write(TestKeys::General, TestKeys::VariantMaximum, QString::number(count + 1));
    });
    return EditResult::Changed;
}

EditResult TestEditor::removeVariant(const TreeNode &node)
{
    if (!node.isVariantText())
        return EditResult::Ignored;
    const qint32 number = node.number();
    const QString &section = node.section;
    edit([&](TestDocument &test) {
        test.deleteKey(section, TestKeys::variant(number));
        test.deleteKey(section, TestKeys::variantPoints(number));
        test.renumber(RenumberingPass::variants(Cp1251::encode(section), Direction::Down, number));
        const qint32 count = test.integer(section, TestKeys::VariantCount);
        test.write(section, TestKeys::VariantCount, QString::number(qint64(count) - 1));
    });
    return EditResult::Changed;
}
