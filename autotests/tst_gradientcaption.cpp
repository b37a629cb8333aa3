/*
 * Checks that GradientCaption fills its width with a horizontal gradient from black at the left
 * edge to the parent window's Window palette colour at the right edge.
 */
#include "gradientcaption.h"

#include <QtTest>

class GradientCaptionTest : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void runsFromBlackToWindowColour();
};

void GradientCaptionTest::runsFromBlackToWindowColour()
{
    QWidget window;
    QPalette colours = window.palette();
    colours.setColor(QPalette::Window, QColor(101, 120, 215));
    window.setPalette(colours);
    auto *caption = new GradientCaption(u"TEST"_qs, &window);
    caption->resize(300, caption->sizeHint().height());

    // The top row is above the text, so it shows the gradient alone.
    const QImage image = caption->grab().toImage();
    QCOMPARE(QColor(image.pixel(0, 0)), QColor(Qt::black));
    const QColor right = image.pixel(image.width() - 1, 0);
    // Two levels of slack per channel allow for rounding in the last column of the gradient.
    QVERIFY2(qAbs(right.red() - 101) <= 2 && qAbs(right.green() - 120) <= 2 && qAbs(right.blue() - 215) <= 2,
             qPrintable(right.name()));
}

QTEST_MAIN(GradientCaptionTest)
#include "tst_gradientcaption.moc"
