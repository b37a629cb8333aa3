/*
 * Keeps a run's answers as a window, given by a first index and a size, into a list it may share
 * with other runs. The window is copied into a list of its own before any change.
 */
#include "runanswers.h"

// m_size is read from m_block, which is declared and so initialized before it.
RunAnswers::RunAnswers(std::initializer_list<RunAnswer> answers)
    : m_block(answers), m_size(m_block.size())
{
}

RunAnswers RunAnswers::part(const QList<RunAnswer> &block, qsizetype first, qsizetype count)
{
    Q_ASSERT(first >= 0 && count >= 0 && first + count <= block.size());
    RunAnswers answers;
    answers.m_block = block;
    answers.m_first = first;
    answers.m_size = count;
    return answers;
}

RunAnswer *RunAnswers::begin()
{
    detachFromBlock();
    return m_block.data();  // copied first where another run still holds the list
}

void RunAnswers::append(const RunAnswer &answer)
{
    // Detaching first puts the new answer right after this run's last one rather than at the end
    // of the shared block.
    detachFromBlock();
    m_block.append(answer);
    ++m_size;
}

void RunAnswers::detachFromBlock()
{
    // A run that already covers its whole list copies nothing here.
    if (m_first == 0 && m_size == m_block.size())
        return;
    const RunAnswer *first = m_block.constData() + m_first;
    m_block = QList<RunAnswer>(first, first + m_size);
    m_first = 0;
}
