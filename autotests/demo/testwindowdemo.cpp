// The test window in the middle of the worked example, saved as a picture to check the layout on a
// real screen: testwindowdemo <picture.png>. Run by scripts/screenshot-testwindow.sh.

#include "findcontrol.h"
#include "messages.h"
#include "session.h"
#include "systemmediaplayer.h"
#include "testfixtures.h"
#include "ttest.h"
#include "variantrows.h"

#include <QApplication>
#include <QDir>
#include <QPainter>
#include <QPushButton>
#include <QScreen>
#include <QTemporaryDir>
#include <QTimer>

#include <cstdio>

namespace {

// The wait before the window is grabbed.
constexpr int settleMillis = 1000;
// The number of times Timer2Timer is called before the picture.
constexpr int secondsGone = 27;

// Three quarters of a circle, the picture of question 1.
QImage circlePicture()
{
    // Qt gives pie angles in sixteenths of a degree: the pie starts at 90*16, 90°, and spans
    // 270*16, 270°, counterclockwise. The outline is then drawn over it with no brush, so the
    // missing quarter's edge shows too.
    QImage picture(480, 360, QImage::Format_RGB32);
    picture.fill(Qt::white);
    QPainter painter(&picture);
    painter.setRenderHint(QPainter::Antialiasing);
    const QRect circle(90, 30, 300, 300);
    painter.setPen(QPen(Qt::black, 3));
    painter.setBrush(QColor(230, 120, 40));
    painter.drawPie(circle, 90 * 16, 270 * 16);
    painter.setBrush(Qt::NoBrush);
    painter.drawEllipse(circle);
    return picture;
}

}

int main(int argc, char *argv[])
{
    QApplication application(argc, argv);
    if (argc != 2) {
        std::fprintf(stderr, "usage: testwindowdemo <picture.png>\n");
        return 2;
    }
    const QString output = QString::fromLocal8Bit(argv[1]);
    Messages::setObserver([](const Messages::Message &message) {
        std::fprintf(stderr, "%s\n", qPrintable(message.text));
        return true;
    });

    QTemporaryDir module;
    QDir(module.path()).mkpath(QStringLiteral("Tests"));
    // The worked example with question 1's Media key set, written to the file the window opens
    // below. The circle is saved beside it as a JPG.
    writeTestFile(module.filePath(QStringLiteral("Tests/Дроби.ini")),
                  with(workedExample(), TestKeys::question(1), TestKeys::Media, QStringLiteral("задача1.wav")));
    circlePicture().save(module.filePath(QStringLiteral("Tests/круг.jpg")), "JPG");
    Session state;
    state.ModulePath = module.path();
    state.ModuleName = QStringLiteral("Математика");

    SystemClock clock;
    SystemRandom random;
    SystemMediaPlayer media;
    TTest window(clock, random, media, state);
    window.setTest(module.filePath(QStringLiteral("Tests/Дроби.ini")), false);
    // Whole screen, then OK starts the run, the first row is chosen and the timer is ticked.
    window.setGeometry(window.screen()->geometry());
    window.show();
    findControl<QPushButton>(window, u"CoolBtn1"_qs)->click();
    findControl<VariantRows>(window, u"variantRows"_qs)->click(1);
    for (int second = 0; second < secondsGone; ++second)
        window.Timer2Timer();

    int status = 0;
    // Grabbed after the settle delay. A failed save sets status 1, which application.exit passes
    // back through application.exec as the exit code.
    QTimer::singleShot(settleMillis, &window, [&] {
        if (!window.grab().save(output)) {
            std::fprintf(stderr, "cannot write %s\n", qPrintable(output));
            status = 1;
        }
        application.exit(status);
    });
    return application.exec();
}
