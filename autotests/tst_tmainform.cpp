#include "appstate.h"
#include "clock.h"
#include "cp1251.h"
#include "elidedlabel.h"
#include "imagepanel.h"
#include "mediapanel.h"
#include "lessonviewer.h"
#include "mediabuttongroup.h"
#include "messages.h"
#include "random.h"
#include "recordingmediaplayer.h"
#include "samplehome.h"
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
    QTemporaryDir m_home;
    QStringList m_messages;
    SystemClock m_clock;
    SystemRandom m_random;
    RecordingMediaPlayer m_testPlayer;
    RecordingMediaPlayer m_player;
    std::unique_ptr<TTest> m_test;
    std::unique_ptr<TMainform> m_form;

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
    copyFolder(QStringLiteral(ORBIKAN_SAMPLE_DATA), m_home.path());
    Messages::setObserver([this](const Messages::Message &message) {
        m_messages.append(message.text);
        return true;
    });
}

void MainformTest::init()
{
    AppState &state = AppState::instance();
    state.AppDir = m_home.path() + u'/';
    state.UserName = u"Иванов"_qs;
    state.ModuleName = u"Пример"_qs;
    state.ModulePath = modulePath();
    m_messages.clear();
    m_player.calls.clear();
    m_test = std::make_unique<TTest>(m_clock, m_random, m_testPlayer);
    m_form = std::make_unique<TMainform>(m_player, *m_test);
    m_form->moduleChosen(u"Пример: обыкновенные дроби"_qs);
}

void MainformTest::cleanup()
{
    m_form.reset();
    m_test.reset();
}

void MainformTest::moduleChoiceFillsTheWindow()
{
    QCOMPARE(m_form->StatusBar1[0]->text(), u"Пример: обыкновенные дроби"_qs);
    QCOMPARE(m_form->StatusBar1[1]->text(), u"Пользователь: Иванов"_qs);
    QCOMPARE(texts(m_form->ListView1), (QStringList{u"Урок 1. Что такое дробь"_qs, u"Урок 2. Сложение дробей"_qs,
                                                     u"Урок 3. Сравнение дробей"_qs}));
    QCOMPARE(m_form->ListView3->count(), 2);
    QCOMPARE(texts(m_form->ListView2), QStringList{u"Колокольчик.wav"_qs});
    QCOMPARE(m_form->ComboBox1->count(), 3);
    QCOMPARE(m_form->ComboBox1->currentIndex(), -1);
    QCOMPARE(m_form->afors.size(), 6);
    QVERIFY(m_form->Atimer.isActive());
    QVERIFY(!AppState::instance().LessonShown);
    QVERIFY(AppState::instance().SettingsIni.has_value());
    QVERIFY(m_messages.isEmpty());
}

void MainformTest::lessonOpensAndMissingLessonIsReported()
{
    QListWidgetItem *lesson = m_form->ListView1->item(0);
    m_form->ListView1MouseDown(lesson);
    QVERIFY(m_form->RxRichEdit1->toPlainText().contains(u"Разрежем круглый пирог"_qs));
    QVERIFY(AppState::instance().LessonShown);
    QCOMPARE(AppState::instance().LessonName, lesson->text());

    lesson->setText(u"Нет такого урока"_qs); // edited in place: no file behind it
    m_form->ListView1MouseDown(lesson);
    QCOMPARE(m_messages.size(), 1);
    QVERIFY(m_messages[0].startsWith(u"Cannot open file "_qs));
    QVERIFY(m_form->RxRichEdit1->toPlainText().isEmpty());
    QCOMPARE(AppState::instance().LessonName, u"Урок 1. Что такое дробь"_qs);
}

void MainformTest::pictureIsFittedIntoItsBox()
{
    m_form->ComboBox1->setCurrentIndex(0);
    m_form->ComboBox1Change(0);
    QVERIFY(m_messages.isEmpty());
    const QRect placed = m_form->Image1->geometry();
    const int boxWidth = m_form->ImageLayer2->width() - 10;
    const int boxHeight = m_form->ImageLayer2->height() - m_form->ComboBox1->height() - 13;
    // The sample pictures are 640 x 480: fitted by height, centred across.
    QCOMPARE(placed.height(), boxHeight);
    QCOMPARE(placed.width(), qRound(640.0 * boxHeight / 480.0));
    QCOMPARE(placed.top(), 5);
    QVERIFY(qAbs(placed.left() - (5 + (boxWidth - placed.width()) / 2)) <= 1);
    QCOMPARE(m_form->Image1->pixmap().size(), placed.size());
}

