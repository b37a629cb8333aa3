// ORBIKAN: the splash, the three permanent windows, then the sign-in, the module choice and the
// main window, one learner and one module per process.

#include "balloonhints.h"
#include "clock.h"
#include "installation.h"
#include "moduleviewstate.h"
#include "pendingresults.h"
#include "qttranslation.h"
#include "reportingapplication.h"
#include "random.h"
#include "session.h"
#include "systemmediaplayer.h"
#include "tabout.h"
#include "teacherpassworddialog.h"
#include "tintro.h"
#include "tmainform.h"
#include "tmform.h"
#include "tscrform.h"
#include "ttcreatorform.h"
#include "tstat.h"
#include "ttest.h"
#include "tuser.h"

#include <QIcon>

int main(int argc, char *argv[])
{
    ReportingApplication application(argc, argv);
    QtTranslation::install();
    // The desktop's picture of the program, and the desktop entry its windows belong to.
    QApplication::setWindowIcon(QIcon(u":/icons/orbikan.svg"_qs));
    QGuiApplication::setDesktopFileName(QStringLiteral(ORBIKAN_APP_ID));
    // One learner and one module for the whole run.
    Session session;
    session.AppDir = Installation::folder();
    BalloonHints::install();

    TIntro intro;
    intro.show();
    intro.repaint();
    // Results kept on this computer while their learners' files were out of reach.
    PendingResults().deliver();

    SystemClock clock;
    SystemRandom random;
    SystemMediaPlayer mainPlayer;
    SystemMediaPlayer testPlayer;
    TTest test(clock, random, testPlayer, session);
    ModuleViewState view(mainPlayer);
    TMainform mainform(session, view, test);
    TScrForm workspace(view, test);

    // The main window and the workspace plug in their own commands; the other windows come here.
    ModuleViewState::Commands &commands = view.commands;
    commands.signIn = [&session] { return TUser(session).exec() == QDialog::Accepted; };
    commands.chooseModule = [&session, &mainform] {
        TMform chooser(session, [&mainform](const QString &description) { mainform.moduleChosen(description); });
        return chooser.exec() == QDialog::Accepted;
    };
    // With a teacher password set, the creator (which shows every answer's points) asks for it.
    commands.testCreator = [&session, &view, &mainform] {
        if (TeacherPasswordDialog::confirm(session.AppDir, &mainform))
            TTcreatorform(view.testsFolder()).exec();
    };
    commands.statistics = [&session, &mainform] { ShowStatistics(session, &mainform); };
    commands.about = [&mainform] { TAbout(&mainform).exec(); };

    // The splash stays until the windows exist and its three seconds have passed.
    while (!intro.mayClose())
        QApplication::processEvents(QEventLoop::WaitForMoreEvents);
    intro.hide();

    if (!mainform.FormShow())
        return 0;
    mainform.show();
    return application.exec();
}
