#pragma once

// A clock and a random generator that the suites control, so a run is the same every time.

#include "clock.h"
#include "random.h"

#include <QList>

// Always 6 December 2026, 14:05:09.
class FixedClock final : public Clock
{
public:
    QDateTime now() const override { return QDateTime(QDate(2026, 12, 6), QTime(14, 5, 9)); }
};

// Gives the scripted numbers in turn, then keeps counting upward.
class ScriptedRandom final : public Random
{
public:
    QList<int> script;
    void seed(quint32) override {}
    int bounded(int bound) override { return (script.isEmpty() ? m_next++ : script.takeFirst()) % bound; }

private:
    int m_next = 0;
};
