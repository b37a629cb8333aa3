/*
 * Tests the import side through the library. GiftReader and AikenReader parse bank text into
 * questions and skipped entries, PointScale turns percentage weights into whole points, and
 * FivePointScale builds grading levels. QuestionImport ties these together and writes a test file.
 * initTestCase imports the two sample banks once and keeps the read-back tests and the reports in
 * members; later cases rely on those members and on the two .ini files, so initTestCase must run
 * first.
 */
#include "aikenreader.h"
#include "apperror.h"
#include "cp1251.h"
#include "fivepointscale.h"
#include "giftreader.h"
#include "pointscale.h"
#include "questionbankfixtures.h"
#include "questionimport.h"
#include "testchecker.h"
#include "testclock.h"
#include "testfile.h"
#include "testrun.h"
#include "testtemplate.h"

#include <QFile>
#include <QTemporaryDir>
#include <QTest>

namespace {

const QString data = QStringLiteral(ORBIKAN_TEST_DATA "/questionbank/");

// Writes each variant as "text: points", so Москва with 4 points becomes "Москва: 4" and a
// question's variants can be compared as one list.
QStringList described(const QList<TestContent::Variant> &variants)
{
    QStringList lines;
    for (const TestContent::Variant &variant : variants)
        lines.append(u"%1: %2"_qs.arg(variant.text).arg(variant.points));
    return lines;
}

QByteArray readBytes(const QString &path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

void writeBytes(const QString &path, const QByteArray &bytes)
{
    QFile file(path);
    QVERIFY(file.open(QIODevice::WriteOnly));
    file.write(bytes);
}

// "Section/key" of every key line, in file order.
QStringList keyOrder(const QByteArray &bytes)
{
    QStringList order;
    QString section;
    for (const QByteArray &line : bytes.split('\n')) {
        // Lines are decoded from Windows-1251 and trimmed, which also removes the CR of a CR LF
        // pair; a "[Вопрос 1]" line followed by a "Текст=…" line yields "Вопрос 1/Текст".
        const QString text = Cp1251::decode(line).trimmed();
        if (text.startsWith(u'['))
            section = text.mid(1, text.size() - 2);
        else if (text.contains(u'='))
            order.append(section + u'/' + text.section(u'=', 0, 0));
    }
    return order;
}

QString choicesOf(int count)
{
    // One right variant and count − 1 wrong ones: choicesOf(3) is "=верный ~неверный 2 ~неверный
    // 3".
    QString block = u"=верный"_qs;
    for (int v = 2; v <= count; ++v)
        block += u" ~неверный %1"_qs.arg(v);
    return block;
}

}

// Lets the detected format be used as a data column and compared by QCOMPARE.
Q_DECLARE_METATYPE(QuestionImport::Format)

class QuestionImportTest : public QObject
{
    Q_OBJECT

private:
    QTemporaryDir m_dir;
    // Filled once by initTestCase from the geography and planets banks, then only read by the
    // cases below.
    TestContent m_gift;
    QuestionImport::Report m_giftReport;
    TestContent m_aiken;
    QuestionImport::Report m_aikenReport;

