/*
 * Draws the share of points won on each question as horizontal bars, with a tool tip per bar. The
 * constructor builds one bar set on a question category axis and a value axis fixed at 0 to 100.
 * setQuestions rebuilds the bars and the axis labels from the questions that have a share, and
 * keeps those questions, in bar order, in m_bars. barText, called when a bar is hovered, uses the
 * bar's index to look up its question in m_bars, so m_bars, the bar set and the axis must always
 * be filled in one order.
 */
#include "questionshareschart.h"

#include "theme.h"

#include <QBarCategoryAxis>
#include <QBarSet>
#include <QCursor>
#include <QHorizontalBarSeries>
#include <QLegend>
#include <QToolTip>
#include <QValueAxis>

#include <algorithm>

namespace {

// Axis labels are cut to this many characters, the ellipsis included.
constexpr qsizetype labelLength = 28;

QString label(const QuestionAnalysis::Question &question)
{
    // A 40-character text becomes its first 27 characters plus "…", 28 in all; texts of 28 or
    // fewer stay whole.
    const QString text = question.shortText.size() <= labelLength ? question.shortText
                                                                   : question.shortText.left(labelLength - 1) + u'…';
    // Without any text the label is just the question's number, with no dot after it.
    return text.isEmpty() ? u"Вопрос %1"_qs.arg(question.number) : u"%1. %2"_qs.arg(question.number).arg(text);
}

}

QuestionSharesChart::QuestionSharesChart(QWidget *parent)
    : QChartView(parent),
      m_shares(new QBarSet(u"Доля баллов, %"_qs)),
      m_questionAxis(new QBarCategoryAxis),
      m_shareAxis(new QValueAxis)
{
    setRenderHint(QPainter::Antialiasing);
    setMinimumSize(300, 160);
    QChart *plot = chart();
    plot->setBackgroundBrush(Theme::listColor);
    plot->legend()->setAlignment(Qt::AlignBottom);
    plot->legend()->setLabelColor(Theme::listTextColor);
    m_shares->setColor(Theme::listTextColor);
    auto *bars = new QHorizontalBarSeries;
    bars->append(m_shares);
    plot->addSeries(bars);
    plot->addAxis(m_questionAxis, Qt::AlignLeft);
    plot->addAxis(m_shareAxis, Qt::AlignBottom);
    bars->attachAxis(m_questionAxis);
    bars->attachAxis(m_shareAxis);
    // With the anchor at 0 and an interval of 25 the ticks fall at 0, 25, 50, 75 and 100, labelled
    // like "75 %".
    m_shareAxis->setRange(0, 100);
    m_shareAxis->setTickType(QValueAxis::TicksDynamic);
    m_shareAxis->setTickAnchor(0);
    m_shareAxis->setTickInterval(25);
    m_shareAxis->setLabelFormat(u"%.0f %%"_qs);
    // The cast gives the initializer list one element type for the two different axis types.
    for (QAbstractAxis *axis : {static_cast<QAbstractAxis *>(m_questionAxis), static_cast<QAbstractAxis *>(m_shareAxis)})
        axis->setLabelsColor(Theme::listTextColor);
    // The hovered index is the bar's position in the set, which is also its position in m_bars.
    connect(m_shares, &QBarSet::hovered, this, [this](bool hovered, int bar) {
        if (hovered)
            QToolTip::showText(QCursor::pos(), barText(bar), this);
        else
            QToolTip::hideText();
    });
}

void QuestionSharesChart::setQuestions(const QList<QuestionAnalysis::Question> &questions)
{
    m_bars.clear();
    for (const QuestionAnalysis::Question &question : questions) {
        // Questions with no share get no bar, so the bar count can be smaller than the question
        // count.
        if (question.pointsShare)
            m_bars.append(question);
    }
    // The bottom bar comes first: the best won question there, the most missed one at the top;
    // equal shares in the order of the test from the top down.
    std::stable_sort(m_bars.begin(), m_bars.end(), [](const auto &a, const auto &b) {
        // A higher share sorts first, so it is drawn lower. For Q1 at 0.9, Q2 at 0.5 and Q3 at 0.5
        // the order is Q1, Q3, Q2: Q2, the lower number of the tie, ends up above Q3.
        return *a.pointsShare > *b.pointsShare || (*a.pointsShare == *b.pointsShare && a.number > b.number);
    });
    // Empties the set before refilling it; with a count of 0 nothing is removed.
    m_shares->remove(0, m_shares->count());
    m_questionAxis->clear();
    for (const QuestionAnalysis::Question &question : std::as_const(m_bars)) {
        // Shares are fractions; 0.625 becomes a bar of 62.5.
        m_shares->append(*question.pointsShare * 100.0);
        m_questionAxis->append(label(question));
    }
    chart()->setTitle(m_bars.isEmpty() ? u"Нет ответов на вопросы этого теста"_qs : QString());
}

QString QuestionSharesChart::barText(int bar) const
{
    // An index outside m_bars gives an empty tool tip instead of reading past the list.
    if (bar < 0 || bar >= m_bars.size())
        return {};
    const QuestionAnalysis::Question &question = m_bars[bar];
    // The share is shown with one decimal, so 0.625 reads "62.5 %".
    return u"Вопрос %1: %2\nДоля баллов: %3 %\nОтветили: %4"_qs.arg(question.number)
        .arg(question.shortText)
        .arg(QString::number(*question.pointsShare * 100.0, 'f', 1))
        .arg(question.answered);
}
