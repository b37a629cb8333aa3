/*
 * Builds the teacher's statistics window and drives it. reload reads the results and the answer
 * journals on a worker thread with QtConcurrent, posting its progress back to this window's
 * thread, and showLoaded hands what was read to the filter bar, the table and the question
 * analysis tab. From there showRows filters the records and builds the sheet, then refills the
 * chart subjects, which redraws the chart. CSV export writes either the table in its shown order
 * or the question tab's sheet. m_loading keeps a second read from starting, and the destructor
 * waits for the running read, because its callbacks capture this window.
 */
#include "statwindow.h"

#include "gradientcaption.h"
#include "imagepanel.h"
#include "messages.h"
#include "panellabel.h"
#include "pointschart.h"
#include "questionanalysisview.h"
#include "resultsfilterbar.h"
#include "resultsmodel.h"
#include "teacherpassword.h"
#include "teacherpasswordchangedialog.h"
#include "teacherpassworddialog.h"
#include "theme.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDir>
#include <QFileDialog>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QProgressBar>
#include <QPushButton>
#include <QSaveFile>
#include <QSortFilterProxyModel>
#include <QSplitter>
#include <QGuiApplication>
#include <QScreen>
#include <QStatusBar>
#include <QStyle>
#include <QTabWidget>
#include <QTableView>
#include <QVBoxLayout>
#include <QtConcurrent/QtConcurrentRun>

namespace {

// Shown by mayOpen instead of the password prompt while no password is set.
const QString noTeacherPassword =
    u"Пароль учителя не задан, поэтому результаты учеников не показываются.\n\n"
    u"Задайте его на компьютере учителя командой\n"
    u"    orbikan-tool teacher password\n"
    u"(пароль читается со стандартного ввода). Он хранится в файле «Settings.ini» папки установки."_qs;
}

