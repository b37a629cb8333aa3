/*
 * Places a picture in a box by shrinking it evenly, never enlarging, and centring it.
 */
#include "picturefit.h"

#include "numbers.h"

#include <algorithm>

QRect FitPicture(QSize picture, int boxWidth, int boxHeight, int left, int top)
{
    if (picture.isEmpty())
        return QRect(left, top, 0, 0);
    // For 400×200 in a 200×200 box the scales are 0.5 and 1, so it is shown 200×100 at top 50.
    const double scaleX = picture.width() < boxWidth ? 1.0 : double(boxWidth) / picture.width();
    const double scaleY = picture.height() < boxHeight ? 1.0 : double(boxHeight) / picture.height();
    const double scale = std::min(scaleX, scaleY);
    const int width = Numbers::roundHalfEven(scale * picture.width());
    const int height = Numbers::roundHalfEven(scale * picture.height());
    return QRect(left + Numbers::roundHalfEven((boxWidth - width) / 2.0),
                 top + Numbers::roundHalfEven((boxHeight - height) / 2.0), width, height);
}
