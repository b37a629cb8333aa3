/*
 * Checks the TIntro window: the book-shaped region bookShape builds for the designed client size,
 * and that the window refuses to close until its Timer1 has fired.
 */
#include "tintro.h"

#include <QCloseEvent>
#include <QTest>

class IntroTest : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void bookShape_data();
    void bookShape();
    void closesOnlyAfterItsTimer();
};

void IntroTest::bookShape_data()
{
    QTest::addColumn<QPoint>("point");
    QTest::addColumn<bool>("inside");
    // Points are in client coordinates of the 714 x 383 window; x 357 is its middle, where the
    // pages meet.
    QTest::newRow("rounded top of the left page") << QPoint(178, 10) << true;
    QTest::newRow("corner above the left page") << QPoint(5, 10) << false;
    QTest::newRow("corner above the right page") << QPoint(709, 10) << false;
    QTest::newRow("where the pages meet, high up") << QPoint(357, 10) << false;
    QTest::newRow("middle of a page") << QPoint(178, 200) << true;
    QTest::newRow("under the left arch") << QPoint(178, 370) << false;
    QTest::newRow("foot of the left page") << QPoint(5, 300) << true;
    QTest::newRow("spine, between the pages") << QPoint(357, 250) << true;
}

void IntroTest::bookShape()
{
    QFETCH(QPoint, point);
    QFETCH(bool, inside);
    QCOMPARE(TIntro::bookShape(TIntro::ClientWidth, TIntro::ClientHeight).contains(point), inside);
}

void IntroTest::closesOnlyAfterItsTimer()
{
    TIntro intro;
    QCOMPARE(intro.size(), QSize(714, 383));
    QCOMPARE(intro.Timer1.interval(), 3000);
    QVERIFY(intro.Timer1.isActive());
    QVERIFY(!intro.mayClose());
    intro.show();
    // Closing before the timer's tick is refused, so the window stays visible.
    intro.close();
    QVERIFY(intro.isVisible());
    intro.Timer1.start(1); // its tick, without waiting the three seconds
    // QTRY_VERIFY runs the event loop until the restarted timer has fired.
    QTRY_VERIFY(intro.mayClose());
    intro.close();
    QVERIFY(!intro.isVisible());
}

QTEST_MAIN(IntroTest)
#include "tst_tintro.moc"
