/*
 * Tests the full-screen workspace TScrForm together with the main window TMainform that opens it,
 * both sharing one ModuleViewState and one TTest. The sample data folder is copied once into a
 * temporary home. Each test then builds the view state, the main window and the workspace afresh,
 * chooses the "Пример" module and shows the main window. N12Click moves from the main window to
 * the workspace, carrying the lesson, list selections, picture and media state across, and
 * SpeedItem4Click goes back. Lesson media goes to a RecordingMediaPlayer whose refusal text and
 * calls log let tests fake failures and check the order of player commands.
 */
#include "collapsiblesplitter.h"
#include "creditspanel.h"
#include "findcontrol.h"
#include "imagepanel.h"
#include "lessonviewer.h"
#include "mediapanel.h"
#include "messages.h"
#include "moduleviewstate.h"
#include "random.h"
#include "recordingmediaplayer.h"
#include "samplehome.h"
#include "session.h"
#include "tabout.h"
#include "taskbar.h"
#include "tmainform.h"
#include "tscrform.h"
#include "ttest.h"

#include <QApplication>
#include <QComboBox>
#include <QDir>
#include <QLabel>
#include <QListWidget>
#include <QPushButton>
#include <QSplitter>
#include <QTemporaryDir>
#include <QTest>
#include <QTextBrowser>
#include <QToolButton>

class WorkspaceTest : public QObject
{
    Q_OBJECT

private:
    Session m_session;
    QTemporaryDir m_home;
    QStringList m_messages;
    // A real clock and random source, handed to TTest.
    SystemClock m_clock;
    SystemRandom m_random;
    // Separate recording players for the test and for lesson media, so the call checks see only
    // lesson media.
    RecordingMediaPlayer m_testPlayer;
    RecordingMediaPlayer m_player;
    // Held as unique_ptr so init can rebuild them per test and cleanup can destroy them in order,
    // the windows before the view state and test they refer to.
    std::unique_ptr<TTest> m_test;
    std::unique_ptr<ModuleViewState> m_view;
    std::unique_ptr<TMainform> m_main;
    std::unique_ptr<TScrForm> m_workspace;

private Q_SLOTS:
    void initTestCase();
    void init();
    void cleanup();
    void switchCopiesTheViewOver();
    void roundTripCarriesLessonAndPicture();
    void resizeRefitsOnlyPicturesPickedHere();
    void mediaOpenedBeforeThePanels();
    void exitWithoutUsageMessage();
    void buttonHints();
    void helpInANormalWindow();
    void refreshUpdatesBothWindows();
    void aboutScrollsAndClosesOnlyByOk();
};

void WorkspaceTest::initTestCase()
{
    // Copied once for the whole run; a test that adds a file removes it again, so every test sees
    // the same data.
    copyFolder(QStringLiteral(ORBIKAN_SAMPLE_DATA), m_home.path());
    // Messages are recorded instead of shown for the whole run.
    Messages::setObserver([this](const Messages::Message &message) {
        m_messages.append(message.text);
        return true;
    });
}

void WorkspaceTest::init()
{
    Session &state = m_session;
    state = Session();
    state.AppDir = m_home.path() + u'/';
    state.UserName = u"Иванов"_qs;
    state.ModuleName = u"Пример"_qs;
    state.ModulePath = m_home.path() + u"/Modules/Пример"_qs;
    m_messages.clear();
    // Only the lesson player's log is cleared, since tests compare its last calls.
    m_player.calls.clear();
    m_test = std::make_unique<TTest>(m_clock, m_random, m_testPlayer, m_session);
    m_view = std::make_unique<ModuleViewState>(m_player);
    m_main = std::make_unique<TMainform>(m_session, *m_view, *m_test);
    m_workspace = std::make_unique<TScrForm>(*m_view, *m_test);
    // The main window starts with the module already chosen, as it would after the chooser dialog.
    m_main->moduleChosen(u"Пример"_qs);
    m_main->show();
}

