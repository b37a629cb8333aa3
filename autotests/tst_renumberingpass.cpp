/*
 * Checks RenumberingPass, which takes the bytes of a profile text and shifts by one the numbers in
 * question headers, level keys or one question's variant keys. It shifts them up from a pivot, or
 * down for those above it. Each case builds a pass through pass(), runs it and compares the
 * returned bytes: a fixture file line by line, small inline texts, or the AppError message for
 * text that cannot be read. Expected output comes from the input itself: only a moved line is
 * rebuilt, and it then ends in CR LF whatever line end it had.
 */
#include "apperror.h"
#include "cp1251.h"
#include "renumberingpass.h"

#include <QFile>
#include <QMap>
#include <QTest>

// numbered_lines.ini, by line: 0 a comment; 1-5 the general section; 6 "[Уровни оценки]", 7 its
// count, 8-11 two levels (line 10 with a value stored escaped, holding NUL); 12 "[Вопрос 1]" with
// variants at 17-20 (line 19 ended by LF alone); 21 "[Вопрос 3]", variant 1 at 26-27 (its
// value holds "\"); 28 "[Вопрос 2]", variants at 33-36 (line 36 without a line end).
// Line number -> its new text up to the "=" (a header: the whole line).
using MovedLines = QMap<int, QString>;

class RenumberingPassTest : public QObject
{
    Q_OBJECT

private:
    static QByteArray fixture();
    // Each line with its own end, so that joining them gives the text back.
    static QList<QByteArray> linesOf(const QByteArray &text);
    // Maps the family names used in the data tables to a RenumberingPass factory; any family other
    // than "questions" or "levels" is taken as variants, whose section name is first encoded to
    // CP1251.
    static RenumberingPass pass(const QString &family, const QString &section, bool up, int pivot);

private Q_SLOTS:
    void rewritesOnlyTheMovedLines_data();
    void rewritesOnlyTheMovedLines();
    void lineShapes_data();
    void lineShapes();
    void numberThatIsNoIntegerFails_data();
    void numberThatIsNoIntegerFails();
};

// qFatal stops the whole run when the file cannot be opened, since no row of the first case can
// pass without it.
QByteArray RenumberingPassTest::fixture()
{
    QFile file(QStringLiteral(ORBIKAN_TEST_DATA "/creator/numbered_lines.ini"));
    if (!file.open(QIODevice::ReadOnly))
        qFatal("numbered_lines.ini is missing");
    return file.readAll();
}

QList<QByteArray> RenumberingPassTest::linesOf(const QByteArray &text)
{
    QList<QByteArray> lines;
    qsizetype start = 0;
    // Cuts after each LF, so a CR before it stays with its line: "a\r\nb\nc" gives "a\r\n", "b\n"
    // and "c". Empty text gives no lines.
    while (start < text.size()) {
        const qsizetype newline = text.indexOf('\n', start);
        const qsizetype end = newline < 0 ? text.size() : newline + 1;
        lines.append(text.mid(start, end - start));
        start = end;
    }
    return lines;
}

RenumberingPass RenumberingPassTest::pass(const QString &family, const QString &section, bool up, int pivot)
{
    const auto direction = up ? RenumberingPass::Direction::Up : RenumberingPass::Direction::Down;
    if (family == u"questions")
        return RenumberingPass::questions(direction, pivot);
    if (family == u"levels")
        return RenumberingPass::levels(direction, pivot);
    return RenumberingPass::variants(Cp1251::encode(section), direction, pivot);
}

