#pragma once

#include <QDialog>

class QLabel;
class QLineEdit;
class QPushButton;
class SignInFlow;

// Asks for a password: the new learner's, to store it, or the one signing in, to check it.
// A new learner types it twice, since the typing is hidden: when the two differ the learner is
// told so and asked again, and the dialog stays. Otherwise OK closes the dialog whatever its
// handler did; Cancel and Esc close it with nothing done.
class TPasswordDlg : public QDialog
{
    Q_OBJECT

public:
    enum Mode {
        NewUser = 0,
        SignIn = 1,
    };

    TPasswordDlg(SignInFlow &flow, Mode mode, QWidget *parent = nullptr);

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void OKBtnClick();
    void CancelBtnClick();
    bool repeatedAlike();

    SignInFlow &m_flow;
    Mode m_mode;
    QLabel *Label1;
    QLineEdit *Password;
    QLabel *m_repeatLabel;
    QLineEdit *m_repeat;
    QPushButton *OKBtn;
    QPushButton *CancelBtn;
};
