#pragma once

#include <QDialog>
#include <functional>

class QLabel;
class QLineEdit;
class QPushButton;

// The new test dialog: a folder chosen as soon as it is shown (and named in the dialog), a file
// name typed, and OK (or Enter) writes the template test (or the test it is given) there and
// hands its path to the creator; "Отмена" (or Esc) writes nothing. ".ini" is added to the name
// unless it already ends so. Names that would leave the folder are refused, and an existing file
// is replaced only when the user agrees.
class TDialog : public QDialog
{
    Q_OBJECT

public:
    // Gives the chosen folder, or the empty text when the user cancelled.
    using FolderChooser = std::function<QString(QWidget *parent)>;
    // Receives the new file's path once OK has written it, or tried to.
    using CreatedHook = std::function<void(const QString &path)>;

    // Writes the new test at the path, or fails with AppError; by default the template.
    using TestWriter = std::function<void(const QString &path)>;

    explicit TDialog(CreatedHook onCreated, QWidget *parent = nullptr);

    void setFolderChooser(FolderChooser chooseFolder);
    // A test made elsewhere, such as one imported: a failure is shown, and the dialog ends
    // without handing a path over.
    void setTestWriter(TestWriter writeTest);
    // The name the field starts with.
    void suggestName(const QString &name);

    // Controls, named as the window designer named them.
    QLabel *RzLabel2;
    QLineEdit *Edit1;
    QPushButton *RzButton1;

    // The file the name gives in the folder: the name with ".ini" added unless it ends so already.
    static QString fileName(const QString &name);

protected:
    void showEvent(QShowEvent *event) override;

private:
    void FormShow();
    void RzButton1Click();
    bool mayWrite(const QString &name, const QString &path) const;

    QLabel *m_folderLabel;
    QPushButton *m_cancelButton;
    CreatedHook m_onCreated;
    FolderChooser m_chooseFolder;
    TestWriter m_writeTest;
    QString m_folder;
};
