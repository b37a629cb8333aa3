// The learner's statistics window and the teacher's statistics program on a made-up class, saved
// as pictures to check their look on a real screen:
//   xvfb-run -a -s "-screen 0 1280x1024x24" env QT_QPA_PLATFORM=xcb statsdemo <folder>
// writes <folder>/tstat.png, <folder>/stat.png (every attempt, one learner's chart) and
// <folder>/stat-latest.png (latest and best, the class's chart).

#include "messages.h"
#include "resultsstore.h"
#include "session.h"
#include "statwindow.h"
#include "tstat.h"

#include <QApplication>
#include <QComboBox>
#include <QDir>
#include <QEventLoop>
#include <QFile>
#include <QTemporaryDir>
#include <QTimer>

#include <cstdio>

namespace {

// Milliseconds to wait after showing or changing a window before grabbing it, so that its charts
// are drawn.
constexpr int settleMillis = 700;

struct Learner
{
    QString surname;
    int skill;  // points above the weakest
};

// The learner's results text, with points, seconds and grade filled into fixed words.
QString resultLine(int points, int seconds, const QString &grade)
{
    return u"Результаты тестирования: Всего %1 баллов Время %2 секунд %3"_qs.arg(points).arg(seconds).arg(grade);
}

// Five weeks of tests for a class of five, and one line edited by hand.
void writeClass(const QString &appDir)
{
    const QList<Learner> learners{{u"Иванов"_qs, 3}, {u"Петрова"_qs, 5}, {u"Сидоров"_qs, 1}, {u"Кузнецова"_qs, 4},
                                  {u"Смирнов"_qs, 0}};
    const QStringList tests{u"Дроби"_qs, u"Уравнения"_qs};
    for (const Learner &learner : learners) {
        const QString folder = appDir + u"Users/7А/"_qs;
        QDir().mkpath(folder);
        ProfileFile file(folder + learner.surname + u".ini"_qs);
        file.WriteString("Options", "Password", QByteArray());
        ResultsStore store(file);
        for (int week = 0; week < 5; ++week) {
            for (qsizetype test = 0; test < tests.size(); ++test) {
                // Each week is seven days after the last and the second test two days after the
                // first, an hour later; the minutes grow by ten a week.
                const QDateTime when(QDate(2026, 10, 5).addDays(7 * week + 2 * test), QTime(9 + int(test), 10 * week, 0));
                // Ivanov (skill 3) in week 0 on Дроби gets 2 + 1 + 0 + 0 − 3 % 3 = 3 points,
                // graded "Повторите тему" with 120 − 0 − 3 = 117 seconds; Петрова (skill 5) in
                // week 4 on Уравнения gets 2 + 2 + 4 + 1 − 9 % 3 = 9, "Отлично".
                const int points = std::min(10, 2 + learner.skill / 2 + week + int(test) - (learner.skill + week) % 3);
                const QString grade = points >= 8 ? u"Отлично"_qs : points >= 5 ? u"Хорошо"_qs : u"Повторите тему"_qs;
                store.RecordResult(u"Алгебра 7"_qs, tests[test], resultLine(points, 120 - 8 * week - learner.skill, grade),
                                   when);
            }
        }
        store.RecordResult(u"Геометрия"_qs, u"Углы"_qs, resultLine(6, 75, u"Хорошо"_qs),
                           QDateTime(QDate(2026, 11, 12), QTime(11, 0)));
    }
    // Written straight into the file rather than through ResultsStore, as the line edited by hand.
    ProfileFile(appDir + u"Users/7А/Сидоров.ini"_qs).WriteString("Алгебра 7", "(Дроби 09:00:00 10.11.2026)", "зачтено устно");
}

void choose(QComboBox *box, const QString &text)
{
    box->setCurrentIndex(box->findText(text));
    // setCurrentIndex does not emit activated, which Qt sends only for a user's choice, so it is
    // emitted here for the window to react.
    Q_EMIT box->activated(box->currentIndex());
}

bool save(QWidget *window, const QString &path)
{
    const bool saved = window->grab().save(path);
    std::fprintf(stderr, "%s %s\n", saved ? "saved" : "could not save", qPrintable(path));
    return saved;
}

}

int main(int argc, char *argv[])
{
    QApplication application(argc, argv);
    if (argc != 2) {
        std::fprintf(stderr, "usage: statsdemo <folder>\n");
        return 2;
    }
    const QDir output(QString::fromLocal8Bit(argv[1]));
    Messages::setObserver([](const Messages::Message &message) {
        std::fprintf(stderr, "%s\n", qPrintable(message.text));
        return true;
    });

    QTemporaryDir home;
    // Ends in a slash because every path below is appended to it directly.
    const QString appDir = home.path() + u'/';
    writeClass(appDir);
    QDir().mkpath(appDir + u"Fonts"_qs);
    QFile::copy(QStringLiteral(ORBIKAN_SAMPLE_DATA "/Fonts/DIGIFACE.ttf"), appDir + u"Fonts/DIGIFACE.ttf"_qs);
    Session state;
    state.AppDir = appDir;
    state.UserName = u"Иванов"_qs;
    state.UserIni.emplace(appDir + u"Users/7А/Иванов.ini"_qs);

    bool saved = true;
    // Armed before ShowStatistics so that it fires while that modal window is up; closing it lets
    // the call return.
    QTimer::singleShot(settleMillis, [&] {
        if (QWidget *window = QApplication::activeModalWidget()) {
            // save runs before the &&, so every picture is attempted even after a failure, and
            // saved stays false once any fails.
            saved = save(window, output.filePath(u"tstat.png"_qs)) && saved;
            window->close();
        }
    });
    ShowStatistics(state, nullptr);

    StatWindow window(appDir);
    window.show();
    QEventLoop reading;
    // Connected before isLoading is checked, so a load already finished needs no wait.
    QObject::connect(&window, &StatWindow::loaded, &reading, &QEventLoop::quit);
    if (window.isLoading())
        reading.exec();
    choose(window.findChild<QComboBox *>(u"chartSubject"_qs), u"    7А, Иванов"_qs);
    // Each timer waits for the chart to redraw after a choice; the inner one takes the second
    // picture after the view and subject change, then ends the event loop.
    QTimer::singleShot(settleMillis, [&] {
        saved = save(&window, output.filePath(u"stat.png"_qs)) && saved;
        choose(window.findChild<QComboBox *>(u"viewChoice"_qs), u"Последний и лучший"_qs);
        choose(window.findChild<QComboBox *>(u"chartSubject"_qs), u"Класс 7А"_qs);
        QTimer::singleShot(settleMillis, [&] {
            saved = save(&window, output.filePath(u"stat-latest.png"_qs)) && saved;
            application.quit();
        });
    });
    application.exec();
    // Exits with 1 if any picture could not be saved.
    return saved ? 0 : 1;
}
