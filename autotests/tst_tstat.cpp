/*
 * Drives the statistics window through ShowStatistics against a session whose application folder
 * and user ini sit in a temporary directory. Each test writes the user file with Cp1251::encode,
 * then showStatistics arms a zero-delay single-shot timer that fires inside the window's modal
 * loop. The timer copies the combo box, memos, title, flags and OK button into a Seen record, may
 * step the combo down to a module, and clicks OK so ShowStatistics returns. Messages are captured
 * through the observer that init installs and cleanup removes; when no window appears, only a
 * message is seen.
 */
#include "cp1251.h"
#include "messages.h"
#include "session.h"
#include "tstat.h"

#include <QApplication>
#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QFontInfo>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>

#include <functional>

// What the learner saw while the window was up.
struct Seen
{
    // Stays false when the timer found no modal TStat, that is, when the window never opened.
    bool shown = false;
    QString title;
    Qt::WindowFlags flags;
    QStringList modules;
    int current = -1;
    QString entries;
    // Starts true, so a test that expects the list hidden also fails when the inspector never ran.
    bool hiddenListVisible = true;
    QString buttonText;
    QString buttonFamily;
    // Filled only when showStatistics was given a module name to pick.
    QString entriesAfterPick;
};

class TStatTest : public QObject
{
    Q_OBJECT

private:
    // Replaced by a fresh Session in init before each test, so no binding leaks from one test to
    // the next.
    Session m_session;
    // Shared by the whole run; init deletes it with its contents and rebuilds it, so each test
    // starts from the font folder alone.
    QTemporaryDir m_dir;
    QStringList m_messages;

    // The file the session's UserIni is bound to in init; writeUserFile creates its folders on
    // demand.
    QString userPath() const { return m_dir.filePath(u"Users/7А/Иванов.ini"_qs); }
    void writeUserFile(const QString &text);
    // Opens the window as the commands do; while it is up, looks at it, picks the module `pick`
    // with the keyboard when asked to, then presses OK.
    Seen showStatistics(const QString &pick = QString());

private Q_SLOTS:
    void init();
    void cleanup();
    void modulesInFileOrderFirstShown();
    void pickingAnotherModuleShowsItsEntries();
    void noStatistics_data();
    void noStatistics();
    void firstSectionSkippedWhateverItsName();
    void sectionEmptiedByHandListedEmpty();
    void everySectionOffered();
    void okWithoutTheFontFile();
};

