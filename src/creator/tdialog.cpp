/*
 * Builds the new test dialog and runs it in one pass. The first show asked for by the program
 * calls the folder chooser, and m_folder keeps that folder until OK. On OK the typed name, with
 * ".ini" added, is joined to the folder and checked. Then the test writer runs, the created hook
 * gets the path, and the dialog accepts. The chooser and the writer can be replaced through their
 * setters; they are read only at show and at OK.
 */
#include "tdialog.h"

#include "apperror.h"
#include "gradientcaption.h"
#include "messages.h"
#include "paths.h"
#include "profilefile.h"
#include "testtemplate.h"
#include "theme.h"

#include <QDir>
#include <QFileInfo>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QScreen>
#include <QShowEvent>
#include <QVBoxLayout>

// The window gets only a title bar and a close button, with a fixed size on Windows, and every
// control is parented to the dialog, which deletes them.
TDialog::TDialog(CreatedHook onCreated, QWidget *parent)
    : QDialog(parent, Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowCloseButtonHint
                          | Qt::MSWindowsFixedSizeDialogHint),
      RzLabel2(new QLabel(u"Введите имя для файла теста"_qs, this)),
      Edit1(new QLineEdit(this)),
      RzButton1(new QPushButton(u"OK"_qs, this)),
      m_folderLabel(new QLabel(this)),
      m_cancelButton(new QPushButton(u"Отмена"_qs, this)),
      m_onCreated(std::move(onCreated)),
      m_writeTest([](const QString &path) {
          // The default writer builds the template at the path and shows its own failure instead
          // of throwing it, so RzButton1Click never catches it.
          ProfileFile file(path);
          try {
              TestTemplate::write(file);
          } catch (const AppError &) {
              // Even so the creator takes the path, and reports its errors as it works on it.
              Messages::show(u"Невозможно создать файл"_qs);
          }
      })
{
    setWindowTitle(u"ORBIKAN"_qs);
    RzLabel2->setObjectName(u"RzLabel2"_qs);
    Edit1->setObjectName(u"Edit1"_qs);
    RzButton1->setObjectName(u"RzButton1"_qs);
    m_folderLabel->setObjectName(u"folderLabel"_qs);
    m_cancelButton->setObjectName(u"cancelButton"_qs);
    RzLabel2->setFont(Theme::courierBold(13));
    for (QPushButton *button : {RzButton1, m_cancelButton})
        button->setFont(Theme::courierBold(13));
    // OK answers Enter, and with auto-default off Cancel does not take Enter over while it has the
    // focus.
    RzButton1->setDefault(true);
    m_cancelButton->setAutoDefault(false);
    m_folderLabel->setWordWrap(true);

    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 10);
    layout->addWidget(new GradientCaption(u"ORBIKAN"_qs, this));
    auto *fields = new QVBoxLayout;
    fields->setContentsMargins(10, 6, 10, 6);
    fields->addWidget(m_folderLabel);
    fields->addWidget(RzLabel2);
    fields->addWidget(Edit1);
    auto *buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(RzButton1);
    buttons->addWidget(m_cancelButton);
    fields->addLayout(buttons);
    layout->addLayout(fields);
    setFixedSize(360, 190);
    // The dialog is centred on the available area of its screen; with no screen it stays where it
    // is.
    if (const QScreen *screen = this->screen())
        move(screen->availableGeometry().center() - rect().center());

    connect(RzButton1, &QPushButton::clicked, this, &TDialog::RzButton1Click);
    connect(m_cancelButton, &QPushButton::clicked, this, &QDialog::reject);
}

void TDialog::setFolderChooser(FolderChooser chooseFolder)
{
    m_chooseFolder = std::move(chooseFolder);
}

void TDialog::setTestWriter(TestWriter writeTest)
{
    m_writeTest = std::move(writeTest);
}

void TDialog::suggestName(const QString &name)
{
    Edit1->setText(name);
}

void TDialog::showEvent(QShowEvent *event)
{
    QDialog::showEvent(event);
    // Shows that the window system makes on its own, such as a restore from minimised, are
    // skipped, so the folder is asked for only when the program shows the dialog.
    if (!event->spontaneous())
        FormShow();
}

// Without a folder there is nowhere to write, so a cancelled chooser ends the dialog.
void TDialog::FormShow()
{
    m_folder = m_chooseFolder ? m_chooseFolder(this) : QString();
    if (m_folder.isEmpty())
        QMetaObject::invokeMethod(this, &QDialog::reject, Qt::QueuedConnection);
    m_folderLabel->setText(u"Папка: "_qs + QDir::toNativeSeparators(m_folder));
    Edit1->setFocus();
}

QString TDialog::fileName(const QString &name)
{
    // For example "Тест" gives "Тест.ini", while "a.INI" stays as it is because the check ignores
    // case.
    return name.endsWith(u".ini"_qs, Qt::CaseInsensitive) ? name : name + u".ini"_qs;
}

// The file stays in the chosen folder: a name that could lead elsewhere is refused, and an
// existing file is replaced only when the user agrees.
bool TDialog::mayWrite(const QString &name, const QString &path) const
{
    // For example "" and ".INI" both chop to the empty text and are refused, while "x.ini" leaves
    // "x".
    if (fileName(name).chopped(4).isEmpty()) {  // nothing before the extension
        Messages::show(u"Введите имя файла теста"_qs);
        return false;
    }
    if (name.contains(u'/') || name.contains(u'\\')) {
        Messages::show(u"Имя файла не может содержать «/» и «\\»: тест создаётся в выбранной папке"_qs);
        return false;
    }
    if (!Paths::isPlainName(name)) {
        Messages::show(u"Недопустимое имя файла теста: нельзя использовать «.», «..» и управляющие символы"_qs);
        return false;
    }
    if (!Paths::fitsFileSystem(name)) {
        Messages::show(u"Слишком длинное имя файла теста: сократите его"_qs);
        return false;
    }
    // The user's answer is the result, so declining writes nothing and keeps the dialog open.
    if (QFileInfo::exists(path))
        return Messages::ask(u"Файл «%1» уже существует. Заменить его новым тестом?"_qs.arg(QFileInfo(path).fileName()));
    return true;
}

void TDialog::RzButton1Click()
{
    const QString name = Edit1->text();
    const QString path = QDir(m_folder).filePath(fileName(name));
    if (!mayWrite(name, path))
        return;
    try {
        // A failed write ends in reject, not accept, so the caller sees the dialog rejected.
        m_writeTest(path);
    } catch (const AppError &error) {
        Messages::show(error.message());
        reject();
        return;
    }
    if (m_onCreated)
        m_onCreated(path);
    accept();
}
