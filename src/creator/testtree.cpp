/*
 * Builds the creator's tree from counts that the caller's reader gives one at a time, in the order
 * the window lists the nodes. General comes first with its three fixed keys, then Levels with a
 * name and a points key per level, then one root per question with its three fixed keys and a text
 * and a points key per variant. Each count is checked against its limit before any node depends on
 * it. The first AppError, whether from the reader or from the check, stops the building: its
 * message goes into error and the roots made so far stay.
 */
#include "testtree.h"

#include "apperror.h"
#include "inputlimits.h"
#include "testfile.h"

namespace {

// A count beyond what a test may hold, or a negative one, would make the tree list nodes the
// test does not have, and loop long on a hostile file.
qint32 readCountInRange(const TestTree::CountReader &readCount, const QString &section, const QString &key,
                        qint32 largest)
{
    const qint32 value = readCount(section, key);
    // Both ends are allowed, so a count of 0 gives no numbered nodes and a count equal to largest
    // is accepted.
    if (value < 0 || value > largest)
        throw AppError(u"«%1» в разделе «%2»: %3 вне пределов от 0 до %4"_qs.arg(key, section).arg(value).arg(largest));
    return value;
}

}

TestTree TestTree::build(const CountReader &readCount)
{
    TestTree tree;
    try {
        tree.roots.append({TestKeys::General, {TestKeys::Title, TestKeys::Description, TestKeys::TimeLimit}});
        // Levels is added before its count is read, so a bad level count leaves General and an
        // empty Levels root.
        tree.roots.append({TestKeys::Levels, {}});
        const qint32 levels = readCountInRange(readCount, TestKeys::Levels, TestKeys::LevelCount,
                                                InputLimits::largestLevelCount);
        // With 2 levels the Levels root gets four children: level(1), levelPoints(1), level(2),
        // levelPoints(2).
        for (qint32 l = 1; l <= levels; ++l)
            tree.roots.last().children << TestKeys::level(l) << TestKeys::levelPoints(l);

        const qint32 questions = readCountInRange(readCount, TestKeys::General, TestKeys::QuestionCount,
                                                   InputLimits::largestQuestionCount);
        for (qint32 q = 1; q <= questions; ++q) {
            const QString section = TestKeys::question(q);
            tree.roots.append({section, {TestKeys::Text, TestKeys::Picture, TestKeys::Media}});
            const qint32 variants = readCountInRange(readCount, section, TestKeys::VariantCount,
                                                      InputLimits::largestVariantCount);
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
