/*
 * Collects a new learner's surname and class and hands them to SignInFlow, which checks them and
 * makes the class folder. It then runs the password dialog in its new-user mode through the
 * injected dialog runner. When the flow reports that the names belong to a stored learner, the
 * teacher's password dialog must be accepted first. While no teacher password is set, the
 * replacement is refused with a message.
 */
#include "tokrightdlg.h"

#include "apperror.h"
#include "formdialoglayout.h"
#include "messages.h"
#include "signinflow.h"
#include "teacherpassword.h"
#include "teacherpassworddialog.h"
#include "tpassworddlg.h"

#include <QLineEdit>
#include <QPushButton>

#include <tuple>

TOKRightDlg::TOKRightDlg(SignInFlow &flow, DialogRunner runDialog, QWidget *parent)
    : QDialog(parent, Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint),
      m_flow(flow),
      m_runDialog(std::move(runDialog))
{
    FormDialogLayout form(this, u"Введите имя"_qs);
    // Edit1 holds the surname and Edit2 the class, the order beginNewLearner takes them in.
    std::tie(Label2, Edit1) = form.addField(u"Фамилия"_qs, u"Edit1"_qs);
    std::tie(Label1, Edit2) = form.addField(u"Класс"_qs, u"Edit2"_qs);
    std::tie(OKBtn, CancelBtn) = form.addButtons(u"Cancel"_qs, u"OKBtn"_qs, u"CancelBtn"_qs);

    connect(OKBtn, &QPushButton::clicked, this, &TOKRightDlg::OKBtnClick);
    connect(CancelBtn, &QPushButton::clicked, this, &TOKRightDlg::CancelBtnClick);
}

void TOKRightDlg::OKBtnClick()
{
    try {
        m_flow.beginNewLearner(Edit1->text(), Edit2->text());
    } catch (const AppError &error) {
        // Nothing was made: the learner corrects the name or cancels.
        Messages::show(error.message());
        return;
    }
    if (m_flow.replacesLearner() && !teacherAllowsReplacing())
        return;
    TPasswordDlg password(m_flow, TPasswordDlg::NewUser, this);
    m_runDialog(password);
    // Closed whether the password was stored or not; TUser learns the outcome from signInDone.
    accept();
}

bool TOKRightDlg::teacherAllowsReplacing()
{
    const TeacherPassword teacher(m_flow.appDir());
    if (!teacher.isSet()) {
        Messages::show(u"Ученик %1 в классе %2 уже есть. Новый пароль ему может задать только учитель, "
                       "а пароль учителя не задан (orbikan-tool teacher password)."_qs
                           .arg(Edit1->text(), Edit2->text()));
        return false;
    }
    TeacherPasswordDialog confirm(teacher, this);
    return m_runDialog(confirm) == Accepted;
}

void TOKRightDlg::CancelBtnClick()
{
    reject();
}
