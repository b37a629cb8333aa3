/*
 * Tests the export side directly through the library rather than through the tool. GiftWriter
 * turns a test into GIFT text or a GIFT file, and TestPrinter prints a test with its answer key to
 * PDF and returns the problems it met. The lakesAndRivers test is written to disk, exported,
 * compared with a stored GIFT file, and imported again with QuestionImport to show that the round
 * trip keeps texts, variants and points. Damaged or unwritable cases must throw AppError with an
 * exact message and leave no output file, and PDF contents are read back as text for checking.
 */
#include "apperror.h"
#include "giftwriter.h"
#include "pdftext.h"
#include "questionimport.h"
#include "testfixtures.h"
#include "testprinter.h"

#include <QFile>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <QTest>

namespace {

// The build supplies ORBIKAN_TEST_DATA as a string literal, which is joined here with the question
// bank folder.
const QString data = QStringLiteral(ORBIKAN_TEST_DATA "/questionbank/");

QByteArray readBytes(const QString &path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

// Points that only a share of 25 % makes whole, the marks GIFT escapes, HTML that must stay text,
// texts that begin like a weight or a format, a missing word, two right variants, a picture and
// a media file, a question to read only, and one whose every variant is right.
TestContent lakesAndRivers()
{
    TestContent test;
    test.title = u"Озёра и реки"_qs;
    test.seconds = 300;
    // Two levels: 4 points or more, and everything below that.
    test.levels = {{u"Хорошо"_qs, 4}, {u"Плохо"_qs, 0}};
    // Points 4, 2, 1 and -2 stand for 100 %, 50 %, 25 % and -50 % of a full answer worth 4, so
    // re-importing finds 4 as the smallest scale again and the points come back unchanged.
    test.questions = {
        {u"Какое озеро самое глубокое?"_qs, u"байкал.jpg"_qs, QString(),
         {{u"Байкал"_qs, 4}, {u"Танганьика"_qs, 2}, {u"Каспийское море"_qs, 1}, {u"Ладожское озеро"_qs, -2},
          {u"Онежское озеро"_qs, 0}}},
        {u"Верно ли, что 2 = 2 и {a} ~ b: #c \\ d <b>e</b> &amp;?"_qs, QString(), QString(),
         {{u"x = y"_qs, 0}, {u"a~b"_qs, 4}, {u"%5 — не вес"_qs, 0}, {u"[html] — не формат"_qs, 0}}},
        {u"Река _____ впадает в Каспий."_qs, QString(), u"волга.mp3"_qs,
         {{u"Волга"_qs, 4}, {u"Урал"_qs, 4}, {u"Обь"_qs, 0}}},
        {u"Прочтите текст перед следующими вопросами."_qs, QString(), QString(), {}},
        {u"Оба ответа верны?"_qs, QString(), QString(), {{u"Да"_qs, 4}, {u"Конечно"_qs, 4}}},
    };
    return test;
}

}

// Lets a whole TestContent travel as a column of a data-driven test.
Q_DECLARE_METATYPE(TestContent)

class QuestionExportTest : public QObject
{
    Q_OBJECT

private:
    QTemporaryDir m_dir;

