/*
 * Tests the module chooser dialog TMform against a throwaway application folder. Each test builds
 * Modules subfolders in a temporary directory, some with an Info.txt, then constructs the form
 * over a Session pointing there and drives it with real mouse and key events. The form reports a
 * choice by writing ModuleName and ModulePath into the session. On OK it hands the shown
 * description to the callback given to its constructor, which tests record in m_descriptions.
 * Messages the form raises are captured by a Messages observer that init installs and cleanup
 * removes, so tests can assert exactly which texts appeared.
 */
#include "apperror.h"
#include "messages.h"
#include "session.h"
#include "tmform.h"

#include <QDir>
#include <QFile>
#include <QApplication>
#include <QLabel>
#include <QListWidget>
#include <QMessageBox>
#include <QPushButton>
#include <QStatusBar>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>

class TMformTest : public QObject
{
    Q_OBJECT

private:
    // Rebuilt in init so each test starts with only AppDir and UserName set; the form fills in the
    // chosen module.
    Session m_session;
    // One temporary directory for the whole test object; init empties and recreates it instead of
    // making a new one, so the AppDir path stays the same across tests.
    QTemporaryDir m_dir;
    // Texts of every message raised while the observer from init is installed, in the order they
    // came.
    QStringList m_messages;
    QStringList m_descriptions;  // what the main window was handed at OK

    QString appDir() const { return m_dir.path() + u'/'; }
    void makeModule(const QString &name, const std::optional<QByteArray> &info = std::nullopt);
    void writeFile(const QString &relative, const QByteArray &bytes);

    // Controls are found by object name, so renaming them in the form breaks these lookups;
    // "CoolBtn1" is the OK button.
    static QListWidget *modules(TMform &form) { return form.findChild<QListWidget *>(u"Modules"_qs); }
    static QPushButton *okButton(TMform &form) { return form.findChild<QPushButton *>(u"CoolBtn1"_qs); }
    static QString statusText(TMform &form);
    static QStringList captions(TMform &form);
    static void clickModule(TMform &form, const QString &caption, Qt::MouseButton button = Qt::LeftButton);

private Q_SLOTS:
    void init();
    void cleanup();
    void listsModulesInCaptionOrder_data();
    void listsModulesInCaptionOrder();
    void clickShowsDescriptionAndOkChooses_data();
    void clickShowsDescriptionAndOkChooses();
    void laterClickWithoutInfoKeepsEarlierDescription();
    void onlyFoldersAreModules();
    void longDescriptionIsWrappedWhole();
    void pressOnEmptySpaceTakesNearestOnlyWhenCurrent();
    void enterActsLikeClick();
    void nothingChoosableOffersWayOut_data();
    void nothingChoosableOffersWayOut();
    void closingRefusedUntilChosen();
    void errorInMainWindowStepStillCloses();
    void realMessageThenExitEndsExec();
};

// Without an info argument no Info.txt is written, which is how tests make a module that is listed
// but not choosable. A QVERIFY failure here returns only from this helper, so the calling test
// carries on after it.
void TMformTest::makeModule(const QString &name, const std::optional<QByteArray> &info)
{
    QVERIFY(QDir().mkpath(m_dir.filePath(u"Modules/"_qs + name)));
    if (info)
        writeFile(u"Modules/"_qs + name + u"/Info.txt"_qs, *info);
}

// Creates or overwrites the file; the QFile flushes and closes when it leaves scope at the end of
// the function.
void TMformTest::writeFile(const QString &relative, const QByteArray &bytes)
{
    QFile file(m_dir.filePath(relative));
    QVERIFY(file.open(QIODevice::WriteOnly));
    file.write(bytes);
}

// The description is read from the first QLabel under "StatusBar1"; with no label an empty string
// comes back, which also satisfies tests that expect no description.
QString TMformTest::statusText(TMform &form)
{
    const QList<QLabel *> labels = form.findChild<QStatusBar *>(u"StatusBar1"_qs)->findChildren<QLabel *>();
    return labels.isEmpty() ? QString() : labels.first()->text();
}

