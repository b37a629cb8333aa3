/*
 * Checks TestEditCommands. testNew() writes a template test file and refuses to overwrite an
 * existing one or to create one in a missing folder. testEdit() applies a flat list of operations
 * such as set, add-level, add-variant, remove-variant and add-question. Results are read back
 * through ReadTestValue, ProfileFile and TestChecker. Each test works on a fresh numbered file
 * from newPath(), and refusals are compared byte for byte with the template, showing that a
 * refused list changes nothing even when its earlier operations were valid.
 */
#include "apperror.h"
#include "cp1251.h"
#include "shiftchars.h"
#include "testchecker.h"
#include "testeditcommands.h"
#include "testfixtures.h"

#include <QFile>
#include <QTemporaryDir>
#include <QTest>

class TestEditCommandsTest : public QObject
{
    Q_OBJECT

private:
    QTemporaryDir m_dir;
    // newPath() increments this before use, so names start at test1.ini and no two calls share a
    // file.
    int m_files = 0;

    QString newPath() { return m_dir.filePath(u"test%1.ini"_qs.arg(++m_files)); }
    static QByteArray bytesOf(const QString &path)
    {
        QFile file(path);
        // A missing or unreadable file gives an empty array.
        return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
    }
    static QString value(const QString &path, const QString &section, const QString &key)
    {
        return ReadTestValue(ProfileFile(path), section, key);
    }
    // Runs command and gives the message of the AppError it throws, or an empty string if it
    // throws none.
    static QString failure(const std::function<void()> &command)
    {
        try {
            command();
        } catch (const AppError &error) {
            return error.message();
        }
        return QString();
    }

private Q_SLOTS:
    void newWritesTheTemplateAndRefusesAnExistingFile();
    void scriptedTestPassesTheChecker();
    void refusals_data();
    void refusals();
};

void TestEditCommandsTest::newWritesTheTemplateAndRefusesAnExistingFile()
{
    const QString path = newPath();
    // 0 is the success result.
    QCOMPARE(TestEditCommands::testNew(path), 0);
    QCOMPARE(value(path, TestKeys::question(1), TestKeys::VariantCount), u"1"_qs);
    // ReadSection takes the section name as bytes, so it is encoded with Cp1251 first.
    QCOMPARE(ProfileFile(path).ReadSection(Cp1251::encode(TestKeys::question(1))).size(), 6);

    ProfileFile file(path);
    // Changed after creation, so the byte comparison below shows the existing file was left alone
    // rather than written again from the template.
    WriteTestValue(file, TestKeys::General, TestKeys::Title, u"Свой"_qs);
    const QByteArray before = bytesOf(path);
    QCOMPARE(failure([&] { TestEditCommands::testNew(path); }), u"Файл %1 уже существует"_qs.arg(path));
    QCOMPARE(bytesOf(path), before);

    // The folder does not exist, so the file cannot be created.
    const QString unwritable = m_dir.filePath(u"нет такой папки/тест.ini"_qs);
    QCOMPARE(failure([&] { TestEditCommands::testNew(unwritable); }), u"Невозможно создать файл %1"_qs.arg(unwritable));
}

// A teacher's script: the template filled in, a second question and a second level added
// before the first ones, a variant added and one removed.
void TestEditCommandsTest::scriptedTestPassesTheChecker()
{
    const QString path = newPath();
    TestEditCommands::testNew(path);
    // Each operation name is followed by its parameters in the same list: set takes section, key
    // and value; add-level and add-question take a number; add-variant and remove-variant take a
    // question and a variant number.
    const QStringList script = {
        u"set"_qs, u"Общая информация"_qs, u"Название"_qs, u"Таблица умножения"_qs,
        u"set"_qs, u"Общая информация"_qs, u"Время"_qs, u"90"_qs,
        u"set"_qs, u"Уровни оценки"_qs, u"Уровень 1"_qs, u"Зачёт"_qs,
        u"add-level"_qs, u"1"_qs,
        u"set"_qs, u"Уровни оценки"_qs, u"Уровень 1"_qs, u"Отлично"_qs,
        u"set"_qs, u"Уровни оценки"_qs, u"Баллы для уровня 1"_qs, u"2"_qs,
        u"set"_qs, u"Вопрос 1"_qs, u"Текст"_qs, u"2 x 3"_qs,
        u"set"_qs, u"Вопрос 1"_qs, u"Вариант 1"_qs, u"6"_qs,
        u"set"_qs, u"Вопрос 1"_qs, u"Баллы за вариант 1"_qs, u"1"_qs,
        u"add-variant"_qs, u"1"_qs, u"1"_qs,
        u"add-variant"_qs, u"1"_qs, u"1"_qs,
        u"remove-variant"_qs, u"1"_qs, u"2"_qs,
        u"set"_qs, u"Вопрос 1"_qs, u"Вариант 1"_qs, u"5"_qs,
        u"set"_qs, u"Вопрос 1"_qs, u"Баллы за вариант 1"_qs, u"0"_qs,
        u"add-question"_qs, u"1"_qs,
        u"set"_qs, u"Вопрос 1"_qs, u"Текст"_qs, u"3 x 3"_qs,
        u"set"_qs, u"Вопрос 1"_qs, u"Вариант 1"_qs, u"9"_qs,
    };
    // Trace: add-level 1 inserts before level 1, moving the first text to level 2; two add-variant
    // 1 1 push the original variant (6, 1 point) to 3, remove-variant 1 2 drops an empty one and
    // leaves it at 2; add-question 1 then makes this question number 2, and the new question 1
    // gets 3 x 3 and 9.
    QCOMPARE(TestEditCommands::testEdit(path, script), 0);

    QCOMPARE(TestChecker::check(path), QList<TestProblem>());
    QCOMPARE(value(path, TestKeys::General, TestKeys::QuestionCount), u"2"_qs);
    // 3 equals the variants question 1 held between the second add-variant and remove-variant,
    // though it ends with 2.
    QCOMPARE(value(path, TestKeys::General, TestKeys::VariantMaximum), u"3"_qs);
    QCOMPARE(value(path, TestKeys::Levels, TestKeys::level(2)), u"Зачёт"_qs);
    QCOMPARE(value(path, TestKeys::question(2), TestKeys::Text), u"2 x 3"_qs);
    QCOMPARE(value(path, TestKeys::question(2), TestKeys::VariantCount), u"2"_qs);
    QCOMPARE(value(path, TestKeys::question(2), TestKeys::variant(1)), u"5"_qs);
    QCOMPARE(value(path, TestKeys::question(2), TestKeys::variant(2)), u"6"_qs);
    QCOMPARE(value(path, TestKeys::question(2), TestKeys::variantPoints(2)), u"1"_qs);
    QCOMPARE(value(path, TestKeys::question(1), TestKeys::variant(1)), u"9"_qs);
}

