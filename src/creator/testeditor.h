#pragma once

#include "profilefile.h"
#include "testtext.h"
#include "testtree.h"
#include "treenode.h"

#include <QString>
#include <functional>

enum class EditResult {
    Ignored,              // the node is not of the operation's kind: nothing happened
    Changed,              // the file changed; the tree is to be built again
    LastQuestionRemoved,  // the file changed; only the removed question's node leaves the tree
};

// The Test Creator's work on one test file, without a window: the tree the file describes, the
// value behind a node, and the operations of the seven buttons, each on the node it is pressed
// for. The file is the only model. An operation reads the file, changes it and writes it back
// under the profile lock as one atomic replace, so a refusal or a failure part-way through
// (a count that is no integer, a damaged numbered line, a file that cannot be written) leaves
// the file as it was.
class TestEditor
{
public:
    explicit TestEditor(const QString &path);

    const QString &TestFileName() const { return TestIni.path(); }

    TestTree BuildTree() const;
    // The unscrambled value of a key; the empty text for a root or a missing key.
    QString value(const TreeNode &node) const;

    // Each fails with AppError, the file unchanged: a refusal such as "Тест должен содержать не
    // менее 1 вопроса", a conversion error, or "Unable to write to <path>".
    // Any value node; a node that holds a whole number refuses other text, writing nothing.
    EditResult apply(const TreeNode &node, const QString &text);
    EditResult addQuestion(const TreeNode &node);                  // a question root "Вопрос N"
    EditResult removeQuestion(const TreeNode &node);
    EditResult addLevel(const TreeNode &node);                     // a level name node "Уровень N"
    EditResult removeLevel(const TreeNode &node);
    EditResult addVariant(const TreeNode &node);                   // a variant text node "Вариант N"
    EditResult removeVariant(const TreeNode &node);

private:
    void edit(const std::function<void(TestText &test)> &change);

    ProfileFile TestIni;
};