void MainformTest::mediaPanelShowsAndHides()
{
    m_form->show();
    QVERIFY(!m_form->ImageLayer5->isVisible());
    m_form->ListView2MouseDown(m_form->ListView2->item(0));
    QVERIFY(m_form->ImageLayer5->isVisible());
    QCOMPARE(m_player.calls, QStringList{u"open "_qs + modulePath() + u"/Колокольчик.wav"_qs});
    QTest::mouseClick(m_form->mediaButtons->playButton(), Qt::LeftButton);
    QTest::mouseClick(m_form->mediaButtons->pauseButton(), Qt::LeftButton);
    QTest::mouseClick(m_form->mediaButtons->stopButton(), Qt::LeftButton);
    QCOMPARE(m_player.calls.mid(1), (QStringList{u"play"_qs, u"pause"_qs, u"stop"_qs, u"close"_qs}));
    QVERIFY(!m_form->ImageLayer5->isVisible());
    QVERIFY(m_messages.isEmpty());
}

// The panel covers the media list even for a file the media system refused, and Stop always
// uncovers the list again: there is nothing to stop, so nothing more is said.
void MainformTest::refusedMediaIsReportedAndStopUncoversTheList()
{
    m_form->show();
    m_player.refusal = u"Формат не поддерживается"_qs;
    m_form->ListView2MouseDown(m_form->ListView2->item(0));
    m_player.refusal.clear();
    QCOMPARE(m_messages, QStringList{u"Формат не поддерживается"_qs});
    QVERIFY(m_form->ImageLayer5->isVisible());
    m_form->VrMediaButton1Click();
    QCOMPARE(m_messages.size(), 2);
    QCOMPARE(m_messages[1], MediaPlayer::notOpenMessage());
    m_form->VrMediaButton3Click();
    QCOMPARE(m_messages.size(), 2);
    QVERIFY(!m_form->ImageLayer5->isVisible());
    QVERIFY(m_form->ListView2->isVisible());
}

// The media panel takes the media list's place, not the other lists' room: every caption of the
// lesson and test lists stays whole.
void MainformTest::listsKeepTheirWidthBesideTheMediaPanel()
{
    m_form->show();
    QVERIFY(QTest::qWaitForWindowExposed(m_form.get()));
    const QList<QListWidget *> lists{m_form->ListView1, m_form->ListView3};
    const auto widths = [&] { return QList<int>{lists[0]->width(), lists[1]->width(), m_form->ListView2->width()}; };
    const QList<int> before = widths();
    m_form->ListView2MouseDown(m_form->ListView2->item(0));
    QCoreApplication::processEvents();
    QVERIFY(m_form->ImageLayer5->isVisible());
    QCOMPARE(widths(), before);
    QCOMPARE(m_form->ImageLayer5->geometry(), m_form->ListView2->geometry());
    for (QListWidget *list : lists) {
        for (int row = 0; row < list->count(); ++row) {
            const QRect item = list->visualItemRect(list->item(row));
            QVERIFY2(list->viewport()->rect().contains(item), qPrintable(list->item(row)->text()));
            QVERIFY(item.width() >= list->fontMetrics().horizontalAdvance(list->item(row)->text()));
        }
    }
    for (QPushButton *button : m_form->mediaButtons->findChildren<QPushButton *>())
        QVERIFY(m_form->ImageLayer5->rect().contains(button->geometry().translated(m_form->mediaButtons->pos())));
}

void MainformTest::exitMessageCountsTicks()
{
    m_form->show();
    for (int tick = 0; tick < 75; ++tick)
        m_form->Timer1Timer();
    QCOMPARE(m_form->StatusBar1[2]->text(), QDate::currentDate().toString(u"dd.MM.yyyy"));
    m_form->N9Click();
    QCOMPARE(m_messages, QStringList{u"Вы пользовались программой 75 сек."_qs});
    QVERIFY(!m_form->isVisible());
    QVERIFY(!AppState::instance().UserIni.has_value());
}

