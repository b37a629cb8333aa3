#pragma once

// The result of test number n as the writer process records it and the suites expect to find it:
// each number gives its own title, text and moment, so every entry has a key of its own.

#include "resultsstore.h"

#include <QDateTime>
#include <QString>

struct RecordedResult
{
    explicit RecordedResult(int n)
        : title(QStringLiteral("Тест %1").arg(n)),
          text(QStringLiteral("Результаты тестирования: Всего %1 баллов Время %2 секунд Отлично").arg(n).arg(n % 600)),
          when(QDateTime(QDate(2026, 12, 6), QTime(8, 0)).addSecs(n))
    {
    }

    ResultEntry entry() const { return {ResultsStore::entryKey(title, when), text}; }

    QString title;
    QString text;
    QDateTime when;
};
