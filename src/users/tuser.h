#pragma once

#include "dialogrunner.h"
#include "signinflow.h"

#include <QDialog>

class GradientCaption;
class QComboBox;
class QLabel;
class QPushButton;

// The sign-in window: class, surname, password; or a new learner first. It stays until a learner
// has signed in (exec() gives Accepted) or chooses "Выход" to leave the program (Rejected).
class TUser : public QDialog
{
    Q_OBJECT

public:
    // The learner signed in goes into the session.
    explicit TUser(Session &session, QWidget *parent = nullptr);

    // How the dialogs are shown; modally unless a test answers them.
    void setDialogRunner(DialogRunner runDialog);

    // Escape and the close command of the window frame end here; they are refused.
    void reject() override;

protected:
    void showEvent(QShowEvent *event) override;

private:
    void FormShow();
    void ComboBox2Change();
    void ComboBox1Change();
    void RxSpeedButton2Click();
    void RxSpeedButton1Click();
    bool FormCloseQuery() const;
    // The store has already made names of the listed entries ("." and ".." left out, ".ini" cut).
    void addnewitem(const QString &name, bool asUser);

    void fillClasses();
    void updateOkButton();

    SignInFlow m_flow;
    DialogRunner m_runDialog = runModally;
    GradientCaption *m_caption;
    QLabel *Label1;
    QComboBox *ComboBox1;
    QLabel *Label2;
    QComboBox *ComboBox2;
    QPushButton *RxSpeedButton2;
    QPushButton *RxSpeedButton1;
    QPushButton *m_exitButton;
};
