#pragma once

#include "testcontent.h"

// Grading levels on the Russian five-point scale by the share of the maximum total: 5 from 85 %,
// 4 from 65 %, 3 from 50 %, 2 below. Best first, as a test lists its levels.
namespace FivePointScale {

// `maximum` is the total of a test answered all right, 0 or more.
QList<TestContent::Level> levels(qint32 maximum);

}
