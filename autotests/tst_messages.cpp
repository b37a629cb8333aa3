/*
 * Tests Messages, which shows a caption and text in a message box or asks a yes-or-no question,
 * and ReportingApplication, which reports an error that escapes an event handler. An observer set
 * with Messages::setObserver receives each Message and supplies the answer; cleanup clears it
 * after every test so the next one starts without it. For real boxes, BoxAnswerer presses a button
 * from inside the box's event loop. The caption comes from the executable's name through
 * titleFromExecutable.
 */
#include "messages.h"
#include "reportingapplication.h"

#include <QAbstractButton>
#include <QApplication>
#include <QMessageBox>
#include <QTimer>
#include <QtTest>
#include <functional>
#include <new>

class MessagesTest : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void cleanup();
    void titleFromExecutable_data();
    void titleFromExecutable();
    void observerSeesCaptionAndExactText_data();
    void observerSeesCaptionAndExactText();
    void observerAnswersQuestions_data();
    void observerAnswersQuestions();
    void realBoxShowsPlainTextWithLineBreaks();
    void realQuestionReturnsPressedButton_data();
    void realQuestionReturnsPressedButton();
    void unhandledErrorEndsOnlyItsEvent_data();
    void unhandledErrorEndsOnlyItsEvent();
};

namespace {

struct SeenBox
{
    QString caption;
    QString text;
    // AutoText by default, so a box that was never seen cannot pass the PlainText check.
    Qt::TextFormat format = Qt::AutoText;
    QMessageBox::StandardButtons buttons;
};

// Waits for the modal box that the code under test opens, notes what it shows and presses a button.
class BoxAnswerer
{
public:
    explicit BoxAnswerer(QMessageBox::StandardButton press)
    {
        // The box is modal and blocks the call under test in its own event loop; the timer still
        // fires there, which is how the test reaches the box.
        QObject::connect(&m_poll, &QTimer::timeout, [this, press] {
            auto *box = qobject_cast<QMessageBox *>(QApplication::activeModalWidget());
            if (!box)
                return;
            // Stopped before clicking, so polling ends once the one box is answered.
            m_poll.stop();
            seen = {box->windowTitle(), box->text(), box->textFormat(), box->standardButtons()};
            box->button(press)->click();
        });
        m_poll.start(10);
    }

    SeenBox seen;

private:
    QTimer m_poll;
};
}

void MessagesTest::cleanup()
{
    // An empty function removes the observer.
    Messages::setObserver({});
}

void MessagesTest::titleFromExecutable_data()
{
    QTest::addColumn<QString>("path");
    QTest::addColumn<QString>("title");
    // The title is the file name up to its first dot; an all-capital name keeps its first letter
    // and lowers the rest, while a lower-case name stays as it is.
    QTest::newRow("installed program") << u"/opt/orbikan/ORBIKAN.exe"_qs << u"Orbikan"_qs;
    QTest::newRow("without extension") << u"/usr/bin/ORBIKAN"_qs << u"Orbikan"_qs;
    QTest::newRow("first letter kept") << u"orbikan"_qs << u"orbikan"_qs;
    QTest::newRow("up to the first dot") << u"/x/Test.Creator.exe"_qs << u"Test"_qs;
    QTest::newRow("cyrillic") << u"/x/ОРБИКАН.exe"_qs << u"Орбикан"_qs;
    // Only the file name counts: a dot in a folder name does not cut the title.
    QTest::newRow("dot in folder name") << u"/home/a.b/ORBIKAN"_qs << u"Orbikan"_qs;
}

void MessagesTest::titleFromExecutable()
{
    QFETCH(QString, path);
    QFETCH(QString, title);
    QCOMPARE(Messages::titleFromExecutable(path), title);
}

void MessagesTest::observerSeesCaptionAndExactText_data()
{
    QTest::addColumn<QString>("text");
    QTest::newRow("plain") << u"Неверный пароль"_qs;
    QTest::newRow("lines joined by carriage returns")
        << u"Программа запущена на этом компьютере\rпервый раз."_qs;
    // The observer must get the text unchanged, carriage return and markup included.
    QTest::newRow("looks like markup") << u"Cannot open file <b>1</b>.ini"_qs;
}

void MessagesTest::observerSeesCaptionAndExactText()
{
    QFETCH(QString, text);
    QList<Messages::Message> seen;
    Messages::setObserver([&seen](const Messages::Message &message) {
        seen << message;
        return true;
    });

    Messages::show(text);

    QCOMPARE(seen.size(), 1);
    QCOMPARE(seen.first().caption, u"tst_messages"_qs);  // the executable tst_messages: the first letter stays as it is
    QCOMPARE(seen.first().text, text);
    QVERIFY(!seen.first().question);
}

