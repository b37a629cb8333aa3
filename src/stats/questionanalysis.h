#pragma once

#include "journalrecord.h"
#include "resultssheet.h"

#include <QDate>
#include <QList>
#include <QString>
#include <optional>

// Which question a class missed, and with which wrong answer: the runs of one test in the answer
// journals, question by question, matched by their numbers in the test file as it is now.
class QuestionAnalysis
{
public:
    struct Query
    {
        QString module;
        QString testFile;                   // the test file's name, with or without ".ini"
        std::optional<QString> className;
        QDate from;                         // either may be null: no bound on that side
        QDate to;
        bool matches(const JournalRecord &record) const;
    };

    struct Question
    {
        int number = 0;
        QString text;                       // the whole text as the file holds it now
        QString shortText;                  // on one line, cut with "…"
        QStringList variants;               // the texts of its variants now, variant 1 first
        QList<qint32> variantPoints;        // what each gives now, or gave in the runs when the file has no such
        std::optional<qint32> maximum;      // the most a variant gives; none when nothing is known
        int answered = 0;
        std::optional<double> pointsShare;  // points won ÷ maximum, on average over the answers
        int commonWrong = 0;                // the wrong variant chosen most often; 0 for none
        double commonWrongShare = 0;        // of the answers
        std::optional<double> averageSeconds;
        QList<int> variantCounts;           // how often variant v was chosen, at v - 1
        qint64 pointsSum = 0;               // over the answers
        qint64 secondsSum = 0;

        QString variantText(int variant) const;
    };

    // Reads the test file (testsFolder + the query's test file) for the texts and maxima; a test
    // that is gone leaves them empty and takes the maxima from the answers.
    QuestionAnalysis(const QString &testsFolder, const Query &query, const QList<JournalRecord> &records);
    // The "Tests" folder of a module of the installation; fails with AppError for a module name
    // that would lead out of the modules folder.
    static QString testsFolder(const QString &appDir, const QString &module);

    const QString &title() const { return m_title; }
    const QList<Question> &questions() const { return m_questions; }
    // The runs taken into account, and among them those taken on the test as it was before an edit.
    const QList<JournalRecord> &runs() const { return m_runs; }
    int changedRuns() const { return m_changedRuns; }
    // Answers to questions the test no longer has.
    int unmatchedAnswers() const { return m_unmatchedAnswers; }
    bool testFound() const { return m_testFound; }

    // One row per question.
    ResultsSheet table() const;

private:
    void readTest(const QString &testPath);
    void count(const RunAnswer &answer);
    void sumUp();

    QString m_title;
    bool m_testFound = false;
    QList<Question> m_questions;            // question n at n - 1
    QList<JournalRecord> m_runs;
    int m_changedRuns = 0;
    int m_unmatchedAnswers = 0;
};
