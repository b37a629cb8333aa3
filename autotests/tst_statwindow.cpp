/*
 * Checks the teacher's statistics window, StatWindow, on the fixture folder and on small temporary
 * homes built with ResultsStore, AnswerJournal and the test-file helpers. Each test builds a
 * window and waits with QTRY_VERIFY until isLoading() is false, because loading goes on after the
 * constructor returns. It then works the window through the controls a teacher uses, found by
 * object name: filter boxes, the results table, the points chart, the percent option, export and
 * the question analysis tab. init points Messages at m_messages so each message a test causes is
 * kept as text and compared, and cleanup removes that observer. The static helpers read combo
 * items, table cells by header, chart lines and axis labels.
 */
#include "answerjournal.h"
#include "messages.h"
#include "pointschart.h"
#include "questionanalysisview.h"
#include "resultsstore.h"
#include "testfixtures.h"
#include "userstore.h"
#include "resultsmodel.h"
#include "statwindow.h"
#include "teacherpassword.h"
#include "teacherpassworddialog.h"

#include <QApplication>
#include <QBarCategoryAxis>
#include <QBarSet>
#include <QCheckBox>
#include <QDateTimeAxis>
#include <QLineSeries>
#include <QProgressBar>
#include <QSignalSpy>
#include <QToolTip>
#include <QValueAxis>
#include "questionshareschart.h"
#include <QComboBox>
#include <QDir>
#include <QScreen>
#include <QTableWidget>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QStatusBar>
#include <QTableView>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>

namespace {

// The fixture home, with the trailing slash that every StatWindow and mayOpen call here is given.
const QString fixture = QStringLiteral(ORBIKAN_TEST_DATA "/stats/");

}

class StatWindowTest : public QObject
{
    Q_OBJECT

private:
    // Texts of the messages raised during one test, in order; init clears them.
    QStringList m_messages;

    // Both helpers look a widget up by object name and give null if none is found.
    static QComboBox *choice(StatWindow &window, const QString &name) { return window.findChild<QComboBox *>(name); }
    static QTableView *table(StatWindow &window) { return window.findChild<QTableView *>(u"resultsTable"_qs); }
    // Returns every item text of the box in order, including the "(все)" entry where the box has
    // one.
    static QStringList items(QComboBox *box);
    // Moves to the item with the keyboard, as the teacher would.
    static void choose(QComboBox *box, const QString &text);
    static QString cell(StatWindow &window, int row, const QString &column);
    static QString statusText(StatWindow &window);
    static QList<QLineSeries *> lines(PointsChart *chart);
    static QStringList lineNames(PointsChart *chart);
    // The labels the time axis writes under its ticks, as it computes them.
    static QStringList timeLabels(PointsChart *chart);

private Q_SLOTS:
    void init();
    void cleanup();
    void nothingWithoutTeacherPassword();
    void resultsOnlyWithTheRightPassword();
    void everyEntryShownAndUnreadableMarked();
    void filtersNarrowEachOther();
    void latestAndBestView();
    void exportWritesShownRowsInShownOrder();
    void exportFailureReported();
    void chartOfLearnerAndOfClass();
    void chartAxesAndToolTips_data();
    void chartAxesAndToolTips();
    void resultsOfOneMinuteHaveTwoLabels();
    void percentOfMaximum();
    void loadsOffTheWindowWithProgress();
    void missingUsersFolderShowsNothing();
    void openedCentredWithAPlainStatusLine();
    void questionAnalysisShowsWhatTheClassMissed();
};

QStringList StatWindowTest::items(QComboBox *box)
{
    QStringList texts;
    for (int index = 0; index < box->count(); ++index)
        texts.append(box->itemText(index));
    return texts;
}

void StatWindowTest::choose(QComboBox *box, const QString &text)
{
    const int target = box->findText(text);
    // findText gives -1 for a text not in the box, and the check reports which text it was.
    QVERIFY2(target >= 0, qPrintable(text));
    // Steps one item at a time, so each item on the way becomes current in turn, as arrow keys
    // would make it.
    while (box->currentIndex() != target)
        QTest::keyClick(box, box->currentIndex() < target ? Qt::Key_Down : Qt::Key_Up);
}

// Finds the column by its header text, so the tests do not depend on column order. An unknown
// header gives a "<no column …>" string that fails the comparison and names the column.
QString StatWindowTest::cell(StatWindow &window, int row, const QString &column)
{
    QAbstractItemModel *model = table(window)->model();
    for (int index = 0; index < model->columnCount(); ++index) {
        if (model->headerData(index, Qt::Horizontal).toString() == column)
            return model->index(row, index).data().toString();
    }
    return u"<no column %1>"_qs.arg(column);
}

