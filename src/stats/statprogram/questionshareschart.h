#pragma once

#include "questionanalysis.h"

#include <QChartView>

class QBarCategoryAxis;
class QBarSet;
class QValueAxis;

// The share of each question's points the learners won, as bars from 0 to 100 %, the most missed
// question at the top; a bar's tool tip tells the question and its exact share. Questions nobody
// answered have no bar.
class QuestionSharesChart : public QChartView
{
    Q_OBJECT

public:
    explicit QuestionSharesChart(QWidget *parent = nullptr);

    void setQuestions(const QList<QuestionAnalysis::Question> &questions);
    // The questions of the bars, the bottom one first (QBarCategoryAxis order).
    const QList<QuestionAnalysis::Question> &barQuestions() const { return m_bars; }
    QBarSet *shares() const { return m_shares; }
    QBarCategoryAxis *questionAxis() const { return m_questionAxis; }
    QValueAxis *shareAxis() const { return m_shareAxis; }
    // What the tool tip of a bar says.
    QString barText(int bar) const;

private:
    QList<QuestionAnalysis::Question> m_bars;
    QBarSet *m_shares;
    QBarCategoryAxis *m_questionAxis;
    QValueAxis *m_shareAxis;
};
