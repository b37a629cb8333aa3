#pragma once

#include "journalrecord.h"
#include "questionanalysis.h"

#include <QWidget>

#include <optional>

class QComboBox;
class QDateEdit;
class QLabel;
class QPushButton;
class QSortFilterProxyModel;
class QTableView;
class QTableWidget;
class QuestionSharesChart;
class ResultsModel;

// "Анализ вопросов": for one test of one module, and optionally one class and a span of days, how
// each question was answered, in a table and as bars of the shares won; a click on a question shows how often each variant was chosen, and a
// learner's run can be shown as an answer sheet.
class QuestionAnalysisView : public QWidget
{
    Q_OBJECT

public:
    QuestionAnalysisView(const QString &appDir, QWidget *parent = nullptr);

    // The runs of every learner; the current choices are kept where they are still offered.
    void setJournals(const QList<JournalRecord> &records);
    const std::optional<QuestionAnalysis> &analysis() const { return m_analysis; }
    // The rows of the table, in the order shown, for CSV.
    ResultsSheet shownSheet() const;
    // The run of the answer-sheet choice, as a table: question, chosen variant, right variants.
    ResultsSheet answerSheet() const;

Q_SIGNALS:
    void exportWanted();

private:
    void offerModules();
    void offerTests();
    void offerClasses();
    void analyse();
    void showVariants();
    void showAnswerSheet();
    QuestionAnalysis::Query query() const;

    QString m_appDir;
    QList<JournalRecord> m_records;
    std::optional<QuestionAnalysis> m_analysis;
    QComboBox *m_modules;
    QComboBox *m_tests;
    QComboBox *m_classes;
    QDateEdit *m_from;
    QDateEdit *m_to;
    ResultsModel *m_model;
    QSortFilterProxyModel *m_sorted;
    QTableView *m_table;
    QTableWidget *m_variants;
    QuestionSharesChart *m_sharesChart;
    QComboBox *m_runs;
    QPushButton *m_sheetButton;
    QPushButton *m_exportButton;
    QLabel *m_summary;
};
