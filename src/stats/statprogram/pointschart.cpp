#include "pointschart.h"

#include "theme.h"

#include <QCursor>
#include <QDateTimeAxis>
#include <QLegend>
#include <QLineSeries>
#include <QToolTip>
#include <QValueAxis>

#include <algorithm>
#include <cmath>
#include <limits>

namespace {

constexpr int maxTicks = 6;
constexpr qint64 msecsPerMinute = 60 * 1000;
constexpr qint64 msecsPerDay = 24 * 60 * msecsPerMinute;

const QList<QColor> lineColours{{0, 60, 165},   {200, 40, 40},  {20, 140, 60},  {220, 130, 0}, {130, 50, 170},
                                {0, 150, 170},  {160, 100, 50}, {220, 60, 150}, {90, 90, 90},  {120, 160, 0}};

// The moments are as written, in no time zone; the axis writes its labels in local time, so each
// is placed where local time reads as written.
qreal xOf(const QDateTime &written)
{
    return qreal(QDateTime(written.date(), written.time()).toMSecsSinceEpoch());
}

// A step of 1, 2 or 5 times a power of ten that splits the span into at most maxTicks parts.
double tickStep(double span)
{
    const double rough = span / maxTicks;
    const double power = std::pow(10.0, std::floor(std::log10(rough)));
    for (const double factor : {1.0, 2.0, 5.0}) {
        if (factor * power >= rough)
            return factor * power;
    }
    return 10.0 * power;
}

QString number(double value)
{
    return QString::number(value, 'f', value == std::round(value) ? 0 : 1);
}

}

PointsChart::PointsChart(QWidget *parent)
    : QChartView(parent),
      m_timeAxis(new QDateTimeAxis),
      m_valueAxis(new QValueAxis)
{
    setMinimumHeight(180);
    setRenderHint(QPainter::Antialiasing);
    QChart *plot = chart();
    plot->setBackgroundBrush(Theme::listColor);
    plot->setTitleBrush(Theme::listTextColor);
    plot->setTitleFont(Theme::courierBold(13));
    plot->legend()->setAlignment(Qt::AlignRight);
    plot->legend()->setLabelColor(Theme::listTextColor);
    plot->addAxis(m_timeAxis, Qt::AlignBottom);
    plot->addAxis(m_valueAxis, Qt::AlignLeft);
    m_valueAxis->setTickType(QValueAxis::TicksDynamic);
    m_valueAxis->setTickAnchor(0);
    for (QAbstractAxis *axis : {static_cast<QAbstractAxis *>(m_timeAxis), static_cast<QAbstractAxis *>(m_valueAxis)})
        axis->setLabelsColor(Theme::listTextColor);
    setSeries(QString(), {});
}

void PointsChart::setSeries(const QString &title, const QList<PointsSeries> &series, Scale scale)
{
    m_title = title;
    m_series = series;
    m_scale = scale;
    QChart *plot = chart();
    plot->removeAllSeries();
    for (qsizetype index = 0; index < series.size(); ++index) {
        auto *line = new QLineSeries;
        line->setName(series[index].name);
        line->setPen(QPen(lineColours.at(index % lineColours.size()), 2));
        line->setPointsVisible(true);
        line->setMarkerSize(5);
        for (const PointsSeries::Point &point : series[index].points)
            line->append(xOf(point.when), point.value);
        plot->addSeries(line);
        line->attachAxis(m_timeAxis);
        line->attachAxis(m_valueAxis);
        connect(line, &QLineSeries::hovered, this,
                [this, line](const QPointF &point, bool hovered) { showToolTip(line, point, hovered); });
    }
    const bool empty = PointsSeries::pointCount(series) == 0;
    plot->setTitle(empty ? (title.isEmpty() ? QString() : title + u": "_qs) + u"нет разобранных результатов для графика"_qs
                         : title);
    m_timeAxis->setVisible(!empty);
    m_valueAxis->setVisible(!empty);
    plot->legend()->setVisible(!empty);
    if (!empty) {
        fitTimeAxis();
        fitValueAxis();
    }
}

