#include "teacherpassworddialog.h"

#include "messages.h"
#include "teacherpassword.h"

#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

TeacherPasswordDialog::TeacherPasswordDialog(const TeacherPassword &password, QWidget *parent)
    : QDialog(parent, Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint),
      m_password(password),
      m_prompt(new QLabel(u"Введите пароль учителя:"_qs, this)),
      m_typed(new QLineEdit(this)),
      m_okButton(new QPushButton(u"OK"_qs, this)),
      m_cancelButton(new QPushButton(u"Отмена"_qs, this))
{
    setWindowTitle(u"Пароль учителя"_qs);
    m_typed->setObjectName(u"teacherPassword"_qs);
    m_okButton->setObjectName(u"okButton"_qs);
    m_cancelButton->setObjectName(u"cancelButton"_qs);
    m_typed->setEchoMode(QLineEdit::Password);
    m_typed->setMinimumWidth(240);
    m_okButton->setDefault(true);

    auto *layout = new QGridLayout(this);
    layout->addWidget(m_prompt, 0, 0, 1, 2);
    layout->addWidget(m_typed, 1, 0, 1, 2);
    layout->addWidget(m_okButton, 2, 0);
    layout->addWidget(m_cancelButton, 2, 1);
    layout->setSizeConstraint(QLayout::SetFixedSize);

    connect(m_okButton, &QPushButton::clicked, this, &TeacherPasswordDialog::okClicked);
    connect(m_cancelButton, &QPushButton::clicked, this, &QDialog::reject);
}

bool TeacherPasswordDialog::confirm(const QString &appDir, QWidget *parent)
{
    const TeacherPassword password(appDir);
    if (!password.isSet())
        return true;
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