// Rows in list order, so comparing with an expected list checks the sort as well as the contents.
QStringList TMformTest::captions(TMform &form)
{
    QStringList result;
    for (int row = 0; row < modules(form)->count(); ++row)
        result.append(modules(form)->item(row)->text());
    return result;
}

// Clicks the centre of the item's visual rectangle on the viewport, the widget that receives a
// list's mouse events; the caption must match exactly one item.
void TMformTest::clickModule(TMform &form, const QString &caption, Qt::MouseButton button)
{
    const QList<QListWidgetItem *> found = modules(form)->findItems(caption, Qt::MatchExactly);
    QCOMPARE(found.size(), 1);
    const QRect rect = modules(form)->visualItemRect(found.first());
    QTest::mouseClick(modules(form)->viewport(), button, Qt::NoModifier, rect.center());
    QCoreApplication::processEvents();  // the choice arrives once the press has been handled
}

// The session is reset because the form writes ModuleName and ModulePath into it, and a leftover
// choice would leak into the next test.
void TMformTest::init()
{
    QDir(m_dir.path()).removeRecursively();
    QDir().mkpath(m_dir.path());
    m_session = Session{};
    m_session.AppDir = appDir();
    m_session.UserName = u"Иванов"_qs;
    m_messages.clear();
    m_descriptions.clear();
    // The observer records each text and returns true; it captures this, so cleanup must remove it
    // before the test object goes away.
    Messages::setObserver([this](const Messages::Message &message) {
        m_messages.append(message.text);
        return true;
    });
}

void TMformTest::cleanup()
{
    // An empty observer restores normal message handling.
    Messages::setObserver({});
}

// Expected order: case-insensitive caption order with case only breaking ties, dot-prefixed
// folders skipped, and Latin names ahead of Cyrillic ones.
void TMformTest::listsModulesInCaptionOrder_data()
{
    QTest::addColumn<QStringList>("folders");
    QTest::addColumn<QStringList>("listed");
    QTest::newRow("case only decides ties")
        << QStringList{u"chemistry"_qs, u"Biology"_qs, u"algebra"_qs}
        << QStringList{u"algebra"_qs, u"Biology"_qs, u"chemistry"_qs};
    QTest::newRow("hidden folders left out")
        << QStringList{u"История"_qs, u".Черновик"_qs, u"Алгебра"_qs}
        << QStringList{u"Алгебра"_qs, u"История"_qs};
    QTest::newRow("Latin before Cyrillic")
        << QStringList{u"Физика"_qs, u"Geometry"_qs}
        << QStringList{u"Geometry"_qs, u"Физика"_qs};
}

void TMformTest::listsModulesInCaptionOrder()
{
    QFETCH(QStringList, folders);
    QFETCH(QStringList, listed);
    for (const QString &folder : folders)
        makeModule(folder, QByteArray("Описание"));
    // An empty callback is enough here because OK is never pressed.
    TMform form(m_session, {});
    form.show();
    QCOMPARE(captions(form), listed);
    QCOMPARE(modules(form)->viewMode(), QListView::IconMode);
    // Nothing is chosen yet, so OK starts disabled. There is no message, because every module has
    // an Info.txt.
    QVERIFY(!okButton(form)->isEnabled());
    QVERIFY(m_messages.isEmpty());
}

