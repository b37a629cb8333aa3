#pragma once

#include <QDialog>

class QLabel;
class QLineEdit;
class QPushButton;
class SignInFlow;

// Asks for a password: the new learner's, to store it, or the one signing in, to check it.
// OK closes the dialog whatever its handler did; Cancel and Esc close it with nothing done.
class TPasswordDlg : public QDialog
{
    Q_OBJECT

public:
    enum Mode {
        NewUser = 0,
        SignIn = 1,
    };

    TPasswordDlg(SignInFlow &flow, Mode mode, QWidget *parent = nullptr);

private:
    void OKBtnClick();
    void CancelBtnClick();

    SignInFlow &m_flow;
    Mode m_mode;
    QLabel *Label1;
    QLineEdit *Password;
    QPushButton *OKBtn;
    QPushButton *CancelBtn;
};
