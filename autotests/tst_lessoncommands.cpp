/*
 * Tests the lesson commands in two ways. LessonCommands::plainText is checked directly on
 * documents that RtfReader builds from small RTF snippets, covering paragraphs, line breaks,
 * capitals, hyphens, hidden text, tables and pictures. The orbikan-tool program is run as a
 * separate process on fixture files, and its exit status, standard output and standard error are
 * compared for the text and HTML commands. The same process checks cover a missing file and
 * missing arguments.
 */
#include "lessoncommands.h"
#include "rtfreader.h"

#include <QProcess>
#include <QTest>
#include <QTextDocument>

namespace {

QString fixturePath(const QString &name)
{
    // ORBIKAN_TEST_DATA is a build-time string macro; the name is joined to it with a slash.
    return QStringLiteral(ORBIKAN_TEST_DATA "/") + name;
}

}

class LessonCommandsTest : public QObject
{
    Q_OBJECT

private:
    struct Result
    {
        int status;
        QString out;
        QString err;
    };
    // Runs the ORBIKAN_TOOL program with the arguments, waits up to 30 seconds and returns its
    // exit code and both outputs decoded as UTF-8.
    Result tool(const QStringList &arguments)
    {
        QProcess process;
        process.start(QStringLiteral(ORBIKAN_TOOL), arguments);
        process.waitForFinished(30000);
        return {process.exitCode(), QString::fromUtf8(process.readAllStandardOutput()),
                QString::fromUtf8(process.readAllStandardError())};
    }

private Q_SLOTS:
    void plainText_data();
    void plainText();
    void textOfAWriterLesson();
    void htmlKeepsFormattingLinksAndPictures();
    void missingFileIsReported_data();
    void missingFileIsReported();
    void wrongArgumentsShowUsage();
};

void LessonCommandsTest::plainText_data()
{
    QTest::addColumn<QByteArray>("rtf");
    QTest::addColumn<QString>("text");
    QTest::newRow("paragraphs on lines") << QByteArray(R"({\rtf1 one\par two})") << u"one\ntwo"_qs;
    QTest::newRow("a line break is a line") << QByteArray(R"({\rtf1 one\line two})") << u"one\ntwo"_qs;
    QTest::newRow("capitals as shown") << QByteArray(R"({\rtf1 a{\caps big}c})") << u"aBIGc"_qs;
    QTest::newRow("soft hyphens unseen, hard spaces kept") << QByteArray(R"({\rtf1 a\-b\~c})") << u"ab\u00A0c"_qs;
    QTest::newRow("hidden text unseen") << QByteArray(R"({\rtf1 a{\v b}c})") << u"ac"_qs;
    // Inside a table, the cells of a row are joined by tabs and the paragraphs within a cell by a
    // space (b and c). A tab inside a cell shows as a space, so each table row stays on one line.
    QTest::newRow("cells separated by tabs")
        << QByteArray(R"({\rtf1 before\par\trowd\pard\intbl a\cell b\par c\cell\row\pard\intbl d\cell\tab e\cell\row\pard after})")
        << u"before\na\tb c\nd\t e\nafter"_qs;
    // The nested row's cells p and q sit on the line of their outer cell, after x and a tab,
    // joined by a space.
    QTest::newRow("a nested table on the line of its cell")
        << QByteArray(R"({\rtf1\pard\intbl x\cell\pard\intbl\itap2 p\nestcell q\nestcell{\*\nesttableprops\nestrow})"
                      R"(\pard\intbl\itap1\cell\row})")
        << u"\nx\tp q\n"_qs;
    // A picture is replaced by a bracketed word instead of its data.
    QTest::newRow("pictures named")
        << QByteArray(R"({\rtf1 a{\pict\wmetafile8\picwgoal300\pichgoal300 01}b})") << u"a[рисунок]b"_qs;
}

