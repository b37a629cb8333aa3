/*
 * Builds the fonts and palettes the windows share: a bold fixed-pitch caption face, list colours
 * written into a control's palette, and the LED face loaded from the installation's Fonts folder.
 */
#include "theme.h"

#include "paths.h"

#include <QFontDatabase>
#include <QPalette>
#include <QRawFont>
#include <QWidget>

namespace Theme {

QFont courierBold(int pixelSize)
{
    QFont font(QStringLiteral("Courier New"));
    // Where the face is missing, fall back to another fixed-pitch face rather than a proportional one.
    font.setStyleHint(QFont::TypeWriter);
    font.setPixelSize(pixelSize);
    font.setBold(true);
    return font;
}

void paintAsList(QWidget *control, ListPaint paint, const QColor &background)
{
    QPalette colours = control->palette();
    colours.setColor(QPalette::Base, background);
    // Alternate rows get the background scaled to 106 percent brightness, so they are 6 percent
    // lighter.
    colours.setColor(QPalette::AlternateBase, background.lighter(106));
    colours.setColor(QPalette::Text, listTextColor);
    if (paint == ListPaint::Whole) {
        for (const QPalette::ColorRole role : {QPalette::Button, QPalette::Window})
            colours.setColor(role, background);
        for (const QPalette::ColorRole role : {QPalette::ButtonText, QPalette::WindowText})
            colours.setColor(role, listTextColor);
    }
    control->setPalette(colours);
}

QString ledFontPath(const QString &appDir)
{
    return Paths::resolve(Paths::join(appDir, u"\\Fonts\\DIGIFACE.ttf"_qs));
}

void registerLedFont(const QString &appDir)
{
    QFontDatabase::addApplicationFont(ledFontPath(appDir));
}

QFont ledFont(const QString &appDir, int pixelSize)
{
    const QString path = ledFontPath(appDir);
    // The family name is read from the file itself; an empty name means the file gave no face, and
    // the default font is used.
    const QString family = QRawFont(path, pixelSize).familyName();
    // The face is registered here only when its family is not known yet, so an earlier
    // registerLedFont call is not repeated.
    if (!family.isEmpty() && !QFontDatabase::hasFamily(family))
        QFontDatabase::addApplicationFont(path);
    QFont font = family.isEmpty() ? QFont() : QFont(family);
    font.setPixelSize(pixelSize);
    return font;
}

}
