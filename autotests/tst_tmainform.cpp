#include "appstate.h"
#include "clock.h"
#include "imagepanel.h"
#include "lessonviewer.h"
#include "mediabuttongroup.h"
#include "messages.h"
#include "random.h"
#include "recordingmediaplayer.h"
#include "samplehome.h"
#include "tmainform.h"
#include "ttest.h"

#include <QComboBox>
#include <QDir>
#include <QLabel>
#include <QListWidget>
#include <QPushButton>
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
    void refusedMediaKeepsThePanel();
    void exitMessageCountsTicks();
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

void MainformTest::refusedMediaKeepsThePanel()
{
    m_form->show();
    m_player.refusal = u"Формат не поддерживается"_qs;
    m_form->ListView2MouseDown(m_form->ListView2->item(0));
    m_player.refusal.clear();
    QCOMPARE(m_messages, QStringList{u"Формат не поддерживается"_qs});
    QVERIFY(m_form->ImageLayer5->isVisible());
    m_form->VrMediaButton3Click();
    QCOMPARE(m_messages.size(), 2);
    QCOMPARE(m_messages[1], MediaPlayer::notOpenMessage());
    QVERIFY(m_form->ImageLayer5->isVisible());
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
