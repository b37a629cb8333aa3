#pragma once

#include <utility>

class QDialog;
class QGridLayout;
class QLabel;
class QLineEdit;
class QPushButton;
class QString;

// The grid of the small form dialogs (a new learner's name, a password, the teacher's password):
// each field under its label across the dialog, OK and Cancel side by side below them, and the
// dialog at the size they need. The controls are made in that order, which is their tab order.
class FormDialogLayout
{
public:
    explicit FormDialogLayout(QDialog *dialog);

    // A label and the line edit under it.
    std::pair<QLabel *, QLineEdit *> addField(const QString &caption);
    // OK, the default button, and Cancel with its caption.
    std::pair<QPushButton *, QPushButton *> addButtons(const QString &cancelCaption);

private:
    QDialog *m_dialog;
    QGridLayout *m_grid;
    int m_row = 0;
};
