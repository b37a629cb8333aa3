#include "treenode.h"

#include "integertext.h"

namespace {

const QString questionPrefix = u"Вопрос"_qs;
const QString levelPrefix = u"Уровень"_qs;
const QString variantPrefix = u"Вариант"_qs;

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
    return IntegerText::toInteger(caption().mid(prefix.size() + 1));
}
