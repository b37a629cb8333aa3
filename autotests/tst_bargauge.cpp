/*
 * Checks that BarGauge keeps its value between 0 and 100 and paints a fill whose length in pixels
 * equals that value, counted from the edge where the fill starts. Pixels are read from a grab of
 * the widget along its middle line. A horizontal bar is read left to right and a vertical one
 * bottom to top, and a pixel counts as lit when it is strongly green.
 */
#include "bargauge.h"

#include <QtTest>

#include <climits>

class BarGaugeTest : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void clampsToRange_data();
    void clampsToRange();
    void fillCoversValueFromStartEdge_data();
    void fillCoversValueFromStartEdge();
};

namespace {

bool isLit(QRgb pixel)
{
    // The thresholds only accept a clearly green pixel, so the border and the empty track must
    // read as unlit.
    return qGreen(pixel) > 100 && qRed(pixel) < 60 && qBlue(pixel) < 60;
}

// Lit pixels along the middle of the bar, beginning at the edge where the fill starts.
QList<bool> litFromStartEdge(BarGauge &gauge)
{
    const QImage image = gauge.grab().toImage();
    QList<bool> lit;
    if (gauge.orientation() == Qt::Horizontal) {
        for (int x = 0; x < image.width(); ++x)
            lit << isLit(image.pixel(x, image.height() / 2));
    } else {
        // A vertical bar is read from its bottom row up, so a fill growing from the bottom shows
        // as leading true values, just as a horizontal one does.
        for (int y = image.height() - 1; y >= 0; --y)
            lit << isLit(image.pixel(image.width() / 2, y));
    }
    return lit;
}

}

void BarGaugeTest::clampsToRange_data()
{
    QTest::addColumn<int>("value");
    QTest::addColumn<int>("shown");
    QTest::newRow("lowest int") << INT_MIN << 0;
    QTest::newRow("below zero") << -5 << 0;
    QTest::newRow("zero") << 0 << 0;
    QTest::newRow("inside") << 37 << 37;
    QTest::newRow("full") << 100 << 100;
    QTest::newRow("over full") << 150 << 100;
    QTest::newRow("highest int") << INT_MAX << 100;
}

void BarGaugeTest::clampsToRange()
{
    QFETCH(int, value);
    QFETCH(int, shown);
    BarGauge gauge;
    // Starting from 50 means a result of 0 or 100 has to come from clamping, not from a default
    // value.
    gauge.setValue(50);
    gauge.setValue(value);
    QCOMPARE(gauge.value(), shown);
}

void BarGaugeTest::fillCoversValueFromStartEdge_data()
{
    QTest::addColumn<Qt::Orientation>("orientation");
    QTest::addColumn<int>("value");
    QTest::addColumn<int>("litPixels");
    // The bar is 100 pixels long inside its one-pixel border, so a per cent is a pixel.
    QTest::newRow("horizontal empty") << Qt::Horizontal << 0 << 0;
    QTest::newRow("horizontal part") << Qt::Horizontal << 30 << 30;
    QTest::newRow("horizontal full") << Qt::Horizontal << 100 << 100;
    QTest::newRow("horizontal clamped") << Qt::Horizontal << 250 << 100;
    QTest::newRow("vertical empty") << Qt::Vertical << 0 << 0;
    QTest::newRow("vertical part") << Qt::Vertical << 30 << 30;
    QTest::newRow("vertical full") << Qt::Vertical << 100 << 100;
}

void BarGaugeTest::fillCoversValueFromStartEdge()
{
    QFETCH(Qt::Orientation, orientation);
    QFETCH(int, value);
    QFETCH(int, litPixels);
    BarGauge gauge(orientation);
    // A length of 102 gives 100 pixels inside plus one border pixel at each end. The thickness of
    // 12 leaves a middle line to sample.
    gauge.resize(orientation == Qt::Horizontal ? QSize(102, 12) : QSize(12, 102));
    gauge.setValue(value);

    // The expected row is one unlit border pixel, litPixels lit pixels, the rest unlit, and one
    // unlit border pixel. For example, 30 gives 1 false, 30 true, 70 false, 1 false.
    QList<bool> expected{false};  // the border
    for (int pixel = 0; pixel < 100; ++pixel)
        expected << (pixel < litPixels);
    expected << false;
    QCOMPARE(litFromStartEdge(gauge), expected);
}

QTEST_MAIN(BarGaugeTest)
#include "tst_bargauge.moc"
