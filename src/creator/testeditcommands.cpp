/*
 * Turns a flat list of command-line words into steps, each a tree node plus the editor operation
 * or the value to set, and checks every one of them before any runs. Each step then rebuilds the
 * editor's tree, makes sure its node is there, and calls the matching TestEditor member through a
 * member pointer. testNew writes the template through a ProfileFile.
 */
#include "testeditcommands.h"

#include "apperror.h"
#include "testeditor.h"
#include "testfile.h"
#include "testtemplate.h"

#include <QFileInfo>

#include <algorithm>

namespace TestEditCommands {

namespace {

using Operation = EditResult (TestEditor::*)(const TreeNode &node);

struct Step
{
    TreeNode node;
    Operation operation = nullptr;  // none: "set", which applies the value
    QString value;
    QString missing;                // what to say when the test has no such node
};

struct OperationName
{
    QString name;
    // The number of words that follow the name in the list.
    int arguments;
    Operation operation;
};

const QList<OperationName> &operationNames()
{
    static const QList<OperationName> names = {
        {u"set"_qs, 3, nullptr},
        {u"add-question"_qs, 1, &TestEditor::addQuestion},
        {u"remove-question"_qs, 1, &TestEditor::removeQuestion},
        {u"add-level"_qs, 1, &TestEditor::addLevel},
        {u"remove-level"_qs, 1, &TestEditor::removeLevel},
        {u"add-variant"_qs, 2, &TestEditor::addVariant},
        {u"remove-variant"_qs, 2, &TestEditor::removeVariant},
    };
    return names;
}

// Anything toInt cannot read, and zero or a negative number, is refused, with the operation's name
// in the message.
int positiveNumber(const QString &text, const QString &operation)
{
    bool ok = false;
    const int number = text.toInt(&ok);
    if (!ok || number < 1)
        throw AppError(u"Неверный номер «%1» в операции «%2»"_qs.arg(text, operation));
    return number;
}

Step stepFor(const OperationName &kind, const QStringList &arguments)
{
    Step step;
    step.operation = kind.operation;
    // The kind is chosen by name: the add- and remove- forms of one item build the same node and
    // differ only in the operation.
    if (kind.name == u"set") {
        step.node = {arguments[0], arguments[1]};
        step.value = arguments[2];
        step.missing = u"В тесте нет ключа «%1» в разделе «%2»"_qs.arg(arguments[1], arguments[0]);
    } else if (kind.name.endsWith(u"-question")) {
        const int question = positiveNumber(arguments[0], kind.name);
        step.node = {TestKeys::question(question), {}};
        step.missing = u"В тесте нет вопроса %1"_qs.arg(question);
    } else if (kind.name.endsWith(u"-level")) {
        const int level = positiveNumber(arguments[0], kind.name);
        step.node = {TestKeys::Levels, TestKeys::level(level)};
        step.missing = u"В тесте нет уровня оценки %1"_qs.arg(level);
    } else {
        const int question = positiveNumber(arguments[0], kind.name);
        const int variant = positiveNumber(arguments[1], kind.name);
        step.node = {TestKeys::question(question), TestKeys::variant(variant)};
        step.missing = u"В вопросе %1 нет варианта ответа %2"_qs.arg(question).arg(variant);
    }
    return step;
}

QList<Step> parse(const QStringList &operations)
{
    QList<Step> steps;
    for (qsizetype i = 0; i < operations.size();) {
        const QString &name = operations[i];
        const auto kind = std::find_if(operationNames().cbegin(), operationNames().cend(),
                                       [&](const OperationName &candidate) { return candidate.name == name; });
        if (kind == operationNames().cend())
            throw AppError(u"Неизвестная операция «%1»"_qs.arg(name));
        // For example ["add-variant", "2"]: i + 2 = 2 is not below the size 2, so it is refused.
        // ["add-variant", "2", "3"] takes words 1 and 2 and moves i to 3.
        if (i + kind->arguments >= operations.size())
            throw AppError(u"Операции «%1» не хватает параметров: нужно %2"_qs.arg(name).arg(kind->arguments));
        steps.append(stepFor(*kind, operations.mid(i + 1, kind->arguments)));
        i += 1 + kind->arguments;
    }
    if (steps.isEmpty())
        throw AppError(u"Не указано ни одной операции"_qs);
    return steps;
}

// The node must be one the window would show for the file as it is now.
void run(TestEditor &editor, const Step &step)
{
    // The tree is built afresh for each step, since an earlier step may have renumbered or removed
    // the node.
    const TestTree tree = editor.BuildTree();
    // "set" needs a key, so a root node is refused for it even though the tree holds it.
    if (!tree.contains(step.node) || (!step.operation && step.node.isRoot())) {
        // When the file could not be turned into a tree, its error says more than the missing
        // node.
        if (!tree.error.isEmpty())
            throw AppError(tree.error);
        throw AppError(step.missing);
    }
    if (step.operation)
        (editor.*step.operation)(step.node);
    else
        editor.apply(step.node, step.value);
}

}

int testNew(const QString &path)
{
    if (QFileInfo::exists(path))
        throw AppError(u"Файл %1 уже существует"_qs.arg(path));
    ProfileFile file(path);
    try {
        TestTemplate::write(file);
    } catch (const AppError &) {
        // The writer's own error is replaced by one that names the path.
        throw AppError(u"Невозможно создать файл %1"_qs.arg(path));
    }
    return 0;
}

int testEdit(const QString &path, const QStringList &operations)
{
    const QList<Step> steps = parse(operations);
    // Parsing comes first, so a bad operation is reported even for a file that does not exist.
    if (!QFileInfo(path).isFile())
        throw AppError(u"Cannot open file %1"_qs.arg(path));
    TestEditor editor(path);
    for (const Step &step : steps)
        run(editor, step);
    return 0;
}

}
