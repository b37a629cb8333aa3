/*
 * Drives the command-line tool end to end for its question-bank commands: importing GIFT and Aiken
 * banks into test files, exporting a test back to GIFT on standard output, and printing a test
 * with its answer key to PDF. Each case builds its arguments, runs the tool through tool(), and
 * compares the exit status and the exact text on standard output and standard error. Imported
 * tests are then read back with TestContent::read, or passed on to the check and run commands. All
 * files live in one QTemporaryDir shared by every case, so a case that reuses a name either
 * removes the file first or passes --replace.
 */
#include "pdftext.h"
#include "questionbankfixtures.h"
#include "testcontent.h"
#include "testfixtures.h"
#include "toolrunner.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QTest>

#include <algorithm>

namespace {

// Returns an empty array when the file cannot be opened, so a comparison against bytes read
// earlier fails instead of aborting the test.
QByteArray readBytes(const QString &path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

// "1=2,2=1,…": for each question the variant worth the most points, or the least.
QString answersOf(const TestContent &test, bool best)
{
    QStringList answers;
    for (qsizetype q = 0; q < test.questions.size(); ++q) {
        const QList<TestContent::Variant> &variants = test.questions[q].variants;
        const auto byPoints = [](const TestContent::Variant &a, const TestContent::Variant &b) { return a.points < b.points; };
        // Ties go to the first variant with that many points, since std::max_element and
        // std::min_element both return the first extreme; points {0, 4, 0} pick index 1 for the
        // best answer and index 0 for the worst.
        const auto chosen = best ? std::max_element(variants.cbegin(), variants.cend(), byPoints)
                                 : std::min_element(variants.cbegin(), variants.cend(), byPoints);
        // Both numbers are 1-based, as the run command's --answers list expects; three questions
        // whose best variants sit at positions 2, 1 and 3 yield "1=2,2=1,3=3".
        answers.append(u"%1=%2"_qs.arg(q + 1).arg(chosen - variants.cbegin() + 1));
    }
    return answers.join(u',');
}

}

class QuestionBankCommandsTest : public QObject
{
    Q_OBJECT

private:
    // Shared by every case for the whole run, so files written by one case stay visible to later
    // ones.
    QTemporaryDir m_dir;

