/*
 * Gives every tooltip the list colours and a bold Courier face, and cuts a hint text down to its
 * balloon part.
 */
#include "balloonhints.h"

#include "theme.h"

#include <QPalette>
#include <QToolTip>

namespace BalloonHints {

namespace {

constexpr int hintPixelSize = 13;

}

void install()
{
    QPalette colours = QToolTip::palette();
    colours.setColor(QPalette::ToolTipBase, Theme::listColor);
    colours.setColor(QPalette::ToolTipText, Theme::listTextColor);
    QToolTip::setPalette(colours);
    QToolTip::setFont(Theme::courierBold(hintPixelSize));
}

QString shortHint(const QString &hint)
{
    // A hint with no "|" comes back whole, since section 0 is then the entire text.
    return hint.section(u'|', 0, 0);
}

}