QString StatWindowTest::statusText(StatWindow &window)
{
    // Reads the first label among the status bar's children, which these tests take as the entry
    // count line.
    return window.statusBar()->findChildren<QLabel *>().first()->text();
}

// Each series is cast to a line series; a series of another kind would give a null entry.
QList<QLineSeries *> StatWindowTest::lines(PointsChart *chart)
{
    QList<QLineSeries *> found;
    for (QAbstractSeries *series : chart->chart()->series())
        found.append(qobject_cast<QLineSeries *>(series));
    return found;
}

QStringList StatWindowTest::lineNames(PointsChart *chart)
{
    QStringList names;
    for (const QLineSeries *line : lines(chart))
        names.append(line->name());
    return names;
}

QStringList StatWindowTest::timeLabels(PointsChart *chart)
{
    const QDateTimeAxis *axis = chart->timeAxis();
    const qint64 first = axis->min().toMSecsSinceEpoch();
    const qint64 last = axis->max().toMSecsSinceEpoch();
    QStringList labels;
    // Ticks are spread evenly from min to max: 3 ticks from 0 to 1000 ms fall at 0, 500 and 1000.
    // The product is formed before the integer division, so the steps are not truncated early.
    for (int tick = 0; tick < axis->tickCount(); ++tick)
        labels.append(QDateTime::fromMSecsSinceEpoch(first + (last - first) * tick / (axis->tickCount() - 1))
                          .toString(axis->format()));
    return labels;
}

void StatWindowTest::init()
{
    m_messages.clear();
    // The observer returns true for every message; the tests only read the kept texts.
    Messages::setObserver([this](const Messages::Message &message) {
        m_messages.append(message.text);
        return true;
    });
}

void StatWindowTest::cleanup()
{
    // An empty function removes the observer, so messages after this test are not appended to
    // m_messages.
    Messages::setObserver({});
}

void StatWindowTest::nothingWithoutTeacherPassword()
{
    QTemporaryDir home;
    // A home with no saved teacher password: mayOpen refuses and names the tool command that sets
    // one.
    QVERIFY(!StatWindow::mayOpen(home.path() + u'/'));
    QCOMPARE(m_messages.size(), 1);
    QVERIFY(m_messages.first().startsWith(u"Пароль учителя не задан"_qs));
    QVERIFY(m_messages.first().contains(u"orbikan-tool teacher password"_qs));
}

void StatWindowTest::resultsOnlyWithTheRightPassword()
{
    QTemporaryDir home;
    TeacherPassword(home.path() + u'/').set(u"тайна"_qs);
    QStringList answers{u"не та"_qs, u"тайна"_qs};
    // mayOpen shows the password dialog modally, so the answers come from this timer. It fires
    // every 10 ms inside the dialog's event loop and types the next answer into the active
    // TeacherPasswordDialog.
    QTimer answering;
    connect(&answering, &QTimer::timeout, this, [&] {
        auto *dialog = qobject_cast<TeacherPasswordDialog *>(QApplication::activeModalWidget());
        if (!dialog || answers.isEmpty())
            return;
        dialog->findChild<QLineEdit *>(u"teacherPassword"_qs)->setText(answers.takeFirst());
        QTest::mouseClick(dialog->findChild<QPushButton *>(u"okButton"_qs), Qt::LeftButton);
    });
    answering.start(10);
    QVERIFY(StatWindow::mayOpen(home.path() + u'/'));
    // Both answers were used: the wrong one made the dialog ask again, and only "Неверный пароль"
    // was reported.
    QVERIFY(answers.isEmpty());
    QCOMPARE(m_messages, QStringList{u"Неверный пароль"_qs});
}

void StatWindowTest::everyEntryShownAndUnreadableMarked()
{
    StatWindow window(fixture);
    // Loading goes on after the constructor, so the table is read only once it ends.
    QTRY_VERIFY(!window.isLoading());
    QAbstractItemModel *model = table(window)->model();
    QCOMPARE(model->rowCount(), 11);
    QCOMPARE(cell(window, 0, u"Тест"_qs), u"Дроби"_qs);
    QCOMPARE(cell(window, 0, u"Дата и время"_qs), u"06.12.2026 14:05:09"_qs);
    QCOMPARE(cell(window, 4, u"Баллы"_qs), u"11"_qs);  // written as "11 балл" by an older version
    QCOMPARE(cell(window, 6, u"Запись"_qs), u"(Дроби 09:00:00 02.10.2026)=отлично, проверено учителем"_qs);
    QStringList marked;
    // Unreadable entries are the rows whose first cell has a background; the fixture has two,
    // which the status line also counts.
    for (int row = 0; row < model->rowCount(); ++row) {
        if (model->index(row, 0).data(Qt::BackgroundRole).isValid())
            marked.append(cell(window, row, u"Запись"_qs));
    }
    QCOMPARE(marked.size(), 2);
    QVERIFY(statusText(window).contains(u"Записей: 11 из 11; не разобрано: 2"_qs));
    QCOMPARE(m_messages, QStringList());
}

