#include "testtree.h"

#include "apperror.h"
#include "testfile.h"

namespace {

// The creator holds each count in eight bits; a larger one, or a negative one, would make it
// list nodes the test does not have.
constexpr qint32 largestCount = 255;

qint32 readCountInRange(const TestTree::CountReader &readCount, const QString &section, const QString &key)
{
    const qint32 value = readCount(section, key);
    if (value < 0 || value > largestCount)
        throw AppError(u"«%1» в разделе «%2»: %3 вне пределов от 0 до %4"_qs.arg(key, section).arg(value).arg(largestCount));
    return value;
}

}

TestTree TestTree::build(const CountReader &readCount)
{
    TestTree tree;
    try {
        tree.roots.append({TestKeys::General, {TestKeys::Title, TestKeys::Description, TestKeys::TimeLimit}});
        tree.roots.append({TestKeys::Levels, {}});
        const qint32 levels = readCountInRange(readCount, TestKeys::Levels, TestKeys::LevelCount);
        for (qint32 l = 1; l <= levels; ++l)
            tree.roots.last().children << TestKeys::level(l) << TestKeys::levelPoints(l);

        const qint32 questions = readCountInRange(readCount, TestKeys::General, TestKeys::QuestionCount);
        for (qint32 q = 1; q <= questions; ++q) {
            const QString section = TestKeys::question(q);
            tree.roots.append({section, {TestKeys::Text, TestKeys::Picture, TestKeys::Media}});
            const qint32 variants = readCountInRange(readCount, section, TestKeys::VariantCount);
            for (qint32 v = 1; v <= variants; ++v)
                tree.roots.last().children << TestKeys::variant(v) << TestKeys::variantPoints(v);
        }
    } catch (const AppError &error) {
        tree.error = error.message();
    }
    return tree;
}

bool TestTree::contains(const TreeNode &node) const
{
    for (const TreeRoot &root : roots) {
        if (root.caption == node.section)
            return node.isRoot() || root.children.contains(node.key);
    }
    return false;
}
