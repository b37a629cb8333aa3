/*
 * Checks ShiftChars, which takes bytes and a shift k and returns bytes of the same length. The
 * data rows expect the first byte to move down by k, the second up by k, and so on alternately,
 * each wrapping modulo 256. undoesItself expects a shift by -k to restore the input.
 */
#include "shiftchars.h"

#include <QTest>

class ShiftCharsTest : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void shifts_data();
    void shifts();
    void undoesItself_data();
    void undoesItself();
};

void ShiftCharsTest::shifts_data()
{
    QTest::addColumn<QByteArray>("value");
    QTest::addColumn<int>("k");
    QTest::addColumn<QByteArray>("expected");
    QTest::newRow("empty") << QByteArray() << 5 << QByteArray();
    QTest::newRow("one character: minus k") << QByteArray("f") << 5 << QByteArray("a");
    // 'a' (0x61) minus 5 is 0x5c, 'b' (0x62) plus 5 is 0x67, then minus and plus again.
    QTest::newRow("alternating") << QByteArray("abcd") << 5 << QByteArray("\x5c\x67\x5e\x69");
    QTest::newRow("shift 0") << QByteArray("abc") << 0 << QByteArray("abc");
    QTest::newRow("first below k wraps to the top") << QByteArray("\x02") << 5 << QByteArray("\xFD");
    // 0xFB plus 5 is 0x100, kept as 0x00; the size 2 keeps that zero byte in the expected array.
    QTest::newRow("second above 255-k wraps to 0") << QByteArray("a\xFB") << 5 << QByteArray("\x5c\x00", 2);
    // 261 is 256 plus 5, so this row expects the same bytes as a shift of 5.
    QTest::newRow("only the low 8 bits of k") << QByteArray("ab") << 261 << QByteArray("\x5c\x67");
    QTest::newRow("negative shift") << QByteArray("\x5c\x67") << -5 << QByteArray("ab");
}

void ShiftCharsTest::shifts()
{
    QFETCH(QByteArray, value);
    QFETCH(int, k);
    QFETCH(QByteArray, expected);
    QCOMPARE(ShiftChars(value, k), expected);
}

void ShiftCharsTest::undoesItself_data()
{
    QTest::addColumn<QByteArray>("value");
    QTest::addColumn<int>("k");
    QByteArray everyByte;
    // The 600 bytes run through every code from 0 to 255 more than twice.
    for (int i = 0; i < 600; ++i)
        everyByte += char(i % 256);
    QTest::newRow("every code, longer than 255") << everyByte << 5;
    QTest::newRow("codes near the ends, large shift") << QByteArray("\x00\xFF\x01\xFE", 4) << 300;
}

void ShiftCharsTest::undoesItself()
{
    QFETCH(QByteArray, value);
    QFETCH(int, k);
    const QByteArray scrambled = ShiftChars(value, k);
    QCOMPARE(scrambled.size(), value.size());
    QCOMPARE(ShiftChars(scrambled, -k), value);
    // A second call with the same input must give the same bytes.
    QCOMPARE(ShiftChars(value, k), scrambled);
}

QTEST_GUILESS_MAIN(ShiftCharsTest)
#include "tst_shiftchars.moc"
