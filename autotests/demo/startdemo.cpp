// A learner's first minutes on a fresh installation, saved as pictures of the whole screen: the
// first-run greeting over the sign-in, the sign-in once it is answered, the module chooser with a
// long description, and the main window and the workspace with the media panel beside the lists.
// startdemo <folder>; run on a virtual screen by scripts/screenshot-start.sh.

#include "camera.h"
#include "clock.h"
#include "findcontrol.h"
#include "installation.h"
#include "messages.h"
#include "moduleviewstate.h"
#include "random.h"
#include "recordingmediaplayer.h"
#include "samplehome.h"
#include "session.h"
#include "tmainform.h"
#include "tmform.h"
#include "tscrform.h"
#include "ttest.h"
#include "tuser.h"

#include <QApplication>
#include <QComboBox>
#include <QDir>
#include <QListWidget>
#include <QMessageBox>
#include <QPushButton>
#include <QScreen>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>

#include <cstdio>

namespace {

const QString longDescription = u"Обыкновенные дроби: что такое дробь, как сложить дроби с разными "
                                u"знаменателями и как сравнить две дроби между собой"_qs;

// The real sign-in window, run as the program runs it: the greeting is a real message box.
void firstRun(Camera &camera, Session &session)
{
    TUser window(session);
    bool greeted = false;
    QTimer answerer;
    QObject::connect(&answerer, &QTimer::timeout, [&] {
        QWidget *modal = QApplication::activeModalWidget();
        if (auto *box = qobject_cast<QMessageBox *>(modal)) {
            answerer.stop();
            camera.shootScreen(u"firstrun-greeting"_qs);
            greeted = true;
            box->button(QMessageBox::Ok)->click();
            answerer.start();
        } else if (modal == &window && greeted) {
            answerer.stop();
            camera.shootScreen(u"firstrun-signin"_qs);
            window.findChild<QPushButton *>(u"exitButton"_qs)->click();
        }
    });
    answerer.start(100);
    window.exec();
}

void chooseModule(Camera &camera, Session &session)
{
    TMform window(session, [](const QString &) {});
    window.show();
    QTest::qWait(Camera::SettleMillis);
    auto *modules = window.findChild<QListWidget *>(u"Modules"_qs);
    const QListWidgetItem *module = modules->findItems(u"Пример"_qs, Qt::MatchExactly).value(0);
    QTest::mouseClick(modules->viewport(), Qt::LeftButton, {}, modules->visualItemRect(module).center());
    camera.shootScreen(u"chooser-long-description"_qs);
}

void playMedia(Camera &camera, ModuleViewState &view, TMainform &mainform, TTest &test)
{
    TScrForm workspace(view, test);
    mainform.moduleChosen(longDescription);
    mainform.Timer1Timer();
    mainform.show();
    QTest::qWait(Camera::SettleMillis);
    mainform.ListView2MouseDown(findControl<QListWidget>(mainform, u"ListView2"_qs)->item(0));
    camera.shootScreen(u"mainwindow-media"_qs);

    workspace.enterFromMainWindow(mainform.screen());
    camera.shootScreen(u"workspace-media"_qs);
    workspace.hide();
}

}

int main(int argc, char *argv[])
{
    QApplication application(argc, argv);
    if (argc != 2) {
        std::fprintf(stderr, "usage: startdemo <folder>\n");
        return 2;
    }
    Camera camera(QString::fromLocal8Bit(argv[1]));

    QTemporaryDir home;
    copyFolder(QStringLiteral(ORBIKAN_SAMPLE_DATA), home.path());
    QFile info(home.filePath(u"Modules/Пример/Info.txt"_qs));
    if (!info.open(QIODevice::WriteOnly) || info.write(longDescription.toUtf8()) < 0)
        return 1;
    info.close();
    qputenv("ORBIKAN_HOME", QFile::encodeName(home.path()));
    Session state;
    state.AppDir = Installation::folder();

    firstRun(camera, state);
    Messages::setObserver([](const Messages::Message &message) {
        std::fprintf(stderr, "message: %s\n", qPrintable(message.text));
        return true;
    });
    chooseModule(camera, state);

    state.UserName = u"Иванов"_qs;
    state.ModuleName = u"Пример"_qs;
    state.ModulePath = state.AppDir + u"Modules/Пример"_qs;
    SystemClock clock;
    SystemRandom random;
    RecordingMediaPlayer mainPlayer;  // plays nothing, on a computer with or without sound
    RecordingMediaPlayer testPlayer;
    TTest test(clock, random, testPlayer, state);
    ModuleViewState view(mainPlayer);
    TMainform mainform(state, view, test);
    playMedia(camera, view, mainform, test);
    return camera.failed() ? 1 : 0;
}
