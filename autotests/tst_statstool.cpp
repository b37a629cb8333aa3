#include "teacherpassword.h"
#include "toolrunner.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QTest>

class StatsToolTest : public QObject
{
    Q_OBJECT

private:
    QTemporaryDir m_dir;

    using Result = ToolResult;
    Result tool(const QStringList &arguments, const QByteArray &input = {})
    {
        return runTool(m_dir.path(), arguments, input);
    }

private Q_SLOTS:
    void teacherPasswordFromStandardInput();
    void emptyTeacherPasswordRefused();
    void exportAllAttempts();
    void exportFiltered_data();
    void exportFiltered();
    void exportWithoutUsersFolder();
};

void StatsToolTest::teacherPasswordFromStandardInput()
{
    const Result result = tool({u"teacher"_qs, u"password"_qs}, "Учитель-1\n");
    QCOMPARE(result.err, QString());
    QCOMPARE(result.status, 0);
    QVERIFY(result.out.startsWith(u"Пароль учителя сохранён в "_qs));
    QVERIFY(TeacherPassword(m_dir.path() + u'/').verify(u"Учитель-1"_qs));
}

void StatsToolTest::emptyTeacherPasswordRefused()
{
    QTemporaryDir other;
    const Result result = tool({u"--home"_qs, other.path(), u"teacher"_qs, u"password"_qs}, "\n");
    QCOMPARE(result.status, 1);
    QCOMPARE(result.err, u"Пароль учителя не может быть пустым\n"_qs);
    QVERIFY(!QFile::exists(other.filePath(u"Settings.ini"_qs)));
}

void StatsToolTest::exportAllAttempts()
{
    const Result result = tool({u"results"_qs, u"export"_qs, QStringLiteral(ORBIKAN_TEST_DATA "/stats")});
    QCOMPARE(result.err, QString());
    QCOMPARE(result.status, 0);
    const QStringList lines = result.out.split(u'\n');
    QCOMPARE(lines.size(), 13);  // the header, eleven entries and the end of the last line
    QCOMPARE(lines.first(), u"Класс,Ученик,Модуль,Тест,Дата и время,Баллы,Секунды,Оценка,Запись"_qs);
    QCOMPARE(lines[1], u"7А,Иванов,Алгебра 7,Дроби,06.12.2026 14:05:09,7,95,Хорошо,"_qs);
    QCOMPARE(lines[5], u"7А,Петрова,Алгебра 7,Дроби,01.10.2026 08:00:00,11,30,Хорошо,"_qs);
    QCOMPARE(lines[7], u"7А,Петрова,Алгебра 7,Дроби,02.10.2026 09:00:00,,,,\"(Дроби 09:00:00 02.10.2026)=отлично, проверено учителем\""_qs);
    QCOMPARE(lines[8], u"7А,Петрова,Алгебра 7,,,4,50,Удовлетворительно,Дроби вчера=Результаты тестирования: Всего 4 балла Время 50 секунд Удовлетворительно"_qs);
    QCOMPARE(lines.last(), QString());
}

void StatsToolTest::exportFiltered_data()
{
    QTest::addColumn<QStringList>("options");
    QTest::addColumn<QStringList>("rows");
    QTest::newRow("one class, latest and best")
        << QStringList{u"--class"_qs, u"8Б"_qs, u"--latest-best"_qs}
        << QStringList{u"8Б,ПЕТРОВ,Физика,Сила,1,05.11.2026 11:11:11,-1,200,Повторите тему,05.11.2026 11:11:11,-1,200,Повторите тему,"_qs,
                       u"8Б,Сидоров,Физика,Сила,2,04.11.2026 15:00:00,8,65,Отлично,04.11.2026 15:00:00,8,65,Отлично,"_qs};
    QTest::newRow("one test")
        << QStringList{u"--module"_qs, u"Алгебра 7"_qs, u"--test"_qs, u"Уравнения"_qs}
        << QStringList{u"7А,Иванов,Алгебра 7,Уравнения,07.12.2026 10:00:00,3,120,Повторите тему,"_qs};
    QTest::newRow("nothing matches") << QStringList{u"--class"_qs, u"11В"_qs} << QStringList{};
}

void StatsToolTest::exportFiltered()
{
    QFETCH(QStringList, options);
    QFETCH(QStringList, rows);
    const Result result =
        tool(QStringList{u"results"_qs, u"export"_qs, QStringLiteral(ORBIKAN_TEST_DATA "/stats")} + options);
    QCOMPARE(result.status, 0);
    QStringList lines = result.out.split(u'\n');
    QCOMPARE(lines.takeLast(), QString());
    lines.removeFirst();
    QCOMPARE(lines, rows);
}

void StatsToolTest::exportWithoutUsersFolder()
{
    QTemporaryDir empty;
    const Result result = tool({u"results"_qs, u"export"_qs, empty.path()});
    QCOMPARE(result.status, 1);
    QVERIFY2(result.err.startsWith(u"Папка пользователей не найдена: "_qs), qPrintable(result.err));
    QCOMPARE(result.out, QString());

    QCOMPARE(tool({u"results"_qs, u"export"_qs, empty.path(), u"--grade"_qs}).status, 1);
    QCOMPARE(tool({u"results"_qs, u"export"_qs}).status, 2);
}

QTEST_GUILESS_MAIN(StatsToolTest)
#include "tst_statstool.moc"
