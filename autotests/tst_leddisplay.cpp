/*
 * Checks that LedDisplay keeps the text it is given and reads it back as an integer. It widens its
 * cell count to fit longer text, then goes back to its standard count when the text fits again.
 */
#include "leddisplay.h"

#include <QtTest>

class LedDisplayTest : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void showsDecimalText_data();
    void showsDecimalText();
    void narrowsAgainAfterLongText();
};

void LedDisplayTest::showsDecimalText_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<int>("number");
    QTest::addColumn<int>("cells");
    QTest::newRow("limit") << u"120"_qs << 120 << 4;
    QTest::newRow("zero") << u"0"_qs << 0 << 4;
    QTest::newRow("one tick past zero") << u"-1"_qs << -1 << 4;
    QTest::newRow("four digits") << u"9999"_qs << 9999 << 4;
    // Five characters need five cells; in the next row the minus sign takes one of the five.
    QTest::newRow("more digits than cells") << u"12345"_qs << 12345 << 5;
    QTest::newRow("negative beyond cells") << u"-1000"_qs << -1000 << 5;
}

void LedDisplayTest::showsDecimalText()
{
    QFETCH(QString, text);
    QFETCH(int, number);
    QFETCH(int, cells);
    LedDisplay display;
    // A value set first means each row checks replacing an earlier text rather than filling a
    // fresh display.
    display.setText(u"77"_qs);
    display.setText(text);
    QCOMPARE(display.text(), text);
    QCOMPARE(display.intValue(), number);
    QCOMPARE(display.digitCount(), cells);
}

void LedDisplayTest::narrowsAgainAfterLongText()
{
    LedDisplay display;
    display.setText(u"12345"_qs);
    display.setText(u"59"_qs);
    QCOMPARE(display.digitCount(), LedDisplay::Cells);
    QCOMPARE(display.intValue(), 59);
}

QTEST_MAIN(LedDisplayTest)
#include "tst_leddisplay.moc"
