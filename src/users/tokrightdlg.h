#pragma once

#include "dialogrunner.h"

#include <QDialog>

class QLabel;
class QLineEdit;
class QPushButton;
class SignInFlow;

// Asks a new learner for surname and class, then for the password through the password dialog.
// A name that cannot be a file name is refused with the reason and the dialog stays open. A
// learner already stored gets a new password only with the teacher's password; while none is
// set, nobody may replace one here.
class TOKRightDlg : public QDialog
{
    Q_OBJECT

public:
    TOKRightDlg(SignInFlow &flow, DialogRunner runDialog, QWidget *parent = nullptr);

private:
    void OKBtnClick();
    void CancelBtnClick();
    bool teacherAllowsReplacing();

    SignInFlow &m_flow;
    DialogRunner m_runDialog;
    QLabel *Label2;
    QLineEdit *Edit1;
    QLabel *Label1;
    QLineEdit *Edit2;
    QPushButton *OKBtn;
    QPushButton *CancelBtn;
};