// Results of a few days are told apart by the hour, others by the day; no two ticks are closer
// than what their labels tell apart, so no label is written twice.
void PointsChart::fitTimeAxis()
{
    qreal first = std::numeric_limits<qreal>::max();
    qreal last = std::numeric_limits<qreal>::lowest();
    for (const PointsSeries &line : std::as_const(m_series)) {
        for (const PointsSeries::Point &point : line.points) {
            first = std::min(first, xOf(point.when));
            last = std::max(last, xOf(point.when));
        }
    }
    // A little room at both ends; a single moment gets a day either side.
    const qreal room = first == last ? msecsPerDay : (last - first) * 0.03;
    first -= room;
    last += room;
    const bool byHour = last - first < 3 * msecsPerDay;
    const qint64 unit = byHour ? msecsPerMinute : msecsPerDay;
    // Results of one minute: the axis spans a whole one, or its two ends would read the same.
    if (const qreal missing = unit - (last - first); missing > 0) {
        first -= missing / 2;
        last += missing / 2;
    }
    const qint64 span = qint64(last - first);
    m_timeAxis->setFormat(byHour ? u"dd.MM HH:mm"_qs : u"dd.MM.yy"_qs);
    m_timeAxis->setTickCount(int(std::clamp<qint64>(span / unit + 1, 2, maxTicks)));
    m_timeAxis->setRange(QDateTime::fromMSecsSinceEpoch(qint64(first)), QDateTime::fromMSecsSinceEpoch(qint64(last)));
}

// Points from zero or below in whole steps; percent from 0 to 100 unless a result lies beyond.
void PointsChart::fitValueAxis()
{
    double low = 0;
    double high = m_scale == Scale::PercentOfMaximum ? 100 : 1;
    for (const PointsSeries &line : std::as_const(m_series)) {
        for (const PointsSeries::Point &point : line.points) {
            low = std::min(low, point.value);
            high = std::max(high, point.value);
        }
    }
    const double step = m_scale == Scale::PercentOfMaximum ? std::max(20.0, tickStep(high - low))
                                                           : std::max(1.0, tickStep(high - low));
    m_valueAxis->setTickInterval(step);
    m_valueAxis->setRange(std::floor(low / step) * step, std::ceil(high / step) * step);
    m_valueAxis->setLabelFormat(m_scale == Scale::PercentOfMaximum ? u"%.0f %%"_qs : u"%.0f"_qs);
    m_valueAxis->setTitleText(m_scale == Scale::PercentOfMaximum ? u"% от максимума"_qs : u"Баллы"_qs);
}

QString PointsChart::pointText(const QString &line, const QPointF &point) const
{
    const QString when = QDateTime::fromMSecsSinceEpoch(qint64(point.x())).toString(u"dd.MM.yyyy HH:mm:ss");
    const QString value = m_scale == Scale::PercentOfMaximum ? u"%1 % от максимума"_qs.arg(number(point.y()))
                                                             : u"баллы: %1"_qs.arg(number(point.y()));
    return u"%1\n%2\n%3"_qs.arg(line, when, value);
}

// The line tells where the pointer is; the tool tip tells the dot of the line nearest to it.
void PointsChart::showToolTip(QLineSeries *line, const QPointF &at, bool hovered)
{
    const QList<QPointF> points = line->points();
    if (!hovered || points.isEmpty()) {
        QToolTip::hideText();
        return;
    }
    const QPointF pointer = chart()->mapToPosition(at, line);
    const auto distance = [&](const QPointF &point) {
        return QLineF(chart()->mapToPosition(point, line), pointer).length();
    };
    const QPointF nearest = *std::min_element(points.cbegin(), points.cend(), [&](const QPointF &a, const QPointF &b) {
        return distance(a) < distance(b);
    });
    QToolTip::showText(QCursor::pos(), pointText(line->name(), nearest), this);
}

QSize PointsChart::sizeHint() const
{
    return QSize(760, 260);
}
