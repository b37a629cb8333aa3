/*
 * Lets the teacher pick a module, a test, a class and a date range from the loaded journal runs,
 * and shows a QuestionAnalysis of them: a sortable table of questions, a chart of answer shares,
 * the variants of the current question, and a list of runs whose answers open as a sheet. Choices
 * flow down one chain, setJournals to offerModules to offerTests to analyse to showVariants.
 * refill silences each box while rebuilding it, so every step calls the next itself and analyse
 * runs once per change. analyse rebuilds m_analysis from m_records, and the other views read it.
 */
#include "questionanalysisview.h"

#include "apperror.h"
#include "captionorder.h"
#include "messages.h"
#include "panellabel.h"
#include "questionshareschart.h"
#include "resultsmodel.h"

#include <QComboBox>
#include <QDateEdit>
#include <QDialog>
#include <QDialogButtonBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QPushButton>
#include <QSortFilterProxyModel>
#include <QSplitter>
#include <QTableView>
#include <QTableWidget>
#include <QVBoxLayout>

#include <limits>

namespace {

const QDate noBound(2000, 1, 1);  // the earliest day offered stands for "no bound"
const QString everyClass = u"Все классы"_qs;

QDateEdit *dateChoice(const QString &name, QWidget *parent)
{
    auto *edit = new QDateEdit(parent);
    edit->setObjectName(name);
    edit->setCalendarPopup(true);
    edit->setDisplayFormat(u"dd.MM.yyyy"_qs);
    edit->setMinimumDate(noBound);
    // A date edit shows its special text only at its minimum, so the unset bound reads "—".
    edit->setSpecialValueText(u"—"_qs);
    edit->setDate(noBound);
    return edit;
}

// The sentinel becomes a null QDate, which the query receives for an open end.
QDate boundOf(const QDateEdit *edit)
{
    return edit->date() == noBound ? QDate() : edit->date();
}

// Duplicates go before the sort; classes "7А", "5Б", "7А" offer two names, in CaptionOrder's
// order.
QStringList sortedOnce(QStringList names)
{
    names.removeDuplicates();
    CaptionOrder::sort(names);
    return names;
}

void refill(QComboBox *box, const QStringList &items, const QString &first = {})
{
    // Read before clearing, so the same choice survives a refill while it is still offered;
    // otherwise index 0 is taken, which is first when given, such as "Все классы".
    const QString current = box->currentText();
    // No currentIndexChanged fires while the box is rebuilt; the caller runs the next step itself.
    const QSignalBlocker quiet(box);
    box->clear();
    if (!first.isEmpty())
        box->addItem(first);
    box->addItems(items);
    const int kept = box->findText(current);
    box->setCurrentIndex(kept >= 0 ? kept : 0);
}

}