void TMformTest::clickShowsDescriptionAndOkChooses_data()
{
    QTest::addColumn<QByteArray>("info");
    QTest::addColumn<QString>("description");
    QTest::addColumn<int>("button");
    // Rows cover a windows-1251 file with CRLF line ends, a UTF-8 file picked with the right
    // button, a file whose first line is empty, and a file with no bytes; only the first line
    // becomes the description.
    QTest::newRow("windows-1251, first line only")
        << QByteArray("\xc4\xf0\xee\xe1\xe8 \xe4\xeb\xff 5 \xea\xeb\xe0\xf1\xf1\xe0\r\n\xe2\xf2\xee\xf0\xe0\xff\r\n")
        << u"Дроби для 5 класса"_qs << int(Qt::LeftButton);
    QTest::newRow("utf-8, right button") << QByteArray("Дроби для 5 класса\n") << u"Дроби для 5 класса"_qs
                                         << int(Qt::RightButton);
    QTest::newRow("empty first line") << QByteArray("\r\nвторая") << QString() << int(Qt::LeftButton);
    QTest::newRow("empty file") << QByteArray() << QString() << int(Qt::LeftButton);
}

void TMformTest::clickShowsDescriptionAndOkChooses()
{
    QFETCH(QByteArray, info);
    QFETCH(QString, description);
    QFETCH(int, button);
    makeModule(u"Дроби"_qs, info);
    TMform form(m_session, [this](const QString &text) { m_descriptions.append(text); });
    form.show();

    // A click alone chooses the module in the session and enables OK, but does not call the
    // callback yet.
    clickModule(form, u"Дроби"_qs, Qt::MouseButton(button));
    QVERIFY(m_messages.isEmpty());
    QCOMPARE(statusText(form), description);
    QCOMPARE(m_session.ModuleName, u"Дроби"_qs);
    QCOMPARE(m_session.ModulePath, m_dir.path() + u"/Modules/Дроби"_qs);
    QVERIFY(okButton(form)->isEnabled());
    QVERIFY(m_descriptions.isEmpty());

    // OK passes the shown description to the callback exactly once, then accepts and hides the
    // dialog.
    okButton(form)->click();
    QCOMPARE(m_descriptions, QStringList{description});
    QCOMPARE(form.result(), int(QDialog::Accepted));
    QVERIFY(!form.isVisible());
}

// A module without "Info.txt" after one with it: the message, but OK and the description stay
// as the first click left them, and OK then chooses the second module.
void TMformTest::laterClickWithoutInfoKeepsEarlierDescription()
{
    makeModule(u"A"_qs, QByteArray("Модуль A"));
    makeModule(u"B"_qs);
    TMform form(m_session, [this](const QString &text) { m_descriptions.append(text); });
    form.show();

    clickModule(form, u"A"_qs);
    clickModule(form, u"B"_qs);
    // B has no Info.txt, so the click raises the not-found message yet still stores B in the
    // session.
    QCOMPARE(m_messages, QStringList{u"Файл информации не найден!!!"_qs});
    QCOMPARE(statusText(form), u"Модуль A"_qs);
    QVERIFY(okButton(form)->isEnabled());
    QCOMPARE(m_session.ModuleName, u"B"_qs);

    okButton(form)->click();
    QCOMPARE(m_descriptions, QStringList{u"Модуль A"_qs});
    QCOMPARE(m_session.ModulePath, m_dir.path() + u"/Modules/B"_qs);
}

// A readme beside the modules is no module; a module folder without "Info.txt" still is one.
void TMformTest::onlyFoldersAreModules()
{
    makeModule(u"Алгебра"_qs, QByteArray("Алгебра 7"));
    writeFile(u"Modules/readme.txt"_qs, QByteArray("not a module"));
    QVERIFY(QDir().mkpath(m_dir.filePath(u"Modules/Без описания"_qs)));
    TMform form(m_session, {});
    form.show();
    QCOMPARE(captions(form), (QStringList{u"Алгебра"_qs, u"Без описания"_qs}));

    clickModule(form, u"Без описания"_qs);
    QCOMPARE(m_messages, QStringList{u"Файл информации не найден!!!"_qs});
    QCOMPARE(m_session.ModulePath, m_dir.path() + u"/Modules/Без описания"_qs);
    // Without a description there is nothing to confirm, so OK stays disabled even though
    // ModulePath was set.
    QVERIFY(!okButton(form)->isEnabled());
    QVERIFY(statusText(form).isEmpty());
}

