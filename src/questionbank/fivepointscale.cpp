#include "fivepointscale.h"

namespace FivePointScale {

namespace {

// The least whole total that reaches `percent` of a maximum of 0 or more.
qint32 share(qint32 maximum, qint64 percent)
{
    return qint32((qint64(maximum) * percent + 99) / 100);
}

}

QList<TestContent::Level> levels(qint32 maximum)
{
    return {
        {u"Оценка 5"_qs, share(maximum, 85)},
        {u"Оценка 4"_qs, share(maximum, 65)},
        {u"Оценка 3"_qs, share(maximum, 50)},
        {u"Оценка 2"_qs, 0},
    };
}

}
