#pragma once

#include <QColor>
#include <QFont>
#include <QString>

class QWidget;

// The colours, fonts and list palette that every window of the program shares; a window asks for
// them here and never sets them by hand.
namespace Theme {

inline constexpr QColor panelColor{101, 120, 215};
inline constexpr QColor listColor{198, 211, 247};      // lists, viewers and drop-down lists
inline constexpr QColor listTextColor{0, 60, 165};

// Bold "Courier New" at a size in pixels, the face of captions and buttons.
QFont courierBold(int pixelSize);

// How much of a control takes the lists' colours: the field its text stands on, or the whole
// control (a drop-down list's button and a frame's window too).
enum class ListPaint { Field, Whole };

// Paints a list, viewer or drop-down list in the lists' colours: `background` behind its text
// (every other row a shade lighter where rows alternate) and the list text colour on it.
void paintAsList(QWidget *control, ListPaint paint = ListPaint::Field, const QColor &background = listColor);

// The LED face's file in an installation folder ("Fonts\DIGIFACE.ttf", in any letter case).
QString ledFontPath(const QString &appDir);
// Registers the installation's LED face for this process; a missing or broken file is not reported.
void registerLedFont(const QString &appDir);
// The LED face at a size in pixels, registered here when that was not done yet; its family is
// read from the file itself. The default face where the file is missing.
QFont ledFont(const QString &appDir, int pixelSize);

}
