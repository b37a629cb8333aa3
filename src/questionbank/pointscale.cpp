#include "pointscale.h"

#include "numbers.h"

#include <algorithm>
#include <cmath>

namespace PointScale {

namespace {

// Shares are written with a few decimals (33.33333 for a third): a hundredth of a point off a
// whole number is taken for that number.
constexpr double tolerance = 0.01;

bool isWhole(double value)
{
    return std::abs(value - std::round(value)) < tolerance;
}

}

int smallest(const QList<double> &weights)
{
    for (int scale = 1; scale < largest; ++scale) {
        if (std::all_of(weights.cbegin(), weights.cend(), [scale](double weight) { return isWhole(weight * scale / 100); }))
            return scale;
    }
    return largest;
}

qint32 points(double weight, int scale)
{
    const double exact = weight * scale / 100;
    return isWhole(exact) ? qint32(std::round(exact)) : Numbers::roundHalfEven(exact);
}

}