void WorkspaceTest::cleanup()
{
    m_workspace.reset();
    m_main.reset();
    m_view.reset();
    m_test.reset();
    // The workspace hides the taskbar; showing it again keeps one test's full-screen state from
    // leaking into the next.
    Taskbar::show();
}

void WorkspaceTest::switchCopiesTheViewOver()
{
    // Lesson 1 is chosen through both the mouse handler and the current row, and picture 2 is
    // chosen too, so the switch has non-default state to carry.
    m_main->ListView1MouseDown(findControl<QListWidget>(*m_main, u"ListView1"_qs)->item(1));
    findControl<QListWidget>(*m_main, u"ListView1"_qs)->setCurrentRow(1);
    findControl<QComboBox>(*m_main, u"ComboBox1"_qs)->setCurrentIndex(2);
    m_main->showPicture(2);
    m_main->N12Click();

    QVERIFY(m_workspace->isVisible());
    QVERIFY(Taskbar::isHidden());
    QVERIFY(findControl<LessonViewer>(*m_workspace, u"RxRichEdit1"_qs)->toPlainText().contains(u"Сложение дробей"_qs));
    QCOMPARE(findControl<QListWidget>(*m_workspace, u"ListView1"_qs)->count(), 3);
    QCOMPARE(findControl<QListWidget>(*m_workspace, u"ListView1"_qs)->currentRow(), 1);
    QCOMPARE(findControl<QListWidget>(*m_workspace, u"ListView2"_qs)->count(), 2); // tests here, media in ListView3
    QCOMPARE(findControl<QListWidget>(*m_workspace, u"ListView3"_qs)->item(0)->text(), u"Колокольчик.wav"_qs);
    QCOMPARE(findControl<QComboBox>(*m_workspace, u"ComboBox1"_qs)->count(), 3);
    QCOMPARE(findControl<QComboBox>(*m_workspace, u"ComboBox1"_qs)->currentIndex(), 2);
    QVERIFY(!findControl<QLabel>(*m_workspace, u"Image1"_qs)->pixmap().isNull());
    QVERIFY(m_messages.isEmpty());
}

void WorkspaceTest::roundTripCarriesLessonAndPicture()
{
    m_main->N12Click();
    m_workspace->ListView1MouseDown(findControl<QListWidget>(*m_workspace, u"ListView1"_qs)->item(2));
    findControl<QListWidget>(*m_workspace, u"ListView1"_qs)->setCurrentRow(2);
    findControl<QComboBox>(*m_workspace, u"ComboBox1"_qs)->setCurrentIndex(1);
    m_workspace->ComboBox1Change(1);
    // The view state records that this picture was picked in the workspace.
    QVERIFY(m_view->workspacePictureShown());

    // Going back restores the taskbar and shows the main window with the workspace's lesson and
    // selections.
    m_workspace->SpeedItem4Click();
    QVERIFY(!m_workspace->isVisible());
    QVERIFY(!Taskbar::isHidden());
    QVERIFY(m_main->isVisible());
    QCOMPARE(m_view->lessonName(), u"Урок 3. Сравнение дробей"_qs);
    QVERIFY(findControl<LessonViewer>(*m_main, u"RxRichEdit1"_qs)->toPlainText().contains(u"Сравнение дробей"_qs));
    QCOMPARE(findControl<QListWidget>(*m_main, u"ListView1"_qs)->currentRow(), 2);
    QCOMPARE(findControl<QComboBox>(*m_main, u"ComboBox1"_qs)->currentIndex(), 1);
    const QRect placed = findControl<QLabel>(*m_main, u"Image1"_qs)->geometry();
    // In the main window the picture is refitted with top 5 and a height equal to the image
    // panel's height less the combo box's height and 13.
    QCOMPARE(placed.top(), 5);
    QCOMPARE(placed.height(), findControl<ImagePanel>(*m_main, u"ImageLayer2"_qs)->height() - findControl<QComboBox>(*m_main, u"ComboBox1"_qs)->height() - 13);
    QVERIFY(!findControl<QLabel>(*m_main, u"Image1"_qs)->pixmap().isNull());
}