void TestEditCommandsTest::refusals_data()
{
    QTest::addColumn<QStringList>("operations");
    QTest::addColumn<QString>("message");
    // Removing would leave no question; the next row is the same for levels.
    QTest::newRow("the only question") << QStringList{u"remove-question"_qs, u"1"_qs} << u"Тест должен содержать не менее 1 вопроса"_qs;
    QTest::newRow("the only level") << QStringList{u"remove-level"_qs, u"1"_qs} << u"Тест должен содержать не менее 1 уровня оценки"_qs;
    // The template has only question 1, so a position one past the end is refused as well.
    QTest::newRow("no such question") << QStringList{u"add-question"_qs, u"2"_qs} << u"В тесте нет вопроса 2"_qs;
    QTest::newRow("no such level") << QStringList{u"add-level"_qs, u"3"_qs} << u"В тесте нет уровня оценки 3"_qs;
    QTest::newRow("no such variant") << QStringList{u"remove-variant"_qs, u"1"_qs, u"2"_qs} << u"В вопросе 1 нет варианта ответа 2"_qs;
    // A count key cannot be set: set refuses it with the same message as a key that does not
    // exist.
    QTest::newRow("a count has no node") << QStringList{u"set"_qs, u"Общая информация"_qs, u"Кол-во вопросов"_qs, u"9"_qs}
                                         << u"В тесте нет ключа «Кол-во вопросов» в разделе «Общая информация»"_qs;
    // An empty key is refused with the no-key message, quoted as «».
    QTest::newRow("a section has no value") << QStringList{u"set"_qs, u"Вопрос 1"_qs, QString(), u"9"_qs}
                                            << u"В тесте нет ключа «» в разделе «Вопрос 1»"_qs;
    // The valid add-level before the bad operation is not applied either; refusals() shows this by
    // comparing bytes.
    QTest::newRow("unknown operation, nothing applied")
        << QStringList{u"add-level"_qs, u"1"_qs, u"rename"_qs, u"x"_qs} << u"Неизвестная операция «rename»"_qs;
    // add-variant needs 2 parameters and has only one left.
    QTest::newRow("missing parameter, nothing applied")
        << QStringList{u"add-level"_qs, u"1"_qs, u"add-variant"_qs, u"1"_qs} << u"Операции «add-variant» не хватает параметров: нужно 2"_qs;
    // A number parameter that is not numeric is refused, naming the value and the operation.
    QTest::newRow("number that is none") << QStringList{u"add-question"_qs, u"первый"_qs}
                                         << u"Неверный номер «первый» в операции «add-question»"_qs;
    QTest::newRow("no operation") << QStringList{} << u"Не указано ни одной операции"_qs;
}

// Each refusal comes before any change: the template stays as it was written.
void TestEditCommandsTest::refusals()
{
    QFETCH(QStringList, operations);
    QFETCH(QString, message);
    const QString path = newPath();
    TestEditCommands::testNew(path);
    const QByteArray before = bytesOf(path);
    QCOMPARE(failure([&] { TestEditCommands::testEdit(path, operations); }), message);
    // Equal bytes show the file was not written at all, not just that its values read back the
    // same.
    QCOMPARE(bytesOf(path), before);
}

QTEST_GUILESS_MAIN(TestEditCommandsTest)
#include "tst_testeditcommands.moc"
