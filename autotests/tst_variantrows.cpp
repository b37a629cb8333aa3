/*
 * Checks the radio-button rows on a panel. Rebuilding replaces the earlier widgets. Clicking a
 * label or selector emits clicked with the row number, while hidden rows and the clearing selector
 * stay silent. Label geometry follows the panel's width.
 */
#include "variantrows.h"

#include <QLabel>
#include <QRadioButton>
#include <QSignalSpy>
#include <QTest>

class VariantRowsTest : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void oneChoiceAtATime();
    void labelsFollowThePanelWidth();
};

void VariantRowsTest::oneChoiceAtATime()
{
    QWidget panel;
    panel.resize(400, 200);
    VariantRows rows(&panel);
    // Rebuilding twice checks that the second call removes the first call's widgets instead of
    // adding more.
    rows.rebuild(5);
    rows.rebuild(3);
    QCOMPARE(panel.findChildren<QRadioButton *>().size(), 4);  // one more than rows, none left from before
    QCOMPARE(panel.findChildren<QLabel *>().size(), 3);
    rows.setRow(1, true, QStringLiteral("первый"));
    rows.setRow(2, true, QStringLiteral("второй"));
    panel.show();
    QVERIFY(QTest::qWaitForWindowExposed(&panel));
    // The spy is attached after setup, so only the clicks below are counted.
    QSignalSpy clicked(&rows, &VariantRows::clicked);

    QTest::mouseClick(rows.label(2), Qt::LeftButton);
    QTest::mouseClick(rows.selector(1), Qt::LeftButton);
    rows.click(3);  // hidden
    rows.click(4);  // the clearing selector is no row
    QCOMPARE(clicked.size(), 2);
    QCOMPARE(clicked.at(0).at(0).toInt(), 2);
    QCOMPARE(clicked.at(1).at(0).toInt(), 1);
    QVERIFY(rows.selector(1)->isChecked());
    QVERIFY(!rows.selector(2)->isChecked());

    // setChosen(0) unchecks every row without emitting clicked.
    rows.setChosen(0);
    for (int row = 1; row <= 3; ++row)
        QVERIFY(!rows.selector(row)->isChecked());
    QVERIFY(!rows.selector(4)->isVisible());
    QCOMPARE(clicked.size(), 2);
}

void VariantRowsTest::labelsFollowThePanelWidth()
{
    QWidget panel;
    panel.resize(400, 200);
    VariantRows rows(&panel);
    rows.rebuild(2);
    // Checked before show: rows are 30 pixels apart, starting at 15, and labels are the panel
    // width less 55.
    QCOMPARE(rows.label(2)->geometry(), QRect(35, 45, 400 - 55, 25));
    panel.show();
    QVERIFY(QTest::qWaitForWindowExposed(&panel));
    // After show, resizing must lay the labels out again, so a width of 700 gives labels 645 wide.
    panel.resize(700, 200);
    QCOMPARE(rows.label(1)->geometry(), QRect(35, 15, 700 - 55, 25));
    QCOMPARE(rows.label(2)->width(), 700 - 55);
}

QTEST_MAIN(VariantRowsTest)
#include "tst_variantrows.moc"
