#include "appstate.h"
#include "collapsiblesplitter.h"
#include "creditspanel.h"
#include "imagepanel.h"
#include "mediapanel.h"
#include "lessonviewer.h"
#include "messages.h"
#include "random.h"
#include "recordingmediaplayer.h"
#include "samplehome.h"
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
    QTemporaryDir m_home;
    QStringList m_messages;
    SystemClock m_clock;
    SystemRandom m_random;
    RecordingMediaPlayer m_testPlayer;
    RecordingMediaPlayer m_player;
    std::unique_ptr<TTest> m_test;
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
    copyFolder(QStringLiteral(ORBIKAN_SAMPLE_DATA), m_home.path());
    Messages::setObserver([this](const Messages::Message &message) {
        m_messages.append(message.text);
        return true;
    });
}

void WorkspaceTest::init()
{
    AppState &state = AppState::instance();
    state = AppState();
    state.AppDir = m_home.path() + u'/';
    state.UserName = u"Иванов"_qs;
    state.ModuleName = u"Пример"_qs;
    state.ModulePath = m_home.path() + u"/Modules/Пример"_qs;
    m_messages.clear();
    m_player.calls.clear();
    m_test = std::make_unique<TTest>(m_clock, m_random, m_testPlayer);
    m_main = std::make_unique<TMainform>(m_player, *m_test);
    m_workspace = std::make_unique<TScrForm>(*m_main, *m_test);
    TScrForm *workspace = m_workspace.get();
    TMainform::Commands commands;
    commands.fullScreen = [workspace] { workspace->enterFromMainWindow(); };
    commands.listsRefreshed = [workspace](const CatalogueLists &lists) { workspace->copyLists(lists); };
    commands.mediaOpened = [workspace] { workspace->setMediaPanelShown(true); };
    commands.mediaClosed = [workspace] { workspace->setMediaPanelShown(false); };
    m_main->setCommands(commands);
    m_main->moduleChosen(u"Пример"_qs);
    m_main->show();
}

void WorkspaceTest::cleanup()
{
    m_workspace.reset();
    m_main.reset();
    m_test.reset();
    Taskbar::show();
}

void WorkspaceTest::switchCopiesTheViewOver()
{
    m_main->ListView1MouseDown(m_main->ListView1->item(1));
    m_main->ListView1->setCurrentRow(1);
    m_main->ComboBox1->setCurrentIndex(2);
    m_main->showPicture(2);
    m_main->N12Click();

    QVERIFY(m_workspace->isVisible());
    QVERIFY(Taskbar::isHidden());
    QVERIFY(m_workspace->RxRichEdit1->toPlainText().contains(u"Сложение дробей"_qs));
    QCOMPARE(m_workspace->ListView1->count(), 3);
    QCOMPARE(m_workspace->ListView1->currentRow(), 1);
    QCOMPARE(m_workspace->ListView2->count(), 2); // tests here, media in ListView3
    QCOMPARE(m_workspace->ListView3->item(0)->text(), u"Колокольчик.wav"_qs);
    QCOMPARE(m_workspace->ComboBox1->count(), 3);
    QCOMPARE(m_workspace->ComboBox1->currentIndex(), 2);
    QVERIFY(!m_workspace->Image1->pixmap().isNull());
    QVERIFY(m_messages.isEmpty());
}

void WorkspaceTest::roundTripCarriesLessonAndPicture()
{
    m_main->N12Click();
    m_workspace->ListView1MouseDown(m_workspace->ListView1->item(2));
    m_workspace->ListView1->setCurrentRow(2);
    m_workspace->ComboBox1->setCurrentIndex(1);
    m_workspace->ComboBox1Change(1);
    QVERIFY(AppState::instance().WorkspacePictureShown);

    m_workspace->SpeedItem4Click();
    QVERIFY(!m_workspace->isVisible());
    QVERIFY(!Taskbar::isHidden());
    QVERIFY(m_main->isVisible());
    QCOMPARE(AppState::instance().LessonName, u"Урок 3. Сравнение дробей"_qs);
    QVERIFY(m_main->RxRichEdit1->toPlainText().contains(u"Сравнение дробей"_qs));
    QCOMPARE(m_main->ListView1->currentRow(), 2);
    QCOMPARE(m_main->ComboBox1->currentIndex(), 1);
    const QRect placed = m_main->Image1->geometry();
    QCOMPARE(placed.top(), 5);
    QCOMPARE(placed.height(), m_main->ImageLayer2->height() - m_main->ComboBox1->height() - 13);
    QVERIFY(!m_main->Image1->pixmap().isNull());
}

