// The learner's statistics window and the teacher's statistics program on a made-up class, saved
// as pictures to check their look on a real screen:
//   xvfb-run -a -s "-screen 0 1280x1024x24" env QT_QPA_PLATFORM=xcb statsdemo <folder> [<installation folder>]
// writes <folder>/tstat.png, <folder>/stat.png (every attempt, one learner's chart),
// <folder>/stat-latest.png (latest and best, the class's chart) and <folder>/stat-questions.png
// (the question analysis of the class's fractions test). The installation is made in the folder
// given, or in a temporary one (DemoHome).

#include "demohome.h"
#include "messages.h"
#include "questionanalysis.h"
#include "resultsstore.h"
#include "session.h"
#include "statwindow.h"
#include "tstat.h"

#include <QApplication>
#include <QComboBox>
#include <QDir>
#include <QEventLoop>
#include <QFile>
#include <QTabWidget>
#include <QTableView>
#include <QTimer>

#include <cstdio>

namespace {

constexpr int settleMillis = 700;

struct Learner
{
    QString surname;
    int skill;  // points above the weakest
};

QString resultLine(int points, int seconds, const QString &grade)
{
    return u"Результаты тестирования: Всего %1 баллов Время %2 секунд %3"_qs.arg(points).arg(seconds).arg(grade);
}

const QString algebra = u"Алгебра 7"_qs;

// The answers of one learner in one week to the fractions test: the right variant more often as
// the weeks go and the stronger the learner, otherwise the first wrong one of the question (the
// second one now and then), so that the analysis has a wrong answer to name.
RunAnswers answersOf(const Learner &learner, int week, const QuestionAnalysis &test)
{
    RunAnswers answers;
    for (const QuestionAnalysis::Question &question : test.questions()) {
        const int right = int(question.variantPoints.indexOf(*question.maximum)) + 1;
        QList<int> wrong;
        for (int v = 1; v <= question.variantPoints.size(); ++v) {
            if (v != right)
                wrong.append(v);
        }
        const bool knows = wrong.isEmpty() || (learner.skill + 2 * week + 3 * question.number) % 11 < 4 + learner.skill + week - question.number;
        const int variant = knows ? right : wrong.value((learner.skill + week) % 4 == 0 ? 1 : 0, wrong.first());
        answers.append({question.number, variant, question.variantPoints[variant - 1],
                        8 + (7 * question.number + 3 * learner.skill + week) % 25});
    }
    return answers;
}

QString gradeOf(int points, int maximum)
{
    return points * 10 >= maximum * 8 ? u"Отлично"_qs : points * 2 >= maximum ? u"Хорошо"_qs : u"Повторите тему"_qs;
}

// Five weeks of tests for a class of five, and one line edited by hand. The fractions test is the
// sample installation's, taken through the results store, so that every run has its answers in
// the learner's journal.
void writeClass(const QString &appDir)
{
    const QString tests = appDir + u"Modules/"_qs + algebra + u"/Tests"_qs;
    QDir().mkpath(tests);
    QFile::copy(QStringLiteral(ORBIKAN_SAMPLE_DATA "/Modules/Пример/Tests/Дроби.ini"), tests + u"/Дроби.ini"_qs);
    const QuestionAnalysis fractions(tests, {algebra, u"Дроби.ini"_qs, {}, {}, {}}, {});
    qint32 fractionsMaximum = 0;
    for (const QuestionAnalysis::Question &question : fractions.questions())
        fractionsMaximum += question.maximum.value_or(0);

    const QList<Learner> learners{{u"Иванов"_qs, 3}, {u"Петрова"_qs, 5}, {u"Сидоров"_qs, 1}, {u"Кузнецова"_qs, 4},
                                  {u"Смирнов"_qs, 0}};
    for (const Learner &learner : learners) {
        const QString folder = appDir + u"Users/7А/"_qs;
        QDir().mkpath(folder);
        ProfileFile file(folder + learner.surname + u".ini"_qs);
        file.WriteString("Options", "Password", QByteArray());
        ResultsStore store(file);
        for (int week = 0; week < 5; ++week) {
            const QDateTime fractionsDay(QDate(2026, 10, 5).addDays(7 * week), QTime(9, 10 * week, 0));
            const RunAnswers answers = answersOf(learner, week, fractions);
            int points = 0;
            int seconds = 0;
            for (const RunAnswer &answer : answers) {
                points += answer.points;
                seconds += answer.seconds;
            }
            store.RecordRun(algebra, fractions.title(), resultLine(points, seconds, gradeOf(points, fractionsMaximum)),
                            fractionsDay, tests + u"/Дроби.ini"_qs, answers);

            const QDateTime equationsDay(QDate(2026, 10, 7).addDays(7 * week), QTime(10, 10 * week, 0));
            const int equations = std::min(10, 3 + learner.skill / 2 + week - (learner.skill + week) % 3);
            store.RecordResult(algebra, u"Уравнения"_qs, resultLine(equations, 112 - 8 * week - learner.skill, gradeOf(equations, 10)),
                               equationsDay);
        }
        store.RecordResult(u"Геометрия"_qs, u"Углы"_qs, resultLine(6, 75, u"Хорошо"_qs),
                           QDateTime(QDate(2026, 11, 12), QTime(11, 0)));
    }
    ProfileFile(appDir + u"Users/7А/Сидоров.ini"_qs).WriteString("Алгебра 7", "(Уравнения 09:00:00 10.11.2026)", "зачтено устно");
}

void choose(QComboBox *box, const QString &text)
{
    box->setCurrentIndex(box->findText(text));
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
    if (argc != 2 && argc != 3) {
        std::fprintf(stderr, "usage: statsdemo <folder> [<installation folder>]\n");
        return 2;
    }
    const QDir output(QString::fromLocal8Bit(argv[1]));
    Messages::setObserver([](const Messages::Message &message) {
        std::fprintf(stderr, "%s\n", qPrintable(message.text));
        return true;
    });

    const DemoHome home(argc == 3 ? argv[2] : nullptr);
    const QString appDir = home.path() + u'/';
    writeClass(appDir);
    QDir().mkpath(appDir + u"Fonts"_qs);
    QFile::copy(QStringLiteral(ORBIKAN_SAMPLE_DATA "/Fonts/DIGIFACE.ttf"), appDir + u"Fonts/DIGIFACE.ttf"_qs);
    Session state;
    state.AppDir = appDir;
    state.UserName = u"Иванов"_qs;
    state.UserIni.emplace(appDir + u"Users/7А/Иванов.ini"_qs);

    bool saved = true;
    QTimer::singleShot(settleMillis, [&] {
        if (QWidget *window = QApplication::activeModalWidget()) {
            saved = save(window, output.filePath(u"tstat.png"_qs)) && saved;
            window->close();
        }
    });
    ShowStatistics(state, nullptr);

    StatWindow window(appDir);
    window.show();
    QEventLoop reading;
    QObject::connect(&window, &StatWindow::loaded, &reading, &QEventLoop::quit);
    if (window.isLoading())
        reading.exec();
    choose(window.findChild<QComboBox *>(u"chartSubject"_qs), u"    7А, Иванов"_qs);
    QTimer::singleShot(settleMillis, [&] {
        saved = save(&window, output.filePath(u"stat.png"_qs)) && saved;
        choose(window.findChild<QComboBox *>(u"viewChoice"_qs), u"Последний и лучший"_qs);
        choose(window.findChild<QComboBox *>(u"chartSubject"_qs), u"Класс 7А"_qs);
        QTimer::singleShot(settleMillis, [&] {
            saved = save(&window, output.filePath(u"stat-latest.png"_qs)) && saved;
            // The question analysis: the most missed question first, its variants below.
            window.findChild<QTabWidget *>(u"views"_qs)->setCurrentIndex(1);
            auto *questions = window.findChild<QTableView *>(u"questionsTable"_qs);
            questions->sortByColumn(3, Qt::AscendingOrder);
            questions->selectRow(0);
            QTimer::singleShot(settleMillis, [&] {
                saved = save(&window, output.filePath(u"stat-questions.png"_qs)) && saved;
                application.quit();
            });
        });
    });
    application.exec();
    return saved ? 0 : 1;
}
