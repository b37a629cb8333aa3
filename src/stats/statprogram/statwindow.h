#pragma once

#include "resultrecord.h"
#include "resultsload.h"
#include "resultssheet.h"
#include "testmaxima.h"

#include <QFutureWatcher>
#include <QMainWindow>

class GradientCaption;
class PointsChart;
class QCheckBox;
class QComboBox;
class QLabel;
class QProgressBar;
class QPushButton;
class QSortFilterProxyModel;
class QTabWidget;
class QuestionAnalysisView;
class QTableView;
class ResultsFilterBar;
class ResultsModel;

// The teacher's view of every learner's results: the filters, the table of attempts or of the
// latest and best results, a chart of one learner's or one class's points, and CSV export; and,
// beside it, the answers question by question (QuestionAnalysisView).
class StatWindow : public QMainWindow
{
    Q_OBJECT

public:
    // Starts reading the installation at once (reload).
    explicit StatWindow(const QString &appDir, QWidget *parent = nullptr);
    ~StatWindow() override;

    // Whether the results may be shown: only once the teacher's password is given. While none is
    // set it says how to set one and gives false.
    static bool mayOpen(const QString &appDir);

    // Reads every user file and every answer journal again, on a thread of its own, while a bar in
    // the status bar shows how far it has come; the window keeps answering meanwhile. A reload
    // asked for while one runs is not started twice.
    void reload();
    // From reload until what was read is shown.
    bool isLoading() const { return m_loading; }
    // Writes the shown rows, in the order shown, to a CSV file; false after telling what failed.
    bool exportTo(const QString &path);
    ResultsSheet shownSheet() const;
    QuestionAnalysisView *questionAnalysis() const { return m_questions; }

Q_SIGNALS:
    // The installation is read and shown.
    void loaded();

private:
    void showProgress(ResultsLoad::Stage stage, qsizetype done, qsizetype total);
    void showLoaded();
    void showRows();
    void offerChartSubjects();
    void showChart();
    void exportClicked();
    void exportQuestionsClicked();
    static bool saveCsv(const QString &path, const ResultsSheet &sheet);
    static QString csvPathFor(QWidget *parent, const QString &name);

    QString m_appDir;
    QList<ResultRecord> m_records;
    QList<ResultRecord> m_shown;
    GradientCaption *m_caption;
    ResultsFilterBar *m_filterBar;
    ResultsModel *m_model;
    QSortFilterProxyModel *m_sorted;
    QTableView *m_table;
    QComboBox *m_chartSubject;
    QCheckBox *m_percent;
    TestMaxima m_maxima;
    PointsChart *m_chart;
    QPushButton *m_reloadButton;
    QPushButton *m_exportButton;
    QPushButton *m_passwordButton;
    QLabel *m_status;
    QProgressBar *m_progress;
    QFutureWatcher<ResultsLoad> m_load;
    bool m_loading = false;
    QuestionAnalysisView *m_questions;
    QTabWidget *m_views;
};
