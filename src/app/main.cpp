// ORBIKAN: the splash, the three permanent windows, then the sign-in, the module choice and the
// main window, one learner and one module per process.

#include "appstate.h"
#include "balloonhints.h"
#include "clock.h"
#include "moduleview.h"
#include "moduleviewstate.h"
#include "pendingresults.h"
#include "qttranslation.h"
#include "reportingapplication.h"
#include "random.h"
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
    AppState &state = AppState::instance();
    state.AppDir = AppState::installationFolder();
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
    TTest test(clock, random, testPlayer);
    ModuleViewState view(mainPlayer);
    TMainform mainform(view, test);
    TScrForm workspace(view, test);

    // The main window and the workspace plug in their own commands; the other windows come here.
    ModuleViewState::Commands &commands = view.commands;
    commands.signIn = [] { return TUser().exec() == QDialog::Accepted; };
    commands.chooseModule = [&mainform] {
        TMform chooser([&mainform](const QString &description) { mainform.moduleChosen(description); });
        return chooser.exec() == QDialog::Accepted;
    };
    // With a teacher password set, the creator (which shows every answer's points) asks for it.
    commands.testCreator = [&mainform, &state] {
        if (TeacherPasswordDialog::confirm(state.AppDir, &mainform))
            TTcreatorform(ModuleView::testsFolder()).exec();
    };
    commands.statistics = [&mainform] { ShowStatistics(&mainform); };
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
