#include "formdialoglayout.h"

#include <QDialog>
#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

FormDialogLayout::FormDialogLayout(QDialog *dialog)
    : m_dialog(dialog), m_grid(new QGridLayout(dialog))
{
    m_grid->setSizeConstraint(QLayout::SetFixedSize);
}

std::pair<QLabel *, QLineEdit *> FormDialogLayout::addField(const QString &caption)
{
    auto *label = new QLabel(caption, m_dialog);
    auto *edit = new QLineEdit(m_dialog);
    m_grid->addWidget(label, m_row++, 0, 1, 2);
    m_grid->addWidget(edit, m_row++, 0, 1, 2);
    return {label, edit};
}

std::pair<QPushButton *, QPushButton *> FormDialogLayout::addButtons(const QString &cancelCaption)
{
    auto *ok = new QPushButton(u"OK"_qs, m_dialog);
    auto *cancel = new QPushButton(cancelCaption, m_dialog);
    ok->setDefault(true);
    m_grid->addWidget(ok, m_row, 0);
    m_grid->addWidget(cancel, m_row, 1);
    ++m_row;
    return {ok, cancel};
}
