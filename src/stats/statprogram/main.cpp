// stat: the teacher's statistics program, every learner's test results after the teacher's
// password. Started without arguments from the learner's windows; it only reads.

#include "installation.h"
#include "qttranslation.h"
#include "reportingapplication.h"
#include "statwindow.h"


int main(int argc, char *argv[])
{
    ReportingApplication application(argc, argv);
    QtTranslation::install();  // the export's file dialog and the standard buttons in Russian
    const QString appDir = Installation::folder();
    if (!StatWindow::mayOpen(appDir))
        return 0;
    StatWindow window(appDir);
    window.show();
    return application.exec();
}