    QString path(const QString &name) const { return m_dir.filePath(name); }

private Q_SLOTS:
    void initTestCase();
    void importedQuestions_data();
    void importedQuestions();
    void giftSkipped();
    void aikenSkipped();
    void pointScale_data();
    void pointScale();
    void gradingLevels_data();
    void gradingLevels();
    void titleTimeAndLevels();
    void givenTitleAndTime();
    void formatByNameOrContent_data();
    void formatByNameOrContent();
    void encodings_data();
    void encodings();
    void writtenAsTheCreatorWrites();
    void whatATestCannotHold_data();
    void whatATestCannotHold();
    void textsAreCleanSingleLines();
    void refusals_data();
    void refusals();
    void existingTestIsReplacedOnlyWhenAsked();
    void importedTestPassesTheCheck();
    void importedTestIsTakenToTheResult_data();
    void importedTestIsTakenToTheResult();
};

void QuestionImportTest::initTestCase()
{
    QVERIFY(m_dir.isValid());
    // The default options give no title, no time and no replace, so the title and time of both
    // tests come from the defaults.
    m_giftReport = QuestionImport::importFile(data + u"geography.gift"_qs, path(u"geography.ini"_qs));
    m_gift = TestContent::read(path(u"geography.ini"_qs));
    m_aikenReport = QuestionImport::importFile(data + u"planets.txt"_qs, path(u"planets.ini"_qs));
    m_aiken = TestContent::read(path(u"planets.ini"_qs));
}

void QuestionImportTest::importedQuestions_data()
{
    QTest::addColumn<QString>("bank");
    QTest::addColumn<int>("number");
    QTest::addColumn<QString>("text");
    QTest::addColumn<QStringList>("variants");

    // 25 % and 50 % occur in the file, so a full answer is worth 4 points.
    QTest::newRow("GIFT, name, category and multi-line block")
        << u"GIFT"_qs << 1 << u"Какой город — столица России?"_qs
        << QStringList{u"Москва: 4"_qs, u"Санкт-Петербург: 0"_qs, u"Казань: 0"_qs};
    QTest::newRow("GIFT, missing word")
        << u"GIFT"_qs << 2 << u"Самая длинная река Европы — это _____."_qs
        << QStringList{u"Днепр: 0"_qs, u"Волга: 4"_qs, u"Дон: 0"_qs};
    QTest::newRow("GIFT, html stripped, feedback dropped")
        << u"GIFT"_qs << 3 << u"Какая из рек впадает в Каспийское море?"_qs
        << QStringList{u"Волга: 4"_qs, u"Обь: 0"_qs, u"Енисей: 0"_qs};
    QTest::newRow("GIFT, partial and negative weights, general feedback")
        << u"GIFT"_qs << 4 << u"Какое озеро самое глубокое в мире?"_qs
        << QStringList{u"Байкал: 4"_qs, u"Танганьика: 2"_qs, u"Каспийское море: 1"_qs, u"Ладожское озеро: -2"_qs};
    QTest::newRow("GIFT, T")
        << u"GIFT"_qs << 5 << u"Земля вращается вокруг Солнца."_qs
        << QStringList{u"Верно: 4"_qs, u"Неверно: 0"_qs};
    QTest::newRow("GIFT, FALSE with feedback")
        << u"GIFT"_qs << 6 << u"Москва стоит на Неве."_qs
        << QStringList{u"Верно: 0"_qs, u"Неверно: 4"_qs};
    QTest::newRow("GIFT, F")
        << u"GIFT"_qs << 7 << u"Солнце встаёт на западе."_qs
        << QStringList{u"Верно: 0"_qs, u"Неверно: 4"_qs};
    QTest::newRow("GIFT, TRUE with general feedback")
        << u"GIFT"_qs << 8 << u"Вода кипит при 100 °C на уровне моря."_qs
        << QStringList{u"Верно: 4"_qs, u"Неверно: 0"_qs};
    QTest::newRow("GIFT, escapes")
        << u"GIFT"_qs << 9 << u"Верно ли, что 2 = 2, а в {скобках} стоят ~тильда: #решётка и \\косая?"_qs
        << QStringList{u"Верно: 4"_qs, u"Неверно: 0"_qs};
    QTest::newRow("GIFT, plain keeps markup, \\n a blank")
        << u"GIFT"_qs << 10 << u"Что больше: 2 < 3 или 3 > 2? Выберите ответ."_qs
        << QStringList{u"Оба <b>верны</b>: 4"_qs, u"Ни одно: 0"_qs};
    QTest::newRow("GIFT, markdown")
        << u"GIFT"_qs << 11 << u"Какое слово здесь выделено?"_qs
        << QStringList{u"выделено: 4"_qs, u"никакое: 0"_qs};
    QTest::newRow("GIFT, moodle format is HTML")
        << u"GIFT"_qs << 12 << u"Какая гора выше всех в России?"_qs
        << QStringList{u"Эльбрус: 4"_qs, u"Казбек: 0"_qs};
    // Only right and wrong answers: a full answer is worth 1 point.
    QTest::newRow("Aiken, A. variants")
        << u"Aiken"_qs << 1 << u"Какая планета ближе всех к Солнцу?"_qs
        << QStringList{u"Венера: 0"_qs, u"Меркурий: 1"_qs, u"Марс: 0"_qs};
    QTest::newRow("Aiken, A) variants, small answer letter")
        << u"Aiken"_qs << 2 << u"Сколько планет в Солнечной системе?"_qs
        << QStringList{u"Семь: 0"_qs, u"Восемь: 1"_qs, u"Девять: 0"_qs};
    QTest::newRow("Aiken, two lines, Cyrillic labels, Latin answer")
        << u"Aiken"_qs << 3 << u"Вопрос на двух строках: какой океан самый большой?"_qs
        << QStringList{u"Тихий: 1"_qs, u"Атлантический: 0"_qs, u"Индийский: 0"_qs};
}

void QuestionImportTest::importedQuestions()
{
    QFETCH(QString, bank);
    QFETCH(int, number);
    QFETCH(QString, text);
    QFETCH(QStringList, variants);
    // The counts are checked in every row, so a wrong count fails before the question is looked up
    // by index.
    QCOMPARE(m_gift.questions.size(), 12);
    QCOMPARE(m_aiken.questions.size(), 3);
    // number is 1-based, as the row names show.
    const TestContent::Question &question = (bank == u"GIFT" ? m_gift : m_aiken).questions[number - 1];
    QCOMPARE(question.text, text);
    QCOMPARE(described(question.variants), variants);
    // Neither bank format yields a picture or a media file.
    QVERIFY(question.picture.isEmpty());
    QVERIFY(question.media.isEmpty());
}

void QuestionImportTest::giftSkipped()
{
    QCOMPARE(m_giftReport.imported, 12);
    // A full answer is worth 4 points, because 4 is the smallest scale at which 25 % gives a whole
    // point.
    QCOMPARE(m_giftReport.pointsPerQuestion, 4);
    QCOMPARE(m_giftReport.skippedLines(), geographySkipped());
}

void QuestionImportTest::aikenSkipped()
{
    // Aiken variants are only right or wrong, so a full answer is worth 1 point.
    QCOMPARE(m_aikenReport.pointsPerQuestion, 1);
    QCOMPARE(m_aikenReport.skippedLines(), planetsSkipped());
}

void QuestionImportTest::pointScale_data()
{
    // smallest(weights) is the least scale up to 100 at which every weight's share is whole,
    // within rounding; points() scales one weight to it. For example, 25 % of 4 is 1, 33.33333 %
    // of 3 rounds to 1, and 12.5 % with 14.28571 % needs 56, giving 7 and 8. When no scale up to
    // 100 fits, 100 is used and 0.5 and 1.5 become 0 and 2. An empty list gives 1.
    QTest::addColumn<QList<double>>("weights");
    QTest::addColumn<int>("scale");
    QTest::addColumn<QList<int>>("points");

    QTest::newRow("right and wrong") << QList<double>{100, 0} << 1 << QList<int>{1, 0};
    QTest::newRow("25 and 50") << QList<double>{100, 50, 25, 0} << 4 << QList<int>{4, 2, 1, 0};
    QTest::newRow("50 alone") << QList<double>{100, 50} << 2 << QList<int>{2, 1};
    QTest::newRow("negative") << QList<double>{100, -50, -100} << 2 << QList<int>{2, -1, -2};
    QTest::newRow("thirds as written") << QList<double>{100, 33.33333, 66.66667} << 3 << QList<int>{3, 1, 2};
    QTest::newRow("eighths and sevenths") << QList<double>{12.5, 14.28571} << 56 << QList<int>{7, 8};
    QTest::newRow("no scale up to 100 fits") << QList<double>{100, 0.5, 1.5} << 100 << QList<int>{100, 0, 2};
    QTest::newRow("no weights") << QList<double>{} << 1 << QList<int>{};
}

void QuestionImportTest::pointScale()
{
    QFETCH(QList<double>, weights);
    QFETCH(int, scale);
    QFETCH(QList<int>, points);
    QCOMPARE(PointScale::smallest(weights), scale);
    QList<int> given;
    for (const double weight : weights)
        given.append(PointScale::points(weight, scale));
    QCOMPARE(given, points);
}

void QuestionImportTest::gradingLevels_data()
{
    QTest::addColumn<int>("maximum");
    QTest::addColumn<QList<int>>("minimums");

    // The levels are 85 %, 65 % and 50 % of the maximum, rounded up, followed by 0. For 48 that is
    // 40.8, 31.2 and 24, giving 41, 32 and 24; for 1 all three shares round up to 1.
    QTest::newRow("20") << 20 << QList<int>{17, 13, 10, 0};
    QTest::newRow("48: shares rounded up") << 48 << QList<int>{41, 32, 24, 0};
    QTest::newRow("7") << 7 << QList<int>{6, 5, 4, 0};
    QTest::newRow("1") << 1 << QList<int>{1, 1, 1, 0};
    QTest::newRow("100") << 100 << QList<int>{85, 65, 50, 0};
}

void QuestionImportTest::gradingLevels()
{
    QFETCH(int, maximum);
    QFETCH(QList<int>, minimums);
    const QList<TestContent::Level> levels = FivePointScale::levels(maximum);
    QList<int> given;
    QStringList names;
    for (const TestContent::Level &level : levels) {
        given.append(level.minimum);
        names.append(level.name);
    }
    QCOMPARE(given, minimums);
    // Names run from best to worst, and each level holds the minimum points needed to reach it.
    QCOMPARE(names, QStringList({u"Оценка 5"_qs, u"Оценка 4"_qs, u"Оценка 3"_qs, u"Оценка 2"_qs}));
}

void QuestionImportTest::titleTimeAndLevels()
{
    // The default title is the bank's name without its extension, the default time is 60 s per
    // question, and no description is set.
    QCOMPARE(m_gift.title, u"geography"_qs);
    QCOMPARE(m_gift.seconds, 12 * 60);
    QVERIFY(m_gift.description.isEmpty());
    // The maximum is the number of questions times the points for a full answer: 12 × 4 = 48 for
    // geography and 3 × 1 for planets.
    QCOMPARE(m_gift.levels, FivePointScale::levels(12 * 4));
    QCOMPARE(m_aiken.title, u"planets"_qs);
    QCOMPARE(m_aiken.seconds, 3 * 60);
    QCOMPARE(m_aiken.levels, FivePointScale::levels(3));
}

void QuestionImportTest::givenTitleAndTime()
{
    QuestionImport::Options options;
    options.title = u"Планеты: проверочная"_qs;
    options.seconds = 90;
    QuestionImport::importFile(data + u"planets.txt"_qs, path(u"given.ini"_qs), options);
    const TestContent test = TestContent::read(path(u"given.ini"_qs));
    QCOMPARE(test.title, options.title);
    QCOMPARE(test.seconds, 90);
    // The given options change only the title and the time; the questions match the default
    // import.
    QCOMPARE(test.questions, m_aiken.questions);
}

void QuestionImportTest::formatByNameOrContent_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<QString>("text");
    QTest::addColumn<QuestionImport::Format>("format");

