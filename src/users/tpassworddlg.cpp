/*
 * One password dialog serves two uses. In NewUser mode it shows a second field, checks that both
 * typings agree and has SignInFlow store the password. In SignIn mode it asks SignInFlow to check
 * the password against the learner's stored value. Failures to store or check are only shown as
 * messages, since the caller reads the outcome from the flow.
 */
#include "tpassworddlg.h"

#include "apperror.h"
#include "formdialoglayout.h"
#include "messages.h"
#include "signinflow.h"

#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

#include <tuple>

TPasswordDlg::TPasswordDlg(SignInFlow &flow, Mode mode, QWidget *parent)
    : QDialog(parent, Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint),
      m_flow(flow),
      m_mode(mode)
{
    FormDialogLayout form(this, u"Password"_qs);
    std::tie(Label1, Password) = form.addField(u"Enter password:"_qs, u"Password"_qs);
    std::tie(m_repeatLabel, m_repeat) = form.addField(u"Повторите пароль:"_qs, u"PasswordRepeat"_qs);
    std::tie(OKBtn, CancelBtn) = form.addButtons(u"Cancel"_qs, u"OKBtn"_qs, u"CancelBtn"_qs);

    for (QLineEdit *field : {Password, m_repeat}) {
        field->setEchoMode(QLineEdit::Password);
        field->setStyleSheet(u"lineedit-password-character: 42"_qs);  // every typed character as "*"
    }
    // The repeat field exists in both modes but is shown, and compared, only for a new learner.
    m_repeatLabel->setVisible(m_mode == NewUser);
    m_repeat->setVisible(m_mode == NewUser);
    // Enter in the first field of a new password leads to the second, not to OK.
    Password->installEventFilter(this);

    connect(OKBtn, &QPushButton::clicked, this, &TPasswordDlg::OKBtnClick);
    connect(CancelBtn, &QPushButton::clicked, this, &TPasswordDlg::CancelBtnClick);
}

bool TPasswordDlg::eventFilter(QObject *watched, QEvent *event)
{
    if (watched == Password && m_mode == NewUser && event->type() == QEvent::KeyPress) {
        const int key = static_cast<QKeyEvent *>(event)->key();
        if (key == Qt::Key_Return || key == Qt::Key_Enter) {
            m_repeat->setFocus();
            // Returning true swallows the key, so the dialog's default button does not fire.
            return true;
        }
    }
    return QDialog::eventFilter(watched, event);
}

// Two different typings of a new password: said, both fields emptied, the first one focused.
bool TPasswordDlg::repeatedAlike()
{
    if (Password->text() == m_repeat->text())
        return true;
    Messages::show(u"Пароли не совпадают. Введите пароль ещё раз."_qs);
    Password->clear();
    m_repeat->clear();
    Password->setFocus();
    return false;
}

void TPasswordDlg::OKBtnClick()
{
    if (m_mode == NewUser && !repeatedAlike())
        return;
    try {
        // storeNewPassword signs the learner in; a failed checkPassword has already released
        // UserIni.
        if (m_mode == NewUser)
            m_flow.storeNewPassword(Password->text());
        else if (!m_flow.checkPassword(Password->text()))
            Messages::show(u"Неверный пароль"_qs);
    } catch (const AppError &error) {
        Messages::show(error.message());
    }
    // Accepted even after a wrong password or a write failure; the caller reads signInDone, not
    // this result.
    accept();
}

void TPasswordDlg::CancelBtnClick()
{
    reject();
}
