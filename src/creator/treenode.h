#pragma once

#include <QString>

// A node of the creator's tree, named by its captions: a root stands for a section, a value node
// for a key of its parent's section.
struct TreeNode
{
    QString section;
    QString key;  // empty for a root

    bool isRoot() const { return key.isEmpty(); }
    const QString &caption() const { return isRoot() ? section : key; }

    // The kinds the add and remove buttons act on, told apart by the start of the caption.
    bool isQuestionRoot() const;  // "Вопрос N"
    bool isLevelName() const;     // "Уровень N"
    bool isVariantText() const;   // "Вариант N"

    // For those three kinds, the number after the prefix and its blank; fails with AppError when
    // it is none.
    qint32 number() const;
    // For those three kinds, the node of the same kind numbered one less; the node itself for
    // number 1 and for the other kinds.
    TreeNode previous() const;

    // A key whose value the test run reads as a whole number: the time limit and the points of a
    // level or a variant.
    bool holdsInteger() const;

    friend bool operator==(const TreeNode &, const TreeNode &) = default;
};