// Up with pivot p moves every number from p on one higher; down moves every number above p one
// lower, so the pivot's own entry stays. The moved column gives, per fixture line, the text the
// rebuilt line must start with.
void RenumberingPassTest::rewritesOnlyTheMovedLines_data()
{
    QTest::addColumn<QString>("family");
    QTest::addColumn<QString>("section");
    QTest::addColumn<bool>("up");
    QTest::addColumn<int>("pivot");
    QTest::addColumn<MovedLines>("moved");

    // With pivot 2 only questions 2 and 3 move; the headers are rewritten where they stand, not
    // reordered.
    QTest::newRow("question headers up from 2, file order kept")
        << u"questions"_qs << QString() << true << 2 << MovedLines{{21, u"[Вопрос 4]"_qs}, {28, u"[Вопрос 3]"_qs}};
    QTest::newRow("question headers up from 1")
        << u"questions"_qs << QString() << true << 1
        << MovedLines{{12, u"[Вопрос 2]"_qs}, {21, u"[Вопрос 4]"_qs}, {28, u"[Вопрос 3]"_qs}};
    QTest::newRow("question headers down above 1")
        << u"questions"_qs << QString() << false << 1 << MovedLines{{21, u"[Вопрос 2]"_qs}, {28, u"[Вопрос 1]"_qs}};
    // Pivot 3 is the highest question, so nothing lies above it and the output must equal the
    // input.
    QTest::newRow("question headers down above the last: none move")
        << u"questions"_qs << QString() << false << 3 << MovedLines{};
    // Name and points key move together; the escaped value holding NUL must pass through
    // untouched, since only the text before "=" is rebuilt.
    QTest::newRow("level names and points up from 1, escaped value carried")
        << u"levels"_qs << QString() << true << 1
        << MovedLines{{8, u"Уровень 2"_qs}, {9, u"Баллы для уровня 2"_qs}, {10, u"Уровень 3"_qs}, {11, u"Баллы для уровня 3"_qs}};
    QTest::newRow("levels down above 1")
        << u"levels"_qs << QString() << false << 1 << MovedLines{{10, u"Уровень 1"_qs}, {11, u"Баллы для уровня 1"_qs}};
    // Only variants inside [Вопрос 2] move, and its variant 1 stays below the pivot; the file's
    // last line, which has no line end, must gain CR LF.
    QTest::newRow("variants of question 2 only, last line gains CR LF")
        << u"variants"_qs << u"Вопрос 2"_qs << true << 2
        << MovedLines{{35, u"Вариант 3"_qs}, {36, u"Баллы за вариант 3"_qs}};
    QTest::newRow("variants of question 1 down, LF line gains CR LF")
        << u"variants"_qs << u"Вопрос 1"_qs << false << 1
        << MovedLines{{19, u"Вариант 1"_qs}, {20, u"Баллы за вариант 1"_qs}};
    // The section is found by name, not by question order: [Вопрос 3] stands before [Вопрос 2] and
    // its variant 1 still moves.
    QTest::newRow("variants of question 3, which stands before question 2")
        << u"variants"_qs << u"Вопрос 3"_qs << true << 1
        << MovedLines{{26, u"Вариант 2"_qs}, {27, u"Баллы за вариант 2"_qs}};
    QTest::newRow("variants of a question the file lacks")
        << u"variants"_qs << u"Вопрос 9"_qs << true << 1 << MovedLines{};
}

void RenumberingPassTest::rewritesOnlyTheMovedLines()
{
    QFETCH(QString, family);
    QFETCH(QString, section);
    QFETCH(bool, up);
    QFETCH(int, pivot);
    QFETCH(MovedLines, moved);

    const QByteArray text = fixture();
    QList<QByteArray> expected = linesOf(text);
    QCOMPARE(expected.size(), 37);
    for (auto it = moved.cbegin(); it != moved.cend(); ++it) {
        QByteArray &line = expected[it.key()];
        // The expected line keeps the original from the first "=" on (nothing for a header), drops
        // its line end and puts the new key before it and CR LF after it. "[Вопрос 3]\r\n" thus
        // becomes "[Вопрос 4]\r\n".
        const qsizetype equals = line.indexOf('=');
        QByteArray value = equals < 0 ? QByteArray() : line.mid(equals);
        while (value.endsWith('\n') || value.endsWith('\r'))
            value.chop(1);
        line = Cp1251::encode(it.value()) + value + "\r\n";
    }

    // Both sides are split the same way, so a wrong line end shows as a differing line; the
    // failure message gives the actual bytes percent-encoded, as they are CP1251.
    const QList<QByteArray> actual = linesOf(pass(family, section, up, pivot).run(text));
    QCOMPARE(actual.size(), expected.size());
    for (qsizetype i = 0; i < actual.size(); ++i)
        QVERIFY2(actual[i] == expected[i], qPrintable(u"line %1: %2"_qs.arg(i).arg(QString::fromLatin1(actual[i].toPercentEncoding()))));
}