QuestionAnalysisView::QuestionAnalysisView(const QString &appDir, QWidget *parent)
    : QWidget(parent),
      m_appDir(appDir),
      m_modules(new QComboBox(this)),
      m_tests(new QComboBox(this)),
      m_classes(new QComboBox(this)),
      m_from(dateChoice(u"fromDate"_qs, this)),
      m_to(dateChoice(u"toDate"_qs, this)),
      m_model(new ResultsModel(this)),
      m_sorted(new QSortFilterProxyModel(this)),
      m_table(new QTableView(this)),
      m_variants(new QTableWidget(this)),
      m_sharesChart(new QuestionSharesChart(this)),
      m_runs(new QComboBox(this)),
      m_sheetButton(new QPushButton(u"Лист ответов…"_qs, this)),
      m_exportButton(new QPushButton(u"Экспорт в CSV…"_qs, this)),
      m_summary(new PanelLabel(QString(), this))
{
    m_modules->setObjectName(u"analysisModule"_qs);
    m_tests->setObjectName(u"analysisTest"_qs);
    m_classes->setObjectName(u"analysisClass"_qs);
    m_table->setObjectName(u"questionsTable"_qs);
    m_variants->setObjectName(u"variantCounts"_qs);
    m_sharesChart->setObjectName(u"sharesChart"_qs);
    m_runs->setObjectName(u"analysisRun"_qs);
    m_sheetButton->setObjectName(u"answerSheetButton"_qs);
    m_exportButton->setObjectName(u"analysisExportButton"_qs);
    m_summary->setObjectName(u"analysisSummary"_qs);
    for (QComboBox *box : {m_modules, m_tests, m_classes, m_runs})
        box->setSizeAdjustPolicy(QComboBox::AdjustToContents);

    m_sorted->setSourceModel(m_model);
    // The proxy compares what the model gives for SortRole, not the shown text.
    m_sorted->setSortRole(ResultsModel::SortRole);
    m_table->setModel(m_sorted);
    m_table->setSortingEnabled(true);
    // Turning sorting on sorts at once by the header's indicator; column -1 keeps the model's own
    // order until a header is clicked.
    m_table->sortByColumn(-1, Qt::AscendingOrder);
    m_table->setSelectionBehavior(QAbstractItemView::SelectRows);
    m_table->setSelectionMode(QAbstractItemView::SingleSelection);
    m_table->setEditTriggers(QAbstractItemView::NoEditTriggers);
    m_table->horizontalHeader()->setStretchLastSection(true);
    // Four columns, matching the four cells showVariants writes for each variant.
    m_variants->setColumnCount(4);
    m_variants->setHorizontalHeaderLabels({u"Вариант"_qs, u"Текст"_qs, u"Баллы"_qs, u"Выбран, раз"_qs});
    m_variants->setEditTriggers(QAbstractItemView::NoEditTriggers);
    m_variants->horizontalHeader()->setStretchLastSection(true);

    auto *choices = new QHBoxLayout;
    choices->addWidget(new PanelLabel(u"Модуль:"_qs, this));
    choices->addWidget(m_modules);
    choices->addWidget(new PanelLabel(u"Тест:"_qs, this));
    choices->addWidget(m_tests);
    choices->addWidget(new PanelLabel(u"Класс:"_qs, this));
    choices->addWidget(m_classes);
    choices->addWidget(new PanelLabel(u"С:"_qs, this));
    choices->addWidget(m_from);
    choices->addWidget(new PanelLabel(u"по:"_qs, this));
    choices->addWidget(m_to);
    choices->addStretch();
    auto *runBar = new QHBoxLayout;
    runBar->addWidget(new PanelLabel(u"Прохождение:"_qs, this));
    runBar->addWidget(m_runs, 1);
    runBar->addWidget(m_sheetButton);
    runBar->addStretch();
    runBar->addWidget(m_exportButton);
    auto *below = new QSplitter(Qt::Horizontal, this);
    below->addWidget(m_variants);
    below->addWidget(m_sharesChart);
    below->setStretchFactor(0, 2);
    below->setStretchFactor(1, 3);
    auto *splitter = new QSplitter(Qt::Vertical, this);
    splitter->addWidget(m_table);
    splitter->addWidget(below);
    splitter->setStretchFactor(0, 1);
    splitter->setStretchFactor(1, 1);
    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addLayout(choices);
    layout->addWidget(m_summary);
    layout->addWidget(splitter, 1);
    layout->addLayout(runBar);

    // A module change re-offers that module's tests, which re-analyses; the other filters
    // re-analyse directly.
    connect(m_modules, &QComboBox::currentIndexChanged, this, &QuestionAnalysisView::offerTests);
    connect(m_tests, &QComboBox::currentIndexChanged, this, &QuestionAnalysisView::analyse);
    connect(m_classes, &QComboBox::currentIndexChanged, this, &QuestionAnalysisView::analyse);
    connect(m_from, &QDateEdit::dateChanged, this, &QuestionAnalysisView::analyse);
    connect(m_to, &QDateEdit::dateChanged, this, &QuestionAnalysisView::analyse);
    // Follows the current row, not the selection; showVariants maps that proxy row back to the
    // model.
    connect(m_table->selectionModel(), &QItemSelectionModel::currentRowChanged, this, &QuestionAnalysisView::showVariants);
    connect(m_sheetButton, &QPushButton::clicked, this, &QuestionAnalysisView::showAnswerSheet);
    connect(m_exportButton, &QPushButton::clicked, this, &QuestionAnalysisView::exportWanted);
}

