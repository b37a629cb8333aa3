#pragma once

#include "treenode.h"

#include <QList>
#include <QStringList>
#include <functional>

struct TreeRoot
{
    QString caption;
    QStringList children;
    friend bool operator==(const TreeRoot &, const TreeRoot &) = default;
};

// The creator's tree of a test as data: one root per section and one child per key shown, in the
// order the window lists them. The counts decide which numbered nodes there are; the count keys
// themselves have no nodes.
struct TestTree
{
    // Reads one count (unscrambled, as an integer); fails with AppError.
    using CountReader = std::function<qint32(const QString &section, const QString &key)>;

    QList<TreeRoot> roots;
    QString error;  // why building stopped at a count; the roots made before it stand

    // Reads the level count, the question count and each question's variant count, in that
    // order, each just before the nodes that depend on it.
    static TestTree build(const CountReader &readCount);

    bool contains(const TreeNode &node) const;
};
