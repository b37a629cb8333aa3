/*
 * Builds a form dialog top to bottom in a grid. Each addField adds two rows, a label over its
 * edit, both spanning the two columns, and addButtons adds one row with OK and Cancel. m_row holds
 * the next free row, so the calls must come in the order the controls should appear.
 */
#include "formdialoglayout.h"

#include <QDialog>
#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

FormDialogLayout::FormDialogLayout(QDialog *dialog, const QString &title)
    : m_dialog(dialog), m_grid(new QGridLayout(dialog))
{
    dialog->setWindowTitle(title);
    // SetFixedSize holds the dialog at the size its grid needs, so the user cannot resize it and
    // it grows as rows are added.
    m_grid->setSizeConstraint(QLayout::SetFixedSize);
}

std::pair<QLabel *, QLineEdit *> FormDialogLayout::addField(const QString &caption, const QString &editName)
{
    auto *label = new QLabel(caption, m_dialog);
    auto *edit = new QLineEdit(m_dialog);
    edit->setObjectName(editName);
    m_grid->addWidget(label, m_row++, 0, 1, 2);
    m_grid->addWidget(edit, m_row++, 0, 1, 2);
    return {label, edit};
}

std::pair<QPushButton *, QPushButton *> FormDialogLayout::addButtons(const QString &cancelCaption,
                                                                     const QString &okName, const QString &cancelName)
{
    auto *ok = new QPushButton(u"OK"_qs, m_dialog);
    auto *cancel = new QPushButton(cancelCaption, m_dialog);
    ok->setObjectName(okName);
    cancel->setObjectName(cancelName);
    // Enter in any field presses OK, since it is the default button.
    ok->setDefault(true);
    m_grid->addWidget(ok, m_row, 0);
    m_grid->addWidget(cancel, m_row, 1);
    ++m_row;
    return {ok, cancel};
}
