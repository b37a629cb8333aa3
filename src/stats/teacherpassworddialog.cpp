/*
 * A modal prompt for the teacher password, checked against a TeacherPassword owned by the caller.
 * confirm skips the prompt when no password is set. Otherwise OK accepts only a verified password
 * and keeps asking after a wrong one.
 */
#include "teacherpassworddialog.h"

#include "formdialoglayout.h"
#include "messages.h"
#include "teacherpassword.h"

#include <QLineEdit>
#include <QPushButton>

#include <tuple>

TeacherPasswordDialog::TeacherPasswordDialog(const TeacherPassword &password, QWidget *parent)
    : QDialog(parent, Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint),
      m_password(password)
{
    FormDialogLayout form(this, u"Пароль учителя"_qs);
    // FormDialogLayout builds the label, field and buttons, and the tuples take the pointers it
    // returns.
    std::tie(m_prompt, m_typed) = form.addField(u"Введите пароль учителя:"_qs, u"teacherPassword"_qs);
    std::tie(m_okButton, m_cancelButton) = form.addButtons(u"Отмена"_qs, u"okButton"_qs, u"cancelButton"_qs);
    m_typed->setEchoMode(QLineEdit::Password);
    m_typed->setMinimumWidth(240);

    connect(m_okButton, &QPushButton::clicked, this, &TeacherPasswordDialog::okClicked);
    connect(m_cancelButton, &QPushButton::clicked, this, &QDialog::reject);
}

bool TeacherPasswordDialog::confirm(const QString &appDir, QWidget *parent)
{
    const TeacherPassword password(appDir);
    // With no password set there is nothing to guard, so access is granted without a window.
    if (!password.isSet())
        return true;
    // The dialog keeps only a reference to password, which lives in this frame until exec has
    // returned.
    TeacherPasswordDialog dialog(password, parent);
    return dialog.exec() == Accepted;
}

void TeacherPasswordDialog::okClicked()
{
    if (m_password.verify(m_typed->text())) {
        accept();
        return;
    }
    Messages::show(u"Неверный пароль"_qs);
    m_typed->clear();
    m_typed->setFocus();
}