StatWindow::StatWindow(const QString &appDir, QWidget *parent)
    : QMainWindow(parent),
      m_appDir(appDir),
      m_caption(new GradientCaption(u"Результаты тестов всех учеников"_qs, this)),
      m_filterBar(new ResultsFilterBar(this)),
      m_model(new ResultsModel(this)),
      m_sorted(new QSortFilterProxyModel(this)),
      m_table(new QTableView(this)),
      m_chartSubject(new QComboBox(this)),
      m_percent(new QCheckBox(u"% от максимума"_qs, this)),
      m_maxima(appDir),
      m_chart(new PointsChart(this)),
      m_reloadButton(new QPushButton(u"Обновить"_qs, this)),
      m_exportButton(new QPushButton(u"Экспорт в CSV…"_qs, this)),
      m_passwordButton(new QPushButton(u"Сменить пароль учителя…"_qs, this)),
      m_status(new QLabel(this)),
      m_progress(new QProgressBar(this)),
      m_questions(new QuestionAnalysisView(appDir, this)),
      m_views(new QTabWidget(this))
{
    setObjectName(u"StatWindow"_qs);
    setWindowTitle(u"Статистика ORBIKAN"_qs);
    m_filterBar->setObjectName(u"filterBar"_qs);
    m_table->setObjectName(u"resultsTable"_qs);
    m_chartSubject->setObjectName(u"chartSubject"_qs);
    m_chart->setObjectName(u"pointsChart"_qs);
    m_percent->setObjectName(u"percentOfMaximum"_qs);
    m_reloadButton->setObjectName(u"reloadButton"_qs);
    m_exportButton->setObjectName(u"exportButton"_qs);
    m_passwordButton->setObjectName(u"passwordButton"_qs);
    m_progress->setObjectName(u"loadProgress"_qs);

    // Sorting uses the raw cell values from SortRole, so numbers sort as numbers rather than as
    // text; text is compared by the locale's rules.
    m_sorted->setSourceModel(m_model);
    m_sorted->setSortRole(ResultsModel::SortRole);
    m_sorted->setSortLocaleAware(true);
    m_table->setModel(m_sorted);
    m_table->setSortingEnabled(true);
    // Column -1 means no sort column, so rows keep the source model's order.
    m_table->sortByColumn(-1, Qt::AscendingOrder);  // file order until a column is chosen
    m_table->setSelectionBehavior(QAbstractItemView::SelectRows);
    m_table->setEditTriggers(QAbstractItemView::NoEditTriggers);
    m_table->setAlternatingRowColors(true);
    m_table->verticalHeader()->setDefaultSectionSize(22);
    m_table->horizontalHeader()->setStretchLastSection(true);
    Theme::paintAsList(m_table);
    m_chartSubject->setSizeAdjustPolicy(QComboBox::AdjustToContents);
    m_chartSubject->setMinimumContentsLength(24);

    auto *central = new ImagePanel(this);
    setCentralWidget(central);
    auto *chartBar = new QHBoxLayout;
    chartBar->addWidget(new PanelLabel(u"График баллов:"_qs, central));
    chartBar->addWidget(m_chartSubject);
    chartBar->addWidget(m_percent);
    chartBar->addStretch();
    chartBar->addWidget(m_reloadButton);
    chartBar->addWidget(m_exportButton);
    chartBar->addWidget(m_passwordButton);
    auto *chartPanel = new QWidget(central);
    auto *chartLayout = new QVBoxLayout(chartPanel);
    chartLayout->setContentsMargins(0, 0, 0, 0);
    chartLayout->addLayout(chartBar);
    chartLayout->addWidget(m_chart, 1);
    auto *splitter = new QSplitter(Qt::Vertical, central);
    splitter->addWidget(m_table);
    splitter->addWidget(chartPanel);
    splitter->setStretchFactor(0, 3);
    splitter->setStretchFactor(1, 2);
    auto *results = new QWidget(central);
    auto *body = new QVBoxLayout(results);
    body->setContentsMargins(0, 0, 0, 0);
    body->addWidget(m_filterBar);
    body->addWidget(splitter, 1);
    m_views->setObjectName(u"views"_qs);
    // No pane of its own: the white captions of both pages stand on the window's blue, which a
    // framed pane would lighten until they can hardly be read.
    m_views->setDocumentMode(true);
    m_views->addTab(results, u"Результаты"_qs);
    m_views->addTab(m_questions, u"Анализ вопросов"_qs);
    auto *views = new QVBoxLayout;
    views->setContentsMargins(8, 8, 8, 8);
    views->addWidget(m_views, 1);
    auto *layout = new QVBoxLayout(central);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    layout->addWidget(m_caption);
    layout->addLayout(views, 1);
    statusBar()->addWidget(m_status, 1);
    statusBar()->addWidget(m_progress);
    // As wide as its longest text for a school's thousands of files: the status text beside it
    // takes every pixel it is not held to.
    m_progress->setFixedWidth(m_progress->fontMetrics().horizontalAdvance(u"Журналы ответов: 00000 из 00000"_qs) + 40);
    m_progress->hide();
    // The installation folder sits at the right of the status bar, in native separators.
    statusBar()->addPermanentWidget(new QLabel(QDir::toNativeSeparators(m_appDir), this));
    resize(1100, 720);
    // Centred on the screen it opens on, not in its corner.
    if (const QScreen *screen = QGuiApplication::primaryScreen())
        setGeometry(QStyle::alignedRect(Qt::LeftToRight, Qt::AlignCenter, size(), screen->availableGeometry()));

    connect(m_filterBar, &ResultsFilterBar::changed, this, &StatWindow::showRows);
    connect(m_chartSubject, &QComboBox::activated, this, &StatWindow::showChart);
    connect(m_percent, &QCheckBox::toggled, this, &StatWindow::showChart);
    connect(m_reloadButton, &QPushButton::clicked, this, &StatWindow::reload);
    connect(m_exportButton, &QPushButton::clicked, this, &StatWindow::exportClicked);
    connect(m_passwordButton, &QPushButton::clicked, this, [this] { TeacherPasswordChangeDialog(m_appDir, this).exec(); });
    connect(m_questions, &QuestionAnalysisView::exportWanted, this, &StatWindow::exportQuestionsClicked);
    // The watcher emits finished on this window's thread, so showLoaded may touch the widgets.
    connect(&m_load, &QFutureWatcher<ResultsLoad>::finished, this, &StatWindow::showLoaded);
    // Called last, once every connection exists, so the end of this first read is not missed.
    reload();
}

StatWindow::~StatWindow()
{
    // The reading thread reports to this window: it ends before the window goes.
    m_load.waitForFinished();
}

bool StatWindow::mayOpen(const QString &appDir)
{
    if (!TeacherPassword(appDir).isSet()) {
        Messages::show(noTeacherPassword);
        return false;
    }
    return TeacherPasswordDialog::confirm(appDir);
}