    // A .gift extension, in any letter case, decides for GIFT even when the text has an ANSWER
    // line.
    QTest::newRow(".gift") << u"bank.GIFT"_qs << u"Вопрос\nA. да\nANSWER: A"_qs << QuestionImport::Format::Gift;
    // A .txt file with an answer line, here in lower case, is read as Aiken; a .txt file without
    // one is read as GIFT.
    QTest::newRow(".txt with an ANSWER line") << u"bank.txt"_qs << u"Вопрос\nA. да\nanswer: A"_qs
                                              << QuestionImport::Format::Aiken;
    QTest::newRow(".txt without one") << u"bank.txt"_qs << u"Вопрос {=да ~нет}"_qs << QuestionImport::Format::Gift;
}

void QuestionImportTest::formatByNameOrContent()
{
    QFETCH(QString, name);
    QFETCH(QString, text);
    QFETCH(QuestionImport::Format, format);
    QCOMPARE(QuestionImport::formatOf(name, text), format);
}

void QuestionImportTest::encodings_data()
{
    QTest::addColumn<QByteArray>("bytes");
    const QString text = QString::fromUtf8(readBytes(data + u"planets.txt"_qs));
    QTest::newRow("UTF-8") << text.toUtf8();
    QTest::newRow("UTF-8 with a byte-order mark") << QByteArray("\xEF\xBB\xBF") + text.toUtf8();
    // replace needs a modifiable copy of the const text, and every LF becomes CR LF before the
    // text is encoded as Windows-1251.
    QTest::newRow("Windows-1251 with CR LF") << Cp1251::encode(QString(text).replace(u"\n"_qs, u"\r\n"_qs));
}