void TMformTest::longDescriptionIsWrappedWhole()
{
    const QString description = u"Обыкновенные дроби: что такое дробь, как сложить дроби с разными знаменателями "
                                u"и как сравнить две дроби между собой"_qs;
    makeModule(u"Дроби"_qs, description.toUtf8() + "\r\nвторая строка\r\n");
    TMform form(m_session, {});
    form.show();
    // Waiting for exposure gives the label a real width, which the wrap checks below depend on.
    QVERIFY(QTest::qWaitForWindowExposed(&form));
    clickModule(form, u"Дроби"_qs);
    QCoreApplication::processEvents();
    QCOMPARE(statusText(form), description);
    const QLabel *label = form.findChild<QStatusBar *>(u"StatusBar1"_qs)->findChildren<QLabel *>().first();
    // Guards that the text really is wider than the label; otherwise the test would not exercise
    // wrapping at all.
    QVERIFY(label->fontMetrics().horizontalAdvance(description) > label->width());
    // Retries while layout settles: the label must be at least as tall as its wrapped text needs
    // at its current width. On failure the message prints the height, the needed height and the
    // width.
    QTRY_VERIFY2(label->height() >= label->heightForWidth(label->width()), qPrintable(u"%1 %2 %3"_qs.arg(label->height()).arg(label->heightForWidth(label->width())).arg(label->width())));
    // The grown label must still lie wholly inside the form.
    QVERIFY(form.rect().contains(QRect(label->mapTo(&form, QPoint(0, 0)), label->size())));
}

void TMformTest::pressOnEmptySpaceTakesNearestOnlyWhenCurrent()
{
    makeModule(u"Алгебра"_qs, QByteArray("Алгебра 7"));
    TMform form(m_session, {});
    form.show();
    QListWidget *list = modules(form);
    const QRect item = list->visualItemRect(list->item(0));
    // Empty space beside the only item, well inside the list.
    const QPoint beside(item.right() + 40, item.center().y());
    QVERIFY(!list->itemAt(beside));

    // With no current item, a press on empty space chooses nothing.
    QTest::mouseClick(list->viewport(), Qt::LeftButton, Qt::NoModifier, beside);
    QCoreApplication::processEvents();
    QVERIFY(statusText(form).isEmpty());
    QVERIFY(!okButton(form)->isEnabled());

    // Once the item is current, the same press on empty space chooses it.
    list->setCurrentItem(list->item(0));
    QTest::mouseClick(list->viewport(), Qt::LeftButton, Qt::NoModifier, beside);
    QCoreApplication::processEvents();
    QCOMPARE(statusText(form), u"Алгебра 7"_qs);
    QVERIFY(okButton(form)->isEnabled());
}

void TMformTest::enterActsLikeClick()
{
    makeModule(u"Алгебра"_qs, QByteArray("Алгебра 7"));
    makeModule(u"Геометрия"_qs, QByteArray("Геометрия 7"));
    TMform form(m_session, {});
    form.show();
    QListWidget *list = modules(form);
    // Row 1 is Геометрия in caption order.
    list->setCurrentRow(1);
    // Return chooses the current row just as a click does; the dialog stays open because only OK
    // accepts.
    QTest::keyClick(list, Qt::Key_Return);
    QCoreApplication::processEvents();
    QCOMPARE(statusText(form), u"Геометрия 7"_qs);
    QCOMPARE(m_session.ModuleName, u"Геометрия"_qs);
    QVERIFY(form.isVisible());
}

