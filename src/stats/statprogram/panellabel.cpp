/*
 * Gives the label the theme's bold Courier at 13 and white text through its palette.
 */
#include "panellabel.h"

#include "theme.h"

PanelLabel::PanelLabel(const QString &text, QWidget *parent)
    : QLabel(text, parent)
{
    setFont(Theme::courierBold(13));
    QPalette colours = palette();
    colours.setColor(QPalette::WindowText, Qt::white);
    setPalette(colours);
}