void StatWindow::reload()
{
    // Returns at once while a read runs; the disabled button does the same for clicks.
    if (isLoading())
        return;
    m_loading = true;
    m_reloadButton->setEnabled(false);
    // A range of 0 to 0 shows a busy bar with no count until the first progress report sets a
    // range.
    m_progress->setRange(0, 0);  // busy until the files are counted
    m_progress->show();
    // The worker reads the folder from its own copy of the path, not from m_appDir.
    const QString appDir = m_appDir;
    m_load.setFuture(QtConcurrent::run([this, appDir] {
        // The progress callback runs on the worker thread, so it does not touch widgets itself:
        // the queued call runs showProgress later on this window's thread.
        return ResultsLoad::read(appDir, [this](ResultsLoad::Stage stage, qsizetype done, qsizetype total) {
            QMetaObject::invokeMethod(
                this, [this, stage, done, total] { showProgress(stage, done, total); }, Qt::QueuedConnection);
        });
    }));
}

void StatWindow::showProgress(ResultsLoad::Stage stage, qsizetype done, qsizetype total)
{
    // %v and %m are the bar's value and maximum, e.g. "Результаты: 120 из 450".
    m_progress->setFormat(stage == ResultsLoad::Stage::Results ? u"Результаты: %v из %m"_qs
                                                               : u"Журналы ответов: %v из %m"_qs);
    // The qsizetype counts are narrowed to int, which is what QProgressBar takes.
    m_progress->setRange(0, int(total));
    m_progress->setValue(int(done));
}

void StatWindow::showLoaded()
{
    ResultsLoad load = m_load.result();
    m_records = std::move(load.records);
    m_maxima = TestMaxima(m_appDir);  // the test files may have changed too
    // setRecords refills the choices without emitting changed, so showRows is called here
    // directly.
    m_filterBar->setRecords(m_records);
    showRows();
    m_questions->setJournals(load.journals.records);
    m_progress->hide();
    m_reloadButton->setEnabled(true);
    // Cleared only after everything is shown, so isLoading stays true until then.
    m_loading = false;
    // Each error of the read is shown on its own, after the window has been updated.
    for (const QString &error : std::as_const(load.errors))
        Messages::show(error);
    Q_EMIT loaded();
}

bool StatWindow::exportTo(const QString &path)
{
    return saveCsv(path, shownSheet());
}

bool StatWindow::saveCsv(const QString &path, const ResultsSheet &sheet)
{
    // QSaveFile writes to a temporary file and replaces the target only on commit. A failed write
    // makes commit fail too, so the old file is kept.
    QSaveFile file(path);
    if (file.open(QIODevice::WriteOnly)) {
        file.write(sheet.toCsv());
        if (file.commit())
            return true;
    }
    // Reached when opening or committing fails, with the error that QSaveFile reports.
    Messages::show(u"Не удалось сохранить файл %1: %2"_qs.arg(QDir::toNativeSeparators(path), file.errorString()));
    return false;
}

ResultsSheet StatWindow::shownSheet() const
{
    // For each row as the proxy shows it, the source row it comes from. If shown row 0 is source
    // row 3, order starts [3, …], and inRowOrder receives that order.
    QList<int> order;
    for (int row = 0; row < m_sorted->rowCount(); ++row)
        order.append(m_sorted->mapToSource(m_sorted->index(row, 0)).row());
    return m_model->sheet().inRowOrder(order);
}

void StatWindow::showRows()
{
    // The filtered records are kept, because the chart subjects and the chart are built from them
    // too.
    m_shown = m_filterBar->filter().apply(m_records);
    if (m_filterBar->latestAndBest())
        m_model->setSheet(ResultsSheet::latestAndBest(m_shown));
    else
        m_model->setSheet(ResultsSheet::attempts(m_shown));
    m_table->resizeColumnsToContents();
    // Counts the records that were not parsed in full; the count decides both the status text and
    // whether the last column is shown.
    const auto unreadable = std::count_if(m_shown.cbegin(), m_shown.cend(),
                                          [](const ResultRecord &record) { return !record.parsed.isComplete(); });
    QString status = u"Записей: %1 из %2"_qs.arg(m_shown.size()).arg(m_records.size());
    if (unreadable > 0)
        status += u"; не разобрано: %1 (выделены цветом и показаны так, как записаны)"_qs.arg(unreadable);
    m_status->setText(status);
    // "Запись" holds only the entries that could not be read: without them it stays out of sight.
    m_table->setColumnHidden(m_model->columnCount() - 1, unreadable == 0);
    // No rows, nothing to export.
    m_exportButton->setEnabled(m_model->rowCount() > 0);
    // The chart subjects depend on the shown records, so they are offered again after every change
    // of rows.
    offerChartSubjects();
}