void StatWindowTest::filtersNarrowEachOther()
{
    StatWindow window(fixture);
    QTRY_VERIFY(!window.isLoading());
    QComboBox *classes = choice(window, u"classChoice"_qs);
    QComboBox *modules = choice(window, u"moduleChoice"_qs);
    QComboBox *tests = choice(window, u"testChoice"_qs);
    // "(все)" comes first, then the names in alphabetical order.
    QCOMPARE(items(classes), (QStringList{u"(все)"_qs, u"7А"_qs, u"8Б"_qs}));
    QCOMPARE(items(modules), (QStringList{u"(все)"_qs, u"Алгебра 7"_qs, u"Геометрия"_qs, u"Физика"_qs}));

    choose(classes, u"7А"_qs);
    // Choosing 7А leaves only the modules that class has entries in; Физика belongs to 8Б alone.
    QCOMPARE(items(modules), (QStringList{u"(все)"_qs, u"Алгебра 7"_qs, u"Геометрия"_qs}));
    QCOMPARE(table(window)->model()->rowCount(), 8);
    choose(modules, u"Алгебра 7"_qs);
    QCOMPARE(items(tests), (QStringList{u"(все)"_qs, u"Дроби"_qs, u"Уравнения"_qs}));
    choose(tests, u"Дроби"_qs);
    // 7А has 8 entries, 5 of them for the Дроби test of Алгебра 7.
    QCOMPARE(table(window)->model()->rowCount(), 5);

    // A class without that module: the module falls back to all, and so does the test.
    choose(classes, u"8Б"_qs);
    QCOMPARE(modules->currentText(), u"(все)"_qs);
    QCOMPARE(tests->currentText(), u"(все)"_qs);
    // All three entries of 8Б are shown once the module and test fall back to all.
    QCOMPARE(table(window)->model()->rowCount(), 3);
}

void StatWindowTest::latestAndBestView()
{
    StatWindow window(fixture);
    QTRY_VERIFY(!window.isLoading());
    choose(choice(window, u"classChoice"_qs), u"8Б"_qs);
    // This view has one row per learner and test, here ПЕТРОВ first and Сидоров second.
    choose(choice(window, u"viewChoice"_qs), u"Последний и лучший"_qs);
    QCOMPARE(table(window)->model()->rowCount(), 2);
    QCOMPARE(cell(window, 1, u"Ученик"_qs), u"Сидоров"_qs);
    // Сидоров's two attempts at Сила: 04.11 with 8 points is both the latest and the best.
    QCOMPARE(cell(window, 1, u"Попыток"_qs), u"2"_qs);
    QCOMPARE(cell(window, 1, u"Лучший: баллы"_qs), u"8"_qs);
    QCOMPARE(cell(window, 1, u"Последний: дата"_qs), u"04.11.2026 15:00:00"_qs);
}

void StatWindowTest::exportWritesShownRowsInShownOrder()
{
    StatWindow window(fixture);
    QTRY_VERIFY(!window.isLoading());
    choose(choice(window, u"classChoice"_qs), u"8Б"_qs);
    QTableView *view = table(window);
    // Sorting the view by points, descending, gives 8, 6, -1; the file must follow this order and
    // hold only the three 8Б rows.
    view->sortByColumn(5, Qt::DescendingOrder);  // "Баллы"
    QTemporaryDir out;
    const QString path = out.filePath(u"результаты.csv"_qs);
    QVERIFY(window.exportTo(path));
    QFile file(path);
    QVERIFY(file.open(QIODevice::ReadOnly));
    // For a spreadsheet set up for Russian: a byte order mark and ";".
    const QByteArray csv = file.readAll();
    // EF BB BF is the UTF-8 byte order mark.
    QVERIFY(csv.startsWith("\xEF\xBB\xBF"));
    QCOMPARE(QString::fromUtf8(csv),
             u"Класс;Ученик;Модуль;Тест;Дата и время;Баллы;Секунды;Оценка;Запись\r\n"
             u"8Б;Сидоров;Физика;Сила;04.11.2026 15:00:00;8;65;Отлично;\r\n"
             u"8Б;Сидоров;Физика;Сила;03.11.2026 14:05:09;6;70;Хорошо;\r\n"
             u"8Б;ПЕТРОВ;Физика;Сила;05.11.2026 11:11:11;-1;200;Повторите тему;\r\n"_qs);
    QCOMPARE(m_messages, QStringList());
}