void QuestionAnalysisView::setJournals(const QList<JournalRecord> &records)
{
    m_records = records;
    offerModules();
}

void QuestionAnalysisView::offerModules()
{
    QStringList modules;
    QStringList classes;
    for (const JournalRecord &record : std::as_const(m_records)) {
        modules.append(record.run.module);
        classes.append(record.className);
    }
    // Classes are refilled first and silently, so the single analyse at the end of offerTests sees
    // both choices.
    refill(m_classes, sortedOnce(classes), everyClass);
    refill(m_modules, sortedOnce(modules));
    offerTests();
}

void QuestionAnalysisView::offerTests()
{
    QStringList tests;
    for (const JournalRecord &record : std::as_const(m_records)) {
        if (record.run.module == m_modules->currentText())
            tests.append(record.run.testFile);
    }
    refill(m_tests, sortedOnce(tests));
    analyse();
}

QuestionAnalysis::Query QuestionAnalysisView::query() const
{
    // The class field stays empty for "Все классы" at index 0; only a real class narrows the
    // query.
    QuestionAnalysis::Query query{m_modules->currentText(), m_tests->currentText(), {}, boundOf(m_from), boundOf(m_to)};
    if (m_classes->currentIndex() > 0)
        query.className = m_classes->currentText();
    return query;
}

void QuestionAnalysisView::analyse()
{
    // Cleared first, so a failed or impossible analysis leaves empty views instead of the previous
    // test's.
    m_analysis.reset();
    m_runs->clear();
    if (m_tests->count() > 0) {
        try {
            const QuestionAnalysis::Query chosen = query();
            // If building throws, the optional stays empty and the message is only shown.
            m_analysis.emplace(QuestionAnalysis::testsFolder(m_appDir, chosen.module), chosen, m_records);
        } catch (const AppError &error) {
            Messages::show(error.message());
        }
    }
    // With no analysis, the model and the chart get an empty sheet and an empty question list.
    m_model->setSheet(m_analysis ? m_analysis->table() : ResultsSheet());
    m_sharesChart->setQuestions(m_analysis ? m_analysis->questions() : QList<QuestionAnalysis::Question>());
    m_table->resizeColumnsToContents();
    QString summary;
    if (m_analysis) {
        summary = u"%1: прохождений %2"_qs.arg(m_analysis->title()).arg(m_analysis->runs().size());
        // A missing test file is reported instead of the changed-run count; unmatched answers are
        // reported in either case.
        if (!m_analysis->testFound())
            summary += u"; файла теста нет, тексты вопросов не показаны"_qs;
        else if (m_analysis->changedRuns() > 0)
            summary += u"; тест изменён после %1 из них: вопросы сопоставлены по номерам"_qs.arg(m_analysis->changedRuns());
        if (m_analysis->unmatchedAnswers() > 0)
            summary += u"; ответов на вопросы, которых в тесте больше нет: %1"_qs.arg(m_analysis->unmatchedAnswers());
        // Runs are added in the order of runs(), so the box's index is the index into runs() that
        // answerSheet uses.
        for (const JournalRecord &run : m_analysis->runs())
            m_runs->addItem(u"%1, %2, %3"_qs.arg(run.className, run.learner,
                                                 run.finished.toString(u"dd.MM.yyyy HH:mm:ss")));
    }
    m_summary->setText(summary);
    m_sheetButton->setEnabled(m_runs->count() > 0);
    // Export needs at least one row; the sheet button needs at least one run.
    m_exportButton->setEnabled(m_model->rowCount() > 0);
    showVariants();
}