// A class, or a learner of a class, that the shown results hold; the current one is kept.
void StatWindow::offerChartSubjects()
{
    // The data is a string list: {class} for a class, {class, learner} for a learner, so findData
    // can tell a class from a learner of it.
    const QVariant current = m_chartSubject->currentData();
    m_chartSubject->clear();
    for (const QString &className : ResultsFilter::classes(m_shown)) {
        m_chartSubject->addItem(u"Класс %1"_qs.arg(className), QStringList{className});
        const QList<ResultRecord> ofClass = ResultsFilter{className, {}, {}}.apply(m_shown);
        QStringList learners;
        for (const ResultRecord &record : ofClass) {
            // Learners are listed once each, in the order they first appear in the class's
            // records.
            if (!learners.contains(record.learner))
                learners.append(record.learner);
        }
        for (const QString &learner : learners)
            m_chartSubject->addItem(u"    %1, %2"_qs.arg(className, learner), QStringList{className, learner});
    }
    const int kept = current.isValid() ? m_chartSubject->findData(current) : -1;
    // The old subject if it is still offered, else the first item, else -1 for an empty list.
    m_chartSubject->setCurrentIndex(kept >= 0 ? kept : (m_chartSubject->count() > 0 ? 0 : -1));
    // Redrawn every time, even when the same subject stays chosen, because its records may have
    // changed.
    showChart();
}

void StatWindow::showChart()
{
    // An empty list (no subject chosen) matches neither size, so the chart gets no lines.
    const QStringList subject = m_chartSubject->currentData().toStringList();
    const auto lines = [&](const PointsSeries::Maximum &maximum) {
        if (subject.size() == 2)
            return PointsSeries::forLearner(m_shown, subject[0], subject[1], maximum);
        if (subject.size() == 1)
            return PointsSeries::forClass(m_shown, subject[0], maximum);
        return QList<PointsSeries>();
    };
    // A default-constructed maximum gives points; the second call gives the same lines with each
    // test's known maximum.
    const QList<PointsSeries> points = lines({});
    const QList<PointsSeries> percent =
        lines([this](const QString &module, const QString &test) { return m_maxima.of(module, test); });
    // Percent only when every result of the chart has its test's maximum: points and percent are
    // never drawn on one scale.
    const bool percentKnown = PointsSeries::pointCount(points) > 0
                              && PointsSeries::pointCount(percent) == PointsSeries::pointCount(points);
    m_percent->setEnabled(percentKnown);
    m_percent->setToolTip(percentKnown ? QString()
                                       : u"Не для всех тестов графика известен максимум: нужен файл теста "
                                         u"в папке Tests его модуля"_qs);
    const QString title = subject.size() == 2 ? u"Баллы ученика: %1, %2"_qs.arg(subject[0], subject[1])
                          : subject.size() == 1 ? u"Баллы класса %1"_qs.arg(subject[0])
                                                : QString();
    // A checked but disabled checkbox is ignored, so the box keeps its state until percent is
    // possible again.
    if (percentKnown && m_percent->isChecked())
        m_chart->setSeries(title, percent, PointsChart::Scale::PercentOfMaximum);
    else
        m_chart->setSeries(title, points);
}

QString StatWindow::csvPathFor(QWidget *parent, const QString &name)
{
    // The dialog opens in the home folder with the suggested name, and gives an empty path when
    // cancelled.
    return QFileDialog::getSaveFileName(parent, u"Экспорт в CSV"_qs, QDir::home().filePath(name),
                                        u"Таблица CSV (*.csv)"_qs);
}

void StatWindow::exportClicked()
{
    const QString path = csvPathFor(this, u"результаты.csv"_qs);
    // An empty path means the dialog was cancelled; nothing is written.
    if (!path.isEmpty())
        exportTo(path);
}

void StatWindow::exportQuestionsClicked()
{
    const QString path = csvPathFor(this, u"вопросы.csv"_qs);
    if (!path.isEmpty())
        saveCsv(path, m_questions->shownSheet());
}
