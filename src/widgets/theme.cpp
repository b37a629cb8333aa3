#include "theme.h"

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

}