void StatWindowTest::exportFailureReported()
{
    StatWindow window(fixture);
    QTRY_VERIFY(!window.isLoading());
    QTemporaryDir out;
    // A path inside a folder that does not exist cannot be written: exportTo returns false and one
    // message reports it.
    QVERIFY(!window.exportTo(out.filePath(u"нет такой папки/результаты.csv"_qs)));
    QCOMPARE(m_messages.size(), 1);
    QVERIFY2(m_messages.first().startsWith(u"Не удалось сохранить файл "_qs), qPrintable(m_messages.first()));
}

void StatWindowTest::chartOfLearnerAndOfClass()
{
    StatWindow window(fixture);
    QTRY_VERIFY(!window.isLoading());
    QComboBox *subject = choice(window, u"chartSubject"_qs);
    auto *chart = window.findChild<PointsChart *>(u"pointsChart"_qs);
    // Each class is an item of its own, followed by its learners indented by four spaces.
    QCOMPARE(items(subject), (QStringList{u"Класс 7А"_qs, u"    7А, Иванов"_qs, u"    7А, Петрова"_qs, u"Класс 8Б"_qs,
                                          u"    8Б, ПЕТРОВ"_qs, u"    8Б, Сидоров"_qs}));
    // The first item, class 7А, is the subject at start, drawn as one line per learner.
    QCOMPARE(chart->title(), u"Баллы класса 7А"_qs);
    QCOMPARE(chart->chart()->title(), u"Баллы класса 7А"_qs);
    QCOMPARE(lineNames(chart), (QStringList{u"Иванов"_qs, u"Петрова"_qs}));
    QVERIFY(chart->chart()->legend()->isVisible());
    QCOMPARE(chart->chart()->legend()->markers().size(), 2);

    choose(subject, u"    7А, Иванов"_qs);
    // For one learner the lines are per test, each named by module and test.
    QCOMPARE(lineNames(chart), (QStringList{u"Алгебра 7: Дроби"_qs, u"Алгебра 7: Уравнения"_qs, u"Геометрия: Углы"_qs}));
    const QList<QPointF> fractions = lines(chart).first()->points();
    QCOMPARE(fractions.size(), 2);
    // As written, whatever the time zone: 7 points at 14:05:09 and 9 at 14:31:40 on 06.12.2026.
    QCOMPARE(QDateTime::fromMSecsSinceEpoch(qint64(fractions[0].x())), QDateTime(QDate(2026, 12, 6), QTime(14, 5, 9)));
    QCOMPARE(fractions[0].y(), 7.0);
    QCOMPARE(QDateTime::fromMSecsSinceEpoch(qint64(fractions[1].x())), QDateTime(QDate(2026, 12, 6), QTime(14, 31, 40)));
    QCOMPARE(fractions[1].y(), 9.0);

    // The chart follows the filters and keeps its subject while it is still shown.
    choose(choice(window, u"moduleChoice"_qs), u"Алгебра 7"_qs);
    QCOMPARE(subject->currentText(), u"    7А, Иванов"_qs);
    // With one module chosen, the line names drop the module part, and the chart keeps the same
    // learner because that learner is still listed.
    QCOMPARE(lineNames(chart), (QStringList{u"Дроби"_qs, u"Уравнения"_qs}));
    // series() carries the same names as the drawn lines.
    QCOMPARE(chart->series().first().name, u"Дроби"_qs);

}

void StatWindowTest::chartAxesAndToolTips_data()
{
    QTest::addColumn<QString>("subject");
    QTest::addColumn<QString>("format");
    QTest::addColumn<QDateTime>("first");
    QTest::addColumn<QDateTime>("last");
    QTest::addColumn<int>("highest");
    QTest::addColumn<QString>("line");
    QTest::addColumn<QString>("toolTip");
    // Two days of one learner: told apart by the hour.
    QTest::newRow("a few days") << u"    7А, Иванов"_qs << u"dd.MM HH:mm"_qs << QDateTime(QDate(2026, 12, 6), QTime(14, 5, 9))
                                << QDateTime(QDate(2026, 12, 8), QTime(9, 15)) << 9 << u"Геометрия: Углы"_qs
                                << u"Геометрия: Углы\n08.12.2026 09:15:00\nбаллы: 5"_qs;
    // Two months of a class: by the day.
    QTest::newRow("two months") << u"Класс 7А"_qs << u"dd.MM.yy"_qs << QDateTime(QDate(2026, 10, 1), QTime(8, 0))
                                << QDateTime(QDate(2026, 12, 8), QTime(9, 15)) << 12 << u"Петрова"_qs
                                << u"Петрова\n01.10.2026 08:00:00\nбаллы: 11"_qs;
}

