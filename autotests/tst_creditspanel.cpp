/*
 * Drives CreditsPanel, a widget that scrolls text lines upward over an optional picture. Each test
 * gives a fresh panel numbered lines from creditLines and then either lets the panel's own timer
 * run or calls step() to move the lines by hand. It reads the positions back through lineRect and
 * scrollArea. The checks cover the starting layout, wrapping once the last line has left, the
 * double-click toggle that restarts from the top, and a stopped panel that paints only its
 * background.
 */
#include "creditspanel.h"

#include <QtTest>

class CreditsPanelTest : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void startsRunningFromFirstLine();
    void timerMovesLinesUpward();
    void wrapsToFirstLineOnceLastHasPassed_data();
    void wrapsToFirstLineOnceLastHasPassed();
    void doubleClickTogglesAndRestarts();
    void stoppedPanelIsBare();
};

namespace {

// Lines are numbered from 1; a count of 0 gives an empty list.
QStringList creditLines(int count)
{
    QStringList lines;
    for (int line = 1; line <= count; ++line)
        lines << u"Строка %1"_qs.arg(line);
    return lines;
}

QImage picture(QSize size)
{
    QImage image(size, QImage::Format_RGB32);
    image.fill(Qt::darkRed);
    return image;
}

}

void CreditsPanelTest::startsRunningFromFirstLine()
{
    CreditsPanel panel;
    panel.resize(377, 401);
    panel.setLines(creditLines(3));
    QVERIFY(panel.isRunning());
    // The first line waits just below the panel, the others under it.
    QCOMPARE(panel.lineRect(0).top(), panel.scrollArea().bottom() + 1);
    QCOMPARE(panel.lineRect(1).top(), panel.lineRect(0).bottom() + 1);
}

void CreditsPanelTest::timerMovesLinesUpward()
{
    CreditsPanel panel;
    panel.resize(377, 401);
    panel.setLines(creditLines(3));
    const int start = panel.lineRect(0).top();
    // QTRY_VERIFY runs the event loop until this holds or times out, so only the panel's own timer
    // can make it pass.
    QTRY_VERIFY(panel.lineRect(0).top() < start);

    panel.setRunning(false);
    panel.setRunning(true);
    panel.step();
    QCOMPARE(panel.lineRect(0).top(), start - 1);
}

void CreditsPanelTest::wrapsToFirstLineOnceLastHasPassed_data()
{
    QTest::addColumn<int>("lineCount");
    QTest::addColumn<QSize>("pictureSize");
    QTest::newRow("one line") << 1 << QSize();
    QTest::newRow("a few lines") << 7 << QSize();
    QTest::newRow("more lines than the panel holds") << 60 << QSize();
    QTest::newRow("under a picture") << 7 << QSize(120, 90);
}

void CreditsPanelTest::wrapsToFirstLineOnceLastHasPassed()
{
    QFETCH(int, lineCount);
    QFETCH(QSize, pictureSize);
    CreditsPanel panel;
    panel.resize(377, 401);
    panel.setRunning(false);
    if (pictureSize.isValid())
        panel.setPicture(picture(pictureSize));
    panel.setLines(creditLines(lineCount));
    const QRect area = panel.scrollArea();
    const QRect firstAtStart = panel.lineRect(0);

    QRect lastBeforeWrap;
    int steps = 0;
    do {
        // Recorded before each step, so after the loop it holds the last line's place just before
        // the step that wrapped.
        lastBeforeWrap = panel.lineRect(lineCount - 1);
        panel.step();
        QVERIFY2(++steps <= 2 * (area.height() + lineCount * firstAtStart.height()), "the scroll never wrapped");
    } while (panel.lineRect(0) != firstAtStart);

    // The last line had crossed the whole panel and was leaving over its top edge.
    QCOMPARE(lastBeforeWrap.bottom(), area.top());
    QVERIFY(steps > area.height());
}

void CreditsPanelTest::doubleClickTogglesAndRestarts()
{
    CreditsPanel panel;
    panel.resize(377, 401);
    panel.setLines(creditLines(5));
    panel.show();
    QVERIFY(QTest::qWaitForWindowExposed(&panel));
    const QRect firstAtStart = panel.lineRect(0);
    for (int step = 0; step < 40; ++step)
        panel.step();

    QTest::mouseDClick(&panel, Qt::LeftButton);
    QVERIFY(!panel.isRunning());

    QTest::mouseDClick(&panel, Qt::LeftButton);
    QVERIFY(panel.isRunning());
    QCOMPARE(panel.lineRect(0), firstAtStart);
}

void CreditsPanelTest::stoppedPanelIsBare()
{
    CreditsPanel panel;
    panel.resize(200, 150);
    panel.setPicture(picture(QSize(60, 40)));
    panel.setLines(creditLines(40));
    for (int step = 0; step < 200; ++step)
        panel.step();
    const QImage running = panel.grab().toImage();
    QVERIFY(running.pixel(100, 20) != running.pixel(0, 149));  // the picture is there while running

    panel.setRunning(false);
    const QImage stopped = panel.grab().toImage();
    // The top-left pixel is taken as background; any other colour anywhere means text or picture
    // was painted after setRunning(false).
    const QRgb background = stopped.pixel(0, 0);
    for (int y = 0; y < stopped.height(); ++y) {
        for (int x = 0; x < stopped.width(); ++x) {
            if (stopped.pixel(x, y) != background)
                QFAIL(qPrintable(u"pixel %1,%2 is painted on a stopped panel"_qs.arg(x).arg(y)));
        }
    }
}

QTEST_MAIN(CreditsPanelTest)
#include "tst_creditspanel.moc"
