/*
 * Builds and places the answer rows on a panel. rebuild() makes hidden radio buttons and labels,
 * and setRow() fills and shows them. One event filter refits the label widths when the panel
 * resizes and turns a left click on a label into its selector's click. Group ids equal row
 * numbers, so idClicked goes out as clicked(row).
 */
#include "variantrows.h"

#include "theme.h"

#include <QEvent>
#include <QLabel>
#include <QMouseEvent>
#include <QRadioButton>

namespace {

constexpr QColor labelTextColor(16, 0, 0);  // near-black
constexpr int labelPointSize = 10;

QFont labelFont()
{
    QFont font(QStringLiteral("Courier New"), labelPointSize, QFont::Bold);
    font.setStyleHint(QFont::TypeWriter);
    return font;
}

}

VariantRows::VariantRows(QWidget *panel)
    : QObject(panel), m_panel(panel)
{
    m_group.setExclusive(true);
    connect(&m_group, &QButtonGroup::idClicked, this, &VariantRows::clicked);
    m_panel->installEventFilter(this);
}

void VariantRows::rebuild(int count)
{
    // Deleting the old buttons also takes them out of m_group.
    qDeleteAll(m_selectors);
    qDeleteAll(m_labels);
    m_selectors.clear();
    m_labels.clear();

    // There are count + 1 selectors: the last one is never shown and is checked to clear the
    // choice, since an exclusive group cannot uncheck its checked button.
    for (int row = 1; row <= count + 1; ++row) {
        auto *selector = new QRadioButton(m_panel);
        selector->setGeometry(SelectorLeft, rowTop(row), SelectorWidth, SelectorHeight);
        selector->hide();
        m_group.addButton(selector, row);
        m_selectors.append(selector);
    }
    for (int row = 1; row <= count; ++row) {
        auto *label = new QLabel(m_panel);
        label->setWordWrap(true);
        label->setAlignment(Qt::AlignLeft | Qt::AlignTop);
        label->setFont(labelFont());
        QPalette colours = label->palette();
        colours.setColor(QPalette::Window, Theme::listColor);
        colours.setColor(QPalette::WindowText, labelTextColor);
        label->setPalette(colours);
        label->setAutoFillBackground(true);
        label->installEventFilter(this);
        label->hide();
        m_labels.append(label);
    }
    fitLabelsToPanel();
}

void VariantRows::fitLabelsToPanel()
{
    const int width = m_panel->width() - RightMargin - LabelLeft;
    // For example, a 400-pixel panel gives labels 400 - 20 - 35 = 345 pixels wide, and row 2
    // starts at 30 * 2 - 15 = 45.
    for (int row = 1; row <= count(); ++row)
        label(row)->setGeometry(LabelLeft, rowTop(row), width, RowHeight);
}

void VariantRows::setRow(int row, bool visible, const QString &text)
{
    label(row)->setText(text);
    label(row)->setVisible(visible);
    selector(row)->setVisible(visible);
}

void VariantRows::setChosen(int row)
{
    // Any row out of range, 0 included, falls to the hidden selector count() + 1.
    const int chosen = row >= 1 && row <= count() ? row : count() + 1;
    if (!m_selectors.isEmpty())
        selector(chosen)->setChecked(true);
}

void VariantRows::click(int row)
{
    if (row >= 1 && row <= count() && !selector(row)->isHidden())
        selector(row)->click();
}

bool VariantRows::eventFilter(QObject *watched, QEvent *event)
{
    if (watched == m_panel && event->type() == QEvent::Resize) {
        fitLabelsToPanel();
    } else if (event->type() == QEvent::MouseButtonRelease) {
        const auto *mouse = static_cast<QMouseEvent *>(event);
        // indexOf gives -1 for the panel or any other object, so row 0 skips the click.
        const int row = int(m_labels.indexOf(watched)) + 1;
        // The release must land inside the label, as it must for a button click.
        if (row > 0 && mouse->button() == Qt::LeftButton && label(row)->rect().contains(mouse->position().toPoint())) {
            click(row);
            return true;
        }
    }
    return QObject::eventFilter(watched, event);
}