void WorkspaceTest::resizeRefitsOnlyPicturesPickedHere()
{
    findControl<QComboBox>(*m_main, u"ComboBox1"_qs)->setCurrentIndex(0);
    m_main->showPicture(0);
    m_main->N12Click();
    // Lets the workspace finish its first layout before the geometry is recorded.
    QTest::qWait(1);
    const QRect cameOver = findControl<QLabel>(*m_workspace, u"Image1"_qs)->geometry();
    QList<int> sizes = findControl<CollapsibleSplitter>(*m_workspace, u"Panel1"_qs)->sizes();
    // A picture brought over from the main window keeps its geometry when the splitter moves.
    findControl<CollapsibleSplitter>(*m_workspace, u"Panel1"_qs)->setSizes({sizes[0] + 100, sizes[1] - 100});
    QCoreApplication::processEvents();
    QCOMPARE(findControl<QLabel>(*m_workspace, u"Image1"_qs)->geometry(), cameOver);

    // Once the picture is picked here, a splitter move refits it; QTRY_VERIFY waits until the
    // geometry changes.
    m_workspace->ComboBox1Change(0);
    const QRect picked = findControl<QLabel>(*m_workspace, u"Image1"_qs)->geometry();
    sizes = findControl<CollapsibleSplitter>(*m_workspace, u"Panel1"_qs)->sizes();
    findControl<CollapsibleSplitter>(*m_workspace, u"Panel1"_qs)->setSizes({sizes[0] + 100, sizes[1] - 100});
    QTRY_VERIFY(findControl<QLabel>(*m_workspace, u"Image1"_qs)->geometry() != picked);
    // The combo box spans the full width of Panel3.
    QCOMPARE(findControl<QComboBox>(*m_workspace, u"ComboBox1"_qs)->width(), findControl<QFrame>(*m_workspace, u"Panel3"_qs)->width());
}

void WorkspaceTest::mediaOpenedBeforeThePanels()
{
    m_main->N12Click();
    // With a refusal set, opening the media shows that text and neither window's media panel
    // appears, so the player is opened before any panel is shown.
    m_player.refusal = u"Нет звука"_qs;
    m_workspace->ListView3MouseDown(findControl<QListWidget>(*m_workspace, u"ListView3"_qs)->item(0));
    QCOMPARE(m_messages, QStringList{u"Нет звука"_qs});
    QVERIFY(!findControl<MediaPanel>(*m_workspace, u"ImageLayer5"_qs)->isVisible());
    QVERIFY(!findControl<MediaPanel>(*m_main, u"ImageLayer5"_qs)->isVisible());

    m_player.refusal.clear();
    // On success the media panel shows in both windows.
    m_workspace->ListView3MouseDown(findControl<QListWidget>(*m_workspace, u"ListView3"_qs)->item(0));
    QVERIFY(findControl<MediaPanel>(*m_workspace, u"ImageLayer5"_qs)->isVisible());
    QVERIFY(findControl<MediaPanel>(*m_main, u"ImageLayer5"_qs)->isVisible());
    // After buttons 1 and 3, both panels are hidden and the last three player calls are play, stop
    // and close, in that order.
    m_workspace->VrMediaButton1Click();
    m_workspace->VrMediaButton3Click();
    QVERIFY(!findControl<MediaPanel>(*m_workspace, u"ImageLayer5"_qs)->isVisible());
    QVERIFY(!findControl<MediaPanel>(*m_main, u"ImageLayer5"_qs)->isVisible());
    QCOMPARE(m_player.calls.mid(m_player.calls.size() - 3), (QStringList{u"play"_qs, u"stop"_qs, u"close"_qs}));
}

// SpeedItem3Click0 ends the session from the workspace, hiding the main window without raising any
// message.
void WorkspaceTest::exitWithoutUsageMessage()
{
    m_main->N12Click();
    m_workspace->SpeedItem3Click0();
    QVERIFY(!m_main->isVisible());
    QVERIFY(m_messages.isEmpty());
}

