#pragma once

#include <QColor>
#include <QFont>

// The colours and the caption font that every window of the program shares.
namespace Theme {

inline constexpr QColor panelColor{101, 120, 215};
inline constexpr QColor listColor{198, 211, 247};      // lists, viewers and drop-down lists
inline constexpr QColor listTextColor{0, 60, 165};

// Bold "Courier New" at a size in pixels, the face of captions and buttons.
QFont courierBold(int pixelSize);

}