void QuestionImportTest::encodings()
{
    QFETCH(QByteArray, bytes);
    const QString bank = path(u"encoded.txt"_qs);
    writeBytes(bank, bytes);
    QuestionImport::Options options;
    // Every row writes encoded.ini, so replace is set.
    options.replace = true;
    const QuestionImport::Report report = QuestionImport::importFile(bank, path(u"encoded.ini"_qs), options);
    // Each encoding must give the same skipped lines and questions as the UTF-8 import in
    // initTestCase.
    QCOMPARE(report.skippedLines(), m_aikenReport.skippedLines());
    QCOMPARE(TestContent::read(path(u"encoded.ini"_qs)).questions, m_aiken.questions);
}

void QuestionImportTest::writtenAsTheCreatorWrites()
{
    const QByteArray bytes = readBytes(path(u"planets.ini"_qs));
    QVERIFY(bytes.endsWith("\r\n"));
    // Every newline in the file is part of a CR LF pair.
    QCOMPARE(bytes.count('\n'), bytes.count("\r\n"));

    // The template's keys stand in the same order, and the rest follows their pattern.
    ProfileFile templateFile(path(u"template.ini"_qs));
    TestTemplate::write(templateFile);
    const QStringList templateOrder = keyOrder(readBytes(templateFile.path()));
    const QStringList order = keyOrder(bytes);
    // Each template key must appear, in the template's order: the search for the next key starts
    // where the previous one was found.
    qsizetype from = 0;
    for (const QString &key : templateOrder) {
        from = order.indexOf(key, from);
        QVERIFY2(from >= 0, qPrintable(key));
    }
    QCOMPARE(order.mid(0, 4), QStringList({u"Общая информация/Название"_qs, u"Общая информация/Кол-во вопросов"_qs,
                                           u"Общая информация/Время"_qs, u"Общая информация/Макс. кол-во вар. ответов"_qs}));
    QCOMPARE(order.mid(4, 5), QStringList({u"Уровни оценки/Количество"_qs, u"Уровни оценки/Уровень 1"_qs,
                                           u"Уровни оценки/Баллы для уровня 1"_qs, u"Уровни оценки/Уровень 2"_qs,
                                           u"Уровни оценки/Баллы для уровня 2"_qs}));
    // Four grading levels take 1 + 4 × 2 = 9 keys at positions 4 to 12, so question 1 starts at
    // position 13.
    QCOMPARE(order.mid(13, 10), QStringList({u"Вопрос 1/Текст"_qs, u"Вопрос 1/Иллюстрация"_qs, u"Вопрос 1/Медиа-файл"_qs,
                                             u"Вопрос 1/Кол-во вариантов"_qs, u"Вопрос 1/Вариант 1"_qs,
                                             u"Вопрос 1/Баллы за вариант 1"_qs, u"Вопрос 1/Вариант 2"_qs,
                                             u"Вопрос 1/Баллы за вариант 2"_qs, u"Вопрос 1/Вариант 3"_qs,
                                             u"Вопрос 1/Баллы за вариант 3"_qs}));
    // The planets test ends with question 3's third variant.
    QCOMPARE(order.last(), u"Вопрос 3/Баллы за вариант 3"_qs);

    // Every value scrambled, counts included.
    const ProfileFile file(path(u"planets.ini"_qs));
    // Read back through ReadTestValue the value is plain text, yet its Windows-1251 bytes do not
    // appear in the file.
    QCOMPARE(ReadTestValue(file, TestKeys::question(1), TestKeys::variant(2)), u"Меркурий"_qs);
    QVERIFY(!bytes.contains(Cp1251::encode(u"Меркурий"_qs)));
    QCOMPARE(ReadTestInteger(file, TestKeys::General, TestKeys::VariantMaximum), 3);
    // The same holds for a count: the variant maximum reads back as 3, but its key line does not
    // hold a plain 3.
    QVERIFY(!bytes.contains(Cp1251::encode(u"ответов=3\r\n"_qs)));
}

