#include "tpassworddlg.h"

#include "apperror.h"
#include "messages.h"
#include "signinflow.h"

#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

TPasswordDlg::TPasswordDlg(SignInFlow &flow, Mode mode, QWidget *parent)
    : QDialog(parent, Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint),
      m_flow(flow),
      m_mode(mode),
      Label1(new QLabel(u"Enter password:"_qs, this)),
      Password(new QLineEdit(this)),
      OKBtn(new QPushButton(u"OK"_qs, this)),
      CancelBtn(new QPushButton(u"Cancel"_qs, this))
{
    setWindowTitle(u"Password"_qs);
    Password->setObjectName(u"Password"_qs);
    OKBtn->setObjectName(u"OKBtn"_qs);
    CancelBtn->setObjectName(u"CancelBtn"_qs);

    Password->setEchoMode(QLineEdit::Password);
    Password->setStyleSheet(u"lineedit-password-character: 42"_qs);  // every typed character as "*"
    OKBtn->setDefault(true);

    auto *layout = new QGridLayout(this);
    layout->addWidget(Label1, 0, 0, 1, 2);
    layout->addWidget(Password, 1, 0, 1, 2);
    layout->addWidget(OKBtn, 2, 0);
    layout->addWidget(CancelBtn, 2, 1);
    layout->setSizeConstraint(QLayout::SetFixedSize);

    connect(OKBtn, &QPushButton::clicked, this, &TPasswordDlg::OKBtnClick);
    connect(CancelBtn, &QPushButton::clicked, this, &TPasswordDlg::CancelBtnClick);
}

void TPasswordDlg::OKBtnClick()
{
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