// Three ways to have nothing choosable: no Modules folder, an empty one, and modules that all lack
// Info.txt.
void TMformTest::nothingChoosableOffersWayOut_data()
{
    QTest::addColumn<bool>("withModulesFolder");
    QTest::addColumn<QStringList>("modulesWithoutInfo");
    QTest::newRow("no Modules folder") << false << QStringList();
    QTest::newRow("empty Modules folder") << true << QStringList();
    QTest::newRow("no module has Info.txt") << true << QStringList{u"Алгебра"_qs, u"Физика"_qs};
}

void TMformTest::nothingChoosableOffersWayOut()
{
    QFETCH(bool, withModulesFolder);
    QFETCH(QStringList, modulesWithoutInfo);
    if (withModulesFolder)
        QVERIFY(QDir().mkpath(m_dir.filePath(u"Modules"_qs)));
    for (const QString &name : modulesWithoutInfo)
        makeModule(name);

    TMform form(m_session, [this](const QString &text) { m_descriptions.append(text); });
    form.show();
    // Exactly one message appears when the form opens, and its text names the exit button.
    QCOMPARE(m_messages.size(), 1);
    QVERIFY(m_messages.first().contains(u"Выход"_qs));
    QVERIFY(!okButton(form)->isEnabled());

    // The exit button rejects the dialog without calling the callback.
    form.findChild<QPushButton *>(u"exitButton"_qs)->click();
    QCOMPARE(form.result(), int(QDialog::Rejected));
    QVERIFY(!form.isVisible());
    QVERIFY(m_descriptions.isEmpty());
}

void TMformTest::closingRefusedUntilChosen()
{
    makeModule(u"Алгебра"_qs, QByteArray("Алгебра 7"));
    TMform form(m_session, {});
    form.show();
    // Escape and close() are both refused while nothing is chosen, and the refusal raises no
    // message.
    QTest::keyClick(&form, Qt::Key_Escape);
    QVERIFY(form.isVisible());
    QVERIFY(!form.close());
    QVERIFY(form.isVisible());
    QVERIFY(m_messages.isEmpty());
}

void TMformTest::errorInMainWindowStepStillCloses()
{
    makeModule(u"Алгебра"_qs, QByteArray("Алгебра 7"));
    // The callback throws AppError. The form shows the error's text as a message and still accepts
    // and hides, so the throw does not escape click().
    TMform form(m_session, [](const QString &) { throw AppError(u"Cannot open file /school/"_qs); });
    form.show();
    clickModule(form, u"Алгебра"_qs);
    okButton(form)->click();
    QCOMPARE(m_messages, QStringList{u"Cannot open file /school/"_qs});
    QCOMPARE(form.result(), int(QDialog::Accepted));
    QVERIFY(!form.isVisible());
}

// As the main window runs it, with nothing to choose: the real message box comes up while the
// chooser opens, and "Выход" then ends exec() with Rejected.
void TMformTest::realMessageThenExitEndsExec()
{
    // Removing the observer makes the form show a real QMessageBox.
    Messages::setObserver({});
    TMform form(m_session, {});
    QStringList seen;
    // Polls every 10 ms for the active modal widget. A message box has its text recorded and is
    // confirmed; once the form itself is modal, exit is pressed. A timer is needed because exec()
    // and the box's own loop block the test.
    QTimer answerer;
    connect(&answerer, &QTimer::timeout, [&] {
        QWidget *modal = QApplication::activeModalWidget();
        if (auto *box = qobject_cast<QMessageBox *>(modal)) {
            seen.append(box->text());
            box->button(QMessageBox::Ok)->click();
        } else if (modal == &form) {
            form.findChild<QPushButton *>(u"exitButton"_qs)->click();
        }
    });
    answerer.start(10);
    QCOMPARE(form.exec(), int(QDialog::Rejected));
    QCOMPARE(seen.size(), 1);
    // The freshly emptied directory has no Modules folder, and the single message mentions
    // Info.txt.
    QVERIFY(seen.first().contains(u"Info.txt"_qs));
}

QTEST_MAIN(TMformTest)
#include "tst_tmform.moc"
