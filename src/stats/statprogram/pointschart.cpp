#include "pointschart.h"

#include "theme.h"

#include <QPainter>
#include <QPainterPath>

#include <algorithm>
#include <cmath>
#include <limits>

namespace {

constexpr int margin = 10;
constexpr int legendWidth = 190;
constexpr int dotRadius = 3;
constexpr int maxTicks = 6;
constexpr int smallPixelSize = 11;
constexpr qint64 secondsPerDay = 86400;

const QList<QColor> lineColours{{0, 60, 165},   {200, 40, 40},  {20, 140, 60},  {220, 130, 0}, {130, 50, 170},
                                {0, 150, 170},  {160, 100, 50}, {220, 60, 150}, {90, 90, 90},  {120, 160, 0}};
const QColor gridColour{210, 215, 230};

struct Range
{
    double low;
    double high;
    double span() const { return high - low; }
};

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

// Whole steps from zero or below to the highest points; never narrower than one point.
Range pointsRange(const QList<PointsSeries> &series)
{
    int low = 0;
    int high = 1;
    for (const PointsSeries &line : series) {
        for (const PointsSeries::Point &point : line.points) {
            low = std::min(low, point.points);
            high = std::max(high, point.points);
        }
    }
    const double step = std::max(1.0, tickStep(high - low));
    return {std::floor(low / step) * step, std::ceil(high / step) * step};
}

// Seconds since the epoch with a little room at both ends; a single moment gets a day either side.
Range timeRange(const QList<PointsSeries> &series)
{
    qint64 first = std::numeric_limits<qint64>::max();
    qint64 last = std::numeric_limits<qint64>::min();
    for (const PointsSeries &line : series) {
        for (const PointsSeries::Point &point : line.points) {
            first = std::min(first, point.when.toSecsSinceEpoch());
            last = std::max(last, point.when.toSecsSinceEpoch());
        }
    }
    if (first == last)
        return {double(first - secondsPerDay), double(last + secondsPerDay)};
    const double room = (last - first) * 0.03;
    return {first - room, last + room};
}

bool hasPoints(const QList<PointsSeries> &series)
{
    return std::any_of(series.cbegin(), series.cend(), [](const PointsSeries &line) { return !line.points.isEmpty(); });
}

}

// Where the plot lies and how points and moments map into it.
struct PointsChart::Frame
{
    QRect plot;
    Range points;
    Range time;
    QFontMetrics metrics;

    double x(qint64 secondsSinceEpoch) const
    {
        return plot.left() + (secondsSinceEpoch - time.low) / time.span() * plot.width();
    }
    double y(double value) const { return plot.bottom() - (value - points.low) / points.span() * plot.height(); }
    QPointF at(const PointsSeries::Point &point) const { return {x(point.when.toSecsSinceEpoch()), y(point.points)}; }
};

PointsChart::PointsChart(QWidget *parent)
    : QWidget(parent)
{
    setMinimumHeight(180);
}

void PointsChart::setSeries(const QString &title, const QList<PointsSeries> &series)
{
    m_title = title;
    m_series = series;
    update();
}

QSize PointsChart::sizeHint() const
{
    return QSize(760, 260);
}

void PointsChart::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.fillRect(rect(), Theme::listColor);
    painter.setPen(Theme::listTextColor);
    painter.setFont(Theme::courierBold(13));
    const QRect titleRect(margin, margin / 2, width() - 2 * margin, painter.fontMetrics().height());
    painter.drawText(titleRect, Qt::AlignLeft | Qt::AlignVCenter, m_title);
    if (!hasPoints(m_series)) {
        painter.drawText(rect(), Qt::AlignCenter, u"Нет разобранных результатов для графика"_qs);
        return;
    }

    QFont small = font();
    small.setPixelSize(smallPixelSize);
    painter.setFont(small);
    const QFontMetrics metrics(small);
    const int axisWidth = metrics.horizontalAdvance(u"-0000"_qs) + 6;
    const QRect plot(margin + axisWidth, titleRect.bottom() + margin, width() - 3 * margin - axisWidth - legendWidth,
                     height() - titleRect.bottom() - 2 * margin - metrics.height() - 6);
    if (plot.width() < 20 || plot.height() < 20)
        return;
    const Frame frame{plot, pointsRange(m_series), timeRange(m_series), metrics};
    drawGrid(painter, frame);
    drawLines(painter, frame);
}