void LessonCommandsTest::plainText()
{
    QFETCH(QByteArray, rtf);
    QFETCH(QString, text);
    QTextDocument document;
    RtfReader::read(rtf, document);
    QCOMPARE(LessonCommands::plainText(document), text);
}

void LessonCommandsTest::textOfAWriterLesson()
{
    const Result result = tool({u"lesson"_qs, u"text"_qs, fixturePath(u"rtf/writer_tables_pictures.rtf"_qs)});
    QCOMPARE(result.status, 0);
    QCOMPARE(result.out, u"Таблица долей\n"
                         u"Дробь\tПроценты\n"
                         u"одна вторая\t50 %\n"
                         u"Запись\t1/4 25 % 3/4 75 % вложенная\n"
                         u"Круг: [рисунок] и знак: [рисунок].\n"_qs);
    QCOMPARE(result.err, QString());
}

void LessonCommandsTest::htmlKeepsFormattingLinksAndPictures()
{
    const Result formatting = tool({u"lesson"_qs, u"html"_qs, fixturePath(u"rtf/writer_formatting.rtf"_qs)});
    QCOMPARE(formatting.status, 0);
    QVERIFY(formatting.out.startsWith(u"<!DOCTYPE HTML"_qs));
    QVERIFY(formatting.out.contains(u"<meta charset=\"utf-8\" />"_qs));
    QVERIFY(formatting.out.contains(u"font-weight:700;\">сотая</span>"_qs));
    QVERIFY(formatting.out.contains(u"<a href=\"http://school.example/drobi\">"_qs));
    QVERIFY(formatting.out.contains(u"vertical-align:super;\">1</span>"_qs));
    QVERIFY(formatting.out.contains(u"Pro centum"_qs));

    const Result pictures = tool({u"lesson"_qs, u"html"_qs, fixturePath(u"rtf/writer_tables_pictures.rtf"_qs)});
    QCOMPARE(pictures.status, 0);
    // Both pictures are embedded as base64 PNG data in the page, and the page holds two table
    // elements.
    QCOMPARE(pictures.out.count(u"<img src=\"data:image/png;base64,"_qs), 2);
    QCOMPARE(pictures.out.count(u"<table"_qs), 2);
    // The pictures are in the page itself: they decode at their own size.
    const qsizetype start = pictures.out.indexOf(u"base64,"_qs) + 7;
    const QByteArray png = QByteArray::fromBase64(pictures.out.mid(start, pictures.out.indexOf(u'"', start) - start).toLatin1());
    QCOMPARE(QImage::fromData(png, "PNG").size(), QSize(64, 48));
}

void LessonCommandsTest::missingFileIsReported_data()
{
    QTest::addColumn<QString>("command");
    QTest::newRow("text") << u"text"_qs;
    QTest::newRow("html") << u"html"_qs;
}

void LessonCommandsTest::missingFileIsReported()
{
    QFETCH(QString, command);
    const QString path = fixturePath(u"rtf/нет такого урока.rtf"_qs);
    const Result result = tool({u"lesson"_qs, command, path});
    QCOMPARE(result.status, 1);
    QCOMPARE(result.out, QString());
    // The path names a file that does not exist; the message must carry it exactly, after UTF-8
    // decoding.
    QCOMPARE(result.err, u"Cannot open file "_qs + path + u'\n');
}

void LessonCommandsTest::wrongArgumentsShowUsage()
{
    const Result result = tool({u"lesson"_qs, u"text"_qs});
    // Exit status 2 marks a usage error, distinct from the 1 of a missing file; the usage text
    // lists both lesson commands.
    QCOMPARE(result.status, 2);
    QVERIFY(result.err.contains(u"orbikan-tool lesson text ФАЙЛ"_qs));
    QVERIFY(result.err.contains(u"orbikan-tool lesson html ФАЙЛ"_qs));
}

QTEST_MAIN(LessonCommandsTest)
#include "tst_lessoncommands.moc"
