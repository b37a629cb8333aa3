#include "tpassworddlg.h"

#include "apperror.h"
#include "messages.h"
#include "signinflow.h"

#include <QGridLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

TPasswordDlg::TPasswordDlg(SignInFlow &flow, Mode mode, QWidget *parent)
    : QDialog(parent, Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint),
      m_flow(flow),
      m_mode(mode),
      Label1(new QLabel(u"Enter password:"_qs, this)),
      Password(new QLineEdit(this)),
      m_repeatLabel(new QLabel(u"Повторите пароль:"_qs, this)),
      m_repeat(new QLineEdit(this)),
      OKBtn(new QPushButton(u"OK"_qs, this)),
      CancelBtn(new QPushButton(u"Cancel"_qs, this))
{
    setWindowTitle(u"Password"_qs);
    Password->setObjectName(u"Password"_qs);
    OKBtn->setObjectName(u"OKBtn"_qs);
    CancelBtn->setObjectName(u"CancelBtn"_qs);

    m_repeat->setObjectName(u"PasswordRepeat"_qs);
    for (QLineEdit *field : {Password, m_repeat}) {
        field->setEchoMode(QLineEdit::Password);
        field->setStyleSheet(u"lineedit-password-character: 42"_qs);  // every typed character as "*"
    }
    OKBtn->setDefault(true);

    auto *layout = new QGridLayout(this);
    layout->addWidget(Label1, 0, 0, 1, 2);
    layout->addWidget(Password, 1, 0, 1, 2);
    layout->addWidget(m_repeatLabel, 2, 0, 1, 2);
    layout->addWidget(m_repeat, 3, 0, 1, 2);
    layout->addWidget(OKBtn, 4, 0);
    layout->addWidget(CancelBtn, 4, 1);
    layout->setSizeConstraint(QLayout::SetFixedSize);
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
        if (m_mode == NewUser)
            m_flow.storeNewPassword(Password->text());
        else if (!m_flow.checkPassword(Password->text()))
            Messages::show(u"Неверный пароль"_qs);
    } catch (const AppError &error) {
        Messages::show(error.message());
    }
    accept();
}

void TPasswordDlg::CancelBtnClick()
{
    reject();
}
