#pragma once

#include "runanswer.h"

#include <QList>

#include <algorithm>
#include <initializer_list>

// The answers of one run, in the order the learner met the questions. The runs read from one
// journal keep theirs in one block they share (part()), so that loading a school's journals makes
// one list per journal rather than one per run; a run that is changed gets a list of its own.
class RunAnswers
{
public:
    RunAnswers() = default;
    RunAnswers(std::initializer_list<RunAnswer> answers);
    // The `count` answers of `block` from `first` on.
    static RunAnswers part(const QList<RunAnswer> &block, qsizetype first, qsizetype count);

    qsizetype size() const { return m_size; }
    bool isEmpty() const { return m_size == 0; }
    const RunAnswer &operator[](qsizetype i) const { return begin()[i]; }
    const RunAnswer *begin() const { return m_block.constData() + m_first; }
    const RunAnswer *end() const { return begin() + m_size; }
    RunAnswer *begin();
    RunAnswer *end() { return begin() + m_size; }

    void append(const RunAnswer &answer);
    void clear() { *this = RunAnswers(); }

    friend bool operator==(const RunAnswers &a, const RunAnswers &b)
    {
        return std::equal(a.begin(), a.end(), b.begin(), b.end());
    }

private:
    // Leaves this run's answers alone in a list of their own.
    void detachFromBlock();

    QList<RunAnswer> m_block;
    qsizetype m_first = 0;
    qsizetype m_size = 0;
};

// Its members hold no pointer into themselves, so a list that grows moves its bytes as they are.
Q_DECLARE_TYPEINFO(RunAnswers, Q_RELOCATABLE_TYPE);