void MessagesTest::observerAnswersQuestions_data()
{
    QTest::addColumn<bool>("answer");
    QTest::newRow("yes") << true;
    QTest::newRow("no") << false;
}

void MessagesTest::observerAnswersQuestions()
{
    QFETCH(bool, answer);
    Messages::Message asked;
    Messages::setObserver([&asked, answer](const Messages::Message &message) {
        asked = message;
        return answer;
    });

    QCOMPARE(Messages::ask(u"Файл существует. Перезаписать?"_qs), answer);
    QVERIFY(asked.question);
    QCOMPARE(asked.text, u"Файл существует. Перезаписать?"_qs);
}

void MessagesTest::realBoxShowsPlainTextWithLineBreaks()
{
    BoxAnswerer answerer(QMessageBox::Ok);
    Messages::show(u"первая <i>строка</i>\rвторая"_qs);

    const SeenBox &seen = answerer.seen;
    QCOMPARE(seen.caption, u"tst_messages"_qs);
    // The real box turns the carriage return into a line feed and, as plain text, shows the tags
    // literally.
    QCOMPARE(seen.text, u"первая <i>строка</i>\nвторая"_qs);
    QCOMPARE(seen.format, Qt::PlainText);
    QCOMPARE(seen.buttons, QMessageBox::StandardButtons(QMessageBox::Ok));
}

void MessagesTest::realQuestionReturnsPressedButton_data()
{
    QTest::addColumn<QMessageBox::StandardButton>("press");
    QTest::addColumn<bool>("answer");
    QTest::newRow("yes") << QMessageBox::Yes << true;
    QTest::newRow("no") << QMessageBox::No << false;
}

void MessagesTest::realQuestionReturnsPressedButton()
{
    QFETCH(QMessageBox::StandardButton, press);
    QFETCH(bool, answer);
    BoxAnswerer answerer(press);
    QCOMPARE(Messages::ask(u"Перезаписать?"_qs), answer);
    // A question offers exactly Yes and No.
    QCOMPARE(answerer.seen.buttons, QMessageBox::Yes | QMessageBox::No);
}

using Failure = std::function<void()>;

void MessagesTest::unhandledErrorEndsOnlyItsEvent_data()
{
    QTest::addColumn<Failure>("failure");
    QTest::addColumn<QString>("shown");
    // The program's own AppError and any other standard exception show their message;
    // std::bad_alloc shows a fixed text of its own.
    QTest::newRow("program's own error") << Failure([] { throw AppError(u"Unable to write to /x/Settings.ini"_qs); })
                                         << u"Unable to write to /x/Settings.ini"_qs;
    QTest::newRow("out of memory") << Failure([] { throw std::bad_alloc(); })
                                   << u"Недостаточно памяти для этого действия."_qs;
    QTest::newRow("other library error") << Failure([] { throw std::runtime_error("bad thing"); }) << u"bad thing"_qs;
}

// An error that a handler leaves to the application is reported, the work the event did before
// it stands, and the next events are handled as usual.
void MessagesTest::unhandledErrorEndsOnlyItsEvent()
{
    QFETCH(Failure, failure);
    QFETCH(QString, shown);
    QStringList messages;
    Messages::setObserver([&](const Messages::Message &message) {
        messages.append(message.text);
        return true;
    });
    QStringList done;
    QTimer::singleShot(0, [&] {
        done.append(u"before"_qs);
        failure();
        done.append(u"after"_qs);
    });
    QTimer::singleShot(0, [&] { done.append(u"next event"_qs); });
    // QTRY_COMPARE runs the event loop until both timers have fired; "after" is absent because the
    // throw ended the first handler.
    QTRY_COMPARE(done, (QStringList{u"before"_qs, u"next event"_qs}));
    // Exactly one report, carrying the row's text.
    QCOMPARE(messages, QStringList{shown});
}

// The suite runs in the program's own application, whose report is under test.
int main(int argc, char *argv[])
{
    // A hand-written main, so that ReportingApplication rather than the application QTEST_MAIN
    // would create is the one whose event handling is tested.
    ReportingApplication application(argc, argv);
    MessagesTest test;
    return QTest::qExec(&test, argc, argv);
}
#include "tst_messages.moc"
