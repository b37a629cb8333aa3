/*
 * A modal form for changing the teacher password: three masked fields with OK and Cancel. OK
 * passes the three texts to a TeacherPassword built from the installation folder. A change that
 * throws AppError shows the error's message, empties all fields and keeps the dialog open. Only a
 * call that returns without throwing closes the dialog with accept.
 */
#include "teacherpasswordchangedialog.h"

#include "apperror.h"
#include "messages.h"
#include "teacherpassword.h"

#include <QFormLayout>
#include <QHBoxLayout>
#include <QLineEdit>
#include <QPushButton>

namespace {

// Each of the three fields is made the same way: masked, given its object name and at least 240
// pixels wide.
QLineEdit *passwordField(const QString &name, QWidget *parent)
{
    auto *field = new QLineEdit(parent);
    field->setObjectName(name);
    field->setEchoMode(QLineEdit::Password);
    field->setMinimumWidth(240);
    return field;
}

}

// CustomizeWindowHint with only WindowTitleHint asks for a title bar without the usual window
// buttons, so the two buttons are the intended ways out.
TeacherPasswordChangeDialog::TeacherPasswordChangeDialog(const QString &appDir, QWidget *parent)
    : QDialog(parent, Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint),
      m_appDir(appDir),
      m_current(passwordField(u"currentPassword"_qs, this)),
      m_password(passwordField(u"newPassword"_qs, this)),
      m_repeated(passwordField(u"repeatedPassword"_qs, this)),
      m_okButton(new QPushButton(u"OK"_qs, this)),
      m_cancelButton(new QPushButton(u"Отмена"_qs, this))
{
    setWindowTitle(u"Смена пароля учителя"_qs);
    m_okButton->setObjectName(u"okButton"_qs);
    m_cancelButton->setObjectName(u"cancelButton"_qs);
    m_okButton->setDefault(true);
    auto *buttons = new QHBoxLayout;
    buttons->addWidget(m_okButton);
    buttons->addWidget(m_cancelButton);
    auto *layout = new QFormLayout(this);
    layout->addRow(u"Пароль сейчас:"_qs, m_current);
    layout->addRow(u"Новый пароль:"_qs, m_password);
    layout->addRow(u"Ещё раз:"_qs, m_repeated);
    layout->addRow(buttons);
    // SetFixedSize keeps the dialog at the size its form asks for, so the user cannot resize it.
    layout->setSizeConstraint(QLayout::SetFixedSize);
    connect(m_okButton, &QPushButton::clicked, this, &TeacherPasswordChangeDialog::okClicked);
    connect(m_cancelButton, &QPushButton::clicked, this, &QDialog::reject);
}

void TeacherPasswordChangeDialog::okClicked()
{
    try {
        // A temporary TeacherPassword is built for each attempt, and success is known only by
        // change returning without an AppError.
        TeacherPassword(m_appDir).change(m_current->text(), m_password->text(), m_repeated->text());
    } catch (const AppError &error) {
        Messages::show(error.message());
        // All three fields are cleared, not only the one at fault, so every text is typed again,
        // starting from the current password.
        m_current->clear();
        m_password->clear();
        m_repeated->clear();
        m_current->setFocus();
        return;
    }
    // Reached only when change did not throw.
    Messages::show(u"Пароль учителя изменён"_qs);
    accept();
}