void StatWindowTest::chartAxesAndToolTips()
{
    QFETCH(QString, subject);
    QFETCH(QString, format);
    QFETCH(QDateTime, first);
    QFETCH(QDateTime, last);
    QFETCH(int, highest);
    QFETCH(QString, line);
    QFETCH(QString, toolTip);
    StatWindow window(fixture);
    QTRY_VERIFY(!window.isLoading());
    window.show();
    // The window is shown and exposed before the subject is chosen and the tool tip is checked.
    QVERIFY(QTest::qWaitForWindowExposed(&window));
    choose(choice(window, u"chartSubject"_qs), subject);
    auto *chart = window.findChild<PointsChart *>(u"pointsChart"_qs);

    const QDateTimeAxis *time = chart->timeAxis();
    QCOMPARE(time->format(), format);
    // The axis reaches strictly past the first and last results, so no dot sits on its edge.
    QVERIFY(time->min() < first && time->max() > last);
    const QStringList labels = timeLabels(chart);
    QVERIFY(labels.size() >= 2);
    QCOMPARE(QSet<QString>(labels.cbegin(), labels.cend()).size(), labels.size());  // no label written twice

    // Points from zero, in whole steps, up to the highest result or a little past it.
    const QValueAxis *points = chart->valueAxis();
    QCOMPARE(points->min(), 0.0);
    // For the "a few days" row the highest result is 9, so the top of the axis may be anywhere
    // from 9 up to but not including 18.
    QVERIFY(points->max() >= highest && points->max() < 2 * highest);
    // The tick interval must be a whole number of points.
    QCOMPARE(points->tickInterval(), std::round(points->tickInterval()));
    QCOMPARE(points->labelFormat(), u"%.0f"_qs);

    // Hovering near a dot tells that dot's exact value.
    QLineSeries *hovered = nullptr;
    for (QLineSeries *candidate : lines(chart)) {
        if (candidate->name() == line)
            hovered = candidate;
    }
    QVERIFY(hovered);
    const QPointF dot = hovered->points().first();
    // The hover point is 1000 ms and 0.01 points off the dot, yet the tip must give the dot's own
    // date and points.
    Q_EMIT hovered->hovered(dot + QPointF(1000, 0.01), true);
    QCOMPARE(QToolTip::text(), toolTip);
    Q_EMIT hovered->hovered(dot, false);
    // Leaving the dot hides the tip, which may take a moment, hence QTRY.
    QTRY_VERIFY(!QToolTip::isVisible());
}

// "Алгебра 7" has two tests of different maxima: "Сложение дробей" gives 3 points at most, "Один
// вопрос" 10. Иванов won 2 and 5: 67 % and 50 %. "Углы" of "Геометрия" has no file.
// Runs recorded seconds apart (a class entered from paper at once): the axis still tells its ends apart.
void StatWindowTest::resultsOfOneMinuteHaveTwoLabels()
{
    // Two results nine seconds apart, at 14:15:45 and 14:15:54, within one minute.
    const QDateTime first(QDate(2026, 12, 13), QTime(14, 15, 45));
    PointsChart chart;
    chart.setSeries(u"Баллы класса 7А"_qs, {{u"Иванов"_qs, {{first, 1}, {first.addSecs(9), 2}}}});
    const QStringList labels = timeLabels(&chart);
    QVERIFY(labels.size() >= 2);
    QCOMPARE(QSet<QString>(labels.cbegin(), labels.cend()).size(), labels.size());
    QVERIFY(chart.timeAxis()->min() < first && chart.timeAxis()->max() > first.addSecs(9));
}

