// The windows of a learner's and a teacher's road on the sample installation, saved as the pictures
// of the user guide: guidedemo <folder> [<installation folder>] (DemoHome). Run on a virtual screen
// by scripts/screenshot-guide.sh.

#include "camera.h"
#include "clock.h"
#include "demohome.h"
#include "findcontrol.h"
#include "installation.h"
#include "lessonviewer.h"
#include "messages.h"
#include "moduleviewstate.h"
#include "random.h"
#include "samplehome.h"
#include "session.h"
#include "systemmediaplayer.h"
#include "tdialog.h"
#include "tmainform.h"
#include "tmform.h"
#include "tokrightdlg.h"
#include "tscrform.h"
#include "ttcreatorform.h"
#include "ttest.h"
#include "tuser.h"
#include "variantrows.h"

#include <QApplication>
#include <QComboBox>
#include <QDir>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QScreen>
#include <QScrollBar>
#include <QTemporaryDir>
#include <QTest>
#include <QTreeWidget>

#include <cstdio>

namespace {

const QString sampleModule = u"Пример"_qs;

// setCurrentIndex alone does not emit activated, which Qt emits only for a user's pick; emitting
// it makes the window react as to a real choice. Text that is not found gives index -1, and
// activated(-1).
void choose(QComboBox *box, const QString &text)
{
    box->setCurrentIndex(box->findText(text));
    Q_EMIT box->activated(box->currentIndex());
}

// A real mouse click at the centre of the row's rectangle, so the list's own mouse handling runs;
// the row must exist.
void click(QListWidget *list, int row)
{
    QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, list->visualItemRect(list->item(row)).center());
}

// Each window is shown and left to settle before the boxes are set, then Camera::shoot waits again
// before grabbing. The class box is set before the surname box.
void signIn(Camera &camera, Session &session)
{
    TUser window(session);
    window.show();
    QTest::qWait(Camera::SettleMillis);
    choose(window.findChild<QComboBox *>(u"ComboBox2"_qs), u"7А"_qs);
    choose(window.findChild<QComboBox *>(u"ComboBox1"_qs), u"Иванов"_qs);
    camera.shoot(window, u"signin"_qs);

    // The new-learner dialog is built over the sign-in window on the same session, filled in and
    // pictured. It is never executed or accepted.
    SignInFlow flow(session);
    TOKRightDlg newLearner(flow, runModally, &window);
    newLearner.findChild<QLineEdit *>(u"Edit1"_qs)->setText(u"Петрова"_qs);
    newLearner.findChild<QLineEdit *>(u"Edit2"_qs)->setText(u"7Б"_qs);
    camera.shoot(newLearner, u"newlearner"_qs);
}

void chooseModule(Camera &camera, Session &session)
{
    // The callback given does nothing. The first module is clicked so that the picture shows a
    // selected module and what goes with it.
    TMform window(session, [](const QString &) {});
    window.show();
    QTest::qWait(Camera::SettleMillis);
    auto *modules = window.findChild<QListWidget *>(u"Modules"_qs);
    click(modules, 0);
    camera.shoot(window, u"modules"_qs);
}

// The main window with the first lesson and picture open, then the same work in full screen.
void work(Camera &camera, ModuleViewState &view, TMainform &mainform, TTest &test)
{
    // The handlers are called directly, in the order a user's clicks and the timers would call
    // them, so the picture does not hang on timer intervals.
    mainform.moduleChosen(u"Пример: обыкновенные дроби"_qs);
    auto *lessons = findControl<QListWidget>(mainform, u"ListView1"_qs);
    mainform.ListView1MouseDown(lessons->item(0));
    lessons->setCurrentRow(0);
    findControl<QComboBox>(mainform, u"ComboBox1"_qs)->setCurrentIndex(0);
    mainform.ComboBox1Change(0);
    mainform.AtimerTimer();
    mainform.Timer1Timer();
    mainform.show();
    // After show, the lesson text is scrolled back to its top, so the picture starts at the text's
    // beginning.
    findControl<LessonViewer>(mainform, u"RxRichEdit1"_qs)->verticalScrollBar()->setValue(0);
    camera.shoot(mainform, u"mainwindow"_qs);

    // The workspace shares the view state and test with the main window. It is hidden after its
    // picture so that it covers none of the later windows.
    TScrForm workspace(view, test);
    workspace.enterFromMainWindow(mainform.screen());
    camera.shoot(workspace, u"workspace"_qs);
    workspace.hide();
}

// The first question with an answer chosen, then the result once every question is answered.
void takeTest(Camera &camera, const Session &session, TTest &test)
{
    test.setTest(session.ModulePath + u"/Tests/Дроби.ini"_qs, false);
    // The test window takes the whole screen. The first OK click starts the run, then the third
    // row is chosen and the timer handler is called 14 times before the picture.
    test.setGeometry(test.screen()->geometry());
    test.show();
    auto *ok = findControl<QPushButton>(test, u"CoolBtn1"_qs);
    auto *rows = findControl<VariantRows>(test, u"variantRows"_qs);
    ok->click();
    rows->click(2);
    for (int second = 0; second < 14; ++second)
        test.Timer2Timer();
    camera.shoot(test, u"test"_qs);
    // The second row is answered and OK pressed until OK's "tag" property reads
    // RunState::Finished. The 100-press bound keeps a run that never finishes from hanging the
    // demo.
    for (int question = 0; question < 100 && ok->property("tag").toInt() != int(RunState::Finished); ++question) {
        rows->click(1);
        ok->click();
    }
    camera.shoot(test, u"testresult"_qs);
    ok->click();
}