void QuestionImportTest::whatATestCannotHold_data()
{
    QTest::addColumn<QString>("gift");
    QTest::addColumn<int>("imported");
    QTest::addColumn<QStringList>("reasons");

    // A question can hold 254 variants; one more skips the question and records the reason.
    QTest::newRow("254 variants") << u"Много вариантов{%1}"_qs.arg(choicesOf(254)) << 1 << QStringList();
    QTest::newRow("255 variants") << u"Много вариантов{%1}"_qs.arg(choicesOf(255)) << 0
                                  << QStringList{u"больше 254 вариантов ответа"_qs};
    QString questions;
    for (int q = 1; q <= 256; ++q)
        questions += u"Вопрос %1{=да ~нет}\n\n"_qs.arg(q);
    // Questions beyond 255 are skipped: 256 questions yield 255 imported and one reason.
    QTest::newRow("256 questions") << questions << 255 << QStringList{u"в тесте не может быть больше 255 вопросов"_qs};

    // Malformed blocks become skipped entries with a reason; none of these rows throws.
    QTest::newRow("lone brace") << u"{"_qs << 0 << QStringList{u"не закрыт блок ответов «{»"_qs};
    QTest::newRow("closing brace only") << u"}"_qs << 0 << QStringList{u"нет блока ответов в фигурных скобках"_qs};
    QTest::newRow("unclosed name") << u"::Имя {=да ~нет}"_qs << 0 << QStringList{u"не закрыто имя вопроса «::»"_qs};
    // A weight missing its closing % is reported with the digits read so far.
    QTest::newRow("unclosed weight") << u"Вопрос {~%50 =да}"_qs << 0 << QStringList{u"неверный вес «50»"_qs};
    QTest::newRow("weight beyond 100") << u"Вопрос {=да ~%150%нет}"_qs << 0 << QStringList{u"неверный вес «150»"_qs};
    QTest::newRow("only a share") << u"Вопрос {~%50%}"_qs << 0 << QStringList{u"нет ни одного полностью верного ответа"_qs};
    QTest::newRow("two blocks") << u"Вопрос {=а ~б} и {=в ~г}"_qs << 0 << QStringList{u"несколько блоков ответов"_qs};
    QTest::newRow("no marks") << u"Вопрос {да нет}"_qs << 0 << QStringList{u"в блоке ответов нет вариантов «=» и «~»"_qs};
    QTest::newRow("escaped braces only") << u"Вопрос \\{T\\}"_qs << 0 << QStringList{u"нет блока ответов в фигурных скобках"_qs};
    // The backslash escapes the closing brace, so the block is never closed.
    QTest::newRow("backslash at the end") << u"Вопрос {=да ~нет\\}"_qs << 0 << QStringList{u"не закрыт блок ответов «{»"_qs};
    // A block with no text before it is still imported.
    QTest::newRow("no question text") << u"{=да ~нет}"_qs << 1 << QStringList();
}