void WorkspaceTest::resizeRefitsOnlyPicturesPickedHere()
{
    m_main->ComboBox1->setCurrentIndex(0);
    m_main->showPicture(0);
    m_main->N12Click();
    QTest::qWait(1);
    const QRect cameOver = m_workspace->Image1->geometry();
    QList<int> sizes = m_workspace->Panel1->sizes();
    m_workspace->Panel1->setSizes({sizes[0] + 100, sizes[1] - 100});
    QCoreApplication::processEvents();
    QCOMPARE(m_workspace->Image1->geometry(), cameOver);

    m_workspace->ComboBox1Change(0);
    const QRect picked = m_workspace->Image1->geometry();
    sizes = m_workspace->Panel1->sizes();
    m_workspace->Panel1->setSizes({sizes[0] + 100, sizes[1] - 100});
    QTRY_VERIFY(m_workspace->Image1->geometry() != picked);
    QCOMPARE(m_workspace->ComboBox1->width(), m_workspace->Panel3->width());
}

void WorkspaceTest::mediaOpenedBeforeThePanels()
{
    m_main->N12Click();
    m_player.refusal = u"Нет звука"_qs;
    m_workspace->ListView3MouseDown(m_workspace->ListView3->item(0));
    QCOMPARE(m_messages, QStringList{u"Нет звука"_qs});
    QVERIFY(!m_workspace->ImageLayer5->isVisible());
    QVERIFY(!m_main->ImageLayer5->isVisible());

    m_player.refusal.clear();
    m_workspace->ListView3MouseDown(m_workspace->ListView3->item(0));
    QVERIFY(m_workspace->ImageLayer5->isVisible());
    QVERIFY(m_main->ImageLayer5->isVisible());
    m_workspace->VrMediaButton1Click();
    m_workspace->VrMediaButton3Click();
    QVERIFY(!m_workspace->ImageLayer5->isVisible());
    QVERIFY(!m_main->ImageLayer5->isVisible());
    QCOMPARE(m_player.calls.mid(m_player.calls.size() - 3), (QStringList{u"play"_qs, u"stop"_qs, u"close"_qs}));
}

void WorkspaceTest::exitWithoutUsageMessage()
{
    m_main->N12Click();
    m_workspace->SpeedItem3Click0();
    QVERIFY(!m_main->isVisible());
    QVERIFY(m_messages.isEmpty());
}

void WorkspaceTest::buttonHints()
{
    QStringList hints;
    for (const QToolButton *button : m_workspace->speedItems)
        hints.append(button->toolTip());
    QCOMPARE(hints, (QStringList{u"Поменять пользователя"_qs, u"Полноэкранный режим"_qs, u"Утилита Test Creator"_qs,
                                 u"SpeedItem9"_qs, u"Статистика - тесты"_qs, u"обновить списки"_qs, u"О программе..."_qs,
                                 u"Помощь"_qs, u"Выход"_qs}));
}

// With no application for it, the help comes up in our own window, not maximised from here.
void WorkspaceTest::helpInANormalWindow()
{
    m_main->N12Click();
    m_main->documentOpener().setProgram(u"false"_qs);
    m_workspace->SpeedItem7Click();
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
    const QString added = AppState::instance().ModulePath + u"/Tests/Новый тест.ini"_qs;
    QFile(added).open(QIODevice::WriteOnly);
    m_workspace->SpeedItem8Click();
    QFile::remove(added);
    QCOMPARE(m_main->ListView3->count(), 3);
    QCOMPARE(m_workspace->ListView2->count(), 3);
}

void WorkspaceTest::aboutScrollsAndClosesOnlyByOk()
{
    TAbout about;
    about.show();
    QVERIFY(about.SecretPanel1->isRunning());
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