void writeTests(Camera &camera, const QString &testPath)
{
    TTcreatorform creator;
    creator.resize(760, 560);
    creator.show();
    // The chooser returns testPath, so action N3 opens that test without a file dialog.
    creator.setFileChooser([testPath](QWidget *) { return testPath; });
    findControl<QAction>(creator, u"N3"_qs)->trigger();
    findControl<QTreeWidget>(creator, u"RzTreeView1"_qs)->expandAll();
    // value(0) gives null when no item matches, and the guard below then skips the click.
    QTreeWidgetItem *question = findControl<QTreeWidget>(creator, u"RzTreeView1"_qs)->findItems(u"Вопрос 1"_qs, Qt::MatchExactly).value(0);
    if (question && question->childCount() > 0) {
        QTreeWidgetItem *text = question->child(0);
        findControl<QTreeWidget>(creator, u"RzTreeView1"_qs)->scrollToItem(question);
        QTest::mouseClick(findControl<QTreeWidget>(creator, u"RzTreeView1"_qs)->viewport(), Qt::LeftButton, {},
                          findControl<QTreeWidget>(creator, u"RzTreeView1"_qs)->visualItemRect(text).center());
    }
    camera.shoot(creator, u"creator"_qs);

    const QString folder = QFileInfo(testPath).absolutePath();
    // The new-test dialog gets a do-nothing callback and a fixed folder. It is pictured with a
    // name typed in, then rejected.
    TDialog newTest([](const QString &) {}, &creator);
    newTest.setFolderChooser([folder](QWidget *) { return folder; });
    newTest.show();
    newTest.Edit1->setText(u"Проценты"_qs);
    camera.shoot(newTest, u"newtest"_qs);
    newTest.reject();

    // A small bank in GIFT brought in through "Импорт вопросов…", and the report on it.
    QTemporaryDir banks;
    const QString bank = banks.filePath(u"Доли.gift"_qs);
    QFile file(bank);
    file.open(QIODevice::WriteOnly);
    file.write(u"::Половина::Какая дробь равна половине?{=2/4 ~2/3 ~1/3}\n\n"
               u"Четверть пирога больше трети.{F}\n\n"
               u"Сколько процентов в одной четверти?{#25}\n\n"
               u"Какая часть круга закрашена, если закрашены 3 из 4 долей?{=три четверти ~%50%две трети ~одна четверть}\n"_qs.toUtf8());
    file.close();
    creator.setBankChooser([bank](QWidget *) { return bank; });
    creator.setFolderChooser([folder](QWidget *) { return folder; });
    // Stands in for running dialogs modally: a TDialog has RzButton1 clicked, and any other
    // dialog, here the import report, is pictured and accepted. The import then goes on with
    // dialog.result().
    creator.setDialogRunner([&camera](QDialog &dialog) {
        dialog.show();
        if (auto *newTest = qobject_cast<TDialog *>(&dialog)) {
            newTest->RzButton1->click();
        } else {
            camera.shoot(dialog, u"importreport"_qs);
            dialog.accept();
        }
        return dialog.result();
    });
    creator.findChild<QAction *>(u"importQuestions"_qs)->trigger();
}

}

// Exit code 2 for a wrong argument count, 1 when any picture could not be saved, 0 otherwise.
int main(int argc, char *argv[])
{
    QApplication application(argc, argv);
    if (argc != 2 && argc != 3) {
        std::fprintf(stderr, "usage: guidedemo <folder> [<installation folder>]\n");
        return 2;
    }
    Camera camera(QString::fromLocal8Bit(argv[1]));
    // Messages go to stderr, and the observer returns true for each one.
    Messages::setObserver([](const Messages::Message &message) {
        std::fprintf(stderr, "message: %s\n", qPrintable(message.text));
        return true;
    });

    const DemoHome home(argc == 3 ? argv[2] : nullptr);
    // The sample data is copied into the home and ORBIKAN_HOME is set before the session takes
    // Installation::folder().
    copyFolder(QStringLiteral(ORBIKAN_SAMPLE_DATA), home.path());
    qputenv("ORBIKAN_HOME", QFile::encodeName(home.path()));
    Session state;
    state.AppDir = Installation::folder();

    signIn(camera, state);
    chooseModule(camera, state);

    // The learner and module are set only after sign-in and the module chooser, so those two
    // windows are pictured on the session as it first was.
    state.UserName = u"Иванов"_qs;
    state.UserIni.emplace(state.AppDir + u"Users/7А/Иванов.ini"_qs);
    state.ModuleName = sampleModule;
    state.ModulePath = state.AppDir + u"Modules/"_qs + sampleModule;
    SystemClock clock;
    SystemRandom random;
    SystemMediaPlayer mainPlayer;
    SystemMediaPlayer testPlayer;
    TTest test(clock, random, testPlayer, state);
    ModuleViewState view(mainPlayer);
    TMainform mainform(state, view, test);
    work(camera, view, mainform, test);
    takeTest(camera, state, test);

    writeTests(camera, state.ModulePath + u"/Tests/Дроби.ini"_qs);
    return camera.failed() ? 1 : 0;
}
