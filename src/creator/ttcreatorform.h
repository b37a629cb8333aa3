#pragma once

#include "dialogrunner.h"
#include "testcontent.h"
#include "testeditor.h"

#include <QDialog>
#include <functional>
#include <optional>

class QAction;
class QLabel;
class QLineEdit;
class QMenuBar;
class QPushButton;
class QTreeWidget;
class QTreeWidgetItem;

// The Test Creator, "TEST CREATOR": one test file as a read-only tree of its sections and keys,
// the value of the chosen key in a one-line field, and seven buttons that write that value or
// add and remove questions, grading levels and answer variants. The file is the only model: the
// editor writes each change at once, and the tree is read back from the file.
// A node is chosen by a press on it or by moving the selection with the keys; the field and the
// buttons always belong to the chosen node, so "Применить" writes to the key whose value the
// field shows. After an add or a remove the tree opens again at the node acted on and chooses it.
// The "Файл" menu also brings a question bank (GIFT or Aiken) in as a new test, and takes the
// open test out as GIFT or as a PDF to print.
class TTcreatorform : public QDialog
{
    Q_OBJECT

public:
    // Gives the chosen path, or the empty text when the user cancelled.
    using PathChooser = std::function<QString(QWidget *parent)>;
    // The same for a file to write, starting at the suggested path, its kinds named by the filter.
    using SaveChooser = std::function<QString(QWidget *parent, const QString &suggested, const QString &filter)>;

    // The file dialogs start in testsFolder, the chosen module's "Tests" folder.
    explicit TTcreatorform(const QString &testsFolder = QString(), QWidget *parent = nullptr);

    // The platform's dialogs by default; tests answer them instead.
    void setFileChooser(PathChooser chooseFile);
    void setFolderChooser(PathChooser chooseFolder);  // handed to the new test dialog
    void setDialogRunner(DialogRunner runDialog);     // runs the new test dialog and the import report
    void setBankChooser(PathChooser chooseBank);      // the question bank to import
    void setSaveChooser(SaveChooser chooseSave);      // the GIFT or PDF file to write

    // The test being edited: none until this window opened or created one.
    const TestEditor *editor() const { return m_editor ? &*m_editor : nullptr; }

    void ResetEditor();
    void ShowEditor();
    void BuildTree();

protected:
    void showEvent(QShowEvent *event) override;
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    using Operation = EditResult (TestEditor::*)(const TreeNode &node);

    // Controls, named as the window designer named them; suites find them by those object names.
    QMenuBar *MainMenu1;
    QAction *N2;
    QAction *N3;
    QAction *N6;
    QTreeWidget *RzTreeView1;
    QLineEdit *RzEdit1;
    QPushButton *RzButton1;
    QPushButton *Addvopr;
    QPushButton *RzButton2;
    QPushButton *RzButton3;
    QPushButton *RzButton4;
    QPushButton *RzButton5;
    QPushButton *RzButton6;

    void FormShow();
    void N2Click();
    void N3Click();
    void N6Click();
    void RzTreeView1MouseDown(const QPoint &position);
    void RzButton1Click();
    void AddvoprClick();
    void RzButton2Click();
    void RzButton3Click();
    void RzButton4Click();
    void RzButton5Click();
    void RzButton6Click();
    void importQuestions();
    void exportGift();
    void printPdf();

    void buildControls();
    QWidget *buildButtonPanel();
    void testCreated(const QString &path);
    void openTest(const QString &path);
    // The open test written out to a file the user chooses, by writeCopy (which gives what it
    // could not write in full); a file there already is replaced only when the user agrees.
    using CopyWriter = std::function<QStringList(const TestContent &test, const QString &testFolder, const QString &path)>;
    void writeCopy(const QString &filter, const QString &suffix, const CopyWriter &writeCopy);
    void showTree(const TestTree &tree);
    void runOperation(Operation operation);
    void chooseNode(const QTreeWidgetItem *item);
    void currentNodeMoved(const QTreeWidgetItem *current);
    QTreeWidgetItem *itemOf(const TreeNode &node) const;
    void reopenAt(const TreeNode &node, const QStringList &expandedRoots);
    QStringList expandedRoots() const;
    QList<QPushButton *> editorButtons() const;

    QString m_testsFolder;
    PathChooser m_chooseFile;
    PathChooser m_chooseFolder;
    PathChooser m_chooseBank;
    SaveChooser m_chooseSave;
    DialogRunner m_runDialog;
    std::optional<TestEditor> m_editor;
    std::optional<TreeNode> m_chosen;  // the node the field and the buttons belong to
    QLabel *m_emptyHint;
    QAction *m_exportGift;
    QAction *m_printPdf;
};
