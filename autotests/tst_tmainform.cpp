/*
 * Exercises TMainform, the window listing a module's lessons, tests, pictures and media, on a copy
 * of the sample data in a temporary home folder. initTestCase copies the data once and collects
 * every message text. init fills the Session for one user and module, then builds the TTest, the
 * ModuleViewState and the form, the later ones taking references to the earlier, and cleanup
 * destroys them in reverse. Controls are found by object name through findControl, and handlers
 * such as ListView1MouseDown or Timer1Timer are called directly rather than through input events,
 * while media calls go to RecordingMediaPlayer objects that log each call as text.
 */
#include "clock.h"
#include "cp1251.h"
#include "elidedlabel.h"
#include "findcontrol.h"
#include "imagepanel.h"
#include "lessonviewer.h"
#include "mediabuttongroup.h"
#include "mediapanel.h"
#include "messages.h"
#include "moduleviewstate.h"
#include "random.h"
#include "recordingmediaplayer.h"
#include "samplehome.h"
#include "session.h"
#include "settings.h"
#include "tmainform.h"
#include "ttest.h"

#include <QApplication>
#include <QComboBox>
#include <QDir>
#include <QLabel>
#include <QListWidget>
#include <QPushButton>
#include <QStatusBar>
#include <QTextBrowser>
#include <QToolBar>
#include <QTemporaryDir>
#include <QTest>

namespace {


// Item captions in row order, so a whole list compares in one QCOMPARE.
QStringList texts(const QListWidget *list)
{
    QStringList result;
    for (int row = 0; row < list->count(); ++row)
        result.append(list->item(row)->text());
    return result;
}

}

class MainformTest : public QObject
{
    Q_OBJECT

private:
    Session m_session;
    QTemporaryDir m_home;
    QStringList m_messages;
    SystemClock m_clock;
    SystemRandom m_random;
    // Two recorders keep the test's media calls apart from the module view's, which are the ones
    // the cases read.
    RecordingMediaPlayer m_testPlayer;
    RecordingMediaPlayer m_player;
    std::unique_ptr<TTest> m_test;
    std::unique_ptr<ModuleViewState> m_view;
    std::unique_ptr<TMainform> m_form;

    // The sample module folder in the copied home, the same path init puts into the session.
    QString modulePath() const { return m_home.path() + u"/Modules/Пример"_qs; }

private Q_SLOTS:
    void initTestCase();
    void init();
    void cleanup();
    void moduleChoiceFillsTheWindow();
    void lessonOpensAndMissingLessonIsReported();
    void pictureIsFittedIntoItsBox();
    void mediaPanelShowsAndHides();
    void refusedMediaIsReportedAndStopUncoversTheList();
    void listsKeepTheirWidthBesideTheMediaPanel();
    void exitMessageCountsTicks();
    void closeButtonEndsWithoutTheUsageMessage();
    void hintsShowTheirShortText();
    void longDescriptionIsCutWithItsWholeTextAsTooltip();
    void helpWithoutAnOpenerShowsInOurWindow_data();
    void helpWithoutAnOpenerShowsInOurWindow();
    void everyAphorismHasItsTurn();
    void refreshFindsNewFiles();
};

void MainformTest::initTestCase()
{
    // Copied once for all cases, so a case that adds a file removes it again.
    copyFolder(QStringLiteral(ORBIKAN_SAMPLE_DATA), m_home.path());
    // Returns true for each message after keeping its text.
    Messages::setObserver([this](const Messages::Message &message) {
        m_messages.append(message.text);
        return true;
    });
}

void MainformTest::init()
{
    Session &state = m_session;
    state.AppDir = m_home.path() + u'/';
    state.UserName = u"Иванов"_qs;
    state.ModuleName = u"Пример"_qs;
    state.ModulePath = modulePath();
    m_messages.clear();
    m_player.calls.clear();
    m_test = std::make_unique<TTest>(m_clock, m_random, m_testPlayer, m_session);
    m_view = std::make_unique<ModuleViewState>(m_player);
    m_form = std::make_unique<TMainform>(m_session, *m_view, *m_test);
    // Every case starts with the module chosen, which fills the lists and the status bar.
    m_form->moduleChosen(u"Пример: обыкновенные дроби"_qs);
}

void MainformTest::cleanup()
{
    m_form.reset();
    m_view.reset();
    m_test.reset();
}