void QuestionImportTest::whatATestCannotHold()
{
    QFETCH(QString, gift);
    QFETCH(int, imported);
    QFETCH(QStringList, reasons);
    // The reader works on text alone, without files, and collects skip reasons in the order it
    // meets them.
    const QuestionBank bank = GiftReader::read(gift);
    QCOMPARE(bank.questions.size(), imported);
    QStringList given;
    for (const SkippedQuestion &question : bank.skipped)
        given.append(question.reason);
    QCOMPARE(given, reasons);
}

void QuestionImportTest::textsAreCleanSingleLines()
{
    const QString expected = u"Вопрос: да 1, нет 0"_qs;
    // Control characters dropped, a blank left before feedback taken off.
    for (const QuestionBank &bank : {GiftReader::read(u"Во\x01прос\t{=д\0а ~нет\u00A0#Неверно.}"_qs),
                                     AikenReader::read(u"Во\x01прос\nA. д\0а\nB. нет\u00A0\nANSWER: A"_qs)}) {
        // Weights are percentages, so dividing by 100 prints 1 for the right variant and 0 for the
        // wrong one; the tab before the GIFT block is gone as well.
        QCOMPARE(bank.questions.size(), 1);
        const BankQuestion &question = bank.questions.first();
        QCOMPARE(u"%1: %2 %3, %4 %5"_qs.arg(question.text, question.variants[0].text).arg(question.variants[0].weight / 100)
                     .arg(question.variants[1].text).arg(question.variants[1].weight / 100),
                 expected);
    }
}

