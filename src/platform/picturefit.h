#pragma once

#include <QRect>
#include <QSize>

// Where a picture of the given size goes in a box: never enlarged, proportions kept, centred,
// every size and place rounded to the nearest whole number with halves to the even one.
QRect FitPicture(QSize picture, int boxWidth, int boxHeight, int left, int top);