    QString path(const QString &name) const { return m_dir.filePath(name); }

private Q_SLOTS:
    void giftText();
    void exportFileWritesUtf8();
    void roundTrip_data();
    void roundTrip();
    void exportRefusesADamagedTest();
    void variantLetter_data();
    void variantLetter();
    void printedTestAndKey();
    void questionsAreNotPartedAcrossPages();
    void missingPictureIsNotedNotFatal();
    void unwritablePdfLeavesNothing();
};

void QuestionExportTest::giftText()
{
    // The stored file, decoded as UTF-8, is the expected export character for character, so any
    // change to escaping or to the weights shows up here.
    QCOMPARE(GiftWriter::text(lakesAndRivers()),
             QString::fromUtf8(readBytes(data + u"exported_weights_and_escapes.gift"_qs)));
}

void QuestionExportTest::exportFileWritesUtf8()
{
    lakesAndRivers().write(path(u"lakes.ini"_qs));
    GiftWriter::exportFile(path(u"lakes.ini"_qs), path(u"lakes.gift"_qs));
    // Comparing raw bytes with the same file that giftText decodes as UTF-8 shows that the
    // exported file is written in UTF-8.
    QCOMPARE(readBytes(path(u"lakes.gift"_qs)), readBytes(data + u"exported_weights_and_escapes.gift"_qs));
}

void QuestionExportTest::roundTrip_data()
{
    QTest::addColumn<TestContent>("original");
    QTest::addColumn<QStringList>("skipped");

    const QString imported = path(u"geography.ini"_qs);
    // This row's test comes from a real import, so the export must reproduce what the import
    // produced.
    QuestionImport::importFile(data + u"geography.gift"_qs, imported);
    QTest::newRow("an imported bank") << TestContent::read(imported) << QStringList();
    // GIFT holds neither pictures nor media files, and a question without variants is only a text.
    TestContent blanks;
    blanks.title = u"Пробелы"_qs;
    // Interior double spaces and non-breaking spaces must survive export and import unchanged.
    blanks.questions = {{u"Сколько  будет\u00A02 + 2?"_qs, QString(), QString(), {{u"четыре\u00A0(4)"_qs, 1}, {u"пять"_qs, 0}}}};
    QTest::newRow("double and non-breaking blanks") << blanks << QStringList();
    QTest::newRow("weights, escapes and markup")
        << lakesAndRivers() << QStringList{u"Строка 27: «Прочтите текст перед следующими вопросами.» — нет блока ответов в фигурных скобках"_qs};
}

void QuestionExportTest::roundTrip()
{
    QFETCH(TestContent, original);
    QFETCH(QStringList, skipped);
    original.write(path(u"original.ini"_qs));
    GiftWriter::exportFile(path(u"original.ini"_qs), path(u"exported.gift"_qs));
    QuestionImport::Options options;
    // The title is given because otherwise it would come from the exported file's name, and
    // replace is set because every row writes again.ini.
    options.title = original.title;
    options.replace = true;
    const QuestionImport::Report report = QuestionImport::importFile(path(u"exported.gift"_qs), path(u"again.ini"_qs), options);
    QCOMPARE(report.skippedLines(), skipped);

    QList<TestContent::Question> expected;
    // Each question is copied by value, so clearing its picture and media leaves original
    // untouched; questions without variants are left out, matching the skipped line of the data
    // row.
    for (TestContent::Question question : std::as_const(original.questions)) {
        question.picture.clear();
        question.media.clear();
        if (!question.variants.isEmpty())
            expected.append(question);
    }
    const TestContent again = TestContent::read(path(u"again.ini"_qs));
    QCOMPARE(again.questions, expected);
    QCOMPARE(again.title, original.title);
}

void QuestionExportTest::exportRefusesADamagedTest()
{
    TestContent test = lakesAndRivers();
    test.write(path(u"damaged.ini"_qs));
    ProfileFile file(path(u"damaged.ini"_qs));
    // Question 2 now claims 300 variants, beyond the limit of 254.
    WriteTestValue(file, TestKeys::question(2), TestKeys::VariantCount, u"300"_qs);
    try {
        GiftWriter::exportFile(file.path(), path(u"damaged.gift"_qs));
        QFAIL("exported");
    } catch (const AppError &error) {
        QCOMPARE(error.message(), u"[Вопрос 2] Кол-во вариантов: значение 300 вне пределов от 0 до 254"_qs);
    }
    // The failed export must not leave a partial GIFT file behind.
    QVERIFY(!QFile::exists(path(u"damaged.gift"_qs)));
}

void QuestionExportTest::variantLetter_data()
{
    // Letters follow the Russian alphabet with some letters left out, such as З after Ж and О
    // after Н, which gives 25 single letters from А to Я. Beyond 25 the names take two letters,
    // and each first letter covers 25 numbers: 26 is АА and 51 is БА. For 254, 254 − 25 = 229 =
    // 9·25 + 4, which gives the tenth letter and then the fourth, ЛГ.
    QTest::addColumn<int>("number");
    QTest::addColumn<QString>("letter");
    QTest::newRow("first") << 1 << u"А"_qs;
    QTest::newRow("third") << 3 << u"В"_qs;
    QTest::newRow("after Ж comes И") << 8 << u"И"_qs;
    QTest::newRow("after Н comes П") << 13 << u"П"_qs;
    QTest::newRow("last single") << 25 << u"Я"_qs;
    QTest::newRow("first double") << 26 << u"АА"_qs;
    QTest::newRow("past АЯ") << 51 << u"БА"_qs;
    // 254 is also the most variants the test file accepts.
    QTest::newRow("the most a question has") << 254 << u"ЛГ"_qs;
}

void QuestionExportTest::variantLetter()
{
    QFETCH(int, number);
    QFETCH(QString, letter);
    QCOMPARE(TestPrinter::variantLetter(number), letter);
}

void QuestionExportTest::printedTestAndKey()
{
    QDir().mkpath(path(u"Tests"_qs));
    const QString test = path(u"Tests/fractions.ini"_qs);
    writeTestFile(test, workedExample());
    // The copied picture is placed next to the test file under the name the worked example uses,
    // so printing reports no problems.
    QVERIFY(QFile::copy(QStringLiteral(ORBIKAN_TEST_DATA "/picture_quadrants.jpg"), path(u"Tests/круг.jpg"_qs)));
    const QString pdf = path(u"fractions.pdf"_qs);
    QCOMPARE(TestPrinter::print(test, pdf), QStringList());

    const int pages = pdfPageCount(pdf);
    QVERIFY(pages >= 2);
    // Pages before the last form the learner's sheet and the last page is the key; neither may
    // carry the other's heading.
    const QString learner = pdfPagesText(pdf, 1, pages - 1).simplified();
    for (const QString &expected : {u"Сложение дробей"_qs, u"Фамилия, имя:"_qs, u"Класс:"_qs, u"Время: 2 минуты."_qs,
                                    u"Три вопроса, две минуты. Выберите один ответ."_qs,
                                    u"1. Сколько будет 1/2 + 1/4? А) 3/4 Б) 2/6 В) 1/8"_qs,
                                    u"2. Какая дробь больше? А) 2/3 Б) 3/5"_qs, u"Медиа-файл: задача3.wav"_qs,
                                    u"А) 1/3 Б) 2/3 В) Ничего"_qs})
        QVERIFY2(learner.contains(expected), qPrintable(expected + u" not in: "_qs + learner));
    QVERIFY(!learner.contains(u"Ответы"_qs));

    const QString key = pdfPagesText(pdf, pages, pages).simplified();
    for (const QString &expected : {u"Ответы"_qs, u"1. А (1 балл)"_qs, u"2. А (1 балл)"_qs, u"3. А (1 балл)"_qs,
                                    u"Наибольший результат: 3 балла."_qs, u"Отлично: 3 балла и больше"_qs,
                                    u"Хорошо: 2 балла и больше"_qs, u"Повторите тему: остальные результаты"_qs})
        QVERIFY2(key.contains(expected), qPrintable(expected + u" not in: "_qs + key));
    QVERIFY(!key.contains(u"Фамилия"_qs));

    // The question's picture is in the document.
    const QStringList images = programOutput(u"pdfimages"_qs, {u"-list"_qs, pdf}).split(u'\n', Qt::SkipEmptyParts);
    QCOMPARE(images.size(), 3);  // two heading lines and one picture
}

void QuestionExportTest::questionsAreNotPartedAcrossPages()
{
    TestContent test;
    test.title = u"Длинный тест"_qs;
    test.levels = {{u"Зачёт"_qs, 0}};
    // Twenty questions with five variants each fill several pages, so page breaks must fall
    // between questions.
    for (int q = 1; q <= 20; ++q) {
        TestContent::Question question{u"Вопрос %1: какой из ответов верный?"_qs.arg(q), QString(), QString(), {}};
        for (int v = 1; v <= 5; ++v)
            question.variants.append({u"Ответ %1 на вопрос %2"_qs.arg(v).arg(q), v == 1 ? 1 : 0});
        test.questions.append(question);
    }
    test.write(path(u"long.ini"_qs));
    const QString pdf = path(u"long.pdf"_qs);
    TestPrinter::print(path(u"long.ini"_qs), pdf);

    // Every page of questions after the first starts with a question, and holds all its variants.
    int questionPages = 0;
    // Page 1 starts with the test heading, so checking begins on page 2 and stops at the answer
    // key.
    for (int page = 2; page <= pdfPageCount(pdf); ++page) {
        QStringList lines = pdfPagesText(pdf, page, page).split(u'\n');
        // Blank lines from the text extraction are dropped, so the first and last entries are real
        // lines.
        lines.removeIf([](const QString &line) { return line.trimmed().isEmpty(); });
        QVERIFY(!lines.isEmpty());
        if (lines.first() == u"Ответы")
            break;
        ++questionPages;
        QVERIFY2(QRegularExpression(u"^\\d+\\. Вопрос \\d+:"_qs).match(lines.first()).hasMatch(), qPrintable(lines.first()));
        // The fifth variant's letter is Д, so a page that ends on it ends with a whole question.
        QVERIFY2(lines.last().startsWith(u"Д) "), qPrintable(lines.last()));
    }
    // At least two question pages proves that a page break actually fell between questions.
    QVERIFY(questionPages >= 2);
}

void QuestionExportTest::missingPictureIsNotedNotFatal()
{
    const QString test = path(u"nopicture.ini"_qs);
    writeTestFile(test, workedExample());
    const QString pdf = path(u"nopicture.pdf"_qs);
    const QStringList problems = TestPrinter::print(test, pdf);
    QCOMPARE(problems.size(), 1);
    // The problem text ends with the file error; the PDF is still printed, with a placeholder
    // instead of the picture.
    QVERIFY2(problems.first().startsWith(u"Вопрос 1: рисунок «круг.jpg» не напечатан: Cannot open file "_qs), qPrintable(problems.first()));
    QVERIFY(pdfPagesText(pdf, 1, 1).contains(u"[рисунок «круг.jpg» не напечатан]"_qs));
}

void QuestionExportTest::unwritablePdfLeavesNothing()
{
    const QString test = path(u"unwritable.ini"_qs);
    writeTestFile(test, workedExample());
    const QString pdf = path(u"нет папки/тест.pdf"_qs);
    try {
        TestPrinter::print(test, pdf);
        QFAIL("printed");
    } catch (const AppError &error) {
        // The message is the exact write error, including the target path.
        QCOMPARE(error.message(), u"Unable to write to %1"_qs.arg(pdf));
    }
    QVERIFY(!QFile::exists(pdf));
}

// QTEST_MAIN picks the application class from the Qt modules linked in, unlike the guiless main
// used by the other two test files.
QTEST_MAIN(QuestionExportTest)
#include "tst_questionexport.moc"
