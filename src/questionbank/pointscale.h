#pragma once

#include <QList>
#include <QtGlobal>

// Whole points for the shares of credit a question bank gives its answers. Every question is worth
// the same full credit, the scale: the smallest one that makes every share in the bank a whole
// number of points (1 when there are only right and wrong answers, 4 when 25 % and 50 % occur).
namespace PointScale {

constexpr int largest = 100;

// The scale for these weights (percent); `largest` when no smaller one makes them all whole.
int smallest(const QList<double> &weights);
// A weight at that scale, to the nearest whole point, halves to the even one; negative weights
// give negative points.
qint32 points(double weight, int scale);

}