void QuestionImportTest::refusals_data()
{
    QTest::addColumn<QString>("bank");
    QTest::addColumn<QString>("test");
    QTest::addColumn<qint32>("seconds");
    QTest::addColumn<QString>("message");

    // Every row uses the same target, and each refusal must leave it absent.
    const QString target = m_dir.filePath(u"refused.ini"_qs);
    QTest::newRow("nothing a test can hold")
        << data + u"nothing_to_import.gift"_qs << target << 0
        << u"В файле nothing_to_import.gift нет вопросов, которые можно перенести в тест: нужен выбор одного ответа из вариантов.\n"
           u"Строка 2: «Расскажите о своём городе.» — эссе\n"
           u"Строка 4: «Столица Италии — _____.» — краткий ответ"_qs;
    QTest::newRow("missing bank") << m_dir.filePath(u"missing.gift"_qs) << target << 0
                                  << u"Cannot open file %1"_qs.arg(m_dir.filePath(u"missing.gift"_qs));
    // A negative time is refused with the value in the message.
    QTest::newRow("negative time") << data + u"planets.txt"_qs << target << -1
                                   << u"Время теста не может быть отрицательным: -1"_qs;
    const QString noFolder = m_dir.filePath(u"нет папки/тест.ini"_qs);
    QTest::newRow("folder missing") << data + u"planets.txt"_qs << noFolder << 0 << u"Unable to write to %1"_qs.arg(noFolder);
}

void QuestionImportTest::refusals()
{
    QFETCH(QString, bank);
    QFETCH(QString, test);
    QFETCH(qint32, seconds);
    QFETCH(QString, message);
    QuestionImport::Options options;
    options.seconds = seconds;
    try {
        QuestionImport::importFile(bank, test, options);
        QFAIL("imported");
    } catch (const AppError &error) {
        QCOMPARE(error.message(), message);
    }
    QVERIFY(!QFile::exists(test));
}