// Points up the left side, dates along the bottom.
void PointsChart::drawGrid(QPainter &painter, const Frame &frame) const
{
    const QRect &plot = frame.plot;
    const int textHeight = frame.metrics.height();
    painter.fillRect(plot, Qt::white);
    const double step = std::max(1.0, tickStep(frame.points.span()));
    for (double value = frame.points.low; value <= frame.points.high + step / 2; value += step) {
        const double y = frame.y(value);
        painter.setPen(gridColour);
        painter.drawLine(QPointF(plot.left(), y), QPointF(plot.right(), y));
        painter.setPen(Theme::listTextColor);
        painter.drawText(QRectF(margin, y - textHeight / 2.0, plot.left() - margin - 6, textHeight),
                         Qt::AlignRight | Qt::AlignVCenter, QString::number(value, 'f', 0));
    }
    const int ticks = std::clamp(plot.width() / 110, 2, maxTicks);
    // Results of a few days are told apart by the hour; a date already written is not written again.
    const QString format = frame.time.span() < 3 * 24 * 3600 ? u"dd.MM HH:mm"_qs : u"dd.MM.yy"_qs;
    QString previous;
    for (int tick = 0; tick <= ticks; ++tick) {
        const qint64 when = qint64(frame.time.low + frame.time.span() * tick / ticks);
        const double x = frame.x(when);
        painter.setPen(gridColour);
        painter.drawLine(QPointF(x, plot.top()), QPointF(x, plot.bottom()));
        // The moments are as written, in no time zone.
        const QString label = QDateTime::fromSecsSinceEpoch(when, Qt::UTC).toString(format);
        if (label == previous)
            continue;
        previous = label;
        painter.setPen(Theme::listTextColor);
        painter.drawText(QRectF(x - 50, plot.bottom() + 3, 100, textHeight), Qt::AlignCenter, label);
    }
    painter.setPen(QPen(Theme::listTextColor, 1));
    painter.drawRect(plot);
}

// One coloured line with dots per series, and its name in the legend on the right.
void PointsChart::drawLines(QPainter &painter, const Frame &frame) const
{
    const int textHeight = frame.metrics.height();
    int legendY = frame.plot.top();
    for (qsizetype index = 0; index < m_series.size(); ++index) {
        const PointsSeries &line = m_series.at(index);
        const QColor colour = lineColours.at(index % lineColours.size());
        QPainterPath path;
        for (qsizetype at = 0; at < line.points.size(); ++at) {
            if (at == 0)
                path.moveTo(frame.at(line.points.at(at)));
            else
                path.lineTo(frame.at(line.points.at(at)));
        }
        painter.setPen(QPen(colour, 2));
        painter.setBrush(Qt::NoBrush);
        painter.drawPath(path);
        painter.setBrush(colour);
        for (const PointsSeries::Point &point : line.points)
            painter.drawEllipse(frame.at(point), dotRadius, dotRadius);

        if (legendY + textHeight > height() - margin)
            continue;
        const QRect legendLine(frame.plot.right() + margin, legendY, legendWidth, textHeight);
        painter.fillRect(QRect(legendLine.left(), legendLine.center().y() - 2, 14, 4), colour);
        painter.setPen(Theme::listTextColor);
        painter.drawText(legendLine.adjusted(20, 0, 0, 0), Qt::AlignLeft | Qt::AlignVCenter,
                         frame.metrics.elidedText(line.name, Qt::ElideRight, legendWidth - 20));
        legendY += textHeight + 4;
    }
}