void RenumberingPassTest::lineShapes_data()
{
    QTest::addColumn<QString>("family");
    QTest::addColumn<QString>("section");
    QTest::addColumn<bool>("up");
    QTest::addColumn<QByteArray>("text");
    QTest::addColumn<QByteArray>("expected");
    const auto cp = [](const char16_t *text) { return Cp1251::encode(QString::fromUtf16(text)); };

    QTest::newRow("key without an equals sign is all key")
        << u"levels"_qs << QString() << true << cp(u"Уровень 2\r\n") << cp(u"Уровень 3\r\n");
    QTest::newRow("rest of the line from the first equals sign kept")
        << u"levels"_qs << QString() << true << cp(u"Баллы для уровня 2=a=b\\\"\\00\r\n")
        << cp(u"Баллы для уровня 3=a=b\\\"\\00\r\n");
    // Extra blanks and leading zeros before the number are accepted. The key is rebuilt as prefix,
    // one blank and the plain number, so "Уровень  02" with up from 1 becomes "Уровень 3".
    QTest::newRow("number with leading zero and blank rewritten plain")
        << u"levels"_qs << QString() << true << cp(u"Уровень  02=x\r\n") << cp(u"Уровень 3=x\r\n");
    // Down with pivot 1: level 1 is not above the pivot and keeps its LF, while level 3 becomes
    // level 2 and ends in CR LF.
    QTest::newRow("unmoved line keeps its LF")
        << u"levels"_qs << QString() << false << cp(u"Уровень 1=x\nУровень 3=y\n") << cp(u"Уровень 1=x\nУровень 2=y\r\n");
    QTest::newRow("prefixes compare with letter case")
        << u"levels"_qs << QString() << true << cp(u"уровень 2=x\r\nБАЛЛЫ для уровня 2=y\r\n")
        << cp(u"уровень 2=x\r\nБАЛЛЫ для уровня 2=y\r\n");
    QTest::newRow("a header is no level key")
        << u"levels"_qs << QString() << true << cp(u"[Уровни оценки]\r\nУровень 1=a\r\n")
        << cp(u"[Уровни оценки]\r\nУровень 2=a\r\n");
    QTest::newRow("question header in another case left")
        << u"questions"_qs << QString() << true << cp(u"[вопрос 1]\r\n[Вопрос 1]\r\n") << cp(u"[вопрос 1]\r\n[Вопрос 2]\r\n");
    QTest::newRow("variant range ends at the next header")
        << u"variants"_qs << u"Вопрос 1"_qs << true << cp(u"[Вопрос 1]\r\nВариант 1=a\r\n  [Другой]\r\nВариант 1=b\r\n")
        << cp(u"[Вопрос 1]\r\nВариант 2=a\r\n  [Другой]\r\nВариант 1=b\r\n");
    // The section is matched ignoring letter case and surrounding blanks, and only the first match
    // is used: "[ вопрос 1 ]" is renumbered and the later "[Вопрос 1]" is not.
    QTest::newRow("variant section found as the profile reader finds it")
        << u"variants"_qs << u"Вопрос 1"_qs << true << cp(u"[ вопрос 1 ]\r\nВариант 1=a\r\n[Вопрос 1]\r\nВариант 1=b\r\n")
        << cp(u"[ вопрос 1 ]\r\nВариант 2=a\r\n[Вопрос 1]\r\nВариант 1=b\r\n");
}

void RenumberingPassTest::lineShapes()
{
    QFETCH(QString, family);
    QFETCH(QString, section);
    QFETCH(bool, up);
    QFETCH(QByteArray, text);
    QFETCH(QByteArray, expected);
    QCOMPARE(pass(family, section, up, 1).run(text), expected);
}

// Each message quotes what the pass tried to read as a number. A blank before "]" stays in the
// quote, while "[Вопрос]" and "[Вопросы]" both give an empty quote; in two-line texts the first
// line is well formed, so the error comes from the second.
void RenumberingPassTest::numberThatIsNoIntegerFails_data()
{
    QTest::addColumn<QString>("family");
    QTest::addColumn<QByteArray>("text");
    QTest::addColumn<QString>("message");
    QTest::newRow("level key") << u"levels"_qs << Cp1251::encode(u"Уровень 1=a\r\nУровень два=b\r\n"_qs)
                               << u"'два' is not a valid integer value"_qs;
    QTest::newRow("header without a number") << u"questions"_qs << Cp1251::encode(u"[Вопрос 2]\r\n[Вопрос]\r\n"_qs)
                                             << u"'' is not a valid integer value"_qs;
    QTest::newRow("blank before the closing bracket") << u"questions"_qs << Cp1251::encode(u"[Вопрос 2 ]\r\n"_qs)
                                                      << u"'2 ' is not a valid integer value"_qs;
    QTest::newRow("a question-like section") << u"questions"_qs << Cp1251::encode(u"[Вопросы]\r\n"_qs)
                                             << u"'' is not a valid integer value"_qs;
}

void RenumberingPassTest::numberThatIsNoIntegerFails()
{
    QFETCH(QString, family);
    QFETCH(QByteArray, text);
    QFETCH(QString, message);
    try {
        pass(family, QString(), true, 1).run(text);
        QFAIL("no error");
    } catch (const AppError &error) {
        QCOMPARE(error.message(), message);
    }
}

QTEST_GUILESS_MAIN(RenumberingPassTest)
#include "tst_renumberingpass.moc"