void TStatTest::writeUserFile(const QString &text)
{
    QDir().mkpath(QFileInfo(userPath()).path());
    QFile file(userPath());
    // A failed QVERIFY here returns only from this helper; the test goes on and fails on its own
    // checks.
    QVERIFY(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
    file.write(Cp1251::encode(text));
}

Seen TStatTest::showStatistics(const QString &pick)
{
    Seen seen;
    QTimer inspector;  // goes with this call, so that it never fires into a later one
    inspector.setSingleShot(true);
    // The lambda holds seen and pick by reference, which stays valid because the timer dies when
    // this function returns.
    connect(&inspector, &QTimer::timeout, this, [&] {
        // Null when ShowStatistics raised only a message and ran no modal window; seen then keeps
        // its defaults.
        auto *window = qobject_cast<TStat *>(QApplication::activeModalWidget());
        if (!window)
            return;
        auto *modules = window->findChild<QComboBox *>(u"ComboBox1"_qs);
        auto *entries = window->findChild<QPlainTextEdit *>(u"RzMemo1"_qs);
        auto *ok = window->findChild<QPushButton *>(u"RzButton1"_qs);
        seen.shown = true;
        seen.title = window->windowTitle();
        seen.flags = window->windowFlags();
        for (int index = 0; index < modules->count(); ++index)
            seen.modules.append(modules->itemText(index));
        seen.current = modules->currentIndex();
        seen.entries = entries->toPlainText();
        seen.hiddenListVisible = window->findChild<QPlainTextEdit *>(u"RzMemo2"_qs)->isVisible();
        seen.buttonText = ok->text();
        // QFontInfo gives the family actually resolved, so this reflects whether the font file was
        // loaded, not only what was asked for.
        seen.buttonFamily = QFontInfo(ok->font()).family();
        if (!pick.isEmpty()) {
            // Presses Down until the text matches or the last item is reached; a name that is not
            // listed leaves the last module chosen.
            while (modules->currentText() != pick && modules->currentIndex() + 1 < modules->count())
                QTest::keyClick(modules, Qt::Key_Down);
            seen.entriesAfterPick = entries->toPlainText();
        }
        // Clicking OK closes the modal window, which lets ShowStatistics return to the caller.
        QTest::mouseClick(ok, Qt::LeftButton);
    });
    // A zero timeout fires on the first event-loop pass, which is the window's own modal loop
    // inside ShowStatistics.
    inspector.start(0);
    ShowStatistics(m_session, nullptr);
    return seen;
}

void TStatTest::init()
{
    // removeRecursively also removes the directory itself, so mkpath below recreates it along with
    // the Fonts folder.
    QDir(m_dir.path()).removeRecursively();
    QDir().mkpath(m_dir.filePath(u"Fonts"_qs));
    // The sample font is copied so the OK button can take its face; okWithoutTheFontFile deletes
    // this copy again.
    QFile::copy(QStringLiteral(ORBIKAN_SAMPLE_DATA "/Fonts/DIGIFACE.ttf"), m_dir.filePath(u"Fonts/DIGIFACE.ttf"_qs));
    Session &state = m_session;
    state = Session{};
    state.AppDir = m_dir.path() + u'/';
    state.UserName = u"Иванов"_qs;
    // Binds the user ini; the unbound row of noStatistics resets it before the window is asked
    // for.
    state.UserIni.emplace(userPath());
    m_messages.clear();
    // Every message text is recorded, and the observer answers true to any message that asks.
    Messages::setObserver([this](const Messages::Message &message) {
        m_messages.append(message.text);
        return true;
    });
}

void TStatTest::cleanup()
{
    // Cleared so the observer, which captures this, is not called after the test ends.
    Messages::setObserver({});
}

void TStatTest::modulesInFileOrderFirstShown()
{
    // Options comes first and is not offered; the first module holds two entries so the memo's
    // line joining is checked.
    writeUserFile(u"[Options]\nPassword=\n"
                  u"[Геометрия]\n(Углы 09:15:00 08.12.2026)=Результаты тестирования: Всего 5 баллов Время 44 секунды Хорошо\n"
                  u"(Углы 09:30:00 08.12.2026)=Результаты тестирования: Всего 6 баллов Время 40 секунд Отлично\n"
                  u"[Алгебра 7]\n(Дроби 14:05:09 06.12.2026)=Результаты тестирования: Всего 7 баллов Время 95 секунд Хорошо\n"
                  u"[Физика]\n(Сила 10:00:00 07.12.2026)=Результаты тестирования: Всего 2 балла Время 10 секунд Плохо\n"_qs);
    const Seen seen = showStatistics();
    QVERIFY(seen.shown);
    QCOMPARE(m_messages, QStringList());
    QCOMPARE(seen.title, u"Статистика - тесты"_qs);
    // The window must offer none of the close, minimise or maximise buttons.
    QVERIFY(!(seen.flags & (Qt::WindowCloseButtonHint | Qt::WindowMinimizeButtonHint | Qt::WindowMaximizeButtonHint)));
    QCOMPARE(seen.modules, (QStringList{u"Геометрия"_qs, u"Алгебра 7"_qs, u"Физика"_qs}));
    QCOMPARE(seen.current, 0);
    // One key=value line per entry, in file order, with no newline after the last.
    QCOMPARE(seen.entries,
             u"(Углы 09:15:00 08.12.2026)=Результаты тестирования: Всего 5 баллов Время 44 секунды Хорошо\n"
             u"(Углы 09:30:00 08.12.2026)=Результаты тестирования: Всего 6 баллов Время 40 секунд Отлично"_qs);
    QVERIFY(!seen.hiddenListVisible);
    QCOMPARE(seen.buttonText, u"OK"_qs);
    QCOMPARE(seen.buttonFamily, u"DSEG7 Classic"_qs);  // the face of Fonts/DIGIFACE.ttf
}

void TStatTest::pickingAnotherModuleShowsItsEntries()
{
    writeUserFile(u"[Options]\nPassword=\n"
                  u"[Геометрия]\n(Углы 09:15:00 08.12.2026)=Результаты тестирования: Всего 5 баллов Время 44 секунды Хорошо\n"
                  u"[Алгебра 7]\n(Дроби 14:05:09 06.12.2026)=Результаты тестирования: Всего 7 баллов Время 95 секунд Хорошо\n"
                  u"[Физика]\n(Сила 10:00:00 07.12.2026)=вручную\n"_qs);
    // The wanted module is third, so the inspector presses Down twice.
    const Seen seen = showStatistics(u"Физика"_qs);
    QVERIFY(seen.shown);
    QCOMPARE(seen.entriesAfterPick, u"(Сила 10:00:00 07.12.2026)=вручную"_qs);
}

void TStatTest::noStatistics_data()
{
    QTest::addColumn<QString>("file");  // empty: no file at all
    QTest::addColumn<bool>("bound");
    // Each row ends in the same single message and no window: a file with no module, a bound but
    // absent file, and no binding at all.
    QTest::newRow("only Options") << u"[Options]\nPassword=\n"_qs << true;
    QTest::newRow("missing file") << QString() << true;
    QTest::newRow("no user file bound") << QString() << false;
}

void TStatTest::noStatistics()
{
    QFETCH(QString, file);
    QFETCH(bool, bound);
    // The empty column stands for no file at all, so nothing is written.
    if (!file.isEmpty())
        writeUserFile(file);
    if (!bound)
        m_session.UserIni.reset();
    const Seen seen = showStatistics();
    QVERIFY(!seen.shown);
    QCOMPARE(m_messages, QStringList{u"У пользователя \"Иванов\" нет статистики"_qs});
}

void TStatTest::firstSectionSkippedWhateverItsName()
{
    // The first section is dropped even when it is a module rather than Options.
    writeUserFile(u"[Алгебра 7]\n(Дроби 14:05:09 06.12.2026)=первая\n[Физика]\n(Сила 10:00:00 07.12.2026)=вторая\n"_qs);
    const Seen seen = showStatistics();
    QCOMPARE(seen.modules, QStringList{u"Физика"_qs});
    QCOMPARE(seen.entries, u"(Сила 10:00:00 07.12.2026)=вторая"_qs);
}

void TStatTest::sectionEmptiedByHandListedEmpty()
{
    // A module with no entries is still listed, and being first it is chosen with an empty memo.
    writeUserFile(u"[Options]\nPassword=\n[Химия]\n[Физика]\n(Сила 10:00:00 07.12.2026)=вторая\n"_qs);
    const Seen seen = showStatistics();
    QVERIFY(seen.shown);
    QCOMPARE(seen.modules, (QStringList{u"Химия"_qs, u"Физика"_qs}));
    QCOMPARE(seen.current, 0);
    QCOMPARE(seen.entries, QString());
}

void TStatTest::everySectionOffered()
{
    QString text = u"[Options]\nPassword=\n"_qs;
    QStringList expected;
    // Sixty modules, all expected in file order, so any cap on the list would show here.
    for (int module = 1; module <= 60; ++module) {
        expected.append(u"Модуль %1"_qs.arg(module));
        text += u"[Модуль %1]\n(Тест 10:00:00 07.12.2026)=строка\n"_qs.arg(module);
    }
    writeUserFile(text);
    QCOMPARE(showStatistics().modules, expected);
}

void TStatTest::okWithoutTheFontFile()
{
    // With the font file gone the window must still open and label its button OK.
    QFile::remove(m_dir.filePath(u"Fonts/DIGIFACE.ttf"_qs));
    writeUserFile(u"[Options]\nPassword=\n[Физика]\n(Сила 10:00:00 07.12.2026)=вторая\n"_qs);
    const Seen seen = showStatistics();
    QVERIFY(seen.shown);
    QCOMPARE(seen.buttonText, u"OK"_qs);
}

QTEST_MAIN(TStatTest)
#include "tst_tstat.moc"
