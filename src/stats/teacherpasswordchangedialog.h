#pragma once

#include <QDialog>

class QLineEdit;
class QPushButton;

// "Сменить пароль учителя…": the password set now, then the new one twice. OK with a wrong one says
// why and asks again; Cancel leaves the password as it was.
class TeacherPasswordChangeDialog : public QDialog
{
    Q_OBJECT

public:
    explicit TeacherPasswordChangeDialog(const QString &appDir, QWidget *parent = nullptr);

private:
    void okClicked();

    QString m_appDir;
    QLineEdit *m_current;
    QLineEdit *m_password;
    QLineEdit *m_repeated;
    QPushButton *m_okButton;
    QPushButton *m_cancelButton;
};