void QuestionImportTest::existingTestIsReplacedOnlyWhenAsked()
{
    const QString test = path(u"existing.ini"_qs);
    // A minimal existing file whose bytes must survive the refused import unchanged.
    writeBytes(test, "[Общая информация]\r\n");
    const QByteArray before = readBytes(test);
    try {
        QuestionImport::importFile(data + u"planets.txt"_qs, test);
        QFAIL("replaced");
    } catch (const AppError &error) {
        // The library's message holds only the path; the tool adds the --replace hint to it.
        QCOMPARE(error.message(), u"Файл %1 уже существует"_qs.arg(test));
    }
    QCOMPARE(readBytes(test), before);

    QuestionImport::Options options;
    options.replace = true;
    QuestionImport::importFile(data + u"planets.txt"_qs, test, options);
    // With replace set, the file now holds the same planets questions as the import in
    // initTestCase.
    QCOMPARE(TestContent::read(test).questions, m_aiken.questions);
}

void QuestionImportTest::importedTestPassesTheCheck()
{
    // Both imported tests must give an empty list of problems.
    QCOMPARE(TestChecker::check(path(u"geography.ini"_qs)), QList<TestProblem>());
    QCOMPARE(TestChecker::check(path(u"planets.ini"_qs)), QList<TestProblem>());
}

void QuestionImportTest::importedTestIsTakenToTheResult_data()
{
    QTest::addColumn<bool>("best");
    QTest::addColumn<QString>("result");

    // 12 questions of 4 points: 48 in all; the worst answers lose 2 points on the lakes.
    QTest::newRow("every best answer") << true << u"Результаты тестирования: Всего 48 баллов Время 3 секунды Оценка 5"_qs;
    QTest::newRow("every worst answer") << false << u"Результаты тестирования: Всего -2 балла Время 3 секунды Оценка 2"_qs;
}

void QuestionImportTest::importedTestIsTakenToTheResult()
{
    QFETCH(bool, best);
    QFETCH(QString, result);
    FixedClock clock;
    ScriptedRandom random;
    TTestRun run(clock, random);
    QStringList recorded;
    // The recorder collects each result the run reports as a title and a text; exactly one is
    // expected at the end.
    run.setRecorder([&](const QString &title, const QString &text) { recorded.append(title + u": "_qs + text); });
    // Open and then Confirm bring the run to the first question, and the three Ticks make the
    // reported time 3 seconds.
    run.Open(path(u"geography.ini"_qs));
    QCOMPARE(run.view().windowTitle, u"Test - geography"_qs);
    run.Confirm();
    for (int tick = 0; tick < 3; ++tick)
        run.Tick();
    int answered = 0;
    // The run stays in Answering until the last answer is confirmed; the view's text after its
    // first line is the current question's text.
    while (run.view().state == RunState::Answering) {
        const QList<TestContent::Variant> &variants = m_gift.questions[run.currentQuestion() - 1].variants;
        QCOMPARE(run.view().text.section(u'\n', 1), m_gift.questions[run.currentQuestion() - 1].text);
        const auto chosen = best ? std::max_element(variants.cbegin(), variants.cend(), [](auto &a, auto &b) { return a.points < b.points; })
                                 : std::min_element(variants.cbegin(), variants.cend(), [](auto &a, auto &b) { return a.points < b.points; });
        // Select takes a 1-based variant number, and OK must be enabled once a variant is chosen.
        run.Select(int(chosen - variants.cbegin()) + 1);
        QVERIFY(run.view().okEnabled);
        run.Confirm();
        ++answered;
    }
    // All 12 questions are asked exactly once, after which the view shows the result line.
    QCOMPARE(answered, 12);
    QCOMPARE(run.view().text, result);
    QCOMPARE(recorded, QStringList{u"geography: "_qs + result});
}

QTEST_GUILESS_MAIN(QuestionImportTest)
#include "tst_questionimport.moc"
