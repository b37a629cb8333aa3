#pragma once

#include <QDialog>

class QLabel;
class QLineEdit;
class QPushButton;
class TeacherPassword;

// Asks for the teacher's password. OK with a wrong one says so and asks again; Cancel gives up.
class TeacherPasswordDialog : public QDialog
{
    Q_OBJECT

public:
    TeacherPasswordDialog(const TeacherPassword &password, QWidget *parent = nullptr);

    // True when no teacher password is set, or when the right one was given; false when the
    // teacher gave up. The Test Creator and the statistics program ask through this.
    static bool confirm(const QString &appDir, QWidget *parent = nullptr);

private:
    void okClicked();

    const TeacherPassword &m_password;
    QLabel *m_prompt;
    QLineEdit *m_typed;
    QPushButton *m_okButton;
    QPushButton *m_cancelButton;
};