void MainformTest::moduleChoiceFillsTheWindow()
{
    QCOMPARE(findControl<QLabel>(*m_form, u"StatusBar1Panel0"_qs)->text(), u"Пример: обыкновенные дроби"_qs);
    QCOMPARE(findControl<QLabel>(*m_form, u"StatusBar1Panel1"_qs)->text(), u"Пользователь: Иванов"_qs);
    // Lesson captions are file names without the .rtf extension, in name order; media captions
    // keep theirs.
    QCOMPARE(texts(findControl<QListWidget>(*m_form, u"ListView1"_qs)), (QStringList{u"Урок 1. Что такое дробь"_qs, u"Урок 2. Сложение дробей"_qs,
                                                     u"Урок 3. Сравнение дробей"_qs}));
    QCOMPARE(findControl<QListWidget>(*m_form, u"ListView3"_qs)->count(), 2);
    QCOMPARE(texts(findControl<QListWidget>(*m_form, u"ListView2"_qs)), QStringList{u"Колокольчик.wav"_qs});
    QCOMPARE(findControl<QComboBox>(*m_form, u"ComboBox1"_qs)->count(), 3);
    // No picture is chosen at first.
    QCOMPARE(findControl<QComboBox>(*m_form, u"ComboBox1"_qs)->currentIndex(), -1);
    // Six aphorisms come from the sample data, and their timer is already running.
    QCOMPARE(m_form->afors.size(), 6);
    QVERIFY(m_form->Atimer.isActive());
    QVERIFY(!m_view->lessonShown());
    QVERIFY(m_session.SettingsIni.has_value());
    QVERIFY(m_messages.isEmpty());
}

void MainformTest::lessonOpensAndMissingLessonIsReported()
{
    QListWidgetItem *lesson = findControl<QListWidget>(*m_form, u"ListView1"_qs)->item(0);
    m_form->ListView1MouseDown(lesson);
    QVERIFY(findControl<LessonViewer>(*m_form, u"RxRichEdit1"_qs)->toPlainText().contains(u"Разрежем круглый пирог"_qs));
    QVERIFY(m_view->lessonShown());
    QCOMPARE(m_view->lessonName(), lesson->text());

    lesson->setText(u"Нет такого урока"_qs); // edited in place: no file behind it
    m_form->ListView1MouseDown(lesson);
    // A missing lesson is reported once and clears the viewer, while the view keeps the name of
    // the last lesson that did open.
    QCOMPARE(m_messages.size(), 1);
    QVERIFY(m_messages[0].startsWith(u"Cannot open file "_qs));
    QVERIFY(findControl<LessonViewer>(*m_form, u"RxRichEdit1"_qs)->toPlainText().isEmpty());
    QCOMPARE(m_view->lessonName(), u"Урок 1. Что такое дробь"_qs);
}

void MainformTest::pictureIsFittedIntoItsBox()
{
    findControl<QComboBox>(*m_form, u"ComboBox1"_qs)->setCurrentIndex(0);
    m_form->ComboBox1Change(0);
    QVERIFY(m_messages.isEmpty());
    const QRect placed = findControl<QLabel>(*m_form, u"Image1"_qs)->geometry();
    const int boxWidth = findControl<ImagePanel>(*m_form, u"ImageLayer2"_qs)->width() - 10;
    // The picture box is the panel less 10 pixels across, and less the combo box and 13 pixels
    // down.
    const int boxHeight = findControl<ImagePanel>(*m_form, u"ImageLayer2"_qs)->height() - findControl<QComboBox>(*m_form, u"ComboBox1"_qs)->height() - 13;
    // The sample pictures are 640 x 480: fitted by height, centred across.
    QCOMPARE(placed.height(), boxHeight);
    // Width keeps 4:3: a box 300 high would give qRound(640 * 300 / 480) = 400.
    QCOMPARE(placed.width(), qRound(640.0 * boxHeight / 480.0));
    QCOMPARE(placed.top(), 5);
    // Centring may differ by one pixel through integer halving.
    QVERIFY(qAbs(placed.left() - (5 + (boxWidth - placed.width()) / 2)) <= 1);
    // The pixmap is scaled to the placed size, not shown at its own.
    QCOMPARE(findControl<QLabel>(*m_form, u"Image1"_qs)->pixmap().size(), placed.size());
}