// Tooltips are collected in toolbar order; SpeedItem9 has no hint of its own and is expected to
// show its object name.
void WorkspaceTest::buttonHints()
{
    QStringList hints;
    for (const char *button : {"SpeedItem1", "SpeedItem4", "SpeedItem5", "SpeedItem9", "SpeedItem2", "SpeedItem8",
                               "SpeedItem6", "SpeedItem7", "SpeedItem3"})
        hints.append(findControl<QToolButton>(*m_workspace, QString::fromLatin1(button))->toolTip());
    QCOMPARE(hints, (QStringList{u"Поменять пользователя"_qs, u"Полноэкранный режим"_qs, u"Утилита Test Creator"_qs,
                                 u"SpeedItem9"_qs, u"Статистика - тесты"_qs, u"обновить списки"_qs, u"О программе..."_qs,
                                 u"Помощь"_qs, u"Выход"_qs}));
}

// With no application for it, the help comes up in our own window, not maximised from here.
void WorkspaceTest::helpInANormalWindow()
{
    m_main->N12Click();
    // The standard "false" program always fails, so the external opener fails and the built-in
    // help window is used.
    m_main->documentOpener().setProgram(u"false"_qs);
    m_workspace->SpeedItem7Click();
    // Returns the first visible top-level QTextBrowser, or null; QTRY_VERIFY retries until one
    // appears.
    const auto shownHelp = [] {
        for (QWidget *window : QApplication::topLevelWidgets()) {
            if (window->isVisible() && qobject_cast<QTextBrowser *>(window))
                return static_cast<QTextBrowser *>(window);
        }
        return static_cast<QTextBrowser *>(nullptr);
    };
    QTRY_VERIFY(shownHelp());
    QTextBrowser *help = shownHelp();
    QVERIFY(!help->windowState().testFlag(Qt::WindowMaximized));
    QVERIFY(help->toPlainText().contains(u"Полноэкранный режим"_qs));
}

void WorkspaceTest::refreshUpdatesBothWindows()
{
    m_main->N12Click();
    const QString added = m_session.ModulePath + u"/Tests/Новый тест.ini"_qs;
    // An empty new test file shows up in both windows after SpeedItem8Click. It is deleted at once
    // so the shared sample copy stays unchanged.
    QFile(added).open(QIODevice::WriteOnly);
    m_workspace->SpeedItem8Click();
    QFile::remove(added);
    QCOMPARE(findControl<QListWidget>(*m_main, u"ListView3"_qs)->count(), 3);
    QCOMPARE(findControl<QListWidget>(*m_workspace, u"ListView2"_qs)->count(), 3);
}

// TAbout is tested on its own. The credits scroll while it is shown, one double click pauses them
// and another resumes them, Escape leaves the dialog open, and only the OK button accepts it.
void WorkspaceTest::aboutScrollsAndClosesOnlyByOk()
{
    TAbout about;
    about.show();
    QVERIFY(about.SecretPanel1->isRunning());
    // Elements 4 to 7 of the credit lines.
    QCOMPARE(about.SecretPanel1->lines().mid(4, 4),
             (QStringList{u"ORBIKAN"_qs, QString(), u"Программа - оболочка для "_qs, u"обучающих модулей"_qs}));
    QTest::mouseDClick(about.SecretPanel1, Qt::LeftButton);
    QVERIFY(!about.SecretPanel1->isRunning());
    QTest::mouseDClick(about.SecretPanel1, Qt::LeftButton);
    QVERIFY(about.SecretPanel1->isRunning());
    QTest::keyClick(&about, Qt::Key_Escape);
    QVERIFY(about.isVisible());
    QTest::mouseClick(about.CoolBtn1, Qt::LeftButton);
    QVERIFY(!about.isVisible());
    QCOMPARE(about.result(), int(QDialog::Accepted));
}

QTEST_MAIN(WorkspaceTest)
#include "tst_tscrform.moc"