    QString path(const QString &name) const { return m_dir.filePath(name); }
    // Passes the temporary directory along with the arguments; the returned ToolResult carries the
    // exit status and what the tool wrote to standard output and standard error.
    ToolResult tool(const QStringList &arguments) { return runTool(m_dir.path(), arguments); }

private Q_SLOTS:
    void import_data();
    void import();
    void importedTestIsCheckedAndTaken_data();
    void importedTestIsCheckedAndTaken();
    void existingTestIsReplacedOnlyWithReplace();
    void refusals_data();
    void refusals();
    void exportedGiftImportsToTheSameTest();
    void pdfShowsQuestionsAndKey();
    void pdfNotesAPictureNotPrinted();
    void usageNamesTheCommands();
};

// The expected default title is the bank's file name without its extension, and the default time
// is one minute per imported question: 12 questions give 720 s and 3 give 180 s. The --title and
// --seconds options override both. The summary states the points for a full answer: 4 for the
// geography bank and 1 for planets.
void QuestionBankCommandsTest::import_data()
{
    QTest::addColumn<QString>("bank");
    QTest::addColumn<QStringList>("options");
    QTest::addColumn<QString>("title");
    QTest::addColumn<qint32>("seconds");
    QTest::addColumn<int>("questions");
    QTest::addColumn<QString>("summary");
    QTest::addColumn<QStringList>("skipped");

    QTest::newRow("GIFT by its name") << u"geography.gift"_qs << QStringList() << u"geography"_qs << 12 * 60 << 12
                                      << u"вопросов 12, пропущено 8, за полный ответ 4 балла"_qs << geographySkipped();
    QTest::newRow("Aiken by its ANSWER lines, title and time given")
        << u"planets.txt"_qs << QStringList{u"--title"_qs, u"Планеты: проверочная"_qs, u"--seconds"_qs, u"90"_qs}
        << u"Планеты: проверочная"_qs << 90 << 3 << u"вопросов 3, пропущено 3, за полный ответ 1 балл"_qs << planetsSkipped();
    // Naming the format with --format aiken must give the same questions as detecting it from the
    // ANSWER lines in the row above; only the title and time differ, because they are left at
    // their defaults here.
    QTest::newRow("Aiken named") << u"planets.txt"_qs << QStringList{u"--format"_qs, u"aiken"_qs} << u"planets"_qs << 3 * 60
                                 << 3 << u"вопросов 3, пропущено 3, за полный ответ 1 балл"_qs << planetsSkipped();
}

void QuestionBankCommandsTest::import()
{
    QFETCH(QString, bank);
    QFETCH(QStringList, options);
    QFETCH(QString, title);
    QFETCH(qint32, seconds);
    QFETCH(int, questions);
    QFETCH(QString, summary);
    QFETCH(QStringList, skipped);

    const QString test = path(u"imported.ini"_qs);
    // Every row writes the same file, and import refuses an existing one without --replace, so it
    // is removed first.
    QFile::remove(test);
    const ToolResult result = tool(QStringList{u"test"_qs, u"import"_qs, questionBankPath(bank), test} + options);
    QCOMPARE(result.status, 0);
    // Standard output is a single line: the new test's path, a colon and the summary.
    QCOMPARE(result.out, test + u": "_qs + summary + u'\n');
    QStringList expectedErr;
    // Each skipped question becomes one standard-error line prefixed with the bank's path, in the
    // order the fixture lists them. Both banks used here skip lines, so the expected text is those
    // lines, each ended by a newline.
    for (const QString &line : skipped)
        expectedErr.append(questionBankPath(bank) + u": "_qs + line);
    QCOMPARE(result.err, expectedErr.join(u'\n') + u'\n');

    const TestContent imported = TestContent::read(test);
    QCOMPARE(imported.title, title);
    QCOMPARE(imported.seconds, seconds);
    QCOMPARE(imported.questions.size(), questions);
}

void QuestionBankCommandsTest::importedTestIsCheckedAndTaken_data()
{
    QTest::addColumn<QString>("bank");
    QTest::addColumn<bool>("best");
    QTest::addColumn<QString>("result");

    // 12 questions of 4 points; the worst answers lose 2 points on the lakes.
    QTest::newRow("GIFT, every best answer") << u"geography.gift"_qs << true
                                             << u"Результаты тестирования: Всего 48 баллов Время 30 секунд Оценка 5"_qs;
    // The worst variant is worth 0 points in every question except the lakes question, where it is
    // worth -2, so the total is -2 and the grade is the lowest.
    QTest::newRow("GIFT, every worst answer") << u"geography.gift"_qs << false
                                              << u"Результаты тестирования: Всего -2 балла Время 30 секунд Оценка 2"_qs;
    QTest::newRow("Aiken, every best answer") << u"planets.txt"_qs << true
                                              << u"Результаты тестирования: Всего 3 балла Время 30 секунд Оценка 5"_qs;
}

void QuestionBankCommandsTest::importedTestIsCheckedAndTaken()
{
    QFETCH(QString, bank);
    QFETCH(bool, best);
    QFETCH(QString, result);

    // Import does not create missing folders, as the folder-missing refusal shows, so the folder
    // is made first.
    QDir().mkpath(path(u"Tests"_qs));
    const QString test = path(u"Tests/taken.ini"_qs);
    // All rows share taken.ini, so --replace lets each row overwrite the test written by the
    // previous row.
    QCOMPARE(tool({u"test"_qs, u"import"_qs, questionBankPath(bank), test, u"--replace"_qs}).status, 0);

    // An imported test must pass the same check command as any other test file, with exit status
    // 0.
    const ToolResult check = tool({u"test"_qs, u"check"_qs, test});
    QCOMPARE(check.out, u"Ошибок не найдено\n"_qs);
    QCOMPARE(check.status, 0);

    // answersOf reads the imported file rather than the bank, so the chosen positions follow the
    // order the import wrote. Passing --seconds 30 fixes the reported time, so the result line can
    // be compared exactly.
    const ToolResult run = tool({u"test"_qs, u"run"_qs, test, u"--answers"_qs, answersOf(TestContent::read(test), best),
                                 u"--seconds"_qs, u"30"_qs});
    QCOMPARE(run.err, QString());
    QCOMPARE(run.status, 0);
    QCOMPARE(run.out, result + u'\n');
}

void QuestionBankCommandsTest::existingTestIsReplacedOnlyWithReplace()
{
    const QString test = path(u"existing.ini"_qs);
    // Fills the target with a different test, so that a replacement shows up as a changed title.
    writeTestFile(test, workedExample());
    const QByteArray before = readBytes(test);

    const ToolResult refused = tool({u"test"_qs, u"import"_qs, questionBankPath(u"planets.txt"_qs), test});
    QCOMPARE(refused.status, 1);
    QCOMPARE(refused.err, test + u": файл уже существует; чтобы заменить его, добавьте --replace\n"_qs);
    QCOMPARE(refused.out, QString());
    // Comparing bytes proves the refused import left the file untouched, not merely still
    // readable.
    QCOMPARE(readBytes(test), before);

    const ToolResult replaced = tool({u"test"_qs, u"import"_qs, questionBankPath(u"planets.txt"_qs), test, u"--replace"_qs});
    QCOMPARE(replaced.status, 0);
    // The title now comes from the bank's name, planets, so the earlier test has been replaced.
    QCOMPARE(TestContent::read(test).title, u"planets"_qs);
}

void QuestionBankCommandsTest::refusals_data()
{
    QTest::addColumn<QStringList>("arguments");
    QTest::addColumn<QString>("error");
    // unwritten names a file that must not exist after the refusal; an empty string means there is
    // no output file to check.
    QTest::addColumn<QString>("unwritten");

    // These paths and files are created here, while the rows are built and before any row runs,
    // inside the shared temporary directory.
    const QString test = path(u"refused.ini"_qs);
    const QString missingBank = path(u"нет такого.gift"_qs);
    const QString nothing = questionBankPath(u"nothing_to_import.gift"_qs);
    // Every question in this bank is skipped, one as an essay and one as a short answer, so the
    // tool lists them and then refuses with status 1.
    QTest::newRow("nothing a test can hold")
        << QStringList{u"import"_qs, nothing, test}
        << nothing + u": Строка 2: «Расскажите о своём городе.» — эссе\n"_qs
               + nothing + u": Строка 4: «Столица Италии — _____.» — краткий ответ\n"_qs
               + nothing + u": нет вопросов, которые можно перенести в тест: нужен выбор одного ответа из вариантов\n"_qs
        << test;
    // Read as GIFT, the Aiken file has no answer block at all.
    const QString aiken = questionBankPath(u"planets.txt"_qs);
    // Forcing --format gift overrides detection; each Aiken question is then reported by its
    // starting line and a shortened text, followed by the overall refusal.
    QTest::newRow("Aiken read as GIFT")
        << QStringList{u"import"_qs, aiken, test, u"--format"_qs, u"gift"_qs}
        << aiken + u": Строка 1: «Какая планета ближе всех к Солнцу? A. Венера B. Меркурий C.…» — нет блока ответов в фигурных скобках\n"_qs
               + aiken + u": Строка 7: «Сколько планет в Солнечной системе? A) Семь B) Восемь C) Де…» — нет блока ответов в фигурных скобках\n"_qs
               + aiken + u": Строка 13: «Вопрос на двух строках: какой океан самый большой? А. Тихий…» — нет блока ответов в фигурных скобках\n"_qs
               + aiken + u": Строка 20: «Какая планета самая большая? A. Юпитер B. Сатурн» — нет блока ответов в фигурных скобках\n"_qs
               + aiken + u": Строка 24: «Как называется спутник Земли? A. Луна B. Фобос ANSWER: D» — нет блока ответов в фигурных скобках\n"_qs
               + aiken + u": Строка 29: «ANSWER: A» — нет блока ответов в фигурных скобках\n"_qs
               + aiken + u": нет вопросов, которые можно перенести в тест: нужен выбор одного ответа из вариантов\n"_qs
        << test;
    QTest::newRow("bank missing") << QStringList{u"import"_qs, missingBank, test}
                                  << missingBank + u": файл с вопросами не найден\n"_qs << test;
    QTest::newRow("unknown format") << QStringList{u"import"_qs, questionBankPath(u"planets.txt"_qs), test, u"--format"_qs, u"csv"_qs}
                                    << u"Неизвестный формат «csv»: нужен gift или aiken\n"_qs << test;
    // Like the unknown format, a negative time produces a message with no file prefix.
    QTest::newRow("negative time") << QStringList{u"import"_qs, questionBankPath(u"planets.txt"_qs), test, u"--seconds"_qs, u"-5"_qs}
                                   << u"Неверное число секунд «-5»\n"_qs << test;
    // Without the second file there is nothing that could be left behind, so unwritten is empty.
    QTest::newRow("test file not named") << QStringList{u"import"_qs, questionBankPath(u"planets.txt"_qs)}
                                         << u"Нужны два файла: банк вопросов и новый файл теста\n"_qs << QString();
    const QString noFolder = path(u"нет папки/тест.ini"_qs);
    const QString whole = path(u"whole.gift"_qs);
    // This bank holds one importable true-false question, so the only failure left in the folder
    // case is writing into a folder that does not exist.
    QFile bank(whole);
    QVERIFY(bank.open(QIODevice::WriteOnly));
    bank.write(u"Земля круглая? {T}\n"_qs.toUtf8());
    bank.close();
    QTest::newRow("folder missing") << QStringList{u"import"_qs, whole, noFolder}
                                    << u"Unable to write to %1\n"_qs.arg(noFolder) << noFolder;

    const QString missingTest = path(u"нет теста.ini"_qs);
    // export-gift writes to standard output, so there is no output file to check.
    QTest::newRow("GIFT of a missing test") << QStringList{u"export-gift"_qs, missingTest}
                                            << missingTest + u": файл теста не найден\n"_qs << QString();
    QTest::newRow("PDF of a missing test") << QStringList{u"pdf"_qs, missingTest, path(u"missing.pdf"_qs)}
                                           << missingTest + u": файл теста не найден\n"_qs << path(u"missing.pdf"_qs);
    const QString damaged = path(u"damaged.ini"_qs);
    // 300 lies outside the allowed variant count of 0 to 254; export and PDF both refuse the test
    // with the same message and produce nothing.
    writeTestFile(damaged, with(workedExample(), TestKeys::question(2), TestKeys::VariantCount, u"300"_qs));
    QTest::newRow("GIFT of a damaged test")
        << QStringList{u"export-gift"_qs, damaged}
        << damaged + u": [Вопрос 2] Кол-во вариантов: значение 300 вне пределов от 0 до 254\n"_qs << QString();
    QTest::newRow("PDF of a damaged test")
        << QStringList{u"pdf"_qs, damaged, path(u"damaged.pdf"_qs)}
        << damaged + u": [Вопрос 2] Кол-во вариантов: значение 300 вне пределов от 0 до 254\n"_qs << path(u"damaged.pdf"_qs);
    const QString printable = path(u"printable.ini"_qs);
    writeTestFile(printable, workedExample());
    // printable.ini is a sound test, so this failure comes only from the missing folder.
    QTest::newRow("PDF into a missing folder") << QStringList{u"pdf"_qs, printable, noFolder}
                                               << u"Unable to write to %1\n"_qs.arg(noFolder) << noFolder;
}

void QuestionBankCommandsTest::refusals()
{
    QFETCH(QStringList, arguments);
    QFETCH(QString, error);
    QFETCH(QString, unwritten);
    // Every refusal exits with status 1, writes only to standard error and leaves the named output
    // file absent.
    const ToolResult result = tool(QStringList{u"test"_qs} + arguments);
    QCOMPARE(result.err, error);
    QCOMPARE(result.out, QString());
    QCOMPARE(result.status, 1);
    if (!unwritten.isEmpty())
        QVERIFY(!QFile::exists(unwritten));
}

// The export on standard output, imported again, is the test: texts, variants and points.
void QuestionBankCommandsTest::exportedGiftImportsToTheSameTest()
{
    const QString test = path(u"geography.ini"_qs);
    QCOMPARE(tool({u"test"_qs, u"import"_qs, questionBankPath(u"geography.gift"_qs), test, u"--replace"_qs}).status, 0);

    const ToolResult exported = tool({u"test"_qs, u"export-gift"_qs, test});
    QCOMPARE(exported.err, QString());
    QCOMPARE(exported.status, 0);
    // The export begins with the title and the time as comment lines, then gives each question
    // with its text in [plain] format and one tab-indented variant per line, the full-marks
    // variant marked with =.
    QVERIFY(exported.out.startsWith(u"// geography\n// Время: 720 с\n\n[plain]Какой город — столица России?{\n\t=Москва\n"_qs));
    QFile gift(path(u"exported.gift"_qs));
    QVERIFY(gift.open(QIODevice::WriteOnly));
    gift.write(exported.out.toUtf8());
    gift.close();

    // Without --title the new test would be named after exported.gift, and the whole-content
    // comparison below would fail on the title.
    const ToolResult again = tool({u"test"_qs, u"import"_qs, gift.fileName(), path(u"again.ini"_qs), u"--title"_qs, u"geography"_qs});
    QCOMPARE(again.err, QString());
    QCOMPARE(again.status, 0);
    // The time needs no option: the default for 12 questions is already the 720 s of the original.
    QCOMPARE(TestContent::read(path(u"again.ini"_qs)), TestContent::read(test));
}

void QuestionBankCommandsTest::pdfShowsQuestionsAndKey()
{
    const QString test = path(u"planets.ini"_qs);
    QCOMPARE(tool({u"test"_qs, u"import"_qs, questionBankPath(u"planets.txt"_qs), test, u"--replace"_qs}).status, 0);
    const QString pdf = path(u"planets.pdf"_qs);
    const ToolResult result = tool({u"test"_qs, u"pdf"_qs, test, pdf});
    QCOMPARE(result.err, QString());
    QCOMPARE(result.out, QString());
    QCOMPARE(result.status, 0);

    // The last page holds the answer key and every page before it belongs to the learner's sheet.
    // simplified() turns PDF line breaks into single spaces, so phrases can be found even when
    // they wrap.
    const int pages = pdfPageCount(pdf);
    QVERIFY(pages >= 2);
    const QString learner = pdfPagesText(pdf, 1, pages - 1).simplified();
    // Variants are relabelled with Cyrillic letters and a closing bracket, whatever labels the
    // Aiken bank used, and 180 s is printed as 3 minutes.
    for (const QString &expected : {u"planets"_qs, u"Фамилия, имя:"_qs, u"Класс:"_qs, u"Время: 3 минуты."_qs,
                                    u"1. Какая планета ближе всех к Солнцу? А) Венера Б) Меркурий В) Марс"_qs,
                                    u"3. Вопрос на двух строках: какой океан самый большой? А) Тихий Б) Атлантический В) Индийский"_qs})
        QVERIFY2(learner.contains(expected), qPrintable(expected + u" not in: "_qs + learner));
    const QString key = pdfPagesText(pdf, pages, pages).simplified();
    // For each question the key gives the right letter and its points, followed by the grade
    // thresholds of the five-point scale for a maximum of 3.
    for (const QString &expected : {u"Ответы"_qs, u"1. Б (1 балл)"_qs, u"2. Б (1 балл)"_qs, u"3. А (1 балл)"_qs,
                                    u"Оценка 5: 3 балла и больше"_qs, u"Оценка 2: остальные результаты"_qs})
        QVERIFY2(key.contains(expected), qPrintable(expected + u" not in: "_qs + key));
}

void QuestionBankCommandsTest::pdfNotesAPictureNotPrinted()
{
    const QString test = path(u"fractions.ini"_qs);
    // No picture file is placed next to this test, so the picture the worked example refers to
    // cannot be printed.
    writeTestFile(test, workedExample());
    const QString pdf = path(u"fractions.pdf"_qs);
    const ToolResult result = tool({u"test"_qs, u"pdf"_qs, test, pdf});
    QCOMPARE(result.status, 0);
    // The problem goes to standard error with the test path and the question number, yet the exit
    // status stays 0 and a placeholder is printed where the picture would be.
    QVERIFY2(result.err.startsWith(test + u": Вопрос 1: рисунок «круг.jpg» не напечатан: "_qs), qPrintable(result.err));
    // Exactly one line, so no other problem is reported.
    QCOMPARE(result.err.count(u'\n'), 1);
    QVERIFY(pdfPagesText(pdf, 1, 1).contains(u"[рисунок «круг.jpg» не напечатан]"_qs));
}

void QuestionBankCommandsTest::usageNamesTheCommands()
{
    // Calling pdf without its output file is a usage error: status 2 rather than the status 1 of
    // refusals, and the usage text lists every command.
    const ToolResult result = tool({u"test"_qs, u"pdf"_qs, path(u"planets.ini"_qs)});
    QCOMPARE(result.status, 2);
    for (const QString &command : {u"orbikan-tool test import ВОПРОСЫ.gift|ВОПРОСЫ.txt ТЕСТ.ini"_qs,
                                   u"orbikan-tool test export-gift ФАЙЛ"_qs, u"orbikan-tool test pdf ФАЙЛ ТЕСТ.pdf"_qs})
        QVERIFY2(result.err.contains(command), qPrintable(command));
}

// These tests run without a GUI application object.
QTEST_GUILESS_MAIN(QuestionBankCommandsTest)
#include "tst_questionbankcommands.moc"