void QuestionAnalysisView::showVariants()
{
    // Cleared first, so losing the current row leaves the panel empty.
    m_variants->setRowCount(0);
    const QModelIndex current = m_table->currentIndex();
    if (!m_analysis || !current.isValid())
        return;
    // The model row serves as the question's index, so the table's rows must follow questions()
    // one to one.
    const QuestionAnalysis::Question &question = m_analysis->questions().at(m_sorted->mapToSource(current).row());
    // Counts may run past the test's variants: four variants but five counts give five rows.
    const qsizetype variants = std::max(question.variants.size(), question.variantCounts.size());
    m_variants->setRowCount(int(variants));
    for (int v = 1; v <= variants; ++v) {
        // QList::value gives 0 past the end; a value equal to the lowest qint32 is written as an
        // empty cell.
        const qint32 points = question.variantPoints.value(v - 1);
        const QStringList cells{QString::number(v), question.variantText(v),
                                points == std::numeric_limits<qint32>::min() ? QString() : QString::number(points),
                                QString::number(question.variantCounts.value(v - 1))};
        for (int column = 0; column < cells.size(); ++column)
            m_variants->setItem(v - 1, column, new QTableWidgetItem(cells[column]));
    }
    m_variants->resizeColumnsToContents();
}

ResultsSheet QuestionAnalysisView::shownSheet() const
{
    QList<int> order;
    // Proxy row by proxy row, the model row it shows: rows shown as model rows 2, 0, 1 give the
    // order {2, 0, 1}.
    for (int row = 0; row < m_sorted->rowCount(); ++row)
        order.append(m_sorted->mapToSource(m_sorted->index(row, 0)).row());
    return m_model->sheet().inRowOrder(order);
}

ResultsSheet QuestionAnalysisView::answerSheet() const
{
    // An empty sheet when nothing is analysed or no run is chosen.
    if (!m_analysis || m_runs->currentIndex() < 0)
        return {};
    const JournalRecord &record = m_analysis->runs().at(m_runs->currentIndex());
    QList<ResultsSheet::Row> rows;
    for (const RunAnswer &answer : record.run.answers) {
        // Question numbers count from 1; a number past the test's questions gets no question, and
        // its texts stay empty.
        const QuestionAnalysis::Question *question =
            answer.question <= m_analysis->questions().size() ? &m_analysis->questions()[answer.question - 1] : nullptr;
        QStringList right;
        // Every variant worth the question's maximum counts as right: points {0, 2, 2, 1} with
        // maximum 2 list variants 2 and 3, joined by "; ".
        if (question && question->maximum) {
            for (int v = 1; v <= question->variantPoints.size(); ++v) {
                if (question->variantPoints[v - 1] == *question->maximum)
                    right.append(u"%1. %2"_qs.arg(v).arg(question->variantText(v)));
            }
        }
        // Variant 0 is written as "no answer".
        const QVariant chosen = answer.variant == 0 ? QVariant(u"нет ответа"_qs)
                                                    : QVariant(u"%1. %2"_qs.arg(answer.variant).arg(
                                                          question ? question->variantText(answer.variant) : QString()));
        rows.append({{answer.question, question ? question->shortText : QString(), chosen, answer.points,
                      right.join(u"; "_qs)},
                     true});
    }
    return ResultsSheet({u"Вопрос"_qs, u"Текст"_qs, u"Выбран"_qs, u"Баллы"_qs, u"Верный ответ"_qs}, rows);
}

void QuestionAnalysisView::showAnswerSheet()
{
    QDialog dialog(this);
    dialog.setObjectName(u"answerSheet"_qs);
    dialog.setWindowTitle(u"Лист ответов: %1"_qs.arg(m_runs->currentText()));
    // Parented to the dialog, which lives on the stack, so the model and table go when exec
    // returns and the dialog is destroyed.
    auto *model = new ResultsModel(&dialog);
    model->setSheet(answerSheet());
    auto *table = new QTableView(&dialog);
    table->setModel(model);
    table->horizontalHeader()->setStretchLastSection(true);
    table->resizeColumnsToContents();
    auto *buttons = new QDialogButtonBox(QDialogButtonBox::Close, &dialog);
    connect(buttons, &QDialogButtonBox::rejected, &dialog, &QDialog::reject);
    auto *layout = new QVBoxLayout(&dialog);
    layout->addWidget(table);
    layout->addWidget(buttons);
    dialog.resize(800, 400);
    dialog.exec();
}