void MainformTest::mediaPanelShowsAndHides()
{
    // isVisible is true only inside a shown window, so the form is shown first.
    m_form->show();
    QVERIFY(!findControl<MediaPanel>(*m_form, u"ImageLayer5"_qs)->isVisible());
    m_form->ListView2MouseDown(findControl<QListWidget>(*m_form, u"ListView2"_qs)->item(0));
    QVERIFY(findControl<MediaPanel>(*m_form, u"ImageLayer5"_qs)->isVisible());
    // A click on a media item opens that file in the module folder without playing it.
    QCOMPARE(m_player.calls, QStringList{u"open "_qs + modulePath() + u"/Колокольчик.wav"_qs});
    QTest::mouseClick(findControl<MediaPanel>(*m_form, u"ImageLayer5"_qs)->buttons()->playButton(), Qt::LeftButton);
    QTest::mouseClick(findControl<MediaPanel>(*m_form, u"ImageLayer5"_qs)->buttons()->pauseButton(), Qt::LeftButton);
    QTest::mouseClick(findControl<MediaPanel>(*m_form, u"ImageLayer5"_qs)->buttons()->stopButton(), Qt::LeftButton);
    // After the open, the buttons reach the player in order, and stop is followed by close, which
    // hides the panel.
    QCOMPARE(m_player.calls.mid(1), (QStringList{u"play"_qs, u"pause"_qs, u"stop"_qs, u"close"_qs}));
    QVERIFY(!findControl<MediaPanel>(*m_form, u"ImageLayer5"_qs)->isVisible());
    QVERIFY(m_messages.isEmpty());
}

// The panel covers the media list even for a file the media system refused, and Stop always
// uncovers the list again: there is nothing to stop, so nothing more is said.
void MainformTest::refusedMediaIsReportedAndStopUncoversTheList()
{
    m_form->show();
    m_player.refusal = u"Формат не поддерживается"_qs;
    m_form->ListView2MouseDown(findControl<QListWidget>(*m_form, u"ListView2"_qs)->item(0));
    // Cleared at once, so only this one open is refused.
    m_player.refusal.clear();
    QCOMPARE(m_messages, QStringList{u"Формат не поддерживается"_qs});
    QVERIFY(findControl<MediaPanel>(*m_form, u"ImageLayer5"_qs)->isVisible());
    m_form->VrMediaButton1Click();
    QCOMPARE(m_messages.size(), 2);
    // VrMediaButton1Click with nothing open reports notOpenMessage, while VrMediaButton3Click then
    // adds no message.
    QCOMPARE(m_messages[1], MediaPlayer::notOpenMessage());
    m_form->VrMediaButton3Click();
    QCOMPARE(m_messages.size(), 2);
    QVERIFY(!findControl<MediaPanel>(*m_form, u"ImageLayer5"_qs)->isVisible());
    QVERIFY(findControl<QListWidget>(*m_form, u"ListView2"_qs)->isVisible());
}

// The media panel takes the media list's place, not the other lists' room: every caption of the
// lesson and test lists stays whole.
void MainformTest::listsKeepTheirWidthBesideTheMediaPanel()
{
    m_form->show();
    // Widths are only final once the window is exposed and laid out.
    QVERIFY(QTest::qWaitForWindowExposed(m_form.get()));
    const QList<QListWidget *> lists{findControl<QListWidget>(*m_form, u"ListView1"_qs), findControl<QListWidget>(*m_form, u"ListView3"_qs)};
    const auto widths = [&] { return QList<int>{lists[0]->width(), lists[1]->width(), findControl<QListWidget>(*m_form, u"ListView2"_qs)->width()}; };
    const QList<int> before = widths();
    m_form->ListView2MouseDown(findControl<QListWidget>(*m_form, u"ListView2"_qs)->item(0));
    // Lets the layout settle after the panel appears.
    QCoreApplication::processEvents();
    QVERIFY(findControl<MediaPanel>(*m_form, u"ImageLayer5"_qs)->isVisible());
    QCOMPARE(widths(), before);
    // The panel takes exactly the media list's geometry.
    QCOMPARE(findControl<MediaPanel>(*m_form, u"ImageLayer5"_qs)->geometry(), findControl<QListWidget>(*m_form, u"ListView2"_qs)->geometry());
    for (QListWidget *list : lists) {
        for (int row = 0; row < list->count(); ++row) {
            const QRect item = list->visualItemRect(list->item(row));
            // Each item must lie inside the viewport and be as wide as its caption, so no caption
            // is cut.
            QVERIFY2(list->viewport()->rect().contains(item), qPrintable(list->item(row)->text()));
            QVERIFY(item.width() >= list->fontMetrics().horizontalAdvance(list->item(row)->text()));
        }
    }
    // Button geometry is relative to the buttons widget, so it is shifted by that widget's
    // position before testing it against the panel.
    for (QPushButton *button : findControl<MediaPanel>(*m_form, u"ImageLayer5"_qs)->buttons()->findChildren<QPushButton *>())
        QVERIFY(findControl<MediaPanel>(*m_form, u"ImageLayer5"_qs)->rect().contains(button->geometry().translated(findControl<MediaPanel>(*m_form, u"ImageLayer5"_qs)->buttons()->pos())));
}