void StatWindowTest::percentOfMaximum()
{
    QTemporaryDir home;
    const QString tests = home.filePath(u"Modules/Алгебра 7/Tests"_qs);
    QVERIFY(QDir().mkpath(tests) && QDir().mkpath(home.filePath(u"Users/7А"_qs)));
    writeTestFile(tests + u"/Дроби.ini"_qs, workedExample());
    // oneQuestion(10, …) gives the second Алгебра 7 test, "Один вопрос", with 10 points at most.
    writeTestFile(tests + u"/Сила.ini"_qs, oneQuestion(10, {{u"Зачтено"_qs, 5}}));
    ProfileFile learner(home.filePath(u"Users/7А/Иванов.ini"_qs));
    learner.WriteString("Options", "Password", "x");
    ResultsStore store(learner);
    const QString line = u"Результаты тестирования: Всего %1 баллов Время 45 секунд Хорошо"_qs;
    // Results are stored under test titles such as "Сложение дробей", not under the file names;
    // "Углы" has no test file under Modules.
    store.RecordResult(u"Алгебра 7"_qs, u"Сложение дробей"_qs, line.arg(2), QDateTime(QDate(2026, 12, 1), QTime(9, 0)));
    store.RecordResult(u"Алгебра 7"_qs, u"Один вопрос"_qs, line.arg(5), QDateTime(QDate(2026, 12, 2), QTime(9, 0)));
    store.RecordResult(u"Геометрия"_qs, u"Углы"_qs, line.arg(4), QDateTime(QDate(2026, 12, 3), QTime(9, 0)));

    StatWindow window(home.path() + u'/');
    QTRY_VERIFY(!window.isLoading());
    auto *chart = window.findChild<PointsChart *>(u"pointsChart"_qs);
    auto *percent = window.findChild<QCheckBox *>(u"percentOfMaximum"_qs);
    // "Углы" has no maximum: the option stays off rather than mixing points and percent.
    QVERIFY(!percent->isEnabled());
    QVERIFY(!percent->toolTip().isEmpty());
    // Checking the disabled box from code still leaves the scale at points.
    percent->setChecked(true);
    QCOMPARE(chart->scale(), PointsChart::Scale::Points);
    // The default subject, class 7А with Иванов alone, shows all three results on one line.
    QCOMPARE(lines(chart).first()->points().size(), 3);

    choose(choice(window, u"moduleChoice"_qs), u"Алгебра 7"_qs);
    QVERIFY(percent->isEnabled());
    QCOMPARE(chart->scale(), PointsChart::Scale::PercentOfMaximum);
    QList<double> values;
    for (const QPointF &point : lines(chart).first()->points())
        values.append(point.y());
    QCOMPARE(values.size(), 2);
    // 2 of 3 points is 200/3, about 66.67 %, and 5 of 10 is 50 %.
    QCOMPARE(values[0], 200.0 / 3);
    QCOMPARE(values[1], 50.0);
    QCOMPARE(chart->valueAxis()->min(), 0.0);
    // In percent the axis always runs from 0 to 100.
    QCOMPARE(chart->valueAxis()->max(), 100.0);
    QCOMPARE(chart->valueAxis()->labelFormat(), u"%.0f %%"_qs);
    // The tip shows the percent with one decimal, so 66.67 becomes 66.7.
    QCOMPARE(chart->pointText(u"Иванов"_qs, lines(chart).first()->points().first()),
             u"Иванов\n01.12.2026 09:00:00\n66.7 % от максимума"_qs);

    percent->setChecked(false);
    QCOMPARE(chart->scale(), PointsChart::Scale::Points);
    // With the box unchecked, the first dot returns to its 2 points.
    QCOMPARE(lines(chart).first()->points().first().y(), 2.0);
}

// The load runs beside the window: the bar in the status bar counts the files, then goes, and the
// table holds what was read.
void StatWindowTest::loadsOffTheWindowWithProgress()
{
    StatWindow window(fixture);
    auto *progress = window.findChild<QProgressBar *>(u"loadProgress"_qs);
    // Loading has begun by the time the constructor returns, and the progress bar is visible.
    QVERIFY(window.isLoading());
    QVERIFY(!progress->isHidden());
    QList<std::pair<int, int>> steps;
    QStringList clipped;  // texts wider than the bar, as the longest of a school's would be
    connect(progress, &QProgressBar::valueChanged, this, [&](int value) {
        steps.append({value, progress->maximum()});
        // The bar's format is filled with five-digit numbers for both %v and %m, and that text
        // must stay narrower than the bar.
        const QString schoolSized = progress->format().replace(u"%v"_qs, u"99999"_qs).replace(u"%m"_qs, u"99999"_qs);
        if (progress->fontMetrics().horizontalAdvance(schoolSized) >= progress->width())
            clipped.append(schoolSized);
    });
    QSignalSpy loaded(&window, &StatWindow::loaded);
    QTRY_COMPARE(loaded.size(), 1);
    QCOMPARE(clipped, QStringList());
    QVERIFY(!window.isLoading());
    QVERIFY(progress->isHidden());
    QCOMPARE(table(window)->model()->rowCount(), 11);
    // Value 4 of maximum 4: the bar's maximum is the number of files read.
    QVERIFY(steps.contains(std::pair(4, 4)));  // the four learners' files; the fixture has no journals
    QCOMPARE(m_messages, QStringList());

    // A second reload asked for while one runs starts nothing more.
    window.reload();
    // This call comes while the first reload still runs.
    window.reload();
    QTRY_COMPARE(loaded.size(), 2);
    // After 50 ms more, still no third load has finished.
    QTest::qWait(50);
    QCOMPARE(loaded.size(), 2);
    QCOMPARE(table(window)->model()->rowCount(), 11);
}

