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
// dialog at the size they need, under its title. The controls are made in that order, which is their
// tab order, and get the object names by which suites find them.
class FormDialogLayout
{
public:
    FormDialogLayout(QDialog *dialog, const QString &title);

    // A label and the line edit under it, the edit of that object name.
    std::pair<QLabel *, QLineEdit *> addField(const QString &caption, const QString &editName);
    // OK, the default button, and Cancel with its caption, each of its object name.
    std::pair<QPushButton *, QPushButton *> addButtons(const QString &cancelCaption, const QString &okName,
                                                       const QString &cancelName);

private:
    QDialog *m_dialog;
    QGridLayout *m_grid;
    int m_row = 0;
};