void MainformTest::exitMessageCountsTicks()
{
    m_form->show();
    for (int tick = 0; tick < 75; ++tick)
        m_form->Timer1Timer();
    // Each tick also puts today's date in the third status panel.
    QCOMPARE(findControl<QLabel>(*m_form, u"StatusBar1Panel2"_qs)->text(), QDate::currentDate().toString(u"dd.MM.yyyy"));
    m_form->N9Click();
    // Each Timer1Timer call counts as one second, so 75 calls give the 75 in the message.
    QCOMPARE(m_messages, QStringList{u"Вы пользовались программой 75 сек."_qs});
    QVERIFY(!m_form->isVisible());
    // After exit no user INI is held in the session.
    QVERIFY(!m_session.UserIni.has_value());
}

// The title bar has a close button, and closing by it ends the program without the usage message.
void MainformTest::closeButtonEndsWithoutTheUsageMessage()
{
    QVERIFY(m_form->windowFlags().testFlag(Qt::WindowCloseButtonHint));
    m_form->show();
    m_form->Timer1Timer();
    QVERIFY(m_form->close());
    QVERIFY(m_messages.isEmpty());
    QVERIFY(!m_session.UserIni.has_value());
    // Neither the user nor the settings INI is held in the session afterwards.
    QVERIFY(!m_session.SettingsIni.has_value());
}

// What follows a "|" is a status line's text, which this window has not: the balloon shows the rest.
void MainformTest::hintsShowTheirShortText()
{
    QStringList hints;
    for (const QAction *action : findControl<QToolBar>(*m_form, u"SpeedBar1"_qs)->actions())
        hints.append(action->toolTip());
    QCOMPARE(hints, (QStringList{u"Поменять пользователя"_qs, u"Полноэкранный режим"_qs, u"Утилита Test Creator"_qs,
                                 u"SpeedItem9"_qs, u"Статистика - тесты"_qs, u"Обновить списки"_qs, u"О программе..."_qs,
                                 u"Помощь"_qs, u"Выход"_qs}));
}

void MainformTest::longDescriptionIsCutWithItsWholeTextAsTooltip()
{
    const QString description = u"Обыкновенные дроби: что такое дробь, как сложить дроби с разными знаменателями "
                                u"и как сравнить две дроби между собой"_qs;
    m_form->moduleChosen(description);
    m_form->show();
    QVERIFY(QTest::qWaitForWindowExposed(m_form.get()));
    // The panel is an ElidedLabel found as a QLabel, so it is cast to reach shownText.
    auto *panel = static_cast<ElidedLabel *>(findControl<QLabel>(*m_form, u"StatusBar1Panel0"_qs));
    QCOMPARE(panel->text(), description);
    QCOMPARE(panel->toolTip(), description);
    // At the designed width the panel is too narrow for this description.
    QCOMPARE(m_form->width(), int(TMainform::DesignedWidth));
    QVERIFY2(panel->shownText().endsWith(u'…'), qPrintable(panel->shownText()));
    // The shown text is the start of the description plus an ellipsis, and it fits the contents
    // rect.
    QVERIFY(description.startsWith(panel->shownText().chopped(1)));
    QVERIFY(panel->fontMetrics().horizontalAdvance(panel->shownText()) <= panel->contentsRect().width());
    QVERIFY(m_form->statusBar()->rect().contains(panel->geometry()));

    m_form->moduleChosen(u"Пример"_qs);
    // A short name is shown whole again.
    QCOMPARE(panel->shownText(), u"Пример"_qs);
}

