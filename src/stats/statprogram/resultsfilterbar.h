#pragma once

#include "resultsfilter.h"

#include <QWidget>

class QComboBox;

// The choices above the results: class, module and test, each offering "all" and what the results
// above it hold, and whether every attempt or the latest and best per learner and test are shown.
class ResultsFilterBar : public QWidget
{
    Q_OBJECT

public:
    explicit ResultsFilterBar(QWidget *parent = nullptr);

    // Offers the choices of these results, keeping each current choice that is still offered.
    void setRecords(const QList<ResultRecord> &records);
    ResultsFilter filter() const;
    bool latestAndBest() const;

Q_SIGNALS:
    void changed();

private:
    void refill();

    QList<ResultRecord> m_records;
    QComboBox *m_classes;
    QComboBox *m_modules;
    QComboBox *m_tests;
    QComboBox *m_view;
};
