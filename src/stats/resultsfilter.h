#pragma once

#include "resultrecord.h"

#include <QList>
#include <QStringList>
#include <optional>

// Which results are shown: one class, one module, one test, or any where a choice is left empty.
// An entry whose test title cannot be read matches only "any test".
struct ResultsFilter
{
    std::optional<QString> className;
    std::optional<QString> module;
    std::optional<QString> test;

    bool matches(const ResultRecord &record) const;
    QList<ResultRecord> apply(const QList<ResultRecord> &records) const;

    // The choices the records offer, each once, in caption order.
    static QStringList classes(const QList<ResultRecord> &records);
    static QStringList modules(const QList<ResultRecord> &records);
    static QStringList tests(const QList<ResultRecord> &records);
};
