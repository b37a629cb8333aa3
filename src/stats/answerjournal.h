#pragma once

#include "journalrun.h"

#include <QList>
#include <QString>

// The answers of a learner's recorded runs, in a file of its own beside the learner's file, so
// that the learner's file and everything that reads it stay as they were. For "Петров.ini" it is
// "Петров.jrn": a name the sign-in list never takes for a learner (it lists "*.ini*"), as short
// as the learner's own, so that it fits wherever that one does. A profile file, written like
// every other one (atomically, under its lock); one section per run, named by its result key:
//
//   [(Дроби 14:05:09 06.12.2026)]
//   Модуль=Алгебра 7
//   Тест=Дроби.ini
//   Название=Дроби
//   Отпечаток=<hash of the test file>
//   1=3 2 1 12        <- shown first: question 3 of the file, variant 2, 1 point, 12 seconds
//   2=1 0 0 40        <- variant 0: not answered
class AnswerJournal
{
public:
    struct Reading
    {
        QList<JournalRun> runs;  // in file order
        int skippedLines = 0;    // lines not understood, and lines of runs that could not be read
    };

    static constexpr QStringView suffix = u".jrn";

    explicit AnswerJournal(const QString &learnerFile);

    // The journal beside a learner's file. A surname holding ".ini" (or "%") has those escaped,
    // "%2E" and "%25", so that the journal's name never holds ".ini".
    static QString pathFor(const QString &learnerFile);
    // The surname a journal's file name stands for.
    static QString learnerOf(const QString &journalFileName);
    // What a test file is now, as a run keeps it.
    static QByteArray printOf(const QString &testPath);

    const QString &path() const { return m_path; }

    // Replaces a run of the same key. Fails with AppError "Unable to write to <path>".
    void record(const JournalRun &run);
    // A missing journal reads as empty; fails with AppError only when it cannot be read at all.
    Reading read() const;
    static Reading parse(const QByteArray &bytes);

private:
    QString m_path;
};