// The title bar has a close button, and closing by it ends the program without the usage message.
void MainformTest::closeButtonEndsWithoutTheUsageMessage()
{
    QVERIFY(m_form->windowFlags().testFlag(Qt::WindowCloseButtonHint));
    m_form->show();
    m_form->Timer1Timer();
    QVERIFY(m_form->close());
    QVERIFY(m_messages.isEmpty());
    QVERIFY(!AppState::instance().UserIni.has_value());
    QVERIFY(!AppState::instance().SettingsIni.has_value());
}

// What follows a "|" is a status line's text, which this window has not: the balloon shows the rest.
void MainformTest::hintsShowTheirShortText()
{
    QStringList hints;
    for (const QAction *action : m_form->SpeedBar1->actions())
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
    auto *panel = static_cast<ElidedLabel *>(m_form->StatusBar1[0]);
    QCOMPARE(panel->text(), description);
    QCOMPARE(panel->toolTip(), description);
    QCOMPARE(m_form->width(), int(TMainform::DesignedWidth));
    QVERIFY2(panel->shownText().endsWith(u'…'), qPrintable(panel->shownText()));
    QVERIFY(description.startsWith(panel->shownText().chopped(1)));
    QVERIFY(panel->fontMetrics().horizontalAdvance(panel->shownText()) <= panel->contentsRect().width());
    QVERIFY(m_form->statusBar()->rect().contains(panel->geometry()));

    m_form->moduleChosen(u"Пример"_qs);
    QCOMPARE(panel->shownText(), u"Пример"_qs);
}

void MainformTest::helpWithoutAnOpenerShowsInOurWindow_data()
{
    QTest::addColumn<QString>("opener");
    QTest::addColumn<QString>("help");  // the "Help" setting
    QTest::addColumn<bool>("ownWindow");
    QTest::addColumn<QStringList>("messages");
    QTest::newRow("the desktop opens it") << u"true"_qs << u"Help\\index.html"_qs << false << QStringList();
    QTest::newRow("no application for it") << u"false"_qs << u"Help\\index.html"_qs << true << QStringList();
    QTest::newRow("no opener on this computer") << u"нет-такой-программы"_qs << u"Help\\index.html"_qs << true
                                                << QStringList();
    QTest::newRow("no help document either") << u"false"_qs << u"Help\\нет.html"_qs << false
                                             << QStringList{u"Файл справки «%1» не найден"_qs};
}

void MainformTest::helpWithoutAnOpenerShowsInOurWindow()
{
    QFETCH(QString, opener);
    QFETCH(QString, help);
    QFETCH(bool, ownWindow);
    QFETCH(QStringList, messages);
    Settings settings(AppState::instance().AppDir);
    settings.file().WriteString("Main", "Help", Cp1251::encode(help));
    m_form->documentOpener().setProgram(opener);
    m_form->N7Click();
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
        QTest::qWait(200);
        QVERIFY(!browser() || !browser()->isVisible());
    }
    QCOMPARE(m_messages, messages);
    settings.file().WriteString("Main", "Help", Cp1251::encode(u"Help\\index.html"_qs));
}

void MainformTest::everyAphorismHasItsTurn()
{
    m_form->afors = {u"первая"_qs, u"вторая"_qs};
    QSet<QString> shown;
    for (int tick = 0; tick < 200 && shown.size() < 2; ++tick) {
        m_form->AtimerTimer();
        shown.insert(m_form->apole->text());
    }
    QCOMPARE(shown, (QSet<QString>{u"первая"_qs, u"вторая"_qs}));
    m_form->afors.clear();
    m_form->AtimerTimer();
    QCOMPARE(m_form->apole->text(), QString());
}

void MainformTest::refreshFindsNewFiles()
{
    QFile(modulePath() + u"/Урок 0. Новый.rtf"_qs).open(QIODevice::WriteOnly);
    m_form->SpeedItem8Click();
    QCOMPARE(m_form->ListView1->item(0)->text(), u"Урок 0. Новый"_qs);
    QCOMPARE(m_form->ComboBox1->count(), 3);
    QFile::remove(modulePath() + u"/Урок 0. Новый.rtf"_qs);
}

QTEST_MAIN(MainformTest)
#include "tst_tmainform.moc"