void StatWindowTest::missingUsersFolderShowsNothing()
{
    QTemporaryDir empty;
    // No Users folder: the window loads nothing, reports it once and disables export.
    StatWindow window(empty.path() + u'/');
    QTRY_VERIFY(!window.isLoading());
    QCOMPARE(table(window)->model()->rowCount(), 0);
    QCOMPARE(m_messages.size(), 1);
    QVERIFY(m_messages.first().startsWith(u"Папка пользователей не найдена: "_qs));
    QVERIFY(!window.findChild<QPushButton *>(u"exportButton"_qs)->isEnabled());
}

void StatWindowTest::openedCentredWithAPlainStatusLine()
{
    QTemporaryDir home;
    QVERIFY(QDir().mkpath(home.filePath(u"Users/7А"_qs)));
    ProfileFile learner(home.filePath(u"Users/7А/Иванов.ini"_qs));
    learner.WriteString("Options", "Password", "x");
    ResultsStore(learner).RecordResult(u"Алгебра 7"_qs, u"Дроби"_qs, u"Результаты тестирования: Всего 2 балла Время 45 секунд Хорошо"_qs,
                                       QDateTime(QDate(2026, 12, 6), QTime(9, 0)));
    StatWindow window(home.path() + u'/');
    QTRY_VERIFY(!window.isLoading());
    // The window is centred in the available area of the primary screen.
    QCOMPARE(window.geometry().center(), QGuiApplication::primaryScreen()->availableGeometry().center());
    QCOMPARE(statusText(window), u"Записей: 1 из 1"_qs);  // nothing to say about entries not read
    QVERIFY(table(window)->isColumnHidden(8));              // "Запись", empty for entries read in full
    StatWindow withUnreadable(fixture);
    QTRY_VERIFY(!withUnreadable.isLoading());
    // The fixture has two unreadable entries, so column 8 is shown there.
    QVERIFY(!table(withUnreadable)->isColumnHidden(8));
}