void MainformTest::helpWithoutAnOpenerShowsInOurWindow_data()
{
    QTest::addColumn<QString>("opener");
    QTest::addColumn<QString>("help");  // the "Help" setting
    QTest::addColumn<bool>("ownWindow");
    QTest::addColumn<QStringList>("messages");
    // opener names the program that opens documents for the form: true exits with success, false
    // with failure, and a missing program cannot start.
    QTest::newRow("the desktop opens it") << u"true"_qs << u"Help\\index.html"_qs << false << QStringList();
    QTest::newRow("no application for it") << u"false"_qs << u"Help\\index.html"_qs << true << QStringList();
    QTest::newRow("no opener on this computer") << u"нет-такой-программы"_qs << u"Help\\index.html"_qs << true
                                                << QStringList();
    // With no help file a message names its native path, and no window opens.
    QTest::newRow("no help document either") << u"false"_qs << u"Help\\нет.html"_qs << false
                                             << QStringList{u"Файл справки «%1» не найден"_qs};
}

void MainformTest::helpWithoutAnOpenerShowsInOurWindow()
{
    QFETCH(QString, opener);
    QFETCH(QString, help);
    QFETCH(bool, ownWindow);
    QFETCH(QStringList, messages);
    Settings settings(m_session.AppDir);
    // Writes the Help setting in the shared settings file; the last line puts the usual value back
    // for later rows.
    settings.file().WriteString("Main", "Help", Cp1251::encode(help));
    m_form->documentOpener().setProgram(opener);
    m_form->N7Click();
    // Finds a top-level QTextBrowser, the window the form opens for help when the opener fails.
    const auto browser = [] {
        for (QWidget *window : QApplication::topLevelWidgets()) {
            if (auto *found = qobject_cast<QTextBrowser *>(window))
                return found;
        }
        return static_cast<QTextBrowser *>(nullptr);
    };
    const QString path = settings.helpPath();
    for (QString &message : messages)
        message = message.arg(QDir::toNativeSeparators(path));
    if (ownWindow) {
        QTRY_VERIFY(browser() && browser()->isVisible());
        QCOMPARE(browser()->source(), QUrl::fromLocalFile(path));
        QCOMPARE(browser()->windowTitle(), u"ORBIKAN — руководство ученика и учителя"_qs);
        QVERIFY(browser()->windowState().testFlag(Qt::WindowMaximized));
        QVERIFY(browser()->toPlainText().contains(u"Вход в программу"_qs));
        // The guide's pictures load beside it, and its links lead within it.
        QVERIFY(!browser()->loadResource(QTextDocument::ImageResource, QUrl(u"images/signin.png"_qs)).isNull());
        browser()->setSource(QUrl(u"#signin"_qs));
        QCOMPARE(browser()->source().fragment(), u"signin"_qs);
        QVERIFY(browser()->toPlainText().contains(u"Вход в программу"_qs));
    } else {
        QTRY_COMPARE(m_messages, messages);
        // Waits a while so a window opened late would still be caught.
        QTest::qWait(200);
        QVERIFY(!browser() || !browser()->isVisible());
    }
    // No further message came after the help step.
    QCOMPARE(m_messages, messages);
    settings.file().WriteString("Main", "Help", Cp1251::encode(u"Help\\index.html"_qs));
}

void MainformTest::everyAphorismHasItsTurn()
{
    m_form->afors = {u"первая"_qs, u"вторая"_qs};
    QSet<QString> shown;
    // Ticks until both texts have shown or 200 ticks pass, so the order they come in does not
    // matter.
    for (int tick = 0; tick < 200 && shown.size() < 2; ++tick) {
        m_form->AtimerTimer();
        shown.insert(findControl<QLabel>(*m_form, u"apole"_qs)->text());
    }
    QCOMPARE(shown, (QSet<QString>{u"первая"_qs, u"вторая"_qs}));
    m_form->afors.clear();
    // With no aphorisms a tick empties the label.
    m_form->AtimerTimer();
    QCOMPARE(findControl<QLabel>(*m_form, u"apole"_qs)->text(), QString());
}

void MainformTest::refreshFindsNewFiles()
{
    // An empty .rtf file is enough to be listed after a refresh.
    QFile(modulePath() + u"/Урок 0. Новый.rtf"_qs).open(QIODevice::WriteOnly);
    m_form->SpeedItem8Click();
    // In name order the new lesson comes first.
    QCOMPARE(findControl<QListWidget>(*m_form, u"ListView1"_qs)->item(0)->text(), u"Урок 0. Новый"_qs);
    QCOMPARE(findControl<QComboBox>(*m_form, u"ComboBox1"_qs)->count(), 3);
    // Removed so the shared copy stays as initTestCase left it.
    QFile::remove(modulePath() + u"/Урок 0. Новый.rtf"_qs);
}

// A widget application, since the form and its controls are widgets.
QTEST_MAIN(MainformTest)
#include "tst_tmainform.moc"
