/*
 * Tells the kinds of tree node apart by the prefixes of their captions, reads the numbers of the
 * numbered kinds and finds their predecessors, building new captions through TestKeys.
 * holdsInteger picks out the keys whose values must be whole numbers.
 */
#include "treenode.h"

#include "integertext.h"
#include "testfile.h"

namespace {

const QString questionPrefix = u"Вопрос"_qs;
const QString levelPrefix = u"Уровень"_qs;
const QString variantPrefix = u"Вариант"_qs;
const QString levelPointsPrefix = u"Баллы для уровня "_qs;
const QString variantPointsPrefix = u"Баллы за вариант "_qs;

}

bool TreeNode::isQuestionRoot() const
{
    return isRoot() && section.startsWith(questionPrefix);
}

bool TreeNode::isLevelName() const
{
    return !isRoot() && key.startsWith(levelPrefix);
}

bool TreeNode::isVariantText() const
{
    return !isRoot() && key.startsWith(variantPrefix);
}

qint32 TreeNode::number() const
{
    const QString &prefix = isQuestionRoot() ? questionPrefix : isLevelName() ? levelPrefix : variantPrefix;
    // The extra 1 skips the blank after the prefix. For "Вопрос 12" the six-letter prefix gives
    // mid(7), the text "12" and the number 12.
    return IntegerText::toInteger(caption().mid(prefix.size() + 1));
}

TreeNode TreeNode::previous() const
{
    if (!isQuestionRoot() && !isLevelName() && !isVariantText())
        return *this;
    const qint32 n = number();
    if (n <= 1)
        return *this;
    if (isQuestionRoot())
        return {TestKeys::question(n - 1), QString()};
    // A level or a variant stays in its own section; only the key's number goes down.
    return {section, isLevelName() ? TestKeys::level(n - 1) : TestKeys::variant(n - 1)};
}

bool TreeNode::holdsInteger() const
{
    if (isRoot())
        return false;
    if (section == TestKeys::General)
        return key == TestKeys::TimeLimit;
    // The level and variant points prefixes end in a blank, so only a caption such as "Баллы для
    // уровня 3" matches them.
    return key.startsWith(levelPointsPrefix) || key.startsWith(variantPointsPrefix);
}