// Three learners of 7А answered "Сложение дробей": question 2 was missed most, with "3/5".
void StatWindowTest::questionAnalysisShowsWhatTheClassMissed()
{
    QTemporaryDir home;
    const QString tests = home.filePath(u"Modules/Алгебра 7/Tests"_qs);
    const QString classFolder = home.filePath(u"Users/7А"_qs);
    QVERIFY(QDir().mkpath(tests) && QDir().mkpath(classFolder));
    writeTestFile(tests + u"/Дроби.ini"_qs, workedExample());
    // Each answer is {question, variant, points, seconds}; Петрова saw question 3 before question
    // 2.
    const QList<std::pair<QString, RunAnswers>> runs{
        {u"Иванов"_qs, {{1, 1, 1, 10}, {2, 2, 0, 30}, {3, 1, 1, 20}}},
        {u"Петрова"_qs, {{1, 1, 1, 8}, {3, 1, 1, 12}, {2, 2, 0, 40}}},
        {u"Сидоров"_qs, {{1, 2, 0, 5}, {2, 1, 1, 20}, {3, 0, 0, 3}}},
    };
    for (const auto &[learner, answers] : runs) {
        AnswerJournal(classFolder + u'/' + learner + u".ini"_qs)
            .record({u"(Сложение дробей 09:00:00 06.12.2026)"_qs, u"Алгебра 7"_qs, u"Дроби.ini"_qs, u"Сложение дробей"_qs,
                     AnswerJournal::printOf(tests + u"/Дроби.ini"_qs), answers});
    }
    StatWindow window(home.path() + u'/');
    QTRY_VERIFY(!window.isLoading());
    QVERIFY(window.findChild<QTabWidget *>(u"views"_qs));
    QuestionAnalysisView &view = *window.questionAnalysis();
    // Only the module and test that have journal runs are listed, the test by its file name.
    QCOMPARE(items(view.findChild<QComboBox *>(u"analysisModule"_qs)), QStringList{u"Алгебра 7"_qs});
    QCOMPARE(items(view.findChild<QComboBox *>(u"analysisTest"_qs)), QStringList{u"Дроби.ini"_qs});
    QCOMPARE(view.findChild<QLabel *>(u"analysisSummary"_qs)->text(), u"Сложение дробей: прохождений 3"_qs);

    QTableView *questions = view.findChild<QTableView *>(u"questionsTable"_qs);
    questions->sortByColumn(3, Qt::AscendingOrder);  // "Доля баллов, %": the most missed first
    QAbstractItemModel *model = questions->model();
    QCOMPARE(model->index(0, 0).data().toString(), u"2"_qs);
    // Question 2: Иванов and Петрова chose variant 2 for 0 points and Сидоров variant 1 for 1. So
    // 1 of 3 points gives 33 %, and "2. 3/5" was the wrong answer of 2 of 3 learners, 67 %.
    QCOMPARE(model->index(0, 3).data().toString(), u"33"_qs);
    QCOMPARE(model->index(0, 4).data().toString(), u"2. 3/5"_qs);
    QCOMPARE(model->index(0, 5).data().toString(), u"67"_qs);
    // The sheet follows the shown sort: its first cell is question 2, as a number rather than
    // text.
    QCOMPARE(view.shownSheet().cell(0, 0), QVariant(2));

    // The bars: the most missed question at the top, the last bar; its tool tip tells its share.
    auto *bars = view.findChild<QuestionSharesChart *>(u"sharesChart"_qs);
    // Question 3 got full points from Иванов and Петрова, while Сидоров chose variant 0, so it
    // leads at 100 %. Question 1 follows at 2 of 3 and question 2 at 1 of 3. A long question text
    // is cut with an ellipsis.
    QCOMPARE(bars->questionAxis()->categories(),
             (QStringList{u"3. Прослушайте задачу. Сколько…"_qs, u"1. Сколько будет 1/2 + 1/4?"_qs,
                          u"2. Какая дробь больше?"_qs}));
    QCOMPARE(bars->shares()->count(), 3);
    QCOMPARE(bars->shares()->at(0), 100.0);
    QCOMPARE(bars->shares()->at(1), 200.0 / 3);
    QCOMPARE(bars->shares()->at(2), 100.0 / 3);
    QCOMPARE(bars->shareAxis()->min(), 0.0);
    QCOMPARE(bars->shareAxis()->max(), 100.0);
    // barText(2) is the third bar, question 2, which all three learners answered.
    QCOMPARE(bars->barText(2), u"Вопрос 2: Какая дробь больше?\nДоля баллов: 33.3 %\nОтветили: 3"_qs);
    QVERIFY(bars->chart()->legend()->isVisible());

    // After the sort above, row 0 is question 2.
    questions->setCurrentIndex(model->index(0, 1));  // a click on the question
    QTableWidget *variants = view.findChild<QTableWidget *>(u"variantCounts"_qs);
    // One row per chosen variant: variant 1 "2/3" by Сидоров, variant 2 "3/5" by the other two.
    QCOMPARE(variants->rowCount(), 2);
    QCOMPARE(variants->item(0, 1)->text(), u"2/3"_qs);
    QCOMPARE(variants->item(0, 3)->text(), u"1"_qs);
    QCOMPARE(variants->item(1, 1)->text(), u"3/5"_qs);
    QCOMPARE(variants->item(1, 3)->text(), u"2"_qs);

    // Петрова's run as an answer sheet: in the order she saw the questions.
    QComboBox *run = view.findChild<QComboBox *>(u"analysisRun"_qs);
    // Index 1 of the run list is Петрова's run.
    run->setCurrentIndex(1);
    QCOMPARE(run->currentText(), u"7А, Петрова, 06.12.2026 09:00:00"_qs);
    const ResultsSheet sheet = view.answerSheet();
    QCOMPARE(sheet.rowCount(), 3);
    // Row 2 is the third question she saw, question 2: her answer "2. 3/5" for 0 points, and in
    // the last cell "1. 2/3", the variant that earned Сидоров his point.
    QCOMPARE(sheet.row(2).cells,
             (QVariantList{2, u"Какая дробь больше?"_qs, u"2. 3/5"_qs, 0, u"1. 2/3"_qs}));
    QCOMPARE(m_messages, QStringList());
}

QTEST_MAIN(StatWindowTest)
#include "tst_statwindow.moc"
